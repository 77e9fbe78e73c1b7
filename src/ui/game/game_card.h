#pragma once

#include "ui/theme/game_looks.h"
#include "ui/theme/theme.h"
#include "ui/paint/vector_icon.h"

#include <QWidget>

#include <utility>

class QVBoxLayout;

namespace velandoria {

// A card's header: a round icon tile and a title in capitals, in a row.
struct GameCardHeaderLook {
    TextStyle title;
    qreal gap = 8;        // between the icon tile and the title
    qreal spaceBelow = 0; // between the header and the content
    qreal iconSize = 0;   // the tile, border included; 0: the header has no icon
    qreal iconPadding = 0;
    ThemedColor iconFill;
    ThemedColor iconBorder;
    qreal iconBorderWidth = 0;
    ThemedColor iconColor; // transparent: the title's colour
};

// A decorative disc beyond the card's top-right corner, clipped to the card and drawn
// over its content without taking the pointer. A radial gradient from the centre out.
struct CardDiscLook {
    qreal diameter = 0; // 0: no disc
    qreal beyond = 0;   // px beyond the card's top and right edges
    qreal opacity = 1;
    QList<std::pair<qreal, QColor>> stops; // position 0..1 of the radius, colour
};

struct GameCardLook {
    BoxLook box;
    QMarginsF padding;
    GameCardHeaderLook header;
    CardDiscLook disc;
};

// A game menu's card: a box with a header of an icon tile and a title, over a content
// area laid out by contentLayout(); without title and icon, a plain box of content. Everything inside it is drawn in the theme of the
// screen it is on.
class GameCard : public QWidget
{
    Q_OBJECT
public:
    GameCard(const GameCardLook &look, const QString &title, const VectorIcon *icon, QWidget *parent = nullptr);

    void setLook(const GameCardLook &look);
    const GameCardLook &look() const { return m_look; }
    QString title() const { return m_title; }
    const VectorIcon *icon() const { return m_icon; }

    // The content's layout, inside the padding and below the header.
    QVBoxLayout *contentLayout() const { return m_content; }

    // Where things lie, in the card's coordinates.
    QRectF headerRect() const;
    QRectF iconRect() const; // empty without an icon
    QRectF titleRect() const;
    QRectF contentRect() const;
    // The whole disc, reaching beyond the card (it is drawn clipped to the card).
    QRectF discRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    Theme theme() const;
    qreal headerHeight() const;

private:
    void applyLook();
    void paintDisc(QPainter &painter) const;

    GameCardLook m_look;
    QString m_title;
    const VectorIcon *m_icon;
    QVBoxLayout *m_content;
    QWidget *m_discLayer = nullptr;
    QWidget *m_shadow = nullptr;
};

} // namespace velandoria
