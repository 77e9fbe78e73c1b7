/*
 * Shows the remaining lives as a row of hearts on a statistic card. setLives stores the count and
 * asks for a repaint; paintEvent lets StatCard draw the card and its label first, then draws the
 * hearts on top. Their places come from heartsRect, which heartRect splits into equal steps.
 */
#include "games/fruitninja/fruit_lives_card.h"

#include "games/fruitninja/fruit_ninja.h"
#include "ui/text/fonts.h"
#include "ui/theme/shared_styles.h"
#include "ui/theme/theme_source.h"

#include <QFontMetricsF>
#include <QPainter>

namespace velandoria {

namespace {

constexpr qreal kHeartSize = 14;
constexpr qreal kValueLine = 24; // stat-value: 24 px at line height 1
constexpr qreal kSpentOpacity = 0.2;
const QString kHeart = QStringLiteral("\u2665");

QFont heartFont()
{
    return karenFont(kHeartSize, 700);
}

} // namespace

FruitLivesCard::FruitLivesCard(QWidget *parent) : StatCard(QStringLiteral("Lives"), QString(), parent)
{
    // The card's own value stays empty: the hearts are drawn in its place.
    setCentered(true);
    setKarenFont(true);
}

void FruitLivesCard::setLives(int lives)
{
    // An unchanged count returns early, so calling this with every HUD update causes no needless
    // repaints.
    if (lives == m_lives)
        return;
    m_lives = lives;
    setAccessibleDescription(QString::number(lives));
    update();
}

QRectF FruitLivesCard::heartsRect() const
{
    const PanelLook card = statCard(themeOf(this));
    const qreal border = card.box.borderWidth;
    // The row is measured up from the inside of the bottom border and padding, where the value
    // line ends.
    const qreal bottom = height() - border - card.padding.bottom();
    const QFontMetricsF metrics(heartFont());
    // Every life of a full round counts here, spent or not, so the hearts stay in place as lives
    // are lost.
    const qreal width = roundLives * metrics.horizontalAdvance(kHeart);
    return QRectF((this->width() - width) / 2, bottom - kValueLine, width, kValueLine);
}

QRectF FruitLivesCard::heartRect(int index) const
{
    const QRectF all = heartsRect();
    const qreal step = all.width() / roundLives;
    return QRectF(all.left() + index * step, all.top(), step, all.height());
}

void FruitLivesCard::paintEvent(QPaintEvent *event)
{
    StatCard::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(heartFont());
    painter.setPen(statValue(statCardContentTheme(themeOf(this))).color);
    for (int i = 0; i < roundLives; ++i) {
        // With 3 lives left, hearts 0, 1 and 2 are solid and those from index 3 on are faded.
        painter.setOpacity(i < m_lives ? 1.0 : kSpentOpacity);
        painter.drawText(heartRect(i), Qt::AlignCenter, kHeart);
    }
}

} // namespace velandoria
