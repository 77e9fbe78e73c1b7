#include "host/main_window.h"

#include "host/base/app_identity.h"
#include "host/screen_table.h"
#include "progress/store/results_store.h"
#include "ui/frame/key_dispatcher.h"
#include "ui/frame/notification_area.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>

namespace velandoria {

namespace {

// Edit actions work on whichever text control has the focus; a control without the
// operation (or no focused control) makes the action do nothing.
void invokeOnFocusedControl(const char *method)
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused->metaObject()->indexOfMethod(QByteArray(method) + "()") >= 0)
        QMetaObject::invokeMethod(focused, method);
}

// The platform's bindings for a standard key, or the fallback where it has none: X11
// without a desktop theme binds no Full Screen, the plain default binds no Quit.
QList<QKeySequence> standardOr(QKeySequence::StandardKey key, const QKeySequence &fallback)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    return bindings.isEmpty() ? QList<QKeySequence>{fallback} : bindings;
}

// Works of others: the first two are carried inside the executable, the libraries are
// the system's.
struct ThirdPartyWork {
    const char *work;
    const char *licence;
};

constexpr ThirdPartyWork kThirdPartyWorks[] = {
    {"Padauk Regular and Bold fonts, renamed, \u00a9 2007-2021 SIL International", "SIL Open Font License 1.1"},
    {"S'gaw Karen word list of \u201cMyanmar Karen Word Lists\u201d, \u00a9 2013 LeRoy Benjamin Sharon",
     "BSD 3-clause licence"},
    {"Qt 6", "GNU Lesser General Public License 3"},
    {"ICU", "Unicode License"},
    {"HarfBuzz", "MIT licence"},
    {"Brotli", "MIT licence"},
};

} // namespace

MainWindow::MainWindow(const ResourceStore &resources, ThemeController &theme, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(AppIdentity::productName.toString());
    setObjectName(MainWindowSettings::label.toString());
    setAcceptDrops(true);

    m_frame = new ScreenFrame(resources, theme, screenFactoryFor, this);
    m_frame->setMinimumSize(MainWindowSettings::minimumContentSize);
    setCentralWidget(m_frame);
    // No menu bar yet: the window is its content until the menus are installed.
    resize(MainWindowSettings::initialContentSize);

    // Key presses go to the screen before the focused control and the menu shortcuts.
    m_dispatcher = new KeyDispatcher(m_frame->screenHost(), this);
    qApp->installEventFilter(m_dispatcher);
}

void MainWindow::installMenus()
{
    if (m_quit)
        return;
    // The menu bar's text needs the desktop's fonts, which take longer to set up than
    // everything else in the first frame; the window grows by the bar so that the
    // content keeps its size.
    const QSize content = isVisible() ? m_frame->size() : size();
    buildMenus();
    // Quit stays a shortcut everywhere.
    m_dispatcher->keepShortcutsOf(m_quit);
    menuBar()->setVisible(true);
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(windowSizeForContent(content));
}

ScreenHost *MainWindow::screenHost() const
{
    return m_frame->screenHost();
}

NotificationArea *MainWindow::notices() const
{
    return m_notices.data();
}

void MainWindow::setResults(ResultsStore *results)
{
    screenHost()->setResults(results);
    if (!results)
        return;
    connect(results, &ResultsStore::notice, this, [this](const QString &message, const QString &identifier) {
        // It shows itself while it holds a card, above the screens and the theme button.
        if (!m_notices)
            m_notices = new NotificationArea(m_frame, systemClock());
        m_notices->notify(NotificationModel::Kind::Warning, message, identifier);
    });
}

QSize MainWindow::windowSizeForContent(const QSize &content) const
{
    return content + QSize(0, menuBar()->sizeHint().height());
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Each item with its standard shortcuts: every binding the platform knows for it.
    const auto add = [this](QMenu *menu, const QString &text, const QList<QKeySequence> &shortcuts, auto slot) {
        QAction *action = menu->addAction(text, this, slot);
        action->setShortcuts(shortcuts);
        return action;
    };
    const auto standard = [](QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); };

    QMenu *app = bar->addMenu(AppIdentity::productName.toString());
    app->addAction(tr("About %1").arg(AppIdentity::productName), this, &MainWindow::showAbout)
        ->setMenuRole(QAction::AboutRole);
    app->addSeparator();
    m_quit = add(app, tr("Quit %1").arg(AppIdentity::productName),
                 standardOr(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)), &QApplication::closeAllWindows);
    m_quit->setMenuRole(QAction::QuitRole);

    QMenu *file = bar->addMenu(tr("&File"));
    add(file, tr("Close Window"), standard(QKeySequence::Close), &QWidget::close);

    QMenu *edit = bar->addMenu(tr("&Edit"));
    add(edit, tr("Undo"), standard(QKeySequence::Undo), [] { invokeOnFocusedControl("undo"); });
    add(edit, tr("Redo"), standard(QKeySequence::Redo), [] { invokeOnFocusedControl("redo"); });
    edit->addSeparator();
    add(edit, tr("Cut"), standard(QKeySequence::Cut), [] { invokeOnFocusedControl("cut"); });
    add(edit, tr("Copy"), standard(QKeySequence::Copy), [] { invokeOnFocusedControl("copy"); });
    add(edit, tr("Paste"), standard(QKeySequence::Paste), [] { invokeOnFocusedControl("paste"); });
    add(edit, tr("Select All"), standard(QKeySequence::SelectAll), [] { invokeOnFocusedControl("selectAll"); });

    QMenu *view = bar->addMenu(tr("&View"));
    add(view, tr("Toggle Full Screen"), standardOr(QKeySequence::FullScreen, QKeySequence(Qt::Key_F11)),
        &MainWindow::toggleFullScreen);

    QMenu *window = bar->addMenu(tr("&Window"));
    add(window, tr("Minimize"), {QKeySequence(Qt::CTRL | Qt::Key_M)}, &QWidget::showMinimized);
    window->addAction(tr("Zoom"), this, &MainWindow::toggleZoom);
    window->addSeparator();
    window->addAction(tr("Close Window"), this, &QWidget::close);

    bar->addMenu(tr("&Help"));
}

void MainWindow::toggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void MainWindow::toggleZoom()
{
    setWindowState(windowState() ^ Qt::WindowMaximized);
}

QString MainWindow::aboutText()
{
    QString works;
    for (const ThirdPartyWork &w : kThirdPartyWorks)
        works += QStringLiteral("<li>%1: %2</li>").arg(QString::fromUtf8(w.work).toHtmlEscaped(),
                                                       QString::fromUtf8(w.licence));
    return tr("<h3>%1</h3><p>Version %2</p>"
              "<p>Typing tutor for S'gaw Karen on a US keyboard.</p>"
              "<p>Free software under the GNU General Public License, version 3 or later.</p>"
              "<p>It carries and uses these works of others:</p><ul>%3</ul>"
              "<p>Their licence texts are in the file THIRD-PARTY that comes with the program.</p>")
        .arg(AppIdentity::productName, AppIdentity::version, works);
}

void MainWindow::showAbout()
{
    QMessageBox::about(this, tr("About %1").arg(AppIdentity::productName), aboutText());
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    // Dropped files are taken and ignored: nothing opens, the screen stays.
    event->acceptProposedAction();
}

} // namespace velandoria
