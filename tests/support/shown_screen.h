#pragma once

#include "ui/frame/screen.h"
#include "ui/frame/screen_host.h"

#include <QSize>

#include <functional>
#include <memory>

namespace velandoria {
class KeyDispatcher;
}

namespace velandoria::testing {

// A screen shown in a window of a given size, with the window's key dispatch, as the
// main window shows it: a screen host as the window, its screen made from a context.
class ShownScreen
{
public:
    using Make = std::function<Screen *(const ScreenContext &context, QWidget *parent)>;

    // The screen at a canonical address of the program's table.
    ShownScreen(const QString &address, const ScreenContext &context, QSize size = {1400, 900});
    // A screen of the test's own making, shown under an address.
    ShownScreen(const Make &make, const ScreenContext &context, QSize size = {1400, 900},
                const QString &address = QStringLiteral("/"));
    ~ShownScreen();

    ScreenHost *host() const { return m_host.get(); }
    QWidget *window() const { return m_host.get(); }
    Screen *screen() const { return m_host->currentScreen(); }
    template<typename S>
    S *screenAs() const
    {
        return qobject_cast<S *>(screen());
    }

    // Through the window's focused widget, as a US keyboard sends it.
    void press(const QString &keyValue) const;
    void press(const QStringList &keyValues) const;
    void resize(QSize size) const;

private:
    std::unique_ptr<ScreenHost> m_host;
    std::unique_ptr<KeyDispatcher> m_dispatcher;
};

// Waits for the work started on the thread pool (a word list loading) and delivers its
// results to the screens, as the event loop would.
void finishBackgroundWork();

// The window goes away as a learner sends it, minimised or hidden, and comes back.
void sendWindowAway(QWidget *window, bool minimise);
void bringWindowBack(QWidget *window, bool minimise);

} // namespace velandoria::testing
