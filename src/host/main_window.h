#pragma once

#include <QMainWindow>

namespace velandoria {

class ResourceStore;
class ScreenHost;

// The program's one window: the menu bar and the screen host in the content area.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(const ResourceStore &resources, QWidget *parent = nullptr);

    ScreenHost *screenHost() const { return m_screenHost; }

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

    ScreenHost *m_screenHost = nullptr;
};

} // namespace velandoria
