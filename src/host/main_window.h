#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;

namespace velandoria {

class KeyDispatcher;
class NotificationArea;
class ResourceStore;
class ResultsStore;
class ScreenFrame;
class ScreenHost;
class ThemeController;

// The program's one window: the menu bar and the screen host in the content area. It
// offers the window's key presses to the current screen (KeyDispatcher).
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(const ResourceStore &resources, ThemeController &theme, QWidget *parent = nullptr);

    ScreenFrame *frame() const { return m_frame; }

    // Builds the application menu and puts its bar above the content, which keeps its
    // size. The window opens without it; start-up installs it after the first frame.
    void installMenus();
    ScreenHost *screenHost() const;
    // The learner's results: the screens record in it from now on, and what it has to tell
    // the learner shows as a warning notification at the bottom of the window.
    void setResults(ResultsStore *results);
    NotificationArea *notices() const;

    // The window size whose content area (menu bar excluded) is the given size.
    QSize windowSizeForContent(const QSize &content) const;

    // What the About box says: the product, its version and licence, and the works of
    // others it carries or uses, each with its licence.
    static QString aboutText();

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
    KeyDispatcher *m_dispatcher = nullptr;
    QPointer<NotificationArea> m_notices;
    QAction *m_quit = nullptr;
};

} // namespace velandoria
