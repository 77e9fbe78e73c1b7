#pragma once

#include "progress/store/progress_summary.h"

#include "progress/progress_card.h"
#include "ui/theme/theme.h"

class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace velandoria {

// One figure of the results over time, as a card holding a line chart: the lessons (and
// dictionary practice) as one line, the games as another, each result a point at its time.
// Results without the figure are left out. Drawn in the style kit's colours of the theme,
// without animation.
class ProgressChart : public ProgressCard
{
    Q_OBJECT
public:
    enum class Figure { Speed, Accuracy };
    ProgressChart(Figure figure, QWidget *parent = nullptr);

    void setPoints(const QList<ProgressPoint> &points);
    Figure figure() const { return m_figure; }
    QString title() const { return heading(); }
    QLineSeries *lessonSeries() const { return m_lessons; }
    QLineSeries *gameSeries() const { return m_games; }
    QChartView *view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTheme();
    void describe();

    Figure m_figure;
    Theme m_theme = Theme::Light;
    QChartView *m_view;
    QChart *m_chart;
    QLineSeries *m_lessons;
    QLineSeries *m_games;
    QDateTimeAxis *m_time;
    QValueAxis *m_values;
};

} // namespace velandoria
