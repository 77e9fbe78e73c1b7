/*
 * Exercises the main window as a user meets it: its size and menus, the way a key press is shared
 * between the screen, the focused control and the menu shortcuts, the palettes, and the connection
 * to the progress store. A new window at the home address is built before each test and deleted
 * after it. A recording screen placed in the window's host shows which key values are offered, how
 * often and in what order. The lesson, dictionary and normal game screens bring the real typing
 * rules, and a helper types whatever they ask for until they reach the state a test needs.
 */
#include "host/base/app_identity.h"
#include "host/main_window.h"
#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "lessons/dictionary_practice_screen.h"
#include "games/normal/normal_game_action_button.h"
#include "games/normal/normal_game_screen.h"
#include "lessons/lesson_screen.h"
#include "progress/store/results_store.h"
#include "ui/widgets/controls.h"
#include "support/keys.h"
#include "support/shown_frame.h"
#include "ui/frame/key_dispatcher.h"
#include "ui/frame/notification_area.h"
#include "ui/frame/screen.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_controller.h"

#include <QAnimationDriver>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

// Records what the dispatcher offers; consumes the key values it is told to.
class RecordingScreen : public Screen
{
public:
    // With no list given, the screen refuses every key, so each press goes on to the focused
    // control or the window.
    explicit RecordingScreen(const ScreenContext &context, QStringList consume = {})
        : Screen(context), m_consume(std::move(consume))
    {
    }
    // Records the key before deciding, so refused keys are listed as well. Returning true marks
    // the key as used up, and the focused control then does not get it.
    bool handleKeyPress(const QString &keyValue, const QKeyEvent &) override
    {
        offered << keyValue;
        return m_consume.contains(keyValue);
    }
    void compositionChanged(bool composing) override { compositions << composing; }

    // Read directly by the tests: one entry for each offer, in order, so a key offered twice shows
    // up as two entries.
    QStringList offered;
    QList<bool> compositions;

private:
    QStringList m_consume;
};

// Animations advance only when the test steps them.
class SteppedAnimations : public QAnimationDriver
{
public:
    // Replaces Qt's own animation driver for as long as this object lives, and the destructor puts
    // the default one back. Create it before the screen whose animations are to be stepped.
    SteppedAnimations() { install(); }
    ~SteppedAnimations() override { uninstall(); }
    void step(qint64 ms)
    {
        QCoreApplication::processEvents(); // animations started just now register with the timer
        // The time has to move before advance() runs, because the animations then read it through
        // elapsed(). A first step(1000) makes them see 1000 ms.
        m_now += ms;
        advance();
    }
    qint64 elapsed() const override { return m_now; }

private:
    qint64 m_now = 0;
};

// Where a key press starts: the focused control, or the window when nothing has the focus.
QWidget *keyTarget(QWidget *window)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && focused->window() == window ? focused : window;
}

// Types on through the window, each key as the on-screen keyboard lights it, until
// `until` holds; false when the next unit cannot be typed or never comes.
bool typeOn(QWidget *window, const std::function<std::optional<QString>()> &next, const std::function<bool()> &until)
{
    // The limit of 500 keys ends the loop with false if the condition never comes true, for
    // example when a key makes no progress.
    for (int keys = 0; keys < 500; ++keys) {
        // Tested before a key is sent, so a condition that already holds types nothing at all.
        if (until())
            return true;
        const std::optional<QString> unit = next();
        const std::optional<QString> keyValue = unit ? keyValueTyping(*unit) : std::nullopt;
        if (!keyValue)
            return false;
        // Only the first character of the key value is sent, so the value has to be a single
        // Latin-1 character. The target is worked out for each key, as the focus may have moved
        // since the last one.
        QTest::keyClick(keyTarget(window), keyValue->at(0).toLatin1());
    }
    return false;
}

// What the window shows after a shortcut may have acted on it.
QString windowState(const QWidget *window)
{
    // The order matters: a hidden window can still carry the minimised or full screen state, and a
    // minimised one can still be marked full screen. The first match is therefore the one that
    // describes what is seen.
    if (!window->isVisible())
        return QStringLiteral("closed");
    if (window->isMinimized())
        return QStringLiteral("minimised");
    if (window->isFullScreen())
        return QStringLiteral("full screen");
    return QStringLiteral("open");
}

// Gives the entries in menu order with "-" for each separator, so one comparison checks the texts,
// their order and the grouping.
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

// Qt calls init() and cleanup() around each data row as well as around each plain test, so a row
// may close, minimise or resize its window without affecting the next.
class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowOpensAtItsContentSizeWithTitleAndHome();
    void contentCannotShrinkBelowMinimum();
    void menuBarHoldsTheSixSubmenus();
    void aboutBoxNamesTheBundledWorksAndTheirLicences();
    void editActionsWorkOnTheFocusedTextControl();
    void droppedFilesChangeNothing();
    void keyPressesReachTheScreenAsKeyValues_data();
    void keyPressesReachTheScreenAsKeyValues();
    void consumedKeysNeverReachTheFocusedControl();
    void unconsumedKeyIsOfferedOnceWhileItTravelsUp();
    void pressesAfterFocusMovesToAnAncestorReachTheScreen_data();
    void pressesAfterFocusMovesToAnAncestorReachTheScreen();
    void compositionStartAndEndReachTheScreen();
    void navigationReplacesTheScreen();
    void typingScreenTakesKeysBeforeMenuShortcuts_data();
    void typingScreenTakesKeysBeforeMenuShortcuts();
    void screensAnswerForTheKeysTheyConsume_data();
    void screensAnswerForTheKeysTheyConsume();
    void menusAndDialogsKeepTheDesktopPalette();
    void tabReachesRetryWhichShowsItsRing();
    void theResultsStoreReachesTheScreensAndItsNoticesShowAsWarnings();

private:
    // The screen is built with the host's own context, as m_window must already exist. The tests
    // pass the result to showScreen and do not delete it themselves.
    RecordingScreen *recordingScreen(QStringList consume = {}) const
    {
        return new RecordingScreen(m_window->screenHost()->context(), std::move(consume));
    }

    // Has to outlive the window, which is constructed with its controller.
    std::unique_ptr<TestThemeController> m_theme;
    MainWindow *m_window = nullptr;
};

void MainWindowTest::init()
{
    m_theme = std::make_unique<TestThemeController>();
    m_window = new MainWindow(ResourceStore::embedded(), m_theme->controller());
    // Done before show(), so the window already has a screen when it first appears.
    m_window->screenHost()->navigate(QStringLiteral("/"));
    m_window->show();
    // Qt reports a focused widget only within the active window, and several tests depend on
    // setFocus() taking effect.
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // As at start-up: the menus arrive once the window is up.
    m_window->installMenus();
    // Quit and Close Window only close windows here: the test goes on.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void MainWindowTest::cleanup()
{
    // The window goes first, since it was given the controller that m_theme holds.
    delete m_window;
    m_theme.reset();
}

// The size is measured on the central widget, so the frame and the menu bar are not counted. The
// menus were installed by init() before this runs, and they must not have taken height from the
// content.
void MainWindowTest::windowOpensAtItsContentSizeWithTitleAndHome()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Velandoria Typing Tutor"));
    QCOMPARE(m_window->centralWidget()->size(), QSize(1400, 900));
    QCOMPARE(m_window->screenHost()->currentAddress(), QStringLiteral("/"));
    QVERIFY(m_window->screenHost()->currentScreen()->isVisible());
    QVERIFY(!m_window->isFullScreen());
    QVERIFY(!m_window->isMaximized());
}

// Asking for 300 by 200 leaves the content at 1000 by 700, the smallest size allowed.
void MainWindowTest::contentCannotShrinkBelowMinimum()
{
    m_window->resize(300, 200);
    QCOMPARE(m_window->centralWidget()->size(), QSize(1000, 700));
    // The helper turns a content size into the window size that yields it. A height of 2000 at the
    // minimum width shows that the two dimensions are not tied to each other.
    m_window->resize(m_window->windowSizeForContent(QSize(1000, 2000)));
    QCOMPARE(m_window->centralWidget()->size(), QSize(1000, 2000));
    // QWIDGETSIZE_MAX is Qt's value for a widget without an upper limit.
    QCOMPARE(m_window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void MainWindowTest::menuBarHoldsTheSixSubmenus()
{
    QStringList titles;
    QList<QMenu *> menus;
    for (QAction *action : m_window->menuBar()->actions()) {
        // The ampersand marks the mnemonic letter and is not part of the title. text() returns a
        // copy, so removing it leaves the action unchanged.
        titles << action->text().remove(u'&');
        menus << action->menu();
    }
    // The additional parentheses keep the commas in the braces from being read as separate macro
    // arguments; a list with one item does not need them.
    QCOMPARE(titles, (QStringList{"Velandoria Typing Tutor", "File", "Edit", "View", "Window", "Help"}));
    QCOMPARE(menuTexts(menus[0]), (QStringList{"About Velandoria Typing Tutor", "-", "Quit Velandoria Typing Tutor"}));
    QCOMPARE(menuTexts(menus[1]), QStringList{"Close Window"});
    QCOMPARE(menuTexts(menus[2]), (QStringList{"Undo", "Redo", "-", "Cut", "Copy", "Paste", "Select All"}));
    QCOMPARE(menuTexts(menus[3]), QStringList{"Toggle Full Screen"});
    QCOMPARE(menuTexts(menus[4]), (QStringList{"Minimize", "Zoom", "-", "Close Window"}));
    // The Help menu has its place in the bar but holds no entries.
    QVERIFY(menus[5]->actions().isEmpty());

    // One action switches both ways, so the second trigger has to bring the window back to normal.
    menus[3]->actions().at(0)->trigger();
    QVERIFY(m_window->isFullScreen());
    menus[3]->actions().at(0)->trigger();
    QVERIFY(!m_window->isFullScreen());
}

void MainWindowTest::aboutBoxNamesTheBundledWorksAndTheirLicences()
{
    // The text comes from a static function, so no dialog has to be opened. Each notice is then
    // checked by itself, and a failure names the one that is absent.
    const QString about = MainWindow::aboutText();
    QVERIFY(about.contains(QStringLiteral("Version 1.0.0")));
    // The fonts and the word list inside the executable require their notices.
    for (const char *notice : {"Padauk", "SIL International", "SIL Open Font License 1.1", "LeRoy Benjamin Sharon",
                               "BSD 3-clause", "THIRD-PARTY"})
        QVERIFY2(about.contains(QString::fromLatin1(notice)), notice);
}

void MainWindowTest::editActionsWorkOnTheFocusedTextControl()
{
    auto *screen = recordingScreen();
    auto *edit = new QLineEdit(QStringLiteral("hello"), screen);
    m_window->screenHost()->showScreen(screen, QStringLiteral("/"));
    edit->setFocus();
    QApplication::setActiveWindow(m_window);
    // Activation and focus may only take effect once events are processed, so the comparison is
    // retried until it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    // Index 2 is the Edit menu, in the order that menuBarHoldsTheSixSubmenus checks.
    QMenu *editMenu = m_window->menuBar()->actions().at(2)->menu();
    auto action = [&](const QString &text) {
        for (QAction *a : editMenu->actions())
            if (a->text() == text)
                return a;
        // The cast gives both return statements the same type, which the lambda needs to deduce
        // its result. A text that is not in the menu gives null.
        return static_cast<QAction *>(nullptr);
    };
    // Each step builds on the one before: Cut removes the text only because everything is
    // selected, and Undo has something to restore only because of the cut. The actions are
    // triggered without keys, so they have to find the focused edit themselves.
    action(QStringLiteral("Select All"))->trigger();
    QCOMPARE(edit->selectedText(), QStringLiteral("hello"));
    action(QStringLiteral("Cut"))->trigger();
    QCOMPARE(edit->text(), QString());
    action(QStringLiteral("Undo"))->trigger();
    QCOMPARE(edit->text(), QStringLiteral("hello"));
}

void MainWindowTest::droppedFilesChangeNothing()
{
    QMimeData data;
    // Only the URL travels with the event; the test does not create the file and does not need it
    // to exist.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/lesson.txt"))});
    const QPoint at = m_window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &enter);
    // A window that refuses the enter event is not sent the drop in a real drag. Accepting it and
    // then ignoring the drop is therefore what is checked, with the address as evidence that
    // nothing was opened.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &drop);
    QCOMPARE(m_window->screenHost()->currentAddress(), QStringLiteral("/"));
}

// Printable keys are known by their text, so Shift shows up as "Q" or "&". Keys such as Return are
// known by a name, not by the control character in their text. With Control held, the text is
// "\x02" but the value is still "b".
void MainWindowTest::keyPressesReachTheScreenAsKeyValues_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyValue");
    QTest::newRow("letter") << int(Qt::Key_Q) << int(Qt::NoModifier) << "q" << "q";
    QTest::newRow("shifted letter") << int(Qt::Key_Q) << int(Qt::ShiftModifier) << "Q" << "Q";
    QTest::newRow("shifted seven") << int(Qt::Key_Ampersand) << int(Qt::ShiftModifier) << "&" << "&";
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << " " << " ";
    QTest::newRow("enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << "\r" << "Enter";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "\b" << "Backspace";
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "\x1b" << "Escape";
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << "Shift";
    QTest::newRow("control b") << int(Qt::Key_B) << int(Qt::ControlModifier) << "\x02" << "b";
    QTest::newRow("arrow") << int(Qt::Key_Left) << int(Qt::NoModifier) << "" << "ArrowLeft";
}

void MainWindowTest::keyPressesReachTheScreenAsKeyValues()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, keyValue);
    auto *screen = recordingScreen();
    m_window->screenHost()->showScreen(screen, QStringLiteral("/"));
    // Built by hand so that the key, the modifiers and the text are exactly those of the row.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(m_window, &press);
    // The list must hold one entry, so a second offer of the same press fails as well.
    QCOMPARE(screen->offered, QStringList{keyValue});
}

// The screen is asked before the control. It uses up q, so the edit never sees it, and it refuses
// w, which the edit then inserts. Both appear in the list of offers.
void MainWindowTest::consumedKeysNeverReachTheFocusedControl()
{
    auto *screen = recordingScreen({QStringLiteral("q")});
    auto *edit = new QLineEdit(screen);
    m_window->screenHost()->showScreen(screen, QStringLiteral("/"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Q);
    QTest::keyClick(edit, Qt::Key_W);
    QCOMPARE(screen->offered, (QStringList{"q", "w"}));
    QCOMPARE(edit->text(), QStringLiteral("w"));
}

void MainWindowTest::unconsumedKeyIsOfferedOnceWhileItTravelsUp()
{
    auto *screen = recordingScreen();
    auto *inner = new QWidget(screen); // accepts focus, ignores keys: the press moves up
    inner->setFocusPolicy(Qt::StrongFocus);
    m_window->screenHost()->showScreen(screen, QStringLiteral("/"));
    inner->setFocus();
    // A refused press climbs from the inner widget through its parents, and each level could offer
    // it again. Two presses of the same letter must give exactly two entries, so a repeat may be
    // neither dropped nor counted once per level.
    QTest::keyClick(inner, Qt::Key_A);
    QTest::keyClick(inner, Qt::Key_A);
    QCOMPARE(screen->offered, (QStringList{"a", "a"}));
}

void MainWindowTest::pressesAfterFocusMovesToAnAncestorReachTheScreen_data()
{
    // The first column chooses between sending the key through the window and sending it straight
    // to the focused widget. The second chooses between a line edit, which uses the key, and a
    // plain widget, which lets it climb.
    QTest::addColumn<bool>("throughWindow");
    QTest::addColumn<bool>("childTakesKeys");
    QTest::newRow("window, child ignores keys") << true << false;
    QTest::newRow("window, child takes keys") << true << true;
    QTest::newRow("sent to the widget, child ignores keys") << false << false;
    QTest::newRow("sent to the widget, child takes keys") << false << true;
}

// Key events are built on the stack, so the presses below share one address: each one
// must still be offered once, wherever the focus sits.
void MainWindowTest::pressesAfterFocusMovesToAnAncestorReachTheScreen()
{
    QFETCH(bool, throughWindow);
    QFETCH(bool, childTakesKeys);
    auto *screen = recordingScreen();
    screen->setFocusPolicy(Qt::StrongFocus);
    // Puts one more level between the child and the screen, so a key that the child ignores passes
    // through a widget that is not the screen.
    auto *panel = new QWidget(screen);
    QWidget *child = childTakesKeys ? new QLineEdit(panel) : new QWidget(panel);
    child->setFocusPolicy(Qt::StrongFocus);
    m_window->screenHost()->showScreen(screen, QStringLiteral("/"));
    const auto press = [&](const QString &keyValue) {
        if (throughWindow)
            pressKey(m_window, keyValue);
        else
            QTest::keyClick(keyTarget(m_window), keyValue.at(0).toLatin1());
    };

    // The focus goes from the child to its ancestor, stays there for two presses, and returns. The
    // four letters differ, so the final list shows which press was lost or doubled.
    child->setFocus();
    QCOMPARE(QApplication::focusWidget(), child);
    press(QStringLiteral("a"));
    screen->setFocus();
    QCOMPARE(QApplication::focusWidget(), screen);
    press(QStringLiteral("b"));
    press(QStringLiteral("c"));
    child->setFocus();
    press(QStringLiteral("d"));
    QCOMPARE(screen->offered, (QStringList{"a", "b", "c", "d"}));
}

void MainWindowTest::compositionStartAndEndReachTheScreen()
{
    auto *screen = recordingScreen();
    auto *edit = new QLineEdit(screen);
    m_window->screenHost()->showScreen(screen, QStringLiteral("/"));
    edit->setFocus();
    // Preedit text without a commit is an unfinished composition, which the screen is told about
    // as true.
    QInputMethodEvent start(QStringLiteral("ka"), {});
    QApplication::sendEvent(edit, &start);
    // This event has no preedit text and only commits, which ends the composition and reaches the
    // screen as false.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("က"));
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(screen->compositions, (QList<bool>{true, false}));
}

void MainWindowTest::navigationReplacesTheScreen()
{
    ScreenHost *host = m_window->screenHost();
    // A QPointer becomes null when the screen is deleted, so it can be asked about the old screen
    // without touching freed memory.
    QPointer<Screen> home = host->currentScreen();
    // The closing slash is added on the way, so "/game/car" and "/game/car/" lead to the same
    // address.
    host->navigate(QStringLiteral("/game/car"));
    QCOMPARE(host->currentAddress(), QStringLiteral("/game/car/"));
    QVERIFY(!home || !home->isVisible());
    // A deferred deletion normally waits until control returns to the event loop. Sending those
    // events here makes it happen at once, and the check below can then rely on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(home.isNull());
    // Addresses are compared with their case: the upper case form matches no screen and ends at
    // the home address.
    host->navigate(QStringLiteral("/GAME/CAR"));
    QCOMPARE(host->currentAddress(), QStringLiteral("/"));
    host->navigate(QStringLiteral("/404.html"));
    QCOMPARE(host->currentAddress(), QStringLiteral("/404"));
}

void MainWindowTest::typingScreenTakesKeysBeforeMenuShortcuts_data()
{
    QTest::addColumn<QString>("address");
    // The index in the lesson's level select. Only the lesson rows use it, and likewise the typed
    // and wrongKey columns.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("due"); // typed on until this unit is next; "done" types it all
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed"); // what the key adds to the typed text
    QTest::addColumn<bool>("wrongKey");
    // The word that windowState() returns after the key: "open" means that no shortcut closed,
    // minimised or enlarged the window.
    QTest::addColumn<QString>("window");

    const int control = Qt::ControlModifier;
    const QString home = QStringLiteral("/");
    const QString learn = QStringLiteral("/learn/");
    // Where no screen takes the key, the menu's shortcuts act.
    QTest::newRow("home: Control+W closes") << home << 0 << "" << int(Qt::Key_W) << control << "" << false << "closed";
    QTest::newRow("home: Control+M minimises") << home << 0 << "" << int(Qt::Key_M) << control << "" << false
                                               << "minimised";
    QTest::newRow("home: Control+Q quits") << home << 0 << "" << int(Qt::Key_Q) << control << "" << false
                                           << "closed";
    QTest::newRow("home: F11 toggles full screen") << home << 0 << "" << int(Qt::Key_F11) << 0 << "" << false
                                                   << "full screen";
    QTest::newRow("finished exercise: Control+W closes")
        << learn << 0 << "done" << int(Qt::Key_W) << control << "" << false << "closed";
    QTest::newRow("finished exercise: Control+M minimises")
        << learn << 0 << "done" << int(Qt::Key_M) << control << "" << false << "minimised";
    // Mid-exercise the key counts by its key value.
    QTest::newRow("Control+V types လ where it is due")
        << learn << 1 << "လ" << int(Qt::Key_V) << control << "လ" << false << "open";
    QTest::newRow("Control+M types ၥ် where it is due")
        << learn << 2 << "ၥ်" << int(Qt::Key_M) << control << "ၥ်" << false << "open";
    // The due column is empty, so nothing is typed first and the key meets the very first unit of
    // the exercise.
    QTest::newRow("Control+W is a wrong key, the window stays")
        << learn << 0 << "" << int(Qt::Key_W) << control << "" << true << "open";
    QTest::newRow("Control+A is a wrong key, nothing is selected")
        << learn << 0 << "" << int(Qt::Key_A) << control << "" << true << "open";
    QTest::newRow("F11 is a wrong key") << learn << 0 << "" << int(Qt::Key_F11) << 0 << "" << true << "open";
    // This shortcut comes before the typing screen: the window closes, no text is added and no
    // wrong key is marked.
    QTest::newRow("Control+Q still quits where ဆ is due")
        << learn << 0 << "ဆ" << int(Qt::Key_Q) << control << "" << false << "closed";
    // The normal game takes keys only while a round runs ("running" starts one).
    const QString normal = QStringLiteral("/game/normal/");
    // The same key as in the row below but without a running round, so here the menu gets it.
    QTest::newRow("normal game before a round: Control+W closes")
        << normal << 0 << "" << int(Qt::Key_W) << control << "" << false << "closed";
    QTest::newRow("normal game round: Control+W is typed, the window stays")
        << normal << 0 << "running" << int(Qt::Key_W) << control << "" << false << "open";
    QTest::newRow("normal game round: Control+M is typed, no minimising")
        << normal << 0 << "running" << int(Qt::Key_M) << control << "" << false << "open";
    QTest::newRow("normal game round: Control+Q still quits")
        << normal << 0 << "running" << int(Qt::Key_Q) << control << "" << false << "closed";
}

void MainWindowTest::typingScreenTakesKeysBeforeMenuShortcuts()
{
    QFETCH(QString, address);
    QFETCH(int, level);
    QFETCH(QString, due);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(bool, wrongKey);
    QFETCH(QString, window);

    m_window->screenHost()->navigate(address);
    auto *lesson = qobject_cast<LessonScreen *>(m_window->screenHost()->currentScreen());
    QString before;
    if (lesson) {
        lesson->levelSelect()->setCurrentIndex(level);
        // Setting the index from code does not emit activated(), which stands for a choice made by
        // the user. The signal is therefore emitted by hand, and the comparison below confirms
        // that the practice has changed level.
        emit lesson->levelSelect()->activated(level);
        const LessonPractice &practice = lesson->practice();
        QCOMPARE(practice.levelIndex(), level);
        // The condition has three forms: an empty due holds at once, "done" holds when the
        // exercise is completed, and any other text holds when that unit is the next to type.
        QVERIFY(typeOn(m_window, [&] { return practice.currentKey(); },
                       [&] { return due.isEmpty() || (due == u"done" ? practice.completed() : practice.currentKey() == due); }));
        // Taken after the typing that leads up to the test, so the comparison at the end measures
        // only what the one key added.
        before = practice.typed();
    }
    auto *normal = qobject_cast<NormalGameScreen *>(m_window->screenHost()->currentScreen());
    // What the round's matcher has seen: typed code points and errors.
    const auto matcherSaw = [&] {
        // Adding the two makes the number grow whether the key was right or wrong. Three typed
        // code points and one error give 4, so a larger number afterwards shows that the key was
        // taken. Without a round it is 0.
        return normal->matcher() ? normal->matcher()->typed().size() + normal->matcher()->meter().errors() : 0;
    };
    if (normal && due == u"running") {
        normal->actionButton()->click();
        QVERIFY(normal->matcher());
    }
    const qsizetype seenBefore = normal ? matcherSaw() : 0;

    // QTest gives Qt's shortcut handling a chance at the key before it delivers the press, as
    // happens with a real key. This is where the screen and the menu compete for it.
    QTest::keyClick(keyTarget(m_window), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(windowState(m_window), window);
    if (normal && window == u"open")
        QVERIFY2(matcherSaw() > seenBefore, "the round's matcher took the key");
    // This also runs in rows that close the window: closing only hides it, and the screen lives
    // until cleanup() deletes the window.
    if (lesson) {
        QCOMPARE(lesson->practice().typed(), before + typed);
        QCOMPARE(lesson->practice().wrongKey(), wrongKey);
    }
}

void MainWindowTest::screensAnswerForTheKeysTheyConsume_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("state");
    for (const char *state : {"start", "wrong key", "composing", "done"}) {
        QTest::addRow("lesson, %s", state) << QStringLiteral("/learn/") << QString::fromLatin1(state);
        QTest::addRow("dictionary, %s", state) << QStringLiteral("/dictionary/learn/") << QString::fromLatin1(state);
    }
    // Loading is a state of the dictionary alone, so it stands outside the loop that pairs each
    // state with both screens.
    QTest::newRow("dictionary, loading") << QStringLiteral("/dictionary/learn/") << QStringLiteral("loading");
}

void MainWindowTest::screensAnswerForTheKeysTheyConsume()
{
    QFETCH(QString, address);
    QFETCH(QString, state);

    m_window->screenHost()->navigate(address);
    Screen *screen = m_window->screenHost()->currentScreen();
    auto *lesson = qobject_cast<LessonScreen *>(screen);
    auto *dictionary = qobject_cast<DictionaryPracticeScreen *>(screen);
    QVERIFY(lesson || dictionary);
    // What keyPress answers, asked of a copy of the screen's practice.
    const auto consumes = [&](const QString &keyValue) {
        // The key goes to a copy, so the screen's own practice does not move on and all the key
        // values below are judged from the same state.
        if (lesson) {
            LessonPractice copy = lesson->practice();
            return copy.keyPress(keyValue);
        }
        DictionaryPractice copy = dictionary->practice();
        return copy.keyPress(keyValue);
    };
    const auto next = [&] { return lesson ? lesson->practice().currentKey() : dictionary->practice().keyboardHint(); };
    const auto done = [&] { return lesson ? lesson->practice().completed() : dictionary->practice().done(); };

    if (state == u"loading") {
        // Checked right after navigating, before the test lets events run that could deliver the
        // entries.
        QVERIFY(dictionary->practice().loading());
    } else {
        // The entries arrive later, and without a current entry there would be nothing to type or
        // to get wrong.
        if (dictionary)
            QTRY_VERIFY(dictionary->practice().currentEntry());
        if (state == u"wrong key")
            QTest::keyClick(keyTarget(m_window), Qt::Key_Return);
        if (state == u"composing") {
            // Leaves the composition open: with no commit following, the practice is still
            // composing when the keys are compared.
            QInputMethodEvent preedit(QStringLiteral("ka"), {});
            QApplication::sendEvent(keyTarget(m_window), &preedit);
        }
        if (state == u"done")
            QVERIFY(typeOn(m_window, next, done));
    }

    const QStringList keyValues = {"u", "q", "Q", " ", "Enter", "Escape", "Backspace", "Shift", "Control", "Alt",
                                   "Meta", "Tab", "CapsLock", "ArrowLeft", "F11", "Unidentified"};
    // The screen's forecast has to match what keyPress answers, for refused keys as much as for
    // accepted ones. The key value is printed on a difference.
    for (const QString &keyValue : keyValues)
        QVERIFY2(screen->wouldConsumeKey(keyValue) == consumes(keyValue), qPrintable(keyValue));
}

void MainWindowTest::menusAndDialogsKeepTheDesktopPalette()
{
    // Read before the theme changes, so these are the colours the menus and dialogs must still
    // have after each flip.
    const QColor desktopWindow = QApplication::palette().color(QPalette::Window);
    const QColor desktopText = QApplication::palette().color(QPalette::WindowText);
    // Two toggles check both directions of the change.
    for (int flip = 0; flip < 2; ++flip) {
        m_theme->controller().toggle();
        const Theme theme = m_theme->controller().theme();
        // If the theme's card colour equalled the desktop's, the comparisons below would hold even
        // for a menu that had taken on the theme.
        QVERIFY(roleColor(ColorRole::CardBgSoft, theme) != desktopWindow);
        // Created anew after each toggle, so it would pick up whatever palette the window hands
        // down at that moment.
        QMessageBox about(m_window);
        // The casts give the three widgets one pointer type, which the braced list needs.
        for (const QWidget *desktop : {static_cast<QWidget *>(m_window->menuBar()),
                                       static_cast<QWidget *>(m_window->menuBar()->actions().at(0)->menu()),
                                       static_cast<QWidget *>(&about)}) {
            QCOMPARE(desktop->palette().color(QPalette::Window), desktopWindow);
            QCOMPARE(desktop->palette().color(QPalette::WindowText), desktopText);
        }
        // The screens draw in the theme.
        QWidget *screen = m_window->screenHost()->currentScreen();
        QCOMPARE(screen->palette().color(QPalette::Window), roleColor(ColorRole::CardBgSoft, theme));
        QCOMPARE(screen->palette().color(QPalette::Text), roleColor(ColorRole::TextPrimary, theme));
    }
}

void MainWindowTest::tabReachesRetryWhichShowsItsRing()
{
    // Installed before navigating, so that the new screen's fade is run by the test and not by the
    // clock.
    SteppedAnimations animations;
    m_window->screenHost()->navigate(QStringLiteral("/learn/"));
    animations.step(1000); // the screen has faded in
    auto *lesson = qobject_cast<LessonScreen *>(m_window->screenHost()->currentScreen());
    ModernButton *retry = lesson->retryButton();
    // The visible button rectangle is given in the widget's coordinates, so it is moved to the
    // window's, where the pixels are read.
    const QRect button = retry->buttonRect().toRect().translated(retry->mapTo(m_window, QPoint(0, 0)));
    const int middle = button.center().y();
    // Grabs the window again on each call, so the colour is the one shown now and not one from
    // before the focus moved.
    const auto colourAt = [&](int x) { return m_window->grab().toImage().pixelColor(x, middle); };
    const QColor ring(0xffedd5);
    // Two pixels outside the border lies inside the later ring, so this shows that the ring is
    // absent until the button has the focus.
    QVERIFY(colourAt(button.left() - 2) != ring);

    // Stops as soon as the button has the focus. Ten tabs are the limit, so a button outside the
    // tab order fails the check below and does not loop forever.
    for (int tabs = 0; tabs < 10 && !retry->hasFocus(); ++tabs)
        QTest::keyClick(keyTarget(m_window), Qt::Key_Tab);
    QVERIFY(retry->hasFocus());
    QCOMPARE(lesson->practice().wrongKey(), false); // Tab moves the focus and is no wrong key

    // 4 px of ring outside the border; inside, the fill and no focus outline.
    for (int outside = 1; outside <= 4; ++outside)
        QCOMPARE(colourAt(button.left() - outside), ring);
    QVERIFY(colourAt(button.left() - 6) != ring);
    for (int inside = 0; inside <= 4; ++inside)
        QCOMPARE(colourAt(button.left() + inside), QColor(0xf97316));
    // QRect::right() is the last pixel inside the rectangle. With left at 100 and a width of 80 it
    // is 179, so 182 is the third pixel outside.
    QCOMPARE(colourAt(button.right() + 3), ring);
}

// A damaged progress file: the store sets it aside and says so; the window shows that as a
// warning card, and the screens made from then on record into the store.
void MainWindowTest::theResultsStoreReachesTheScreensAndItsNoticesShowAsWarnings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // These 1,500 bytes of text do not begin with the SQLite header. An empty file would not do,
    // because SQLite accepts one as a new database.
    damaged.write(QByteArray("not a database\n").repeated(100));
    damaged.close();
    {
        // The block limits the life of the store, so the end of the test can check the window
        // after the store is gone.
        ResultsStore results(path);
        m_window->setResults(&results);
        // There is no notification area before the first notice, so the card found later must come
        // from this store.
        QVERIFY(!m_window->notices());
        results.flush();
        // The notice may need the event loop to arrive, so its appearance is awaited rather than
        // expected at once.
        QTRY_VERIFY(m_window->notices());
        const std::optional<NotificationModel::Card> card =
            m_window->notices()->model().card(QStringLiteral("progress-set-aside"));
        QVERIFY(card);
        QCOMPARE(card->kind, NotificationModel::Kind::Warning);
        QVERIFY(card->message.startsWith(QStringLiteral("Your progress file could not be read.")));

        // A new screen has to be made after setResults, as the store reaches a screen through the
        // context it is built with.
        m_window->screenHost()->navigate(QStringLiteral("/learn/"));
        QCOMPARE(m_window->screenHost()->currentScreen()->context().results, &results);
        // The window must let go of the store here, because the store is destroyed at the end of
        // this block.
        m_window->setResults(nullptr);
    }
    // Makes one more screen to show that contexts built from now on carry a null store.
    m_window->screenHost()->navigate(QStringLiteral("/"));
    QVERIFY(!m_window->screenHost()->currentScreen()->context().results);
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
