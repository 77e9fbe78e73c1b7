#include "held_results.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace velandoria::storm {

HeldResults::HeldResults()
{
    qApp->installEventFilter(this);
}

HeldResults::~HeldResults()
{
    qApp->removeEventFilter(this);
}

void HeldResults::letLand()
{
    QThreadPool::globalInstance()->waitForDone();
    // Results posted since the last event delivery join the held ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::FutureCallOut);
    // The ones let through last time have been delivered, or dropped with their receiver.
    m_landing.clear();
    for (Held &held : std::exchange(m_held, {})) {
        if (!held.receiver)
            continue;
        QEvent *event = held.event.release();
        m_landing.push_back(event);
        QCoreApplication::postEvent(held.receiver, event);
    }
}

bool HeldResults::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FutureCallOut)
        return false;
    if (const auto landing = std::find(m_landing.begin(), m_landing.end(), event); landing != m_landing.end()) {
        m_landing.erase(landing);
        return false;
    }
    m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

} // namespace velandoria::storm
