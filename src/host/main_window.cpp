#include "host/main_window.h"

#include "host/app_identity.h"
#include "host/screen_table.h"
#include "ui/screen_frame.h"
#include "ui/screen_host.h"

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

} // namespace

MainWindow::MainWindow(const ResourceStore &resources, ThemeController &theme, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(AppIdentity::productName.toString());
    setObjectName(MainWindowSettings::label.toString());
    setAcceptDrops(true);
    buildMenus();

    m_frame = new ScreenFrame(resources, theme, screenFactoryFor, this);
    m_frame->setMinimumSize(MainWindowSettings::minimumContentSize);
    setCentralWidget(m_frame);
    resize(windowSizeForContent(MainWindowSettings::initialContentSize));
}

ScreenHost *MainWindow::screenHost() const
{
    return m_frame->screenHost();
}

QSize MainWindow::windowSizeForContent(const QSize &content) const
{
    return content + QSize(0, menuBar()->sizeHint().height());
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *app = bar->addMenu(AppIdentity::productName.toString());
    app->addAction(tr("About %1").arg(AppIdentity::productName), this, &MainWindow::showAbout)
        ->setMenuRole(QAction::AboutRole);
    app->addSeparator();
    QAction *quit = app->addAction(tr("Quit %1").arg(AppIdentity::productName), qApp,
                                   &QApplication::closeAllWindows);
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    QMenu *file = bar->addMenu(tr("&File"));
    file->addAction(tr("Close Window"), QKeySequence::Close, this, &QWidget::close);

    QMenu *edit = bar->addMenu(tr("&Edit"));
    edit->addAction(tr("Undo"), QKeySequence::Undo, this, [] { invokeOnFocusedControl("undo"); });
    edit->addAction(tr("Redo"), QKeySequence::Redo, this, [] { invokeOnFocusedControl("redo"); });
    edit->addSeparator();
    edit->addAction(tr("Cut"), QKeySequence::Cut, this, [] { invokeOnFocusedControl("cut"); });
    edit->addAction(tr("Copy"), QKeySequence::Copy, this, [] { invokeOnFocusedControl("copy"); });
    edit->addAction(tr("Paste"), QKeySequence::Paste, this, [] { invokeOnFocusedControl("paste"); });
    edit->addAction(tr("Select All"), QKeySequence::SelectAll, this,
                    [] { invokeOnFocusedControl("selectAll"); });

    QMenu *view = bar->addMenu(tr("&View"));
    view->addAction(tr("Toggle Full Screen"), QKeySequence::FullScreen, this,
                    &MainWindow::toggleFullScreen);

    QMenu *window = bar->addMenu(tr("&Window"));
    window->addAction(tr("Minimize"), QKeySequence(Qt::CTRL | Qt::Key_M), this,
                      &QWidget::showMinimized);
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

void MainWindow::showAbout()
{
    QMessageBox::about(this, tr("About %1").arg(AppIdentity::productName),
                       tr("<h3>%1</h3><p>Version %2</p>"
                          "<p>Typing tutor for S'gaw Karen on a US keyboard.</p>")
                           .arg(AppIdentity::productName, AppIdentity::version));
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
