#pragma once

#include "progress/store/progress_summary.h"
#include "ui/frame/page_widgets.h"

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace velandoria {

class Announcer;
class BestsTable;
class HeatMap;
class ModernButton;
class ProgressCard;
class ProgressChart;
class StatCard;

// The learner's progress: totals, speed and accuracy over time, the best results per
// lesson level and per game and difficulty, and the key heat map with the way to practise
// the weak keys. Export writes every result to a CSV file the learner chooses; Reset
// progress deletes them after a question. A learner without results sees a welcome with
// the way to the lessons.
class ProgressScreen : public PageScreen
{
    Q_OBJECT
public:
    explicit ProgressScreen(const ScreenContext &context, QWidget *parent = nullptr);

    // Shows these figures; the screen shows the store's on its own.
    void showSummary(const ProgressSummary &summary);
    bool showsEmptyState() const;

    StatCard *timeCard() const { return m_time; }
    StatCard *resultsCard() const { return m_results; }
    StatCard *clustersCard() const { return m_clusters; }
    ProgressChart *speedChart() const { return m_speed; }
    ProgressChart *accuracyChart() const { return m_accuracy; }
    HeatMap *heatMap() const { return m_heatMap; }
    BestsTable *lessonBests() const { return m_lessonBests; }
    BestsTable *gameBests() const { return m_gameBests; }
    ModernButton *weakKeysButton() const { return m_weakKeys; }
    ModernButton *exportButton() const { return m_export; }
    ModernButton *resetButton() const { return m_reset; }
    ModernButton *startLessonButton() const { return m_startLesson; }
    QWidget *resetQuestion() const { return m_question; }
    ModernButton *keepButton() const { return m_keep; }
    ModernButton *deleteButton() const { return m_delete; }
    // What the last export or reset said.
    QString statusText() const;

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;

private:
    void refresh();
    void exportResults();
    void exportTo(const QString &path);
    void askReset();
    void answerReset(bool reset);
    void setStatus(const QString &text);

    QScrollArea *m_scroll;
    QStackedWidget *m_pages;
    QWidget *m_content;
    QWidget *m_empty;
    StatCard *m_time;
    StatCard *m_results;
    StatCard *m_clusters;
    ProgressChart *m_speed;
    ProgressChart *m_accuracy;
    HeatMap *m_heatMap;
    BestsTable *m_lessonBests;
    BestsTable *m_gameBests;
    ModernButton *m_weakKeys;
    ModernButton *m_export;
    ModernButton *m_reset;
    ModernButton *m_startLesson;
    QWidget *m_question;
    ModernButton *m_keep;
    ModernButton *m_delete;
    QLabel *m_status;
    Announcer *m_announcer;
    bool m_isEmpty = true;
};

// The best results of one family as rows of a name, a level and the figures.
class BestsTable : public QWidget
{
    Q_OBJECT
public:
    struct Row {
        QString name;
        QString level;
        QString figures;
    };
    explicit BestsTable(const QString &emptyText, QWidget *parent = nullptr);
    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_emptyText;
    QList<Row> m_rows;
};

} // namespace velandoria
