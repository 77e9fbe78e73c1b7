/*
 * Filters key and input-method events so that the current screen can take a press before the
 * widgets do. The filter sorts events by type and receiver: releases clear the marks, a press is
 * offered to the screen, and a ShortcutOverride is only answered. The two press marks are compared
 * as addresses and never dereferenced, because the event behind them may be gone.
 */
#include "ui/frame/key_dispatcher.h"

#include "keyboard/key_value.h"
#include "ui/frame/screen.h"
#include "ui/frame/screen_host.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace velandoria {

QString keyValueOf(const QKeyEvent &event)
{
    // Qt's own modifier flags have no Caps Lock, so its state is taken from the native modifiers,
    // whose meaning depends on the platform.
    const bool capsLock = capsLockInNativeModifiers(QGuiApplication::platformName(), event.nativeModifiers());
    return keyValueFor(event.key(), event.modifiers(), event.text(), capsLock);
}

KeyDispatcher::KeyDispatcher(ScreenHost *host, QObject *parent) : QObject(parent), m_host(host) {}

void KeyDispatcher::keepShortcutsOf(QAction *action)
{
    m_keptActions.append(action);
}

namespace {

bool isOneOf(const QList<QKeySequence> &shortcuts, const QKeyEvent &event)
{
    // Keypad presses carry an extra modifier; dropping it lets Ctrl with a keypad 1 match a
    // shortcut stored as Ctrl+1.
    const QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key()));
    // A sequence of several steps, such as Ctrl+K, Ctrl+C, does not match, nor does an empty one,
    // whose count is 0.
    for (const QKeySequence &shortcut : shortcuts)
        if (shortcut.count() == 1 && shortcut[0] == pressed)
            return true;
    return false;
}

// Whether Qt would fire the shortcut now, as far as its widget and context decide.
bool canFire(const QShortcut &shortcut, const QWidget *focus)
{
    const auto *owner = qobject_cast<const QWidget *>(shortcut.parent());
    if (!shortcut.isEnabled() || !owner || !owner->isVisible() || !owner->isEnabled())
        return false;
    switch (shortcut.context()) {
    case Qt::WidgetShortcut:
        return focus == owner;
    case Qt::WidgetWithChildrenShortcut:
        return focus && (focus == owner || owner->isAncestorOf(focus));
    case Qt::WindowShortcut:
    case Qt::ApplicationShortcut:
        break;
    }
    return true;
}

} // namespace

bool KeyDispatcher::isKeptShortcut(const QKeyEvent &event) const
{
    // The list holds guarded pointers, so an action that has been destroyed reads as null and is
    // skipped.
    for (const QAction *action : m_keptActions)
        if (action && action->isEnabled() && isOneOf(action->shortcuts(), event))
            return true;
    return false;
}

bool KeyDispatcher::isLiveWidgetShortcut(const Screen &screen, const QKeyEvent &event) const
{
    const QWidget *focus = QApplication::focusWidget();
    for (const QShortcut *shortcut : screen.shortcutsBeforeKeys())
        if (shortcut && isOneOf(shortcut->keys(), event) && canFire(*shortcut, focus))
            return true;
    return false;
}

bool KeyDispatcher::offer(QKeyEvent &key)
{
    Screen *screen = m_host ? m_host->currentScreen() : nullptr;
    if (!screen || !screen->handleKeyPress(keyValueOf(key), key))
        return false;
    key.accept();
    return true;
}

bool KeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride
        && type != QEvent::InputMethod)
        return false;
    if (!m_host)
        return false;
    if (type == QEvent::KeyRelease) {
        // A release follows its press's last delivery: the next press is a new one.
        m_windowPress = nullptr;
        m_widgetPress = nullptr;
        return false;
    }
    if (watched->isWindowType()) {
        // Other top-level windows are left alone, and so are override and input-method events at
        // this window.
        if (type != QEvent::KeyPress || watched != m_host->window()->windowHandle())
            return false;
        m_widgetPress = nullptr;
        const bool consumed = offer(*static_cast<QKeyEvent *>(event));
        m_windowPress = consumed ? nullptr : event; // unconsumed, it goes on to the widgets
        return consumed;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_host->window())
        return false;
    Screen *screen = m_host->currentScreen();
    if (!screen)
        return false;

    if (type == QEvent::InputMethod) {
        const auto *im = static_cast<QInputMethodEvent *>(event);
        const bool composing = !im->preeditString().isEmpty();
        // The screen hears only of changes: a preedit text growing from one character to three is
        // reported once, at its start. The event itself still goes on to the widget.
        if (composing != m_composing) {
            m_composing = composing;
            screen->compositionChanged(composing);
        }
        return false;
    }

    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::ShortcutOverride) {
        // Only a question: the press that follows is what the screen applies.
        if (isKeptShortcut(*key) || isLiveWidgetShortcut(*screen, *key) || !screen->wouldConsumeKey(keyValueOf(*key)))
            return false;
        // An accepted override makes Qt deliver the key as an ordinary press instead of firing the
        // shortcut.
        key->accept();
        return true;
    }

    if (event == m_windowPress)
        return false; // offered when it reached the window
    // For a press sent to a button, the mark first names the button, then its parent, then the
    // grandparent. The same address at a widget outside this climb counts as a new press.
    if (event == m_widgetPress && m_widgetPressAt && widget == m_widgetPressAt->parentWidget()) {
        m_widgetPressAt = widget; // the same press travelling up to a parent
        return false;
    }
    m_windowPress = nullptr;
    m_widgetPress = event;
    m_widgetPressAt = widget;
    if (!offer(*key))
        return false;
    // The press ends here, so the next one may reuse its address and must not be taken for it.
    m_widgetPress = nullptr;
    return true;
}

} // namespace velandoria
