#include "ui/key_dispatcher.h"

#include "keyboard/key_value.h"
#include "ui/screen.h"
#include "ui/screen_host.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace velandoria {

QString keyValueOf(const QKeyEvent &event)
{
    return keyValueFor(event.key(), event.modifiers(), event.text());
}

KeyDispatcher::KeyDispatcher(ScreenHost *host, QObject *parent) : QObject(parent), m_host(host) {}

bool KeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::InputMethod)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_host || widget->window() != m_host->window())
        return false;
    Screen *screen = m_host->currentScreen();
    if (!screen)
        return false;

    if (type == QEvent::InputMethod) {
        const auto *im = static_cast<QInputMethodEvent *>(event);
        const bool composing = !im->preeditString().isEmpty();
        if (composing != m_composing) {
            m_composing = composing;
            screen->compositionChanged(composing);
        }
        return false;
    }

    if (event == m_offeredEvent && m_offeredTo && widget != m_offeredTo && widget->isAncestorOf(m_offeredTo))
        return false; // the same press travelling up to a parent
    m_offeredEvent = event;
    m_offeredTo = widget;

    auto *key = static_cast<QKeyEvent *>(event);
    if (!screen->handleKeyPress(keyValueOf(*key), *key))
        return false;
    key->accept();
    return true;
}

} // namespace velandoria
