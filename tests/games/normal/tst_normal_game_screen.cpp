#include "games/normal/key_matcher.h"
#include "games/normal/normal_game_action_button.h"
#include "games/normal/normal_game_placeholder.h"
#include "games/normal/normal_game_screen.h"
#include "games/normal/normal_game_status.h"
#include "games/shared/shared_game_looks.h"
#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "keyboard/text_units.h"
#include "keyboard/typing_speed.h"
#include "ui/widgets/controls.h"
#include "support/keys.h"
#include "support/manual_time.h"
#include "support/model/scripted_random.h"
#include "support/model/temporary_results.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/game/hud_stat_row.h"
#include "ui/frame/notification_area.h"
#include "ui/game/time_bar.h"
#include "ui/widgets/typing_panel.h"
#include "ui/widgets/typing_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace velandoria;
using velandoria::testing::ManualTime;
using velandoria::testing::ShownScreen;
using velandoria::testing::TestContext;
using velandoria::testing::TemporaryResults;
using velandoria::testing::tallyOf;

namespace {

using velandoria::testing::pick;

// A value in [0, 1) that picks the game text with this index.
double pick(int index)
{
    return pick(index, normalGameTextCount);
}

} // namespace

class NormalGameScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void theRoundStandsStillWhileTheWindowIsMinimised();
    void init();
    void cleanup();

    void learnerPlaysARoundToTheEnd();
    void aFinishedRoundIsRecordedWithItsKeys();
    void wrongKeysShowInTheFiguresAndTheTextBox();
    void focusedTextBoxTakesThePassedOnKeys();
    void copyAndClear();
    void altTReachesTheNotificationsWhileACardIsShown();
    void compactModeFollowsTheWindowHeight_data();
    void compactModeFollowsTheWindowHeight();
    void restartKeepsThePanelOnlyForTheSameFreshText();
    void panelKeyboardScalesIntoItsArea();

private:
    void open(QList<double> randoms, QSize size = {1400, 900}, ResultsStore *results = nullptr);
    void press(const QString &keyValue);
    void clickAction();
    // The key value of the key the on-screen keyboard lights, as a learner reads it.
    QString litKey() const;
    // Follows the lit keys until the panel's text is complete; the keys pressed.
    QStringList typeToTheEnd(qint64 msPerKey);
    NormalGameScreen *screen() const { return m_shown->screenAs<NormalGameScreen>(); }
    TypingPanel *panel() const { return screen()->panel(); }

    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<TestContext> m_context;
    std::unique_ptr<ShownScreen> m_shown;
};

void NormalGameScreenTest::init()
{
    m_time = std::make_unique<ManualTime>();
}

void NormalGameScreenTest::cleanup()
{
    m_shown.reset();
    m_context.reset();
    m_time.reset();
}

void NormalGameScreenTest::open(QList<double> randoms, QSize size, ResultsStore *results)
{
    m_shown.reset();
    m_context = std::make_unique<TestContext>(ResourceStore::embedded(), std::move(randoms));
    m_context->followTime(*m_time);
    m_context->setResults(results);
    m_shown = std::make_unique<ShownScreen>(QStringLiteral("/game/normal/"), m_context->context(), size);
    QVERIFY(screen());
    m_time->advance(400); // the fade-in
}

void NormalGameScreenTest::press(const QString &keyValue)
{
    m_shown->press(keyValue);
}

void NormalGameScreenTest::clickAction()
{
    NormalGameActionButton *action = screen()->actionButton();
    QTest::mouseClick(action, Qt::LeftButton, {}, action->rect().center());
}

QString NormalGameScreenTest::litKey() const
{
    const OnscreenKeyboard *keyboard = panel()->keyboard();
    const std::optional<QString> lit =
        keyboard->compositeExpected() ? keyboard->compositeExpected() : keyboard->currentKey();
    if (!lit)
        return {};
    return keyValueTyping(*lit).value_or(QString());
}

QStringList NormalGameScreenTest::typeToTheEnd(qint64 msPerKey)
{
    QStringList pressed;
    TypingPanel *start = panel();
    for (int guard = 0; guard < 400 && panel() == start; ++guard) {
        const QString key = litKey();
        if (key.isEmpty())
            break;
        press(key);
        pressed.append(key);
        m_time->advance(msPerKey, msPerKey);
    }
    return pressed;
}

void NormalGameScreenTest::learnerPlaysARoundToTheEnd()
{
    // The fourth text first (it holds the fused units), then the first one.
    open({pick(3), pick(0), pick(3)});
    NormalGameScreen *game = screen();
    HudStat *time = game->chips()->stat(0);
    HudStat *score = game->chips()->stat(1);
    HudStat *completed = game->chips()->stat(2);

    // Idle: nothing moves, nothing ticks.
    QCOMPARE(game->status()->text(), QStringLiteral("Press Start Game to begin a 60-second challenge."));
    QCOMPARE(game->placeholder()->text(), QStringLiteral("Ready to test your speed? Hit Start Game!"));
    QVERIFY(game->placeholder()->isVisible());
    QCOMPARE(game->actionButton()->text(), QStringLiteral("Start Game"));
    QCOMPARE(time->value(), QStringLiteral("60s"));
    QVERIFY(!game->panel());
    QVERIFY(!game->notifications());
    QVERIFY(!m_time->isRunning());

    clickAction();
    QCOMPARE(game->actionButton()->text(), QStringLiteral("Running..."));
    QVERIFY(game->actionButton()->isPulsing());
    QCOMPARE(game->status()->text(), QStringLiteral("Type the highlighted text as fast as possible."));
    QVERIFY(game->status()->isPulsing());
    QVERIFY(!game->placeholder()->isVisible());
    QVERIFY(game->panel() && game->panel()->isVisible());
    QCOMPARE(game->timeBar()->percent(), 100);
    QCOMPARE(game->matcher()->target(), normalGameTexts[3].toString());

    // The whole text by the lit keys, without ever clicking into the text box: its "ၣ်"
    // come from the "." key, which only the text box would take.
    TypingPanel *first = game->panel();
    const QStringList keys = typeToTheEnd(100);
    QVERIFY(keys.contains(QStringLiteral(".")));
    QVERIFY(game->panel() != first);
    QCOMPARE(score->value(), QStringLiteral("10"));
    QCOMPARE(completed->value(), QStringLiteral("1"));
    QVERIFY(game->notifications());
    NotificationCard *card = game->notifications()->card(QStringLiteral("vd-ex-complete"));
    QVERIFY(card);
    QCOMPARE(card->message(), QStringLiteral("Great job! Exercise completed."));
    // The next text is another one, in a new panel with nothing typed and no focus.
    QCOMPARE(game->matcher()->target(), normalGameTexts[0].toString());
    QVERIFY(game->matcher()->typed().isEmpty());
    QVERIFY(!game->panel()->textBoxHasFocus());
    QCOMPARE(game->panel()->progressRow()->accessibleName(), QStringLiteral("Progress 0%"));

    typeToTheEnd(100);
    QCOMPARE(score->value(), QStringLiteral("20"));
    QCOMPARE(completed->value(), QStringLiteral("2"));
    QCOMPARE(game->matcher()->target(), normalGameTexts[3].toString());
    // The first card had left long before: the second completion shows a card again.
    QVERIFY(game->notifications()->card(QStringLiteral("vd-ex-complete")));

    // Let the clock run down: the time chip turns red at 10 s.
    const int left = game->game().timeLeft();
    QVERIFY(left > 11);
    m_time->advance(qint64(left - 11) * 1000);
    QCOMPARE(time->value(), QStringLiteral("11s"));
    QVERIFY(!time->colors().value.isValid());
    m_time->advance(1000);
    QCOMPARE(time->value(), QStringLiteral("10s"));
    QCOMPARE(time->colors().value, QColor(0xef4444));
    QCOMPARE(game->timeBar()->fillColor(), normalGameTimeBar(Theme::Light).fillColor(game->game().timePercent()));

    m_time->advance(10 * 1000);
    QCOMPARE(time->value(), QStringLiteral("0s"));
    QVERIFY(!time->colors().value.isValid());
    QCOMPARE(game->status()->text(), QStringLiteral("Round finished! Check your results above."));
    QCOMPARE(game->status()->kind(), NormalGameStatus::Kind::Finished);
    QCOMPARE(game->actionButton()->text(), QStringLiteral("Play Again"));
    QCOMPARE(game->placeholder()->text(), QStringLiteral("Great session! Start a new game to practice more."));
    QVERIFY(!game->panel());
    QVERIFY(!game->notifications());
    QCOMPARE(game->timeBar()->percent(), 0);
    QCOMPARE(score->value(), QStringLiteral("20"));
    QCOMPARE(completed->value(), QStringLiteral("2"));

    // Finished: once the bar has landed, nothing runs any more.
    m_time->advance(1100);
    QCOMPARE(game->timeBar()->fillRect().width(), 0.0);
    QVERIFY(!game->isClockRunning());
    QVERIFY(!m_time->isRunning());

    // Play Again starts a fresh round.
    clickAction();
    QCOMPARE(score->value(), QStringLiteral("0"));
    QCOMPARE(time->value(), QStringLiteral("60s"));
    QVERIFY(game->panel());
}

// The round is recorded when its time is up: every panel's clusters, errors and keys, the
// speed meter's rule over the panels' typing time, the score; a round started again before
// its end is not recorded.
void NormalGameScreenTest::aFinishedRoundIsRecordedWithItsKeys()
{
    TemporaryResults results;
    open({pick(0), pick(1), pick(2)}, {1400, 900}, results.store());
    clickAction();
    press(litKey());
    m_time->advance(5'000);
    clickAction(); // a new round, the first one unrecorded
    const QString due = litKey();
    const QString wrong = due == u"u"_qs ? u"c"_qs : u"u"_qs;
    press(wrong);
    const QString first = screen()->matcher()->target();
    typeToTheEnd(100);
    for (int i = 0; i < 3; ++i)
        press(litKey());
    const QString typed = screen()->matcher()->typed();
    m_time->advance(60'000);
    QVERIFY(!screen()->game().playing());

    const QList<ResultRecord> recorded = results.results();
    QCOMPARE(recorded.size(), 1);
    const ResultRecord &r = recorded.first();
    QCOMPARE(r.activity, Activity::NormalGame);
    QCOMPARE(r.level, QString());
    QCOMPARE(r.durationMs, 60'000);
    QCOMPARE(r.score, 10);
    QCOMPARE(r.clusters, countClusters(first) + countClusters(typed));
    QCOMPARE(r.wrongKeys, 1);
    QCOMPARE(r.accuracyPercent, double(accuracyPercent(r.clusters, 1)));
    QVERIFY(r.speedWpm > 0);
    QCOMPARE(tallyOf(r, due).missed, 1);
    QCOMPARE(tallyOf(r, due).pressedInstead, (QMap<QString, int>{{wrong, 1}}));
}

void NormalGameScreenTest::wrongKeysShowInTheFiguresAndTheTextBox()
{
    open({pick(0)});
    clickAction();
    TypingPanel *p = panel();
    QCOMPARE(p->figuresText(), QStringLiteral("0 WPM 100% 0 errors"));

    press(litKey());
    m_time->advance(600);
    press(QStringLiteral("z")); // "ဖ" where " " is expected
    QCOMPARE(p->helpText(), QStringLiteral("Wrong key - try again"));
    QVERIFY(p->textBox()->isInvalid());
    // One cluster in 600 ms and one error: too little for a speed.
    QCOMPARE(p->figuresText(), QStringLiteral("0 WPM 0% 1 errors"));

    press(litKey());
    press(litKey());
    QCOMPARE(p->helpText(), QStringLiteral("Keep typing..."));
    QVERIFY(!p->textBox()->isInvalid());
    // The round clock's tick refreshes the speed while the learner pauses.
    m_time->advance(1400);
    // Three clusters in 2 s, one error among them.
    QCOMPARE(p->figuresText(), QStringLiteral("18 WPM 67% 1 errors"));
}

void NormalGameScreenTest::focusedTextBoxTakesThePassedOnKeys()
{
    open({pick(3)});
    clickAction();
    // "ခံ လံး ကၠိ ကျိ" by the lit keys, then "ၣ်" through the focused text box.
    const QString before = QStringLiteral("ခံ လံး ကၠိ ကျိ");
    while (screen()->matcher()->typed() != before)
        press(litKey());
    QTextEdit *editor = panel()->textBox()->editor();
    // A click after the end of the text puts the caret there.
    const QWidget *viewport = editor->viewport();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(viewport->width() - 4, viewport->height() / 2));
    QVERIFY(panel()->textBoxHasFocus());
    press(QStringLiteral("."));
    QCOMPARE(screen()->matcher()->typed(), before + QStringLiteral("ၣ်"));
    QCOMPARE(editor->toPlainText(), before + QStringLiteral("ၣ်"));
    QVERIFY(panel()->textBoxHasFocus());

    // Enter goes into the focused box as a line break, which the target does not have.
    press(QStringLiteral("Enter"));
    QCOMPARE(screen()->matcher()->typed(), before + QStringLiteral("ၣ်\n"));
    QVERIFY(!screen()->matcher()->complete());
}

void NormalGameScreenTest::copyAndClear()
{
    open({pick(0)});
    clickAction();
    press(litKey());
    press(litKey());
    press(litKey());
    press(QStringLiteral("z"));
    const QString typed = screen()->matcher()->typed();
    QCOMPARE(typed, QStringLiteral("က ခ"));

    QApplication::clipboard()->clear();
    QTest::mouseClick(panel()->copyButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), typed);

    QTest::mouseClick(panel()->clearButton(), Qt::LeftButton);
    QVERIFY(screen()->matcher()->typed().isEmpty());
    QVERIFY(panel()->textBox()->text().isEmpty());
    QVERIFY(!panel()->textBox()->isInvalid());
    QCOMPARE(panel()->figuresText(), QStringLiteral("0 WPM 100% 0 errors"));
    QCOMPARE(panel()->helpText(), QStringLiteral("Keep typing..."));
}

void NormalGameScreenTest::altTReachesTheNotificationsWhileACardIsShown()
{
    open({pick(0), pick(1)});
    clickAction();
    const auto pressAltT = [this] {
        testing::pressChord(m_shown->window(), QKeyCombination(Qt::AltModifier, Qt::Key_T), QStringLiteral("t"));
    };

    // No card yet: Alt+T is the "t" key, which types "အ" where "က" is expected.
    pressAltT();
    QVERIFY(!screen()->matcher()->inputValid());
    QCOMPARE(screen()->matcher()->speed(m_time->now()).errors, 1);

    typeToTheEnd(10);
    NotificationCard *card = screen()->notifications()->card(QStringLiteral("vd-ex-complete"));
    QVERIFY(card);
    m_time->advance(600); // in place
    // With the card shown the notifications take it: the focus goes to the card, and the
    // new text has nothing typed and no error.
    pressAltT();
    QVERIFY(card->hasFocus());
    QVERIFY(screen()->matcher()->typed().isEmpty());
    QVERIFY(screen()->matcher()->inputValid());
    QCOMPARE(screen()->matcher()->speed(m_time->now()).errors, 0);

    // Escape gives the focus back, and the keys type the text as before.
    press(QStringLiteral("Escape"));
    QVERIFY(!card->hasFocus());
    press(litKey());
    QVERIFY(!screen()->matcher()->typed().isEmpty());
    QVERIFY(screen()->matcher()->inputValid());
}

void NormalGameScreenTest::compactModeFollowsTheWindowHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("compact");
    QTest::newRow("900") << 900 << true;
    QTest::newRow("1080") << 1080 << true;
    QTest::newRow("1081") << 1081 << false;
}

void NormalGameScreenTest::compactModeFollowsTheWindowHeight()
{
    QFETCH(int, height);
    QFETCH(bool, compact);
    open({pick(4)}, {1400, 1200});
    clickAction();
    QVERIFY(!panel()->isCompact());
    m_shown->resize(QSize(1400, height));
    m_time->advance(16);
    QCOMPARE(screen()->isCompact(), compact);
    QCOMPARE(panel()->isCompact(), compact);
    // One row of text in the box, or two; the same for the next text's panel.
    TypingTextBox *box = panel()->textBox();
    QCOMPARE(box->height(), compact ? 57 : 86);
    QCOMPARE(box->growthLimit(), compact ? 88 : 160);
    QVERIFY(panel()->targetScroll()->height() <= (compact ? 74 : 108));
}

void NormalGameScreenTest::restartKeepsThePanelOnlyForTheSameFreshText()
{
    open({pick(2), pick(2), pick(1)});
    clickAction();
    TypingPanel *first = panel();
    press(litKey());
    press(litKey());
    const QString typed = screen()->matcher()->typed();
    m_time->advance(1500);
    QCOMPARE(screen()->chips()->stat(0)->value(), QStringLiteral("59s"));

    // The same text while no text is completed: the panel and the typing stay, the clock
    // starts again at 60 without restarting its phase.
    clickAction();
    QCOMPARE(panel(), first);
    QCOMPARE(screen()->matcher()->typed(), typed);
    QCOMPARE(screen()->chips()->stat(0)->value(), QStringLiteral("60s"));
    m_time->advance(600);
    QCOMPARE(screen()->chips()->stat(0)->value(), QStringLiteral("59s"));

    // Another text: a new panel with nothing typed.
    clickAction();
    m_time->advance(16);
    QVERIFY(panel() != first);
    QVERIFY(screen()->matcher()->typed().isEmpty());
    QCOMPARE(screen()->matcher()->target(), normalGameTexts[1].toString());
}

void NormalGameScreenTest::panelKeyboardScalesIntoItsArea()
{
    open({pick(0)}, {1000, 700});
    clickAction();
    m_time->advance(16);
    const QWidget *area = panel()->keyboardArea();
    QCOMPARE(area->accessibleName(), QStringLiteral("On-screen keyboard layout"));
    // A wide, low area: the height limits the keyboard, centred both ways.
    QVERIFY(area->width() > 688);
    const qreal expected = std::max(0.38, (area->height() - 2) / 296.0);
    QVERIFY(std::abs(panel()->keyboardScale() - expected) < 0.011);
    const QRectF box = panel()->keyboard()->boxRect();
    QVERIFY(std::abs(box.center().x() - area->width() / 2.0) <= 1);
    QVERIFY(std::abs(box.center().y() - area->height() / 2.0) <= 1);
}

void NormalGameScreenTest::theRoundStandsStillWhileTheWindowIsMinimised()
{
    open({pick(3), pick(0), pick(3)});
    clickAction();
    m_time->advance(2500);
    const int timeLeft = screen()->game().timeLeft();
    QCOMPARE(timeLeft, 58);
    // The speed meter's clock stops too.
    const qint64 shownAt = screen()->shownClockMs();
    m_shown->window()->setWindowState(Qt::WindowMinimized);
    m_time->advance(30000);
    QCOMPARE(screen()->game().timeLeft(), timeLeft);
    QCOMPARE(screen()->shownClockMs(), shownAt);
    m_shown->window()->setWindowState(Qt::WindowNoState);
    m_time->advance(600);
    QCOMPARE(screen()->game().timeLeft(), timeLeft - 1);
}

QTEST_MAIN(NormalGameScreenTest)
#include "tst_normal_game_screen.moc"
