/*
 * Builds the card above the arena and fills it from the game's state. The constructor lays a time
 * bar over one row of five statistic cards, and showGame then copies the game's current figures
 * into them, so the HUD keeps no figures of its own. Painting is split: paintEvent draws the
 * card's box, while a ShadowLayer supplies the shadow. Each resize cuts the time bar to the card's
 * rounded corners again.
 */
#include "games/fruitninja/fruit_hud.h"

#include "games/fruitninja/fruit_lives_card.h"
#include "games/fruitninja/fruit_looks.h"
#include "games/fruitninja/fruit_ninja.h"
#include "ui/paint/box_painter.h"
#include "ui/widgets/controls.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/shared_styles.h"
#include "ui/theme/theme_source.h"
#include "ui/game/time_bar.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velandoria {

namespace {

constexpr qreal kRadius = 16;
constexpr int kPadding = 16;
constexpr int kGap = 12;
const QColor kRed(0xef, 0x44, 0x44);
const QColor kBlue(0x4c, 0x6e, 0xf5);
const QColor kAmber(0xf5, 0x9e, 0x0b);

StatCard *centredCard(const QString &label, QWidget *parent)
{
    auto *card = new StatCard(label, QString(), parent);
    card->setCentered(true);
    card->setKarenFont(true);
    return card;
}

} // namespace

FruitHud::FruitHud(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fn-hud"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    // One pixel is left free on each side for the card's border; resizeEvent insets by the same
    // pixel.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    m_timeBar = new TimeBar(fruitTimeBar, this);
    column->addWidget(m_timeBar);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    grid->setHorizontalSpacing(kGap);
    m_time = centredCard(QStringLiteral("Time"), this);
    m_time->setTabularFigures(true);
    m_score = centredCard(QStringLiteral("Score"), this);
    m_score->setValueColor(kBlue);
    m_combo = centredCard(QStringLiteral("Combo"), this);
    m_lives = new FruitLivesCard(this);
    m_typed = centredCard(QStringLiteral("Typed"), this);
    m_typed->setValueSize(18, 24);
    const QList<QWidget *> cards{m_time, m_score, m_combo, m_lives, m_typed};
    for (int i = 0; i < cards.size(); ++i) {
        // Ignoring the width hints lets the equal stretch alone set the column widths, so a longer
        // value cannot widen its card and shift the others.
        cards[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        grid->addWidget(cards[i], 0, i);
        grid->setColumnStretch(i, 1);
    }
    column->addLayout(grid);

    new ShadowLayer(this, [this] { return std::pair{QRectF(rect()), whiteCard(themeOf(this), kRadius)}; });
}

StatCard *FruitHud::stat(int index) const
{
    // The order must match the row built in the constructor. An index outside 0 to 4 yields a null
    // pointer, because value() falls back to a default-constructed element.
    const QList<StatCard *> cards{m_time, m_score, m_combo, m_lives, m_typed};
    return cards.value(index);
}

void FruitHud::showGame(const FruitNinja &game)
{
    m_timeBar->setPercent(game.timePercent());
    m_time->setValue(QStringLiteral("%1s").arg(game.timeLeft()));
    // The invalid QColor takes back the red once the time is no longer urgent, for instance when a
    // new round starts.
    m_time->setValueColor(game.timeUrgent() ? kRed : QColor());
    m_score->setValue(QString::number(game.score()));
    m_combo->setValue(QStringLiteral("%1x").arg(game.combo()));
    m_combo->setValueColor(game.combo() >= fruitComboAmberFrom ? kAmber : QColor());
    m_lives->setLives(game.lives());
    const QString typed = game.typedShown();
    m_typed->setValue(typed.isEmpty() ? QStringLiteral("-") : typed);
}

void FruitHud::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxStyle card = whiteCard(themeOf(this), kRadius);
    card.shadows.clear(); // drawn by the shadow layer beneath
    paintBox(painter, rect(), card);
}

void FruitHud::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card clips what it holds: the time bar's ends follow its rounded top corners.
    const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The inner edge of a 16 px corner behind a 1 px border has a radius of 15 px.
    const QPainterPath corners = roundedRectPath(inner, Radii(kRadius - 1));
    const QRegion card(corners.toFillPolygon().toPolygon());
    // A mask is read in the bar's own coordinates, so the card's shape is shifted by the bar's
    // position before it is cut to the bar's rectangle.
    m_timeBar->setMask(card.translated(-m_timeBar->pos()) & m_timeBar->rect());
}

} // namespace velandoria
