#pragma once

#include "ui/paint/following_layer.h"
#include "ui/theme/game_looks.h"
#include "ui/theme/theme.h"

namespace velandoria {

class Playback;

struct StreakBadgeLook {
    BoxLook box;
    QMarginsF padding;
    TextStyle text;
    qreal beyondTop = 0;   // px the badge reaches above its card's top edge
    qreal beyondRight = 0; // px it reaches beyond its card's right edge
    int fadeInMs = 200;
    Curve fadeInCurve = kEaseOut;
};

// A streak badge pinned to a card's top-right corner, reaching beyond the card's edges:
// it lives beside the card in the card's parent (or in `host`, an ancestor of it with room
// for the overhang when the parent ends at the card's edge), above it, follows the card's
// geometry and visibility, and lets the pointer through. It shows the text it is given; setShown
// (true) plays fadeIn each time the badge comes on.
class StreakBadge : public FollowingLayer
{
    Q_OBJECT
public:
    // The card must have a parent, which the badge shares unless a host is given.
    StreakBadge(const StreakBadgeLook &look, QWidget *card, QWidget *host = nullptr);

    void setLook(const StreakBadgeLook &look);
    const StreakBadgeLook &look() const { return m_look; }
    void setText(const QString &text);
    QString text() const { return m_text; }

    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    // The badge's box at rest, in its parent's coordinates.
    QRectF badgeRect() const;
    QSizeF badgeSize() const;
    // The fade as now drawn.
    qreal opacity() const;
    qreal fadeOffset() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    QRect followedGeometry(const QRect &card) const override;
    bool wantsShown() const override { return m_shown; }

private:
    Theme theme() const;
    int room() const;
    QRectF badgeRectBeside(const QRect &card) const;

    StreakBadgeLook m_look;
    QString m_text;
    bool m_shown = false;
    Playback *m_fade = nullptr;
};

} // namespace velandoria
