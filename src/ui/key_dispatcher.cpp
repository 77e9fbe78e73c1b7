/*
 * Filters the events of the host's window and turns key events into key values for the current
 * screen. A ShortcutOverride is a question settled by isKeptShortcut() and wouldConsumeKey(); the
 * KeyPress goes to handleKeyPress(), and a press the screen takes is filtered out before the
 * widget gets it. Input-method events only update m_composing and pass through.
 */
#include "ui/key_dispatcher.h"

#include "keyboard/key_value.h"
#include "ui/screen.h"
#include "ui/screen_host.h"

#include <QAction>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace velandoria {

QString keyValueOf(const QKeyEvent &event)
{
    const bool capsLock = capsLockInNativeModifiers(QGuiApplication::platformName(), event.nativeModifiers());
    return keyValueFor(event.key(), event.modifiers(), event.text(), capsLock);
}

KeyDispatcher::KeyDispatcher(ScreenHost *host, QObject *parent) : QObject(parent), m_host(host) {}

void KeyDispatcher::keepShortcutsOf(QAction *action)
{
    m_keptActions.append(action);
}

bool KeyDispatcher::isKeptShortcut(const QKeyEvent &event) const
{
    // The keypad flag is dropped so that a keypad digit matches a shortcut written without it:
    // Ctrl with keypad 5 compares as Ctrl+5.
    const QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
    for (const QAction *action : m_keptActions) {
        if (!action || !action->isEnabled())
            continue;
        for (const QKeySequence &shortcut : action->shortcuts())
            if (shortcut.count() == 1 && shortcut[0] == pressed)
                return true;
    }
    return false;
}

bool KeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::InputMethod)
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

    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::ShortcutOverride) {
        // Only a question: the press that follows is what the screen applies.
        if (isKeptShortcut(*key) || !screen->wouldConsumeKey(keyValueOf(*key)))
            return false;
        key->accept();
        return true;
    }

    // The address alone does not identify a press, since a later event can occupy the same one.
    // Only an ancestor of the first receiver counts as the same press; a new press on that same
    // widget is offered again.
    if (event == m_offeredEvent && m_offeredTo && widget != m_offeredTo && widget->isAncestorOf(m_offeredTo))
        return false; // the same press travelling up to a parent
    m_offeredEvent = event;
    m_offeredTo = widget;

    if (!screen->handleKeyPress(keyValueOf(*key), *key))
        return false;
    // Accepting keeps the press from travelling on to the parents; returning true keeps it from
    // this widget.
    key->accept();
    return true;
}

} // namespace velandoria
