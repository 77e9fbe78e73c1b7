#pragma once

#include "ui/theme/game_looks.h"
#include "ui/theme/theme.h"
#include "ui/paint/vector_icon.h"

#include <QPointer>
#include <QWidget>


namespace velandoria {

class ModernButton;
class OpacityEffect;
class Playback;

// A statistic tile of the results' grid: a label over a value.
struct StatTileLook {
    BoxLook box;
    QMarginsF padding;
    qreal gap = 0; // between the label and the value
    TextStyle label;
    TextStyle value; // a statistic's own colour wins over this one
};

// The badge tile's fill and the colour of its drawing.
struct BadgeColors {
    QColor fill;
    QColor icon;
};

struct ResultsCardLook {
    BoxLook card;
    QMarginsF padding;
    qreal maxWidth = 0; // 0: as wide as the widget allows
    int fadeInMs = 0;   // the entry's fadeIn; 0: none
    Curve fadeInCurve = kEaseOut;
    qreal badgeSize = 0; // 0: the look has no badge
    qreal badgeRadius = 0;
    qreal badgeIconSize = 32;
    qreal badgeGap = 0; // below the badge
    TextStyle heading;
    qreal headingGap = 0; // below the heading
    TextStyle text;
    qreal textGap = 0;    // below the result text
    qreal contentGap = 0; // below a game's own content, when there is some
    int columns = 2;
    qreal gridGap = 12;
    qreal gridGapBelow = 0;
    StatTileLook tile;
    ButtonSkins primary;
    ButtonSkins secondary;
    ButtonMetrics buttonMetrics;
    qreal buttonGap = 12;
};

// A game's results: a card holding a badge, a heading, the result text, optionally a
// game's own content (such as progress bars), a grid of statistic tiles and a
// primary and a secondary button side by side, each half the width. The card is centred
// in the widget, at most the look's width, with room around it for its shadow and for
// the fadeIn that plays each time the card is shown. It shows what it is given.
class ResultsCard : public QWidget
{
    Q_OBJECT
public:
    struct Stat {
        QString label;
        QString value;
        QColor color; // invalid: the look's value colour
    };

    explicit ResultsCard(const ResultsCardLook &look, QWidget *parent = nullptr);

    void setLook(const ResultsCardLook &look);
    const ResultsCardLook &look() const { return m_look; }

    // The badge's drawing (nullptr for none) in its colours; shown only when the look
    // has a badge.
    void setBadge(const VectorIcon *icon, const BadgeColors &colors);
    const VectorIcon *badgeIcon() const { return m_badgeIcon; }
    void setHeading(const QString &heading);
    QString heading() const { return m_heading; }
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setStats(QList<Stat> stats);
    const QList<Stat> &stats() const { return m_stats; }
    void setButtonTexts(const QString &primary, const QString &secondary);
    // The card takes the widget and places it between the result text and the grid.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    ModernButton *primaryButton() const { return m_primary; }
    ModernButton *secondaryButton() const { return m_secondary; }
    // A third button in the secondary look, "Progress", after the two: the three share the
    // row in equal parts. Hidden unless a screen shows it.
    void setProgressButtonShown(bool shown);
    ModernButton *progressButton() const { return m_progress; }

    // Where things lie at rest, in the widget's coordinates.
    QRectF cardRect() const;
    QRectF badgeRect() const;
    QRectF headingRect() const;
    QRectF textRect() const;
    QRectF contentRect() const;
    QRectF statRect(int index) const;
    QRectF buttonsRect() const;

    // Plays the look's fadeIn from its start.
    void playEntry();
    bool isEntering() const;
    qreal entryOffset() const; // px downwards, now

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void primaryClicked();
    void secondaryClicked();
    void progressClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Geometry {
        QRectF card, badge, heading, text, content, buttons;
        QList<QRectF> stats;
    };
    Theme theme() const;
    int room() const;
    bool hasBadge() const;
    qreal textHeight(const QString &text, const TextStyle &style, qreal width) const;
    qreal tileHeight() const;
    qreal buttonHeight() const;
    Geometry geometryFor(qreal cardWidth) const;
    Geometry placed() const;
    void applyLook();
    void describe();
    void stepEntry(qreal progress);
    void placeChildren();
    void relayout();

    ResultsCardLook m_look;
    const VectorIcon *m_badgeIcon = nullptr;
    BadgeColors m_badgeColors;
    QString m_heading;
    QString m_text;
    QList<Stat> m_stats;
    ModernButton *m_primary;
    ModernButton *m_secondary;
    ModernButton *m_progress;
    QPointer<QWidget> m_content;
    Playback *m_fade = nullptr;
    QPointer<OpacityEffect> m_fadeEffect;
};

} // namespace velandoria
