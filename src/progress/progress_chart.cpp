/*
 * Shows one figure, speed or accuracy, as two lines over time: one for lessons and one for games.
 * setPoints sorts the results into the two series, fits both axes to them and then has describe
 * put the same data into words for screen readers. The colours come separately from applyTheme,
 * which the constructor calls once and paintEvent repeats when the theme has changed. The chart
 * sits transparently on the card, which paints the background and the title.
 */
#include "progress/progress_chart.h"

#include "progress/progress_looks.h"
#include "progress/progress_texts.h"
#include "ui/text/fonts.h"
#include "ui/theme/theme_source.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace velandoria {

namespace {

// Beyond this many points a line reads better without a mark on every point.
constexpr int kMarkedPoints = 120;

// The figure can be missing from a point; setPoints leaves such points out instead of drawing them
// as zero.
std::optional<double> figureOf(const ProgressPoint &point, ProgressChart::Figure figure)
{
    return figure == ProgressChart::Figure::Speed ? point.speedWpm : point.accuracyPercent;
}

QString chartTitle(ProgressChart::Figure figure)
{
    return figure == ProgressChart::Figure::Speed ? QStringLiteral("Speed over time (WPM)")
                                                  : QStringLiteral("Accuracy over time (%)");
}

} // namespace

ProgressChart::ProgressChart(Figure figure, QWidget *parent)
    : ProgressCard(chartTitle(figure), parent), m_figure(figure)
{
    setObjectName(figure == Figure::Speed ? QStringLiteral("progress-speed-chart")
                                          : QStringLiteral("progress-accuracy-chart"));
    setAccessibleName(title());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(280);

    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->setBackgroundVisible(false);
    m_chart->setPlotAreaBackgroundVisible(false);
    m_chart->setDropShadowEnabled(false);
    m_chart->setMargins(QMargins(0, 0, 0, 0));
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_lessons = new QLineSeries(m_chart);
    m_lessons->setName(QStringLiteral("Lessons"));
    m_games = new QLineSeries(m_chart);
    m_games->setName(QStringLiteral("Games"));
    m_chart->addSeries(m_lessons);
    m_chart->addSeries(m_games);
    m_time = new QDateTimeAxis(m_chart);
    m_values = new QValueAxis(m_chart);
    m_values->setLabelFormat(QStringLiteral("%d"));
    m_chart->addAxis(m_time, Qt::AlignBottom);
    m_chart->addAxis(m_values, Qt::AlignLeft);
    // The axes can be attached only now that both they and the series have been added to the
    // chart. Sharing one pair puts both lines on the same scale.
    for (QLineSeries *series : {m_lessons, m_games}) {
        series->attachAxis(m_time);
        series->attachAxis(m_values);
    }
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->legend()->setBackgroundVisible(false);

    // The view takes ownership of the chart, and the card owns the view.
    m_view = new QChartView(m_chart, this);
    // Takes 8 off each margin, so the sides and bottom go from 20 to 12 and the plot gets more of
    // the fixed height.
    column()->setContentsMargins(column()->contentsMargins() - QMargins(8, 8, 8, 8));
    column()->addWidget(m_view, 1);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setFocusPolicy(Qt::NoFocus);
    // View and viewport both have to stay clear for the card's own box to show through.
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    m_view->viewport()->setAutoFillBackground(false);
    m_view->setAccessibleName(title());
    applyTheme();
    // An empty list gives the axes valid ranges and sets a description before any results arrive.
    setPoints({});
}

// Replaces both lines with the given results. The points should come oldest first: they are drawn
// in the order given, and describe takes the last of each series as the latest.
void ProgressChart::setPoints(const QList<ProgressPoint> &points)
{
    QList<QPointF> lessons;
    QList<QPointF> games;
    double low = 1e9;
    double high = 0;
    qint64 first = 0;
    qint64 last = 0;
    for (const ProgressPoint &point : points) {
        const std::optional<double> value = figureOf(point, m_figure);
        if (!value || !point.finishedAt.isValid())
            continue;
        const qint64 t = point.finishedAt.toMSecsSinceEpoch();
        // The first usable point sets the start of the range; the initial 0 would otherwise win
        // against any time after 1970.
        if (lessons.isEmpty() && games.isEmpty())
            first = t;
        first = std::min(first, t);
        last = std::max(last, t);
        low = std::min(low, *value);
        high = std::max(high, *value);
        (isTypingActivity(point.activity) ? lessons : games).append(QPointF(double(t), *value));
    }
    m_lessons->replace(lessons);
    m_games->replace(games);
    m_lessons->setPointsVisible(lessons.size() <= kMarkedPoints);
    m_games->setPointsVisible(games.size() <= kMarkedPoints);
    // A series without points keeps its place in the chart but loses its legend entry, so the
    // legend names only lines that can be seen.
    const auto markers = [this](QLineSeries *series) { return m_chart->legend()->markers(series); };
    for (QLegendMarker *marker : markers(m_lessons))
        marker->setVisible(!lessons.isEmpty());
    for (QLegendMarker *marker : markers(m_games))
        marker->setVisible(!games.isEmpty());

    // A lone result, or results within a minute, get half an hour of room on each side.
    if (last - first < 60'000) {
        // A range without width could not be drawn. A lone result at 12:00 gets an axis from 11:30
        // to 12:30.
        first -= 30 * 60'000;
        last += 30 * 60'000;
    }
    m_time->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
    const qint64 span = last - first;
    // Clock times for spans under two days, day and month under 300 days, month and year beyond.
    // The LL suffix matters: 300 days in milliseconds do not fit into 32 bits.
    m_time->setFormat(span < 2 * 24 * 3600'000LL     ? QStringLiteral("HH:mm")
                      : span < 300 * 24 * 3600'000LL ? QStringLiteral("d MMM")
                                                     : QStringLiteral("MMM yyyy"));
    if (m_figure == Figure::Accuracy) {
        // Rounds the lowest value down to a ten, but starts no higher than 90 so that small
        // differences are not blown up: a lowest value of 87 gives 80, and 96 gives 90. Without
        // results the axis starts at 0.
        const double bottom = high > 0 ? std::floor(std::min(low, 90.0) / 10) * 10 : 0;
        m_values->setRange(std::max(0.0, bottom), 100);
        m_values->setTickCount(int((100 - std::max(0.0, bottom)) / 10) % 5 == 0 ? 5 : 6);
    } else {
        // Leaves 15 % of room above the best speed and rounds up to a ten: 62 becomes 71.3 and
        // then 80. The minimum of 10 keeps the range open when there are no results.
        const double top = std::max(10.0, std::ceil(high * 1.15 / 10) * 10);
        m_values->setRange(0, top);
        m_values->setTickCount(5);
    }
    // Adjusts the range and tick count just set to round steps, so it has to come after both.
    m_values->applyNiceNumbers();
    // Comes last because describe reads the points back from the series.
    describe();
}

void ProgressChart::describe()
{
    const auto summary = [](const QLineSeries *series, const QString &name) {
        // An empty series adds nothing to the text; if both are empty, the fallback sentence below
        // is used.
        if (series->count() == 0)
            return QString();
        double best = 0;
        for (const QPointF &p : series->points())
            best = std::max(best, p.y());
        return QStringLiteral("%1: %2 results, latest %3, best %4. ")
            .arg(name)
            .arg(series->count())
            .arg(qRound(series->points().last().y()))
            .arg(qRound(best));
    };
    const QString text = summary(m_lessons, QStringLiteral("Lessons")) + summary(m_games, QStringLiteral("Games"));
    setAccessibleDescription(text.isEmpty() ? QStringLiteral("No results with this figure yet.") : text.trimmed());
    // The view has an accessible name of its own, so it gets the same description as the card.
    m_view->setAccessibleDescription(accessibleDescription());
}

void ProgressChart::applyTheme()
{
    const Theme theme = themeOf(this);
    // Stored before update() is called below, so the repaint that follows finds the theme
    // unchanged and does not restyle again.
    m_theme = theme;
    const ChartLook look = progressChart(theme);
    const auto pen = [](const QColor &color) {
        QPen p(color, 2);
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
        return p;
    };
    m_lessons->setPen(pen(look.lessons));
    m_lessons->setColor(look.lessons);
    m_games->setPen(pen(look.games));
    m_games->setColor(look.games);
    const QFont labels = uiFont(11, 500);
    // The casts give the two different axis classes one common type, which the braced list needs.
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(m_time), static_cast<QAbstractAxis *>(m_values)}) {
        axis->setLabelsFont(labels);
        axis->setLabelsColor(look.axisLabel);
        axis->setLinePenColor(look.axisLine);
        axis->setGridLineColor(look.grid);
        axis->setMinorGridLineVisible(false);
    }
    m_chart->legend()->setFont(uiFont(12, 600));
    m_chart->legend()->setLabelColor(look.legendText);
    update();
}

void ProgressChart::resizeEvent(QResizeEvent *event)
{
    ProgressCard::resizeEvent(event);
    // Fewer time labels on a chart narrower than 420 leave each one enough room.
    m_time->setTickCount(width() < 420 ? 3 : 5);
}

void ProgressChart::paintEvent(QPaintEvent *event)
{
    // The theme source repaints the screen when the theme changes: the chart follows then.
    if (themeOf(this) != m_theme)
        applyTheme();
    // The card's box and title are painted here; the view is a child widget and paints the lines
    // itself on top.
    ProgressCard::paintEvent(event);
}

} // namespace velandoria
