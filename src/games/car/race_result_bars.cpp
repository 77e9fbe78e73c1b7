/*
 * Draws two stacked rows, each with a name and a percentage over a rounded track that is partly
 * filled. setProgress() keeps the values as given; fillRect() limits them to 0 to 100 for the
 * width, and percentText() rounds them for the text. The label line is placed back from
 * trackRect(), so the rows have one source for their positions.
 */
#include "games/car/race_result_bars.h"

#include "ui/paint/box_painter.h"
#include "ui/theme/game_looks.h"
#include "ui/theme/theme_source.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

constexpr qreal kTrackHeight = 12;
constexpr qreal kLabelGap = 4; // between a bar's label line and its track
constexpr qreal kBarGap = 12;

TextStyle labelStyle(unsigned colour)
{
    return textStyle(12, 600, hexColor(colour));
}

qreal barHeight()
{
    // The colour passed here plays no part in the height, so 0 will do wherever only the line
    // height is wanted.
    return labelStyle(0).lineHeightPx() + kLabelGap + kTrackHeight;
}

} // namespace

RaceResultBars::RaceResultBars(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("race-result-bars"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RaceResultBars::setProgress(double player, double computer)
{
    m_player = player;
    m_computer = computer;
    update();
}

QRectF RaceResultBars::trackRect(int bar) const
{
    // With a label line of height L, a row is L + 16 high: the first track starts at L + 4 and the
    // second at 2L + 32.
    const qreal top = bar * (barHeight() + kBarGap) + labelStyle(0).lineHeightPx() + kLabelGap;
    return QRectF(0, top, width(), kTrackHeight);
}

QRectF RaceResultBars::fillRect(int bar) const
{
    const QRectF track = trackRect(bar);
    const double progress = std::clamp(bar == 0 ? m_player : m_computer, 0.0, 100.0);
    // The fill uses the exact value and not the rounded one: 45.6 on a track of 360 px is 164.16
    // px wide, while the text says 46%.
    return QRectF(track.left(), track.top(), track.width() * progress / 100, track.height());
}

QString RaceResultBars::percentText(int bar) const
{
    return QString::number(qRound(bar == 0 ? m_player : m_computer)) + u'%';
}

QSize RaceResultBars::sizeHint() const
{
    // Two rows with a single gap between them, rounded up to whole pixels.
    return {360, int(std::ceil(2 * barHeight() + kBarGap))};
}

QSize RaceResultBars::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void RaceResultBars::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    struct Bar {
        QString label;
        unsigned colour;
        QColor from;
        QColor to;
    };
    const Bar bars[2] = {{QStringLiteral("You"), 0x4c6ef5, hexColor(0x748ffc), hexColor(0x4c6ef5)},
                         {QStringLiteral("AI"), 0xf59e0b, hexColor(0xfcd34d), hexColor(0xf59e0b)}};
    for (int i = 0; i < 2; ++i) {
        const QRectF track = trackRect(i);
        const QRectF label(0, track.top() - kLabelGap - labelStyle(0).lineHeightPx(), width(),
                           labelStyle(0).lineHeightPx());
        paintTextLine(p, label, Qt::AlignLeft | Qt::AlignVCenter, bars[i].label, labelStyle(bars[i].colour), theme);
        // Both texts share one rectangle and are kept apart only by their alignment.
        paintTextLine(p, label, Qt::AlignRight | Qt::AlignVCenter, percentText(i), labelStyle(0x94a3b8), theme);

        BoxStyle trackBox;
        trackBox.fill = theme == Theme::Dark ? hexColor(0x111827) : hexColor(0xf1f5f9);
        trackBox.radius = kTrackHeight / 2;
        paintBox(p, track, trackBox);
        const QRectF fill = fillRect(i);
        // At progress 0 no box is painted at all, which leaves the bare track.
        if (fill.width() > 0) {
            BoxStyle fillBox;
            fillBox.gradient = Gradient{90, {bars[i].from, bars[i].to}};
            fillBox.radius = kTrackHeight / 2;
            paintBox(p, fill, fillBox);
        }
    }
}

} // namespace velandoria
