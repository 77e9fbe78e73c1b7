#include "games/car/race.h"
#include "games/car/race_prompt_card.h"
#include "games/car/race_screen.h"
#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "keyboard/keyboard_scale.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "lessons/lesson_screen.h"
#include "lessons/word_list.h"
#include "progress/heat_map.h"
#include "progress/progress_chart.h"
#include "progress/progress_looks.h"
#include "progress/progress_screen.h"
#include "progress/progress_texts.h"
#include "progress/store/results_store.h"
#include "progress/weak_keys.h"
#include "progress/weak_keys_screen.h"
#include "support/manual_time.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/game/start_button.h"
#include "ui/text/fonts.h"
#include "ui/widgets/controls.h"

#include <QLineSeries>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

// The keys this learner misses: before each of them a neighbour is pressed by mistake.
const QHash<QString, QString> kSlips{{"u", "y"}, {"c", "x"}, {"i", "o"}};

// The share of key presses that fall on the slipped keys.
double slippedShare(const QList<QStringList> &wordsKeys)
{
    qint64 all = 0;
    qint64 slipped = 0;
    for (const QStringList &keys : wordsKeys)
        for (const QString &key : keys) {
            ++all;
            slipped += kSlips.contains(key) ? 1 : 0;
        }
    return all ? double(slipped) / double(all) : 0;
}

} // namespace

// What a learner does on a first day and finds on the next: two lessons and a won race,
// the program closed and started again, then Progress and the weak keys.
class ProgressJourneyTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void twoLessonsAndARaceShowAfterARestartAndTheirSlipsMakeTheWeakKeys();

private:
    std::unique_ptr<ShownScreen> show(const QString &address, QSize size = {1400, 900});
    // Types the text with real keys, a slip before each key the learner misses.
    void typeWithSlips(ShownScreen &shown, const QString &text);
    void winARace();

    ManualTime m_time;
    std::unique_ptr<TestContext> m_context;
    ResultsStore *m_store = nullptr;
};

void ProgressJourneyTest::initTestCase()
{
    loadKarenFont(ResourceStore::embedded());
}

std::unique_ptr<ShownScreen> ProgressJourneyTest::show(const QString &address, QSize size)
{
    ScreenContext context = m_context->context();
    context.results = m_store;
    auto shown = std::make_unique<ShownScreen>(address, context, size);
    m_time.advance(400); // the fade-in
    return shown;
}

void ProgressJourneyTest::typeWithSlips(ShownScreen &shown, const QString &text)
{
    const QStringList keys = strictKeys(text).value();
    for (const QString &key : keys) {
        if (kSlips.contains(key))
            shown.press(kSlips.value(key));
        shown.press(key);
        m_time.advance(150, 150);
    }
}

void ProgressJourneyTest::winARace()
{
    // Beginner, single-key prompts: ten right keys win before the computer car arrives.
    m_context->setRandoms({pick(0, 16), pick(1, 16), pick(2, 16), pick(3, 16)});
    std::unique_ptr<ShownScreen> shown = show(QStringLiteral("/game/car/"));
    auto *race = shown->screenAs<RaceScreen>();
    QVERIFY(race);
    QTest::mouseClick(race->startButton(), Qt::LeftButton, {}, race->startButton()->rect().center());
    m_time.advance(2400, 8);
    QCOMPARE(race->currentView(), race->raceView());
    while (race->race().phase() == Race::Phase::Playing) {
        shown->press(*keyValueTyping(race->promptCard()->prompt()));
        m_time.advance(100, 50);
    }
    QCOMPARE(race->currentView(), race->resultView());
}

void ProgressJourneyTest::twoLessonsAndARaceShowAfterARestartAndTheirSlipsMakeTheWeakKeys()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    m_context = std::make_unique<TestContext>();
    m_context->followTime(m_time);

    // The first day.
    auto firstDay = std::make_unique<ResultsStore>(path);
    m_store = firstDay.get();
    {
        std::unique_ptr<ShownScreen> shown = show(QStringLiteral("/learn/"));
        auto *lesson = shown->screenAs<LessonScreen>();
        typeWithSlips(*shown, lesson->practice().exercise().toString());
        QVERIFY(lesson->practice().completed());
        shown->press(QStringLiteral("Enter"));
        QCOMPARE(lesson->practice().exerciseIndex(), 1);
        typeWithSlips(*shown, lesson->practice().exercise().toString());
        QVERIFY(lesson->practice().completed());
    }
    winARace();
    firstDay.reset(); // the program quits

    // The next day: the same file.
    auto nextDay = std::make_unique<ResultsStore>(path);
    m_store = nextDay.get();
    std::unique_ptr<ShownScreen> shown = show(QStringLiteral("/progress/"));
    auto *progress = shown->screenAs<ProgressScreen>();
    QVERIFY(progress);
    QVERIFY(!progress->showsEmptyState());
    QCOMPARE(progress->resultsCard()->value(), QStringLiteral("3"));
    QCOMPARE(progress->speedChart()->lessonSeries()->count(), 2);
    QCOMPARE(progress->speedChart()->gameSeries()->count(), 1);
    QCOMPARE(progress->accuracyChart()->lessonSeries()->count(), 2);
    QVERIFY(progress->accuracyChart()->lessonSeries()->at(0).y() < 100);
    QCOMPARE(progress->lessonBests()->rows().size(), 2);
    QCOMPARE(progress->gameBests()->rows().first().name, activityName(Activity::Race));

    // The slipped keys are lit on the heat map; a key typed without a slip is not.
    const QList<QBrush> &fills = progress->heatMap()->keyboard()->keyFills();
    const Theme theme = m_context->themeSource().theme();
    for (const QString &key : kSlips.keys()) {
        const KeyHeat &heat = progress->heatMap()->heats()[keyboardKeyIndex(key.at(0).unicode())];
        QVERIFY2(heat.missed > 0, qPrintable(key));
        QVERIFY(heat.pressedInstead.contains(kSlips.value(key)));
        QVERIFY(fills[heat.keyIndex] != heatFill(HeatBand::NoMiss, theme));
    }
    QCOMPARE(fills[keyboardKeyIndex(u'n')], heatFill(HeatBand::NoMiss, theme)); // "မ", never slipped
    int neverAsked = 0;
    for (const KeyHeat &heat : progress->heatMap()->heats()) {
        if (keyboardKeys()[std::size_t(heat.keyIndex)].kind != KeyKind::Character || heat.everAsked())
            continue;
        ++neverAsked;
        QCOMPARE(fills[heat.keyIndex], heatFill(HeatBand::NeverAsked, theme));
    }
    QVERIFY(neverAsked > 0);

    // Practise weak keys, from the heat map, with the keyboard.
    for (int i = 0; i < 40 && !progress->weakKeysButton()->hasFocus(); ++i)
        shown->press(QStringLiteral("Tab"));
    QVERIFY(progress->weakKeysButton()->hasFocus());
    shown->press(QStringLiteral("Enter"));
    auto *weak = shown->screenAs<WeakKeysScreen>();
    QVERIFY(weak);
    finishBackgroundWork();
    QTRY_VERIFY(weak->wordsLoaded());
    const WeakKeysExercise &exercise = weak->weakKeys();
    QCOMPARE(exercise.status, WeakKeysExercise::Status::Ready);
    QCOMPARE(QSet<QString>(exercise.focusKeys.cbegin(), exercise.focusKeys.cend()),
             QSet<QString>(kSlips.keyBegin(), kSlips.keyEnd()));
    QCOMPARE(weak->practice().exercise().toString(), exercise.text);

    // Words full of those keys: far more of their presses fall on the slipped keys than
    // across the word list.
    QList<QStringList> exerciseKeys;
    for (const QString &word : exercise.words)
        exerciseKeys.append(*strictKeys(word));
    QList<QStringList> listKeys;
    for (const KeyedWord &word : keyedWords(loadWordList(ResourceStore::embedded())))
        listKeys.append(word.keys);
    QVERIFY2(slippedShare(exerciseKeys) > 2 * slippedShare(listKeys),
             qPrintable(QStringLiteral("%1 against %2").arg(slippedShare(exerciseKeys)).arg(slippedShare(listKeys))));

    // Typed in the lesson practice, with its feedback, and recorded as a lesson.
    QCOMPARE(weak->keyboard()->currentKey(), weak->practice().currentKey());
    shown->press(QStringLiteral("`")); // no Karen text holds it
    QVERIFY(weak->practice().wrongKey());
    for (const QStringList &keys : exerciseKeys) {
        for (const QString &key : keys) {
            shown->press(key);
            m_time.advance(120, 120);
        }
        if (!weak->practice().completed())
            shown->press(QStringLiteral(" "));
    }
    QVERIFY(weak->practice().completed());
    QCOMPARE(weak->progressBox()->percent(), 100);
    QVERIFY(weak->progressButton()->isVisible());
    nextDay->flush();
    const QList<ResultRecord> results = nextDay->results();
    QCOMPARE(results.size(), 4);
    QCOMPARE(results.last().activity, Activity::Lesson);
    QCOMPARE(results.last().level, weakKeysLevel.toString());
    QCOMPARE(results.last().wrongKeys, 1);

    // Enter: the next exercise, from the figures as they now stand.
    const QString first = exercise.text;
    shown->press(QStringLiteral("Enter"));
    QVERIFY(!weak->practice().completed());
    QVERIFY(weak->practice().exercise().toString() != first);
    m_store = nullptr;
}

QTEST_MAIN(ProgressJourneyTest)
#include "tst_progress_journey.moc"
