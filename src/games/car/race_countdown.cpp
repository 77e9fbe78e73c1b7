/*
 * Shows the countdown before a race as a large pulsing number with a line of text below it.
 * setCount() changes what is shown and play() starts the pulse, so the caller needs both for each
 * number. The pulse stores no scale or opacity: painting and the getters work them out from the
 * playback's progress.
 */
#include "games/car/race_countdown.h"

#include "ui/motion/animation_curves.h"
#include "ui/theme/game_looks.h"
#include "ui/motion/playback.h"
#include "ui/theme/theme_source.h"

#include <QPainter>

namespace velandoria {

namespace {

constexpr int kPulseMs = 800;
constexpr qreal kNumberSize = 96;
constexpr qreal kReadyAbove = 8;

TextStyle readyStyle()
{
    return textStyle(16, 500, hexColor(0x94a3b8));
}

} // namespace

// The number grows from half size to 1.15 at the midpoint and settles back to 1, while it fades in
// fully by that midpoint. With an 800 ms pulse the peak comes at 400 ms.
CountPulseFrame countPulseFrame(qreal t)
{
    return {keyframeValue({{0, 0.5}, {0.5, 1.15}, {1, 1}}, t, kEaseInOut),
            keyframeValue({{0, 0}, {0.5, 1}, {1, 1}}, t, kEaseInOut)};
}

RaceCountdown::RaceCountdown(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("race-countdown-overlay"));
    setMinimumHeight(400);
    // Only the area around the number is repainted. The margin is needed because the number
    // outgrows its rectangle: at 1.15 its 96 pixels of height reach about 7 further above and
    // below.
    m_pulse = new Playback(this, kPulseMs, [this](qreal) { update(numberRect().toAlignedRect().adjusted(-80, -40, 80, 40)); });
}

void RaceCountdown::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    setAccessibleName(numberText());
    update();
}

QString RaceCountdown::numberText() const
{
    // Zero and below read "GO!".
    return m_count > 0 ? QString::number(m_count) : QStringLiteral("GO!");
}

void RaceCountdown::play()
{
    m_pulse->start();
}

bool RaceCountdown::isPulsing() const
{
    return m_pulse->isRunning();
}

qreal RaceCountdown::scale() const
{
    return countPulseFrame(m_pulse->progress()).scale;
}

qreal RaceCountdown::opacity() const
{
    return countPulseFrame(m_pulse->progress()).opacity;
}

QRectF RaceCountdown::numberRect() const
{
    // A line height of 1, the two lines centred together.
    const qreal total = kNumberSize + kReadyAbove + readyStyle().lineHeightPx();
    return QRectF(0, (height() - total) / 2, width(), kNumberSize);
}

QSize RaceCountdown::sizeHint() const
{
    return {400, 400};
}

QSize RaceCountdown::minimumSizeHint() const
{
    return {200, 400};
}

void RaceCountdown::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF number = numberRect();
    const CountPulseFrame frame = countPulseFrame(m_pulse->progress());
    p.save();
    // With the origin at the number's centre, scaling grows it evenly on all sides instead of
    // pushing it away from the corner.
    p.translate(number.center());
    p.scale(frame.scale, frame.scale);
    p.setOpacity(frame.opacity);
    const TextStyle numberStyle =
        textStyle(kNumberSize, 900, ThemedColor(hexColor(0x0f172a), hexColor(0xf8fafc)), 1);
    paintTextLine(p, QRectF(-number.width() / 2, -number.height() / 2, number.width(), number.height()),
                  Qt::AlignCenter, numberText(), numberStyle, theme);
    // Dropping the scale and opacity here keeps the line below steady and fully visible during the
    // pulse.
    p.restore();
    paintTextLine(p, QRectF(0, number.bottom() + kReadyAbove, width(), readyStyle().lineHeightPx()), Qt::AlignCenter,
                  QStringLiteral("Get ready to type..."), readyStyle(), theme);
}

} // namespace velandoria
