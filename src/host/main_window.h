#pragma once

#include <QKeySequence>
#include <QMainWindow>

class QAction;

namespace velandoria {

class ResourceStore;
class ScreenFrame;
class ScreenHost;
class ThemeController;

// The platform's bindings for a standard key, or the fallback where it has none: X11
// without a desktop theme binds no Full Screen, the plain default binds no Quit.
QList<QKeySequence> standardOr(QKeySequence::StandardKey key, const QKeySequence &fallback);

// The program's one window: the menu bar and the screen host in the content area. It
// offers the window's key presses to the current screen (KeyDispatcher).
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(const ResourceStore &resources, ThemeController &theme, QWidget *parent = nullptr);

    ScreenFrame *frame() const { return m_frame; }
    ScreenHost *screenHost() const;
    // The menu's Quit item, whose shortcut works on every screen.
    QAction *quitAction() const { return m_quit; }

    // The window size whose content area (menu bar excluded) is the given size.
    QSize windowSizeForContent(const QSize &content) const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void toggleFullScreen();
    void toggleZoom();
    void showAbout();

    ScreenFrame *m_frame = nullptr;
    QAction *m_quit = nullptr;
};

} // namespace velandoria
