#pragma once

#include "ui/paint/vector_icon.h"

#include <QAbstractButton>

namespace velandoria {

class ShadowLayer;
class Transition;

enum class CardColor { Blue, Amber, Emerald, Rose, Violet, Cyan };

struct CardColorLook {
    QColor stripFrom;
    QColor stripTo;
    QColor hoverBorder;
    QColor tileFill;
    QColor icon;
};
CardColorLook cardColorLook(CardColor color);

struct MenuCardEntry {
    QStringView title;
    QStringView description;
    CardColor color;
    const VectorIcon *icon;
    QStringView target;
};

// menu-card: icon tile, title and description; raised with its strip shown on hover.
// The widget is 4 px taller than the card so that the raised card stays inside it.
class MenuCard : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kRaiseRoom = 4;

    MenuCard(const MenuCardEntry &entry, bool compact, QWidget *parent = nullptr);
    const MenuCardEntry &entry() const { return m_entry; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The card's own rectangle as now drawn (raised while hovered or pressed).
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Metrics {
        int padV, padH, tile, tileRadius;
        qreal titleSize, descSize, descLineHeight;
    };
    Metrics metrics() const;
    int descriptionHeight(int textWidth) const;
    qreal raise() const;

    MenuCardEntry m_entry;
    bool m_compact;
    Transition *m_hover;
    Transition *m_press;
    ShadowLayer *m_shadow = nullptr;
};

} // namespace velandoria
