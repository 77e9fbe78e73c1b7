#include "support/shown_screen.h"

#include "host/screen_table.h"
#include "support/keys.h"
#include "support/manual_time.h"
#include "ui/frame/key_dispatcher.h"

#include <QApplication>
#include <QTest>
#include <QThreadPool>

namespace velandoria::testing {

ShownScreen::ShownScreen(const QString &address, const ScreenContext &context, QSize size)
    : ShownScreen(screenFactoryFor(address), context, size, address)
{
    // Straight from the table: a fixture store need not hold the screens' pages.
}

ShownScreen::ShownScreen(const Make &make, const ScreenContext &context, QSize size, const QString &address)
    : m_host(std::make_unique<ScreenHost>(context, screenFactoryFor))
{
    // The window is up before the screen is made, so that waiting for it runs none of
    // the screen's own events (a background load finishing, a timer).
    m_host->resize(size);
    m_host->show();
    QApplication::setActiveWindow(m_host.get());
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        qWarning("the screen's window was not exposed");
    m_dispatcher = std::make_unique<KeyDispatcher>(m_host.get());
    qApp->installEventFilter(m_dispatcher.get());
    m_host->showScreen(make(context, m_host.get()), address);
}

ShownScreen::~ShownScreen()
{
    qApp->removeEventFilter(m_dispatcher.get());
}

void ShownScreen::press(const QString &keyValue) const
{
    pressKey(m_host.get(), keyValue);
}

void ShownScreen::press(const QStringList &keyValues) const
{
    pressKeys(m_host.get(), keyValues);
}

void ShownScreen::resize(QSize size) const
{
    m_host->resize(size);
}

void finishBackgroundWork()
{
    QThreadPool::globalInstance()->waitForDone();
    ManualTime::deliverEvents();
}

void sendWindowAway(QWidget *window, bool minimise)
{
    if (minimise)
        window->setWindowState(Qt::WindowMinimized);
    else
        window->hide();
}

void bringWindowBack(QWidget *window, bool minimise)
{
    if (minimise)
        window->setWindowState(Qt::WindowNoState);
    else
        window->show();
}

} // namespace velandoria::testing
