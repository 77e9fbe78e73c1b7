/*
 * Drives the progress screen as a learner would, with key presses and mouse moves, and checks what
 * its cards, charts, lists of bests and heat map then show. Before each test init() makes an empty
 * store in a temporary directory; show() opens the screen on that store, and cleanup() takes it
 * all down again. Figures reach the screen in two ways: threeResults() goes straight to
 * showSummary(), while lessonResult() passes through the store's record(). Results that must be
 * there when the screen opens are recorded and flushed before show().
 */
#include "host/base/resource_store.h"
#include "keyboard/keyboard_scale.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "lessons/lesson_screen.h"
#include "progress/heat_map.h"
#include "progress/progress_chart.h"
#include "progress/progress_looks.h"
#include "progress/progress_screen.h"
#include "progress/store/results_store.h"
#include "support/keys.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/text/fonts.h"
#include "ui/widgets/controls.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

// A fixed moment in UTC, so that no expected value depends on the machine's clock or time zone.
const QDateTime kMorning(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);

KeyStat stat(const QString &key, int asked, int missed, QMap<QString, int> instead = {})
{
    return {key, asked, missed, std::move(instead)};
}

// Two lessons and a race, as the store sums them up.
ProgressSummary threeResults()
{
    ProgressSummary summary;
    // 200,000 ms, or 3 min 20 s; the time card is expected to read "3 min", without the odd
    // seconds.
    summary.practisedMs = 3 * 60'000 + 20'000;
    summary.results = 3;
    summary.clusters = 1234;
    summary.points = {{kMorning, Activity::Lesson, "1/1", 21.0, 90.0},
                      {kMorning.addSecs(120), Activity::Lesson, "1/2", 25.0, 95.0},
                      {kMorning.addSecs(300), Activity::Race, "medium", 30.0, 97.0}};
    // Exercise 1/2 stands before 1/1 on purpose: the screen has to put the lessons in catalogue
    // order itself. Lessons carry no score, the race carries 1200.
    summary.bests = {{Activity::Lesson, "1/2", 25.0, 95.0, std::nullopt, kMorning.addSecs(120)},
                     {Activity::Lesson, "1/1", 21.0, 90.0, std::nullopt, kMorning},
                     {Activity::Race, "medium", 30.0, 97.0, 1200, kMorning.addSecs(300)}};
    // The miss rates are 8 of 20 (40 %) for q, 0 of 40 for u and 1 of 30 (about 3 %) for Space, so
    // that each falls in a heat band of its own.
    summary.keys = {stat("q", 20, 8, {{"w", 5}, {"a", 3}}), stat("u", 40, 0), stat(" ", 30, 1, {{"Enter", 1}})};
    return summary;
}

// The minute only moves the finishing time, so two calls with different minutes give two results
// that are otherwise alike.
ResultRecord lessonResult(int minute)
{
    ResultRecord r;
    r.finishedAt = kMorning.addSecs(60 * minute);
    r.activity = Activity::Lesson;
    r.level = QStringLiteral("1/1");
    r.durationMs = 40'000;
    r.clusters = 45;
    r.wrongKeys = 2;
    r.speedWpm = 20;
    r.accuracyPercent = 96;
    r.keys = {{QStringLiteral("q"), 10, 2, {{QStringLiteral("w"), 2}}}};
    return r;
}

} // namespace

class ProgressScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aNewLearnerIsWelcomedAndLedToTheLessons();
    void figuresShowOnTotalsChartsBestsAndHeatMap();
    void aKeysFiguresShowOnHoverAndWithTheArrowKeys();
    void aRecordedResultRefreshesTheScreen();
    void exportWritesEveryResultThroughTheFileChooser();
    void resetAsksFirst_data();
    void resetAsksFirst();
    void chartsTakeTheThemesColoursAndFitBothSizes();

private:
    ProgressScreen *screen() const { return m_shown->screenAs<ProgressScreen>(); }
    void show();
    // Tab until the widget has the focus; false when the Tab order never reaches it.
    bool tabTo(QWidget *widget) const;

    // The order of these members matters: they are destroyed from last to first, so the screen
    // goes before the store it reads, and the store before the directory that holds its database.
    TestContext m_context;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ResultsStore> m_store;
    std::unique_ptr<ShownScreen> m_shown;
};

void ProgressScreenTest::initTestCase()
{
    loadKarenFont(ResourceStore::embedded());
    // With Qt's own dialogs the file chooser is built of widgets, so the export test can find its
    // name field and type into it.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void ProgressScreenTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<ResultsStore>(m_dir->filePath(QStringLiteral("progress.sqlite")));
}

void ProgressScreenTest::show()
{
    ScreenContext context = m_context.context();
    // The screen gets a plain pointer to the store, which this class goes on owning; the store
    // must therefore outlive m_shown.
    context.results = m_store.get();
    m_shown = std::make_unique<ShownScreen>(QStringLiteral("/progress/"), context);
    QVERIFY(screen());
}

void ProgressScreenTest::cleanup()
{
    // Reset in the reverse of the order in which they were made, so that nothing is left using a
    // store or a directory that is already gone.
    m_shown.reset();
    m_store.reset();
    m_dir.reset();
}

bool ProgressScreenTest::tabTo(QWidget *widget) const
{
    // The focus is looked at before each press, so a widget that already has it gets no Tab. The
    // limit of 40 presses ends the search when the widget cannot be reached, and the check after
    // the loop covers the last press.
    for (int i = 0; i < 40; ++i) {
        if (widget->hasFocus())
            return true;
        m_shown->press(QStringLiteral("Tab"));
    }
    return widget->hasFocus();
}

void ProgressScreenTest::aNewLearnerIsWelcomedAndLedToTheLessons()
{
    show();
    ProgressScreen *s = screen();
    QVERIFY(s->showsEmptyState());
    QVERIFY(s->startLessonButton()->isVisible());
    QVERIFY(!s->heatMap()->isVisible());
    QVERIFY(!s->exportButton()->isVisible());
    QVERIFY(!s->resetButton()->isVisible());
    QVERIFY(tabTo(s->startLessonButton()));
    m_shown->press(QStringLiteral("Enter"));
    // Asked of m_shown afresh, because Enter has led away from the progress screen that s points
    // to.
    QVERIFY(m_shown->screenAs<LessonScreen>());
}

void ProgressScreenTest::figuresShowOnTotalsChartsBestsAndHeatMap()
{
    show();
    ProgressScreen *s = screen();
    // Replaces the empty state of the new store with known figures, without recording anything.
    s->showSummary(threeResults());
    QVERIFY(!s->showsEmptyState());
    QCOMPARE(s->timeCard()->value(), QStringLiteral("3 min"));
    QCOMPARE(s->resultsCard()->value(), QStringLiteral("3"));
    QCOMPARE(s->clustersCard()->value(), QStringLiteral("1,234"));

    for (ProgressChart *chart : {s->speedChart(), s->accuracyChart()}) {
        QCOMPARE(chart->lessonSeries()->count(), 2);
        QCOMPARE(chart->gameSeries()->count(), 1);
        // The x axis holds milliseconds since the epoch; the second lesson lies 120 seconds after
        // the first.
        QCOMPARE(chart->lessonSeries()->at(1).x(), double(kMorning.addSecs(120).toMSecsSinceEpoch()));
    }
    // Both charts share their x values and differ in y: words per minute on one, percent correct
    // on the other.
    QCOMPARE(s->speedChart()->gameSeries()->at(0).y(), 30.0);
    QCOMPARE(s->accuracyChart()->lessonSeries()->at(0).y(), 90.0);
    QVERIFY(
        s->speedChart()->accessibleDescription().contains(QStringLiteral("Lessons: 2 results, latest 25, best 25")));

    // Lessons in catalogue order, games with their scores.
    QCOMPARE(s->lessonBests()->rows().size(), 2);
    // The summary gave 1/2 first, so finding Exercise 1 here shows that the rows were sorted.
    QCOMPARE(s->lessonBests()->rows()[0].level, QStringLiteral("Beginner, Exercise 1"));
    QCOMPARE(s->lessonBests()->rows()[1].figures, QStringLiteral("25 WPM · 95 %"));
    QCOMPARE(s->gameBests()->rows().size(), 1);
    QCOMPARE(s->gameBests()->rows()[0].name, QStringLiteral("Racing Car Typing"));
    QCOMPARE(s->gameBests()->rows()[0].figures, QStringLiteral("Score 1,200 · 30 WPM · 97 %"));

    const QList<QBrush> &fills = s->heatMap()->keyboard()->keyFills();
    const Theme theme = m_context.themeSource().theme();
    QCOMPARE(fills[keyboardKeyIndex(u'q')], heatFill(HeatBand::VeryHigh, theme));
    QCOMPARE(fills[keyboardKeyIndex(u'u')], heatFill(HeatBand::NoMiss, theme));
    QCOMPARE(fills[keyboardKeyIndex(KeyKind::Space)], heatFill(HeatBand::Low, theme));
    // A key that was never asked for is hatched instead of filled. Enter gets no brush at all,
    // even though the summary lists it as pressed once instead of Space.
    QCOMPARE(fills[keyboardKeyIndex(u'z')].style(), Qt::BDiagPattern);
    QCOMPARE(fills[keyboardKeyIndex(KeyKind::Enter)].style(), Qt::NoBrush);
}

void ProgressScreenTest::aKeysFiguresShowOnHoverAndWithTheArrowKeys()
{
    show();
    ProgressScreen *s = screen();
    s->showSummary(threeResults());
    HeatMap *map = s->heatMap();
    OnscreenKeyboard *keyboard = map->keyboard();
    const int q = keyboardKeyIndex(u'q');
    QTest::mouseMove(keyboard, keyboard->keyRect(q).center().toPoint());
    // Retried, since the hover takes effect only once the event loop has delivered the mouse move.
    QTRY_COMPARE(map->shownKey(), q);
    // 8 of 20 makes 40 %. The wrong keys come with the highest count first, W before A, although
    // the map that holds them sorts a before w.
    QCOMPARE(map->shownFigures(), QStringLiteral("Q: asked 20, missed 8 (40 %); most often pressed instead: W 5, A 3"));
    const int z = keyboardKeyIndex(u'z');
    QTest::mouseMove(keyboard, keyboard->keyRect(z).center().toPoint());
    QTRY_COMPARE(map->shownKey(), z);
    QCOMPARE(map->shownFigures(), QStringLiteral("Z: never asked for"));
    QVERIFY(map->accessibleDescription().startsWith(map->shownFigures()));

    // From the keyboard: the map takes the focus in the Tab order and the arrows walk the keys.
    QTest::mouseMove(s->topBar(), QPoint(2, 2));
    QVERIFY(tabTo(map));
    const int first = map->shownKey();
    QCOMPARE(first, keyboardKeyIndex(u'`'));
    m_shown->press(QStringLiteral("ArrowRight"));
    QCOMPARE(map->shownKey(), keyboardKeyIndex(u'1'));
    m_shown->press(QStringLiteral("ArrowDown"));
    // Down goes from the number row to the row below it: from 1 to q.
    QCOMPARE(map->shownKey(), keyboardKeyIndex(u'q'));
    QVERIFY(map->accessibleDescription().startsWith(QStringLiteral("Q: asked 20")));
    // Tab goes on to Practise weak keys, which Enter opens.
    m_shown->press(QStringLiteral("Tab"));
    QVERIFY(s->weakKeysButton()->hasFocus());
}

void ProgressScreenTest::aRecordedResultRefreshesTheScreen()
{
    show();
    QVERIFY(screen()->showsEmptyState());
    m_store->record(lessonResult(0));
    // Nobody tells the screen about the new result; it has to follow the store by itself, so the
    // check waits for it.
    QTRY_VERIFY(!screen()->showsEmptyState());
    QCOMPARE(screen()->resultsCard()->value(), QStringLiteral("1"));
    QCOMPARE(screen()->speedChart()->lessonSeries()->count(), 1);
    // The two misses of q travelled from the record through the store into the heat map.
    QCOMPARE(screen()->heatMap()->heats()[keyboardKeyIndex(u'q')].missed, 2);
}

void ProgressScreenTest::exportWritesEveryResultThroughTheFileChooser()
{
    // Recorded before the screen opens, because the export button is hidden as long as there are
    // no results.
    m_store->record(lessonResult(0));
    m_store->record(lessonResult(5));
    m_store->flush();
    show();
    ProgressScreen *s = screen();
    QVERIFY(tabTo(s->exportButton()));
    m_shown->press(QStringLiteral("Enter"));
    QFileDialog *dialog = nullptr;
    // The assignment sits inside the retried condition, so the search for the dialog is repeated
    // until one exists.
    QTRY_VERIFY((dialog = s->findChild<QFileDialog *>()) != nullptr);
    QTRY_VERIFY(dialog->isVisible());
    const QString path = m_dir->filePath(QStringLiteral("mine.csv"));
    // The object name that Qt's own file dialog gives its name field.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setFocus();
    // With the old text selected, the first typed character replaces it.
    name->selectAll();
    // Splitting at an empty separator yields the single characters, with an empty part at either
    // end that SkipEmptyParts drops; each character then serves as one key value.
    pressKeys(dialog, path.split(QString(), Qt::SkipEmptyParts));
    QCOMPARE(name->text(), path);
    // The first Enter takes the completion the chooser offers for the typed path, the second saves.
    pressKeys(dialog, {"Enter", "Enter"});
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Trimming takes off the final line break, which would otherwise count as a fourth, empty
    // line.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 3); // the header and the two results
    QVERIFY(s->statusText().contains(path));
}

// init() and cleanup() run around every row, so a row that deletes the results leaves the next one
// untouched.
void ProgressScreenTest::resetAsksFirst_data()
{
    QTest::addColumn<QStringList>("answer"); // keys pressed once the question shows
    QTest::addColumn<bool>("deleted");

    QTest::newRow("Escape keeps") << QStringList{"Escape"} << false;
    QTest::newRow("Enter on the focused answer keeps") << QStringList{"Enter"} << false;
    QTest::newRow("Tab to delete, then Space") << QStringList{"Tab", " "} << true;
}

void ProgressScreenTest::resetAsksFirst()
{
    QFETCH(QStringList, answer);
    QFETCH(bool, deleted);
    m_store->record(lessonResult(0));
    m_store->flush();
    show();
    ProgressScreen *s = screen();
    QVERIFY(!s->showsEmptyState());
    QVERIFY(tabTo(s->resetButton()));
    m_shown->press(QStringLiteral("Enter"));
    QVERIFY(s->resetQuestion()->isVisible());
    // The focus starts on the answer that keeps the results, so a second Enter pressed by habit
    // deletes nothing.
    QVERIFY(s->keepButton()->hasFocus());
    m_shown->press(answer);
    QVERIFY(!s->resetQuestion()->isVisible());
    m_store->flush();
    QCOMPARE(m_store->results().isEmpty(), deleted);
    QCOMPARE(s->showsEmptyState(), deleted);
    // The focus has to land on something visible: after deleting, the empty state's button, since
    // the reset button is then hidden; after keeping, the reset button that the question came
    // from.
    QCOMPARE(s->startLessonButton()->hasFocus(), deleted);
    QCOMPARE(s->resetButton()->hasFocus(), !deleted);
}

void ProgressScreenTest::chartsTakeTheThemesColoursAndFitBothSizes()
{
    show();
    ProgressScreen *s = screen();
    s->showSummary(threeResults());
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        // The theme holds for one turn of the loop. The checks below retry because the colours may
        // follow the change a little later.
        ThemeScope scope(m_context.themeSource(), theme);
        const ChartLook look = progressChart(theme);
        QTRY_COMPARE(s->speedChart()->lessonSeries()->pen().color(), look.lessons);
        QTRY_COMPARE(s->accuracyChart()->gameSeries()->pen().color(), look.games);
        QTRY_COMPARE(s->heatMap()->keyboard()->keyFills()[keyboardKeyIndex(u'q')], heatFill(HeatBand::VeryHigh, theme));
    }
    for (QSize size : {QSize(1400, 900), QSize(1000, 700)}) {
        m_shown->resize(size);
        // Lets the layout settle, so that the positions read below belong to the new size.
        QCoreApplication::processEvents();
        // The two charts side by side, the keyboard whole inside its card.
        const QRect speed(s->speedChart()->mapTo(s, QPoint(0, 0)), s->speedChart()->size());
        const QRect accuracy(s->accuracyChart()->mapTo(s, QPoint(0, 0)), s->accuracyChart()->size());
        QCOMPARE(speed.top(), accuracy.top());
        QVERIFY(speed.right() < accuracy.left());
        QVERIFY(accuracy.right() < size.width());
        OnscreenKeyboard *keyboard = s->heatMap()->keyboard();
        QVERIFY(keyboard->boxRect().left() >= 0);
        QVERIFY(keyboard->boxRect().right() <= keyboard->width());
    }
}

QTEST_MAIN(ProgressScreenTest)
#include "tst_progress_screen.moc"
