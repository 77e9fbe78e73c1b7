/*
 * Exercises the rules of a timed word-typing game by driving DictionaryGame directly with key
 * names and clock ticks, without a screen or a real timer. A game takes its entries, then its
 * difficulty and meaning setting on the menu; start() draws a word, keyPress() and clockTick()
 * move play on, and backToMenu() opens the settings again. Randomness comes in through the
 * constructor, so a test can script the draws in order and count how many were used. That makes
 * the number of draws part of the checked behaviour: one extra or missing draw shifts every later
 * word. The scoring, accuracy and text helpers are checked apart from a game.
 */
#include "games/dictionary/dictionary_game.h"
#include "support/model/scripted_random.h"

#include <QTest>

#include <memory>

using namespace velandoria;
using velandoria::testing::pick;
using velandoria::testing::ScriptedRandom;

using Phase = DictionaryGame::Phase;
using KeyResult = DictionaryGame::KeyResult;

// Lets the enum serve as a test table column: addColumn<KeyResult> and the matching QFETCH in
// keysTypeTheWordStrictly pass the value through Qt's meta-type system.
Q_DECLARE_METATYPE(KeyResult)

namespace {

// Builds entries with only the word and the meaning, the third field, filled in. The meaning is
// never blank, which matters because a game starts with meanings switched on and then draws only
// from words that have one; with blank glosses the scripted indexes could point into a different
// list.
QList<WordListEntry> entriesOf(const QStringList &words)
{
    QList<WordListEntry> entries;
    for (const QString &word : words)
        entries.append({word, {}, QStringLiteral("gloss of ") + word, {}, {}});
    return entries;
}

// Words of 1, 4 (3 and a trailing blank), 5, 8 and 9 code units.
const QStringList kMixedLengths = {
    QStringLiteral("\u1000"),                                         // က
    QStringLiteral("\u1012\u1036\u1038 "),                            // ဒံး + blank
    QStringLiteral("\u1000\u1001\u1000\u1001\u1000"),                 // 5
    QStringLiteral("\u1000\u1001\u1000\u1001\u1000\u1001\u1000\u1001"), // 8
    QStringLiteral("\u1000\u1001\u1000\u1001\u1000\u1001\u1000\u1001\u1000"), // 9
};

// The notes beside these words are the keys that type them, not readings of the letters. Scores
// depend on the lengths: 1, 2 and 4 code units, where the 4 includes the trailing blank.
const QString kKa = QStringLiteral("\u1000");        // u
const QString kKaKha = QStringLiteral("\u1000\u1001"); // u c
const QString kDaHtaSa = QStringLiteral("\u1012\u1036\u1038 "); // K H ; space

// Sends keys in order and drops each KeyResult, so callers check the state afterwards. A key is
// one QString, either the character typed or a key name such as "Backspace", and so a word cannot
// be passed as a single string.
void press(DictionaryGame &game, const QStringList &keys)
{
    for (const QString &key : keys)
        game.keyPress(key);
}

} // namespace

// Qt Test finds the private slots by name and runs a slot once for each row of the slot that has
// its name plus _data, so the two names must change together. The class holds no fields, and each
// slot sets up what it needs, so no test depends on another having run.
class DictionaryGameTest : public QObject
{
    Q_OBJECT
private slots:
    void poolsCountStoredLengths_data();
    void poolsCountStoredLengths();
    void settingsChangeOnlyOnTheMenu();
    void startResetsTheGame();
    void theClockEndsTheGame_data();
    void theClockEndsTheGame();
    void wordChoiceRedrawsAtMostTwentyTimes_data();
    void wordChoiceRedrawsAtMostTwentyTimes();
    void keysTypeTheWordStrictly_data();
    void keysTypeTheWordStrictly();
    void keysPassOnWhileComposingOrForModifiers_data();
    void keysPassOnWhileComposingOrForModifiers();
    void completingAWordScoresAndMovesOn();
    void streakBonusGrowsEveryTwoWords();
    void wrongKeyBreaksTheStreakAndBackspaceForgivesNothing();
    void escapeSkipsWithoutAMistake();
    void wordPoints_data();
    void wordPoints();
    void accuracyRoundsHalvesUp_data();
    void accuracyRoundsHalvesUp();
    void emptyListStartsAGameWithoutWords();
    void meaningShowsCollapsedAndOnlyWhenSwitchedOn();
    void meaningsOnDrawOnlyWordsWithAMeaning_data();
    void meaningsOnDrawOnlyWordsWithAMeaning();
    void groupedCounts_data();
    void groupedCounts();
};

// The limits follow from the lengths 1, 4, 5, 8 and 9: easy takes the words of 1 and 4, medium
// also those of 5 and 8, and hard all five. Counting without the blank would make no difference to
// these totals, but the stored length is what the score uses too.
void DictionaryGameTest::poolsCountStoredLengths_data()
{
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("seconds");
    // The trailing blank makes the second word 4 long; the 5-unit word is medium.
    QTest::newRow("easy") << "easy" << 2 << 90;
    QTest::newRow("medium") << "medium" << 4 << 75;
    QTest::newRow("hard") << "hard" << 5 << 60;
}

// Runs both orders of setup, difficulty before entries and entries before difficulty, since either
// call has to leave the pool matching the other's value.
void DictionaryGameTest::poolsCountStoredLengths()
{
    QFETCH(QString, difficulty);
    QFETCH(int, pool);
    QFETCH(int, seconds);

    // A constant source is enough wherever a test does not look at which word is drawn.
    DictionaryGame game([] { return 0.0; });
    QVERIFY(game.loading());
    QCOMPARE(game.difficulty().id.toString(), QStringLiteral("easy"));
    game.selectDifficulty(dictionaryDifficultyIndex(difficulty));
    // Until setEntries() is called the game counts as loading and its pool is empty, whatever the
    // difficulty.
    QCOMPARE(game.poolSize(), 0);
    game.setEntries(entriesOf(kMixedLengths));
    QVERIFY(!game.loading());
    QCOMPARE(game.poolSize(), pool);

    // Chosen after the list arrived, the pool is drawn up again.
    DictionaryGame later([] { return 0.0; });
    later.setEntries(entriesOf(kMixedLengths));
    later.selectDifficulty(dictionaryDifficultyIndex(difficulty));
    QCOMPARE(later.poolSize(), pool);

    later.start();
    QCOMPARE(later.timeLeft(), seconds);
    QCOMPARE(later.timePercent(), 100);
}

// Walks one game through menu, playing, finished and menu again, trying to change the settings in
// each phase. Only the menu accepts a change; elsewhere the call is ignored and the old value
// stays.
void DictionaryGameTest::settingsChangeOnlyOnTheMenu()
{
    DictionaryGame game([] { return 0.0; });
    game.setEntries(entriesOf(kMixedLengths));
    // Neither an unknown id nor an index one past the last difficulty may move the selection away
    // from easy.
    game.selectDifficulty(dictionaryDifficultyIndex(u"unknown"));
    game.selectDifficulty(dictionaryDifficultyCount);
    QCOMPARE(game.difficulty().id.toString(), QStringLiteral("easy"));
    QVERIFY(game.showMeaning());
    game.setShowMeaning(false);
    QVERIFY(!game.showMeaning());

    game.start();
    game.selectDifficulty(dictionaryDifficultyIndex(u"hard"));
    game.setShowMeaning(true);
    QCOMPARE(game.difficulty().id.toString(), QStringLiteral("easy"));
    QVERIFY(!game.showMeaning());
    // Still the two easy words: had the refused change to hard got through, this would be 5.
    QCOMPARE(game.poolSize(), 2);

    // Easy lasts 90 seconds and one tick is one second, so this loop runs the clock out exactly.
    for (int i = 0; i < 90; ++i)
        game.clockTick();
    QCOMPARE(game.phase(), Phase::Finished);
    game.selectDifficulty(dictionaryDifficultyIndex(u"medium"));
    QCOMPARE(game.difficulty().id.toString(), QStringLiteral("easy"));

    // Settings keeps both choices; the menu takes new ones again.
    game.backToMenu();
    QCOMPARE(game.phase(), Phase::Menu);
    QVERIFY(!game.showMeaning());
    game.selectDifficulty(dictionaryDifficultyIndex(u"medium"));
    QCOMPARE(game.difficulty().id.toString(), QStringLiteral("medium"));
    QCOMPARE(game.poolSize(), 4);
}

void DictionaryGameTest::startResetsTheGame()
{
    // The four draws are: the first word (index 0), a repeat of it after completion that has to be
    // redrawn, the redraw giving index 1, and the first word of the second game. They explain the
    // count of 4 at the end.
    ScriptedRandom random{{pick(0, 2), pick(0, 2), pick(1, 2), pick(0, 2)}};
    DictionaryGame game(random.source());
    game.setEntries(entriesOf({kKa, kKaKha}));
    game.selectDifficulty(dictionaryDifficultyIndex(u"medium"));
    game.start();
    QCOMPARE(game.currentWord().toString(), kKa);
    press(game, {"x", "u"}); // a mistake, then the word
    QCOMPARE(game.currentWord().toString(), kKaKha);
    // Leaves the first game in the middle of a word with a tick gone, the flash on and a mistake
    // counted, so that each value checked after the restart has something to reset, or would show
    // a leftover.
    press(game, {"u"});
    game.clockTick();
    // One word of 1 unit with no streak before it: 10 + 1 = 11. The mistake made first costs no
    // points.
    QCOMPARE(game.score(), 11);

    game.start(); // Play Again
    QCOMPARE(game.phase(), Phase::Playing);
    QCOMPARE(game.timeLeft(), 75);
    QCOMPARE(game.score(), 0);
    QCOMPARE(game.words(), 0);
    QCOMPARE(game.streak(), 0);
    QCOMPARE(game.bestStreak(), 0);
    QCOMPARE(game.mistakes(), 0);
    QCOMPARE(game.typed(), QString());
    QVERIFY(!game.wrongKey());
    QVERIFY(!game.flashCorrect());
    QCOMPARE(game.currentWord().toString(), kKa);
    QCOMPARE(random.drawn(), 4);
}

// The percentage is rounded to the nearest whole number: 89 of 90 seconds is 98.9 and gives 99, 11
// of 90 is 12.2 and gives 12. The two rows around the urgent state are 11 s, still calm, and 10 s,
// urgent.
void DictionaryGameTest::theClockEndsTheGame_data()
{
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("urgent");
    QTest::addColumn<bool>("playing");
    QTest::newRow("easy, a second gone") << "easy" << 1 << 89 << 99 << false << true;
    // 30 % of 90 s is 27 s; 10 % is 9 s.
    QTest::newRow("easy, 27 s left") << "easy" << 63 << 27 << 30 << false << true;
    QTest::newRow("easy, 11 s left") << "easy" << 79 << 11 << 12 << false << true;
    QTest::newRow("easy, 10 s left") << "easy" << 80 << 10 << 11 << true << true;
    QTest::newRow("easy, 1 s left") << "easy" << 89 << 1 << 1 << true << true;
    QTest::newRow("easy, over") << "easy" << 90 << 0 << 0 << true << false;
    // Five ticks too many must leave the time at 0, not at -5, and the phase at Finished.
    QTest::newRow("easy, ticks after the end") << "easy" << 95 << 0 << 0 << true << false;
    // 7.5 s of 75 s is 10 %: 67 ticks leave 8 s, 10.67 %, which rounds to 11.
    QTest::newRow("medium, 8 s left") << "medium" << 67 << 8 << 11 << true << true;
    QTest::newRow("hard, halfway") << "hard" << 30 << 30 << 50 << false << true;
    QTest::newRow("hard, over") << "hard" << 60 << 0 << 0 << true << false;
}

void DictionaryGameTest::theClockEndsTheGame()
{
    QFETCH(QString, difficulty);
    QFETCH(int, ticks);
    QFETCH(int, timeLeft);
    QFETCH(int, percent);
    QFETCH(bool, urgent);
    QFETCH(bool, playing);

    DictionaryGame game([] { return 0.0; });
    game.setEntries(entriesOf({kKa}));
    game.selectDifficulty(dictionaryDifficultyIndex(difficulty));
    game.clockTick(); // on the menu the clock does nothing
    // The time left is 0 before the first start, although a difficulty is already chosen; start()
    // is what fills it.
    QCOMPARE(game.timeLeft(), 0);
    game.start();
    for (int i = 0; i < ticks; ++i)
        game.clockTick();
    QCOMPARE(game.timeLeft(), timeLeft);
    QCOMPARE(game.timePercent(), percent);
    QCOMPARE(game.timeUrgent(), urgent);
    QCOMPARE(game.phase(), playing ? Phase::Playing : Phase::Finished);
    // After the end no key is taken.
    QCOMPARE(game.takesKey(QStringLiteral("u")), playing);
    QCOMPARE(DictionaryGame::consumed(game.keyPress(QStringLiteral("u"))), playing);
}

// A draw that gives the previous word is thrown away and repeated, at most 20 times, so choosing a
// word uses from 1 to 21 draws. With 5 repeats the sixth draw differs, and the count is 6; with 21
// repeats the last one is kept although it is the same word. The limit is what lets a pool of one
// word finish choosing at all.
void DictionaryGameTest::wordChoiceRedrawsAtMostTwentyTimes_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("repeats");  // draws of the previous word after the completion
    QTest::addColumn<int>("expected"); // index of the word that comes next
    QTest::addColumn<int>("draws");    // for the next word

    const QStringList two = {kKa, kKaKha};
    QTest::newRow("differs at once") << two << 0 << 1 << 1;
    QTest::newRow("differs after five repeats") << two << 5 << 1 << 6;
    QTest::newRow("differs on the last redraw") << two << 20 << 1 << 21;
    QTest::newRow("the 21st draw is taken") << two << 21 << 0 << 21;
    QTest::newRow("a pool of one keeps its word") << QStringList{kKa} << 30 << 0 << 21;
    // Entries compare by word: two entries of one word count as the same.
    QTest::newRow("a repeated entry is the same word") << QStringList{kKa, kKa, kKaKha} << 21 << 0 << 21;
}

// Scripts one draw for start(), then the wanted number of repeats, then one draw of the last
// entry. If the repeats use up all 21 draws, that last value is left unread.
void DictionaryGameTest::wordChoiceRedrawsAtMostTwentyTimes()
{
    QFETCH(QStringList, words);
    QFETCH(int, repeats);
    QFETCH(int, expected);
    QFETCH(int, draws);

    const int size = int(words.size());
    QList<double> values{pick(0, size)};
    // Where the second entry repeats the first word, the repeats alternate between the two.
    const bool secondIsTheSameWord = size > 1 && words[1] == kKa;
    // With three entries, two of them the same word, the indexes run 0, 1, 0, 1 and so on. If
    // entries were compared by position, index 1 would be accepted on the second draw instead of
    // counting as another repeat.
    for (int i = 0; i < repeats; ++i)
        values.append(pick(i % 2 == 1 && secondIsTheSameWord ? 1 : 0, size));
    values.append(pick(size - 1, size));
    ScriptedRandom random{values};
    DictionaryGame game(random.source());
    game.setEntries(entriesOf(words));
    game.selectDifficulty(dictionaryDifficultyIndex(u"hard"));
    game.start();
    QCOMPARE(game.currentWord().toString(), kKa);
    // The first word of a game takes a single draw, as there is no earlier word to avoid.
    QCOMPARE(random.drawn(), 1);

    game.keyPress(QStringLiteral("u"));
    QCOMPARE(game.words(), 1);
    QCOMPARE(game.currentWord().toString(), words[expected]);
    // The draw made by start() is taken off, leaving those spent on the next word.
    QCOMPARE(random.drawn() - 1, draws);
}

// Each row stops before its word is complete, so the typed text and percentage can still be read
// and the score stays 0. The percentage is typed units over stored units: 1 of 4 gives 25, 1 of 3
// gives 33. A refused key adds a mistake and leaves the typed text as it was.
void DictionaryGameTest::keysTypeTheWordStrictly_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<KeyResult>("last");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wrongKey");
    QTest::addColumn<int>("mistakes");
    QTest::addColumn<int>("percent");

    const QString kaYa = QStringLiteral("\u1000\u1062\u1063\u103A"); // က then the Shift+Y text
    const QString dash = QStringLiteral("\u1000\u2014\u1001");       // က — ခ
    const QString feed = QStringLiteral("\u1000\n\u1001");

    QTest::newRow("a letter") << kDaHtaSa << QStringList{"K"} << KeyResult::Accepted << QStringLiteral("\u1012")
                              << false << 0 << 25;
    QTest::newRow("the trailing blank is typed with the space bar")
        << kDaHtaSa << QStringList{"K", "H", ";"} << KeyResult::Accepted << QStringLiteral("\u1012\u1036\u1038")
        << false << 0 << 75;
    QTest::newRow("a key of three code points") << kaYa << QStringList{"u"} << KeyResult::Accepted << kKa << false
                                                << 0 << 25;
    QTest::newRow("a key text longer than the rest's start") << kaYa << QStringList{"u", "X"} << KeyResult::Accepted
                                                             << QStringLiteral("\u1000\u1062") << false << 0 << 50;
    QTest::newRow("a longer text that the word does not continue with")
        << kaYa << QStringList{"u", "E"} << KeyResult::Refused << kKa << true << 1 << 25;
    QTest::newRow("a wrong key keeps what is typed") << kDaHtaSa << QStringList{"K", "u"} << KeyResult::Refused
                                                     << QStringLiteral("\u1012") << true << 1 << 25;
    QTest::newRow("an accepted key clears the wrong-key state")
        << kDaHtaSa << QStringList{"K", "u", "H"} << KeyResult::Accepted << QStringLiteral("\u1012\u1036") << false
        << 1 << 50;
    QTest::newRow("Enter is a wrong key") << kDaHtaSa << QStringList{"Enter"} << KeyResult::Refused << QString()
                                          << true << 1 << 0;
    QTest::newRow("Space is a wrong key inside a word") << kDaHtaSa << QStringList{"K", " "} << KeyResult::Refused
                                                        << QStringLiteral("\u1012") << true << 1 << 25;
    // Caps Lock counts as a mistake, unlike Shift, Control, Alt, Meta and Tab, which pass through
    // without touching the game.
    QTest::newRow("Caps Lock is a wrong key") << kDaHtaSa << QStringList{"CapsLock"} << KeyResult::Refused
                                              << QString() << true << 1 << 0;
    // K and H add one code unit each but form a single cluster, so one Backspace takes both away
    // and 50 % falls to 0.
    QTest::newRow("Backspace removes a cluster") << kDaHtaSa << QStringList{"K", "H", "Backspace"}
                                                 << KeyResult::Deleted << QString() << false << 0 << 0;
    // The sign typed by ";" is a cluster of its own, so here Backspace removes one unit, from 3 of
    // 4 down to 2 of 4. The refused "u" was never added and needs no deleting.
    QTest::newRow("Backspace clears the wrong-key state, not the mistake")
        << kDaHtaSa << QStringList{"K", "H", ";", "u", "Backspace"} << KeyResult::Deleted
        << QStringLiteral("\u1012\u1036") << false << 1 << 50;
    QTest::newRow("Backspace on nothing") << kDaHtaSa << QStringList{"Backspace"} << KeyResult::Deleted << QString()
                                          << false << 0 << 0;
    QTest::newRow("a dash no key types") << dash << QStringList{"u", "-"} << KeyResult::Refused << kKa << true << 1
                                         << 33;
    // Enter and the space bar are both refused where the word has a line feed, which makes two
    // mistakes with 1 of 3 units typed.
    QTest::newRow("a line feed no key types") << feed << QStringList{"u", "Enter", " "} << KeyResult::Refused << kKa
                                              << true << 2 << 33;
}

void DictionaryGameTest::keysTypeTheWordStrictly()
{
    QFETCH(QString, word);
    QFETCH(QStringList, keys);
    QFETCH(KeyResult, last);
    QFETCH(QString, typed);
    QFETCH(bool, wrongKey);
    QFETCH(int, mistakes);
    QFETCH(int, percent);

    DictionaryGame game([] { return 0.0; });
    game.setEntries(entriesOf({word}));
    game.selectDifficulty(dictionaryDifficultyIndex(u"hard"));
    game.start();
    // No row expects PassedOn, so a row whose keys never reached the game would fail the
    // comparison below.
    KeyResult result = KeyResult::PassedOn;
    for (const QString &key : keys) {
        QVERIFY(game.takesKey(key));
        result = game.keyPress(key);
    }
    QCOMPARE(result, last);
    QCOMPARE(game.typed(), typed);
    QCOMPARE(game.wrongKey(), wrongKey);
    QCOMPARE(game.mistakes(), mistakes);
    QCOMPARE(game.wordPercent(), percent);
    QCOMPARE(game.words(), 0);
    QCOMPARE(game.score(), 0);
    if (mistakes > 0)
        QCOMPARE(game.streak(), 0);
}

// The same key can be taken or not depending on composing: "u", Escape and Backspace are all
// handled normally, but during composition even Escape is left to others and must not skip the
// word.
void DictionaryGameTest::keysPassOnWhileComposingOrForModifiers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("composing");
    QTest::addColumn<bool>("taken");
    for (const char *key : {"Shift", "Control", "Alt", "Meta", "Tab"})
        QTest::addRow("%s", key) << QString::fromLatin1(key) << false << false;
    for (const char *key : {"u", "Escape", "Backspace"}) {
        QTest::addRow("%s", key) << QString::fromLatin1(key) << false << true;
        QTest::addRow("%s while composing", key) << QString::fromLatin1(key) << true << false;
    }
}

void DictionaryGameTest::keysPassOnWhileComposingOrForModifiers()
{
    QFETCH(QString, key);
    QFETCH(bool, composing);
    QFETCH(bool, taken);

    DictionaryGame game([] { return 0.0; });
    game.setEntries(entriesOf({kKaKha}));
    QVERIFY(!game.takesKey(key)); // not on the menu
    game.start();
    game.setComposing(composing);
    QCOMPARE(game.takesKey(key), taken);
    QCOMPARE(DictionaryGame::consumed(game.keyPress(key)), taken);
    // A key that is passed on must leave no trace: no text, no mistake and no new word.
    if (!taken) {
        QCOMPARE(game.typed(), QString());
        QCOMPARE(game.mistakes(), 0);
        QCOMPARE(game.currentWord().toString(), kKaKha);
    }
}

// Completion happens on the key that types the last unit, here the space bar, with no Enter to
// confirm. That one press adds the points, raises the streak, turns the flash on and draws the
// next word, so the typed text and percentage already belong to the new word.
void DictionaryGameTest::completingAWordScoresAndMovesOn()
{
    ScriptedRandom random{{pick(0, 2), pick(1, 2), pick(0, 2)}};
    DictionaryGame game(random.source());
    game.setEntries(entriesOf({kDaHtaSa, kKaKha}));
    game.start();
    QCOMPARE(game.currentWord().toString(), kDaHtaSa);
    press(game, {"K", "H", ";"});
    QVERIFY(!game.flashCorrect());
    QCOMPARE(game.keyPress(QStringLiteral(" ")), KeyResult::Completed);
    // 10 + 4 for the length as stored, blank and all; no streak yet.
    QCOMPARE(game.score(), 14);
    QCOMPARE(game.words(), 1);
    QCOMPARE(game.streak(), 1);
    QCOMPARE(game.bestStreak(), 1);
    QVERIFY(game.flashCorrect());
    QCOMPARE(game.currentWord().toString(), kKaKha);
    QCOMPARE(game.typed(), QString());
    QCOMPARE(game.wordPercent(), 0);

    // A wrong key during the flash does not end it; the screen does, after 500 ms.
    game.keyPress(QStringLiteral("x"));
    QVERIFY(game.flashCorrect());
    QVERIFY(game.wrongKey());
    game.endFlash();
    QVERIFY(!game.flashCorrect());
    QVERIFY(game.wrongKey());

    press(game, {"u", "c"});
    // Ten plus 2 for the length. The wrong "x" had put the streak back to 0, so it stands at 1
    // again after this word and the best streak is not raised.
    QCOMPARE(game.score(), 14 + 12);
    QCOMPARE(game.streak(), 1);
    QCOMPARE(game.bestStreak(), 1);
    QVERIFY(game.flashCorrect());
    QVERIFY(!game.wrongKey());
}

// The bonus is half the streak before the word, rounded down. The eleventh word, 3 long after a
// streak of 10, gives 10 + 3 + 5 = 18; the twelfth, 1 long after 11, gives 10 + 1 + 5 = 16.
void DictionaryGameTest::streakBonusGrowsEveryTwoWords()
{
    // Alternating words of 3 and 1 code units: the fifth word, 3 long with a streak of 4
    // before it, scores 10 + 3 + 2 = 15.
    const QString three = QStringLiteral("\u1000\u1001\u1000");
    QList<double> values;
    // Thirteen draws: one for start() and one after each of the 12 completions. The indexes
    // alternate 1, 0, 1, 0, so no word repeats and no redraw upsets the order.
    for (int i = 0; i < 13; ++i)
        values.append(pick((i + 1) % 2, 2));
    ScriptedRandom random{values};
    DictionaryGame game(random.source());
    game.setEntries(entriesOf({kKa, three}));
    game.start();
    const QList<int> points = {13, 11, 14, 12, 15, 13, 16, 14, 17, 15, 18, 16};
    int score = 0;
    for (int i = 0; i < points.size(); ++i) {
        press(game, game.currentWord() == kKa ? QStringList{"u"} : QStringList{"u", "c", "u"});
        score += points[i];
        QCOMPARE(game.score(), score);
        QCOMPARE(game.streak(), i + 1);
        // The streak turns hot with the third word in a row, counting the word just completed.
        QCOMPARE(game.streakHot(), i + 1 >= 3);
    }
    QCOMPARE(game.bestStreak(), 12);
    QCOMPARE(game.accuracy(), 100);
}

// The pool has one word, so "u c" can be typed again and again. The bounded redraw brings the same
// word back after each completion.
void DictionaryGameTest::wrongKeyBreaksTheStreakAndBackspaceForgivesNothing()
{
    DictionaryGame game([] { return 0.0; });
    game.setEntries(entriesOf({kKaKha}));
    game.start();
    press(game, {"u", "c", "u", "c", "u", "c"});
    QCOMPARE(game.streak(), 3);
    QCOMPARE(game.bestStreak(), 3);
    // "c" is a valid letter of the word but not the one due first, so it is refused and breaks the
    // streak. The best streak keeps its 3.
    QCOMPARE(game.keyPress(QStringLiteral("c")), KeyResult::Refused);
    QCOMPARE(game.streak(), 0);
    QCOMPARE(game.bestStreak(), 3);
    QCOMPARE(game.mistakes(), 1);
    QCOMPARE(game.keyPress(QStringLiteral("u")), KeyResult::Accepted);
    QCOMPARE(game.keyPress(QStringLiteral("Backspace")), KeyResult::Deleted);
    // The second Backspace finds nothing to remove and still reports Deleted.
    QCOMPARE(game.keyPress(QStringLiteral("Backspace")), KeyResult::Deleted);
    QCOMPARE(game.mistakes(), 1);
    QCOMPARE(game.words(), 3);
    // 3 words and 1 mistake: 75 %.
    QCOMPARE(game.accuracy(), 75);
}

// The three draws are the first word, the one after its completion and the one after the skip. A
// skip therefore chooses its word the same way as a completion does, but adds neither a word nor a
// mistake.
void DictionaryGameTest::escapeSkipsWithoutAMistake()
{
    ScriptedRandom random{{pick(0, 2), pick(1, 2), pick(0, 2)}};
    DictionaryGame game(random.source());
    game.setEntries(entriesOf({kKaKha, kDaHtaSa}));
    game.start();
    press(game, {"u", "c"});
    press(game, {"K", "u"}); // one typed, one wrong
    QCOMPARE(game.streak(), 0);
    press(game, {"H"});
    QCOMPARE(game.score(), 12);

    QCOMPARE(game.keyPress(QStringLiteral("Escape")), KeyResult::Skipped);
    QCOMPARE(game.currentWord().toString(), kKaKha);
    QCOMPARE(game.typed(), QString());
    QVERIFY(!game.wrongKey());
    QCOMPARE(game.score(), 12);
    QCOMPARE(game.words(), 1);
    QCOMPARE(game.mistakes(), 1);
    // One word and one mistake: 1 of 2 is 50 %. The skipped word is not part of the sum.
    QCOMPARE(game.accuracy(), 50);
    QVERIFY(game.flashCorrect()); // still the flash of the completed word
    QCOMPARE(random.drawn(), 3);

    // A skip breaks a running streak too.
    DictionaryGame clean([] { return 0.0; });
    clean.setEntries(entriesOf({kKa}));
    clean.start();
    press(clean, {"u", "u", "Escape"});
    QCOMPARE(clean.streak(), 0);
    QCOMPARE(clean.bestStreak(), 2);
    QCOMPARE(clean.accuracy(), 100);
}

// Points are 10 plus the length plus half the streak, rounded down, and no more than 20 in all.
// Five units after a streak of 9 give 10 + 5 + 4 = 19, and after 10 exactly 20. The last row would
// add up to 10 + 29 + 20 = 59 and is held at 20.
void DictionaryGameTest::wordPoints_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("streak");
    QTest::addColumn<int>("points");
    QTest::newRow("one unit, no streak") << 1 << 0 << 11;
    QTest::newRow("one unit, streak 1") << 1 << 1 << 11;
    QTest::newRow("three units, streak 4") << 3 << 4 << 15;
    QTest::newRow("five units, streak 9") << 5 << 9 << 19;
    QTest::newRow("five units, streak 10") << 5 << 10 << 20;
    QTest::newRow("29 units, streak 40") << 29 << 40 << 20;
}

void DictionaryGameTest::wordPoints()
{
    QFETCH(int, length);
    QFETCH(int, streak);
    QFETCH(int, points);
    QCOMPARE(dictionaryWordPoints(length, streak), points);
}

// Accuracy is words over words plus mistakes, in percent. 1 of 8 is 12.5 and gives 13, 7 of 8 is
// 87.5 and gives 88. With nothing typed at all the sum is 0 of 0, and the answer is 0 instead of a
// division by zero.
void DictionaryGameTest::accuracyRoundsHalvesUp_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("mistakes");
    QTest::addColumn<int>("accuracy");
    QTest::newRow("nothing at all") << 0 << 0 << 0;
    QTest::newRow("only mistakes") << 0 << 3 << 0;
    QTest::newRow("clean") << 4 << 0 << 100;
    QTest::newRow("one in three") << 1 << 2 << 33;
    QTest::newRow("two in three") << 2 << 1 << 67;
    QTest::newRow("12.5 rounds up") << 1 << 7 << 13;
    QTest::newRow("87.5 rounds up") << 7 << 1 << 88;
}

void DictionaryGameTest::accuracyRoundsHalvesUp()
{
    QFETCH(int, words);
    QFETCH(int, mistakes);
    QFETCH(int, accuracy);
    QCOMPARE(dictionaryAccuracy(words, mistakes), accuracy);
}

// The pool can be empty in two ways: no entries at all, or only a word of 5 units, too long for
// easy. Either way the game starts and the clock runs to the end, but there is no word, so even
// Escape and Backspace are passed on.
void DictionaryGameTest::emptyListStartsAGameWithoutWords()
{
    for (const QStringList &words : {QStringList{}, QStringList{QStringLiteral("\u1000\u1001\u1000\u1001\u1000")}}) {
        ScriptedRandom random{{}};
        DictionaryGame game(random.source());
        game.setEntries(entriesOf(words));
        QCOMPARE(game.poolSize(), 0);
        game.start();
        QCOMPARE(game.phase(), Phase::Playing);
        QVERIFY(!game.currentEntry());
        QVERIFY(game.currentWord().isEmpty());
        QCOMPARE(game.wordPercent(), 0);
        QCOMPARE(game.shownMeaning(), QString());
        for (const char *key : {"u", "Escape", "Backspace", "Enter"}) {
            QVERIFY(!game.takesKey(QString::fromLatin1(key)));
            QCOMPARE(game.keyPress(QString::fromLatin1(key)), KeyResult::PassedOn);
        }
        for (int i = 0; i < 90; ++i)
            game.clockTick();
        QCOMPARE(game.phase(), Phase::Finished);
        QCOMPARE(game.score(), 0);
        QCOMPARE(game.words(), 0);
        QCOMPARE(game.bestStreak(), 0);
        QCOMPARE(game.mistakes(), 0);
        QCOMPARE(game.accuracy(), 0);
        // An empty pool must not ask the random source for anything, as there is no index to
        // choose.
        QCOMPARE(random.drawn(), 0);
    }
}

// The shown meaning loses its blanks at both ends, and each run of blanks, tabs and line feeds
// inside becomes one blank.
void DictionaryGameTest::meaningShowsCollapsedAndOnlyWhenSwitchedOn()
{
    QList<WordListEntry> entries = {
        {kKa, {}, QStringLiteral("  1. will;\n  to do\t\tsomething  \n"), {}, {}},
        {kKaKha, {}, QString(), {}, {}},
    };
    // Meanings on: the one word with a meaning; then off: the whole list, twice.
    ScriptedRandom random{{pick(0, 1), pick(1, 2), pick(0, 2)}};
    DictionaryGame game(random.source());
    game.setEntries(entries);
    game.start();
    QCOMPARE(game.currentWord().toString(), kKa);
    QCOMPARE(game.shownMeaning(), QStringLiteral("1. will; to do something"));

    for (int i = 0; i < 90; ++i)
        game.clockTick();
    game.backToMenu();
    game.setShowMeaning(false);
    game.start();
    QCOMPARE(game.currentWord().toString(), kKaKha);
    QCOMPARE(game.shownMeaning(), QString());
    press(game, {"u", "c"});
    QCOMPARE(game.currentWord().toString(), kKa);
    // This word does have a meaning, so an empty text here shows that the switch hides it.
    QCOMPARE(game.shownMeaning(), QString());
    QCOMPARE(displayedMeaning(u"a\nb"), QStringLiteral("a b"));
}

// poolSize() counts by length alone, while meaningPoolSize() counts the words in that pool with a
// visible meaning, whether or not meanings are on. On easy the pool is 3 and 1 of them has a
// meaning; the 5-unit word has one too, but is too long to count.
void DictionaryGameTest::meaningsOnDrawOnlyWordsWithAMeaning_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("meanings");
    QTest::addColumn<QString>("difficulty");
    QTest::addColumn<bool>("showMeaning");
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("withMeaning");
    QTest::addColumn<QStringList>("drawn"); // every word a draw can give, in list order

    const QString five = kMixedLengths[2];
    const QString nine = kMixedLengths[4];
    // A meaning of blanks and line feeds is no meaning: the card would show nothing.
    const QStringList words = {kKa, kKaKha, kDaHtaSa, five, nine};
    const QStringList meanings = {QStringLiteral("will"), QString(), QStringLiteral(" \n\t "),
                                  QStringLiteral("a gloss"), QString()};

    QTest::newRow("easy, meanings on") << words << meanings << "easy" << true << 3 << 1 << QStringList{kKa};
    QTest::newRow("easy, meanings off") << words << meanings << "easy" << false << 3 << 1
                                        << QStringList{kKa, kKaKha, kDaHtaSa};
    QTest::newRow("medium, meanings on") << words << meanings << "medium" << true << 4 << 2
                                         << QStringList{kKa, five};
    QTest::newRow("hard, meanings on") << words << meanings << "hard" << true << 5 << 2 << QStringList{kKa, five};
    QTest::newRow("hard, meanings off") << words << meanings << "hard" << false << 5 << 2 << words;
    // With no meaning in the pool at all, a game of no words would help nobody.
    QTest::newRow("no word has a meaning: the whole pool")
        << QStringList{kKa, kKaKha} << QStringList{QString(), QStringLiteral("  ")} << "easy" << true << 2 << 0
        << QStringList{kKa, kKaKha};
}

void DictionaryGameTest::meaningsOnDrawOnlyWordsWithAMeaning()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, meanings);
    QFETCH(QString, difficulty);
    QFETCH(bool, showMeaning);
    QFETCH(int, withMeaning);
    QFETCH(QStringList, drawn);

    QList<WordListEntry> entries;
    for (qsizetype i = 0; i < words.size(); ++i)
        entries.append({words[i], {}, meanings[i], {}, {}});
    // One start for every share of the draw: each picks the next word of those drawn from.
    QList<double> values;
    // The script holds exactly one value for each word expected, scaled to the number of those
    // words. If the game drew from a larger or smaller list, the indexes would land on other
    // words.
    for (int i = 0; i < drawn.size(); ++i)
        values.append(pick(i, drawn.size()));
    ScriptedRandom random{values};
    DictionaryGame game(random.source());
    game.setEntries(entries);
    game.selectDifficulty(dictionaryDifficultyIndex(difficulty));
    game.setShowMeaning(showMeaning);
    // QTEST compares with the "pool" column of the current row directly, which is why that column
    // has no QFETCH above.
    QTEST(game.poolSize(), "pool");
    QCOMPARE(game.meaningPoolSize(), withMeaning);

    for (const QString &word : drawn) {
        // Calling start() in the middle of a game begins a new one with a single draw, so the loop
        // can visit every word without typing any.
        game.start();
        QCOMPARE(game.currentWord().toString(), word);
        const bool hasMeaning = !meanings[words.indexOf(word)].trimmed().isEmpty();
        // In the row where the whole pool is used for want of meanings, the switch is on but the
        // text must still be empty.
        QCOMPARE(!game.shownMeaning().isEmpty(), showMeaning && hasMeaning);
    }
    QCOMPARE(random.drawn(), drawn.size());
}

// The rows sit on both sides of the first comma, and the last one needs two commas.
void DictionaryGameTest::groupedCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "0";
    QTest::newRow("hundreds") << 471 << "471";
    QTest::newRow("thousands") << 2782 << "2,782";
    QTest::newRow("ten thousands") << 10566 << "10,566";
    QTest::newRow("a million") << 1000000 << "1,000,000";
}

void DictionaryGameTest::groupedCounts()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(groupedCount(count), text);
}

// Runs the tests with a core application only, so they need no display. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(DictionaryGameTest)
#include "tst_dictionary_game.moc"
