#include "host/app_identity.h"
#include "host/main_window.h"
#include "host/resource_store.h"
#include "support/shown_frame.h"
#include "ui/key_dispatcher.h"
#include "ui/screen.h"
#include "ui/screen_host.h"
#include "ui/theme_controller.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

// Records what the dispatcher offers; consumes the key values it is told to.
class RecordingScreen : public Screen
{
public:
    explicit RecordingScreen(const ScreenContext &context, QStringList consume = {})
        : Screen(context), m_consume(std::move(consume))
    {
    }
    bool handleKeyPress(const QString &keyValue, const QKeyEvent &) override
    {
        offered << keyValue;
        return m_consume.contains(keyValue);
    }
    void compositionChanged(bool composing) override { compositions << composing; }

    QStringList offered;
    QList<bool> compositions;

private:
    QStringList m_consume;
};

QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowOpensAtItsContentSizeWithTitleAndHome();
    void contentCannotShrinkBelowMinimum();
    void menuBarHoldsTheSixSubmenus();
    void editActionsWorkOnTheFocusedTextControl();
    void droppedFilesChangeNothing();
    void keyPressesReachTheScreenAsKeyValues_data();
    void keyPressesReachTheScreenAsKeyValues();
    void consumedKeysNeverReachTheFocusedControl();
    void unconsumedKeyIsOfferedOnceWhileItTravelsUp();
    void compositionStartAndEndReachTheScreen();
    void navigationReplacesTheScreen();

private:
    RecordingScreen *recordingScreen(QStringList consume = {}) const
    {
        return new RecordingScreen(m_window->screenHost()->context(), std::move(consume));
    }

    std::unique_ptr<TestThemeController> m_theme;
    MainWindow *m_window = nullptr;
    KeyDispatcher *m_dispatcher = nullptr;
};

void MainWindowTest::init()
{
    m_theme = std::make_unique<TestThemeController>();
    m_window = new MainWindow(ResourceStore::embedded(), m_theme->controller());
    m_dispatcher = new KeyDispatcher(m_window->screenHost());
    qApp->installEventFilter(m_dispatcher);
    m_window->screenHost()->navigate(QStringLiteral("/"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void MainWindowTest::cleanup()
{
    delete m_dispatcher;
    delete m_window;
    m_theme.reset();
}

void MainWindowTest::windowOpensAtItsContentSizeWithTitleAndHome()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Velandoria Typing Tutor"));
    QCOMPARE(m_window->centralWidget()->size(), QSize(1400, 900));
    QCOMPARE(m_window->screenHost()->currentAddress(), QStringLiteral("/"));
    QVERIFY(m_window->screenHost()->currentScreen()->isVisible());
    QVERIFY(!m_window->isFullScreen());
    QVERIFY(!m_window->isMaximized());
}

void MainWindowTest::contentCannotShrinkBelowMinimum()
{
    m_window->resize(300, 200);
    QCOMPARE(m_window->centralWidget()->size(), QSize(1000, 700));
    m_window->resize(m_window->windowSizeForContent(QSize(1000, 2000)));
    QCOMPARE(m_window->centralWidget()->size(), QSize(1000, 2000));
    QCOMPARE(m_window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void MainWindowTest::menuBarHoldsTheSixSubmenus()
{
    QStringList titles;
    QList<QMenu *> menus;
    for (QAction *action : m_window->menuBar()->actions()) {
        titles << action->text().remove(u'&');
        menus << action->menu();
    }
    QCOMPARE(titles, (QStringList{"Velandoria Typing Tutor", "File", "Edit", "View", "Window", "Help"}));
    QCOMPARE(menuTexts(menus[0]), (QStringList{"About Velandoria Typing Tutor", "-", "Quit Velandoria Typing Tutor"}));
    QCOMPARE(menuTexts(menus[1]), QStringList{"Close Window"});
    QCOMPARE(menuTexts(menus[2]), (QStringList{"Undo", "Redo", "-", "Cut", "Copy", "Paste", "Select All"}));
    QCOMPARE(menuTexts(menus[3]), QStringList{"Toggle Full Screen"});
    QCOMPARE(menuTexts(menus[4]), (QStringList{"Minimize", "Zoom", "-", "Close Window"}));
    QVERIFY(menus[5]->actions().isEmpty());

    menus[3]->actions().at(0)->trigger();
    QVERIFY(m_window->isFullScreen());
    menus[3]->actions().at(0)->trigger();
    QVERIFY(!m_window->isFullScreen());
}

void MainWindowTest::editActionsWorkOnTheFocusedTextControl()
{
    auto *screen = recordingScreen();
    auto *edit = new QLineEdit(QStringLiteral("hello"), screen);
    m_window->screenHost()->showScreen(screen, QStringLiteral("/"));
    edit->setFocus();
    QApplication::setActiveWindow(m_window);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QMenu *editMenu = m_window->menuBar()->actions().at(2)->menu();
    auto action = [&](const QString &text) {
        for (QAction *a : editMenu->actions())
            if (a->text() == text)
                return a;
        return static_cast<QAction *>(nullptr);
    };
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
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/lesson.txt"))});
    const QPoint at = m_window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &drop);
    QCOMPARE(m_window->screenHost()->currentAddress(), QStringLiteral("/"));
}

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
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(m_window, &press);
    QCOMPARE(screen->offered, QStringList{keyValue});
}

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
    QTest::keyClick(inner, Qt::Key_A);
    QTest::keyClick(inner, Qt::Key_A);
    QCOMPARE(screen->offered, (QStringList{"a", "a"}));
}

void MainWindowTest::compositionStartAndEndReachTheScreen()
{
    auto *screen = recordingScreen();
    auto *edit = new QLineEdit(screen);
    m_window->screenHost()->showScreen(screen, QStringLiteral("/"));
    edit->setFocus();
    QInputMethodEvent start(QStringLiteral("ka"), {});
    QApplication::sendEvent(edit, &start);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("က"));
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(screen->compositions, (QList<bool>{true, false}));
}

void MainWindowTest::navigationReplacesTheScreen()
{
    ScreenHost *host = m_window->screenHost();
    QPointer<Screen> home = host->currentScreen();
    host->navigate(QStringLiteral("/game/car"));
    QCOMPARE(host->currentAddress(), QStringLiteral("/game/car/"));
    QVERIFY(!home || !home->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(home.isNull());
    host->navigate(QStringLiteral("/GAME/CAR"));
    QCOMPARE(host->currentAddress(), QStringLiteral("/"));
    host->navigate(QStringLiteral("/404.html"));
    QCOMPARE(host->currentAddress(), QStringLiteral("/404"));
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
