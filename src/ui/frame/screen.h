#pragma once

#include "ui/frame/screen_context.h"
#include "ui/theme/theme.h"

#include <QList>
#include <QPointer>
#include <QStringView>
#include <QWidget>

class QAbstractAnimation;
class QKeyEvent;
class QShortcut;

namespace velandoria {

struct ResultRecord;

// One screen fills the frame's content area at a time. It is made by its factory with
// the screen context, owns everything it starts (timers, animations, loads) and is
// deleted when it is left. The frame offers it every key press of the window before the
// focused control and the menu shortcuts see it.
class Screen : public QWidget
{
    Q_OBJECT
public:
    // Installs the context's theme source on the screen, so every widget inside it
    // draws in that theme (themeOf()) and is repainted when it changes.
    explicit Screen(const ScreenContext &context, QWidget *parent = nullptr);

    const ScreenContext &context() const { return m_context; }

    // keyValue is the host's key value ("q", "Q", " ", "Enter", ...). Return true to
    // consume the key; the focused control then never sees it.
    virtual bool handleKeyPress(const QString &keyValue, const QKeyEvent &event)
    {
        Q_UNUSED(keyValue);
        Q_UNUSED(event);
        return false;
    }

    // Whether handleKeyPress would consume this key value now. Asked before the key press
    // is delivered, so that keys the screen takes reach it before any menu shortcut
    // (Control+W is the key value "w"). It must change nothing and agree with
    // handleKeyPress; a screen that consumes keys answers it.
    virtual bool wouldConsumeKey(const QString &keyValue) const
    {
        Q_UNUSED(keyValue);
        return false;
    }

    // An input-method composition started (true) or ended (false).
    virtual void compositionChanged(bool composing) { Q_UNUSED(composing); }

    // Shortcuts of widgets the screen places in the window (its notifications' Alt+T) that
    // come before the screen's keys while they can fire. The frame's key dispatch looks
    // at these, not at every shortcut in the window.
    void keepShortcutsBeforeKeys(const QList<QShortcut *> &shortcuts);
    const QList<QPointer<QShortcut>> &shortcutsBeforeKeys() const { return m_shortcutsBeforeKeys; }

    // Whether the window shows the screen: false while it is minimised or hidden. While it
    // is not shown, everything the screen runs stands still: every animation it owns (round
    // clocks, motion, spawning, a computer's moves) is paused and shownClockMs() stops, so
    // nothing happens that the learner cannot see. All go on from where they stopped when
    // the window shows again, without the hidden time.
    void setWindowShown(bool shown);
    bool isWindowShown() const { return m_windowShown; }
    // The context's clock less the time the window did not show the screen.
    qint64 shownClockMs() const;

signals:
    // Asks the host to show the screen at this address.
    void navigationRequested(const QString &address);

protected:
    // Keeps a result that the screen has just shown in the learner's results, when the
    // program gave the screen a results store; the store writes it off this thread.
    void recordResult(const ResultRecord &result) const;

private:
    qint64 contextClockMs() const;

    ScreenContext m_context;
    bool m_windowShown = true;
    qint64 m_hiddenSinceMs = 0;
    qint64 m_hiddenMs = 0;
    QList<QPointer<QAbstractAnimation>> m_paused;
    QList<QPointer<QShortcut>> m_shortcutsBeforeKeys;
};

// Makes the screen for one address; the host adopts it.
using ScreenFactory = Screen *(*)(const ScreenContext &context, QWidget *parent);
// The factory for a canonical screen address (the table the program's host keeps).
using ScreenTable = ScreenFactory (*)(QStringView canonicalAddress);

} // namespace velandoria
