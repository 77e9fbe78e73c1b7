/*
 * Swaps one screen for the next and keeps the current one told about its window. An address enters
 * through navigate(), which resolves it and builds the screen, and goes on to showScreen(), which
 * retires the old screen and installs the new. The new screen's navigationRequested signal leads
 * back to navigate(). Separately, an event filter on the top-level window passes its shown, hidden
 * and minimised states to the screen through followWindow().
 */
#include "ui/frame/screen_host.h"

#include "host/base/screen_address.h"
#include "ui/frame/screen.h"
#include "ui/paint/cache_release.h"

#include <QResizeEvent>

namespace velandoria {

ScreenHost::ScreenHost(const ScreenContext &context, ScreenTable table, QWidget *parent)
    : QWidget(parent), m_context(context), m_table(table)
{
}

void ScreenHost::setRandomAndClock(ScreenContext::Random random, ScreenContext::Clock clock)
{
    m_context.random = std::move(random);
    m_context.clock = std::move(clock);
}

void ScreenHost::navigate(const QString &address)
{
    const QByteArray utf8 = address.toUtf8();
    const QString canonical =
        screenAddressFor(*m_context.resources, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    // The factory runs before the old screen is retired, so m_screen still points to the screen
    // being left while the new one is built.
    showScreen(m_table(canonical)(m_context, this), canonical);
}

void ScreenHost::showScreen(Screen *screen, const QString &canonicalAddress)
{
    if (m_screen) {
        // Hidden and detached at once so it neither paints nor receives keys; deleted
        // once the event that asked for the navigation has finished with it. What it
        // drew and freed goes with it: the caches hold the next screen's pictures only.
        m_screen->hide();
        m_screen->setParent(nullptr);
        // destroyed comes from QObject's destructor, after the screen's own destructor has run, so
        // what its members held is already let go when the caches are released.
        connect(m_screen, &QObject::destroyed, this, [] { releaseScreenMemory(); });
        m_screen->deleteLater();
    }
    m_address = canonicalAddress;
    m_screen = screen;
    m_screen->setParent(this);
    m_screen->setGeometry(rect());
    connect(m_screen, &Screen::navigationRequested, this, &ScreenHost::navigate);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_screen->show();
    m_screen->setWindowShown(isWindowShown());
    m_screen->setFocus(Qt::OtherFocusReason);
    emit screenChanged(canonicalAddress);
}

bool ScreenHost::isWindowShown() const
{
    const QWidget *top = window();
    return top->isVisible() && !(top->windowState() & Qt::WindowMinimized);
}

void ScreenHost::followWindow()
{
    if (m_screen)
        m_screen->setWindowShown(isWindowShown());
}

void ScreenHost::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The host may have moved to another window since it was last shown, so the filter moves
    // along. m_window is a QPointer: a window deleted meanwhile reads as null and is skipped.
    if (window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    followWindow();
}

bool ScreenHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            followWindow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ScreenHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_screen)
        m_screen->setGeometry(rect());
}

} // namespace velandoria
