#pragma once

#include "ui/game/hud_stat.h"

#include <QList>
#include <QWidget>

namespace velandoria {

// A head-up display's row of statistics, `gap` apart, in one look. When the row is
// narrower than its statistics they wrap onto further lines, `lineGap` apart; every
// line is aligned to the left or to the right.
class HudStatRow : public QWidget
{
    Q_OBJECT
public:
    HudStatRow(HudStat::LookFor look, qreal gap, QWidget *parent = nullptr);

    HudStat *addStat(const QString &label, const QString &value = QString());
    HudStat *stat(qsizetype index) const { return m_stats.value(index); }
    const QList<HudStat *> &stats() const { return m_stats; }

    void setLineGap(qreal lineGap);
    void setGap(qreal gap);
    // A new look for every statistic, present and future.
    void setLook(HudStat::LookFor look);
    void setAlignment(Qt::Alignment horizontal);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the statistics for a width; returns the height they take.
    int arrange(int width, bool apply) const;

    HudStat::LookFor m_look;
    qreal m_gap;
    qreal m_lineGap = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QList<HudStat *> m_stats;
};

} // namespace velandoria
