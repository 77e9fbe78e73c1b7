/*
 * Places statistics side by side and wraps them onto further lines when the width runs out,
 * without a QLayout. arrange() does both jobs: with apply unset it only measures, for
 * heightForWidth(), and with apply set it also moves the child widgets. Because no layout watches
 * the children, their size changes arrive as LayoutRequest events, which event() answers by
 * arranging again and passing the request upwards.
 */
#include "ui/game/hud_stat_row.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace velandoria {

HudStatRow::HudStatRow(HudStat::LookFor look, qreal gap, QWidget *parent)
    : QWidget(parent), m_look(std::move(look)), m_gap(gap)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

HudStat *HudStatRow::addStat(const QString &label, const QString &value)
{
    auto *stat = new HudStat(label, m_look, this);
    // The value is set before arrange() reads the size hint, so the first placing already has room
    // for it. The row owns the statistic as its parent.
    stat->setValue(value);
    m_stats.append(stat);
    updateGeometry();
    arrange(width(), true);
    return stat;
}

void HudStatRow::setLineGap(qreal lineGap)
{
    m_lineGap = lineGap;
    updateGeometry();
}

void HudStatRow::setGap(qreal gap)
{
    m_gap = gap;
    updateGeometry();
    arrange(width(), true);
}

void HudStatRow::setLook(HudStat::LookFor look)
{
    m_look = std::move(look);
    for (HudStat *stat : m_stats)
        stat->setLook(m_look);
    updateGeometry();
    arrange(width(), true);
}

void HudStatRow::setAlignment(Qt::Alignment horizontal)
{
    m_alignment = horizontal;
    // Alignment moves the statistics within their lines but changes no size, so no new geometry is
    // asked for.
    arrange(width(), true);
}

QSize HudStatRow::sizeHint() const
{
    qreal width = 0;
    int height = 0;
    for (const HudStat *stat : m_stats) {
        const QSize hint = stat->sizeHint();
        width += hint.width() + (width > 0 ? m_gap : 0);
        height = std::max(height, hint.height());
    }
    return QSize(int(std::ceil(width)), height);
}

QSize HudStatRow::minimumSizeHint() const
{
    // The narrowest useful row holds its widest statistic, and the height is what wrapping at that
    // width takes.
    int width = 0;
    for (const HudStat *stat : m_stats)
        width = std::max(width, stat->sizeHint().width());
    return QSize(width, heightForWidth(width));
}

int HudStatRow::heightForWidth(int width) const
{
    return arrange(width, false);
}

int HudStatRow::arrange(int width, bool apply) const
{
    struct Line {
        qsizetype first = 0;
        qsizetype count = 0;
        qreal width = 0;
        int height = 0;
    };
    QList<Line> lines;
    for (qsizetype i = 0; i < m_stats.size(); ++i) {
        const QSize hint = m_stats[i]->sizeHint();
        // A line always takes its first statistic, however wide. With a gap of 10 and a width of
        // 100, three statistics of 40 reach 40, 90 and then 140, so the third opens a second line;
        // an exact fit stays.
        if (lines.isEmpty() || (lines.last().count > 0 && lines.last().width + m_gap + hint.width() > width))
            lines.append(Line{i, 0, 0, 0});
        Line &line = lines.last();
        line.width += (line.count ? m_gap : 0) + hint.width();
        line.height = std::max(line.height, hint.height());
        ++line.count;
    }
    qreal y = 0;
    for (const Line &line : lines) {
        if (apply) {
            qreal x = m_alignment & Qt::AlignRight     ? width - line.width
                      : m_alignment & Qt::AlignHCenter ? (width - line.width) / 2
                                                       : 0;
            for (qsizetype i = line.first; i < line.first + line.count; ++i) {
                const QSize hint = m_stats[i]->sizeHint();
                // Only the placed position is rounded, while x keeps its fraction, so fractional
                // gaps do not add up to a drift along the line.
                m_stats[i]->setGeometry(int(std::round(x)), int(std::round(y + (line.height - hint.height()) / 2.0)),
                                        hint.width(), hint.height());
                x += hint.width() + m_gap;
            }
        }
        y += line.height + m_lineGap;
    }
    // The loop adds a gap after every line, so the last one is taken off again.
    return lines.isEmpty() ? 0 : int(std::ceil(y - m_lineGap));
}

bool HudStatRow::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        arrange(width(), true);
        updateGeometry();
    }
    return QWidget::event(event);
}

void HudStatRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace velandoria
