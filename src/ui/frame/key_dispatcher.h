#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QAction;
class QKeyEvent;

namespace velandoria {

class Screen;
class ScreenHost;

// The key value of a key press, as the screens see it.
QString keyValueOf(const QKeyEvent &event);

// Application-wide event filter: offers every key press in the host's window to the
// current screen before the focused control sees it, and tells the screen when an
// input-method composition starts and ends.
//
// A press from the window system arrives at the window (QWindow) first and is offered
// there, once; the same event then travels to the focused widget and up its parents,
// and those deliveries are passed over. Key events live on the stack, so consecutive
// presses share an address: the mark of the window's press is dropped when the press
// is consumed or its release arrives. A press sent straight to a widget is offered at
// the first widget and passed over while it climbs to each next parent.
//
// Keys reach the screen before any shortcut of the window's menus too: Qt asks the
// focused widget whether it overrides a shortcut (QEvent::ShortcutOverride) before the
// key press itself, and the dispatcher answers yes for every key the screen says it
// would consume. The press then arrives as usual and the screen applies it once.
// Shortcuts the current screen keeps before its keys (QShortcut, such as its
// notifications' Alt+T) come first while they can fire: their widget is shown and
// enabled, and the focus is where their context asks.
class KeyDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit KeyDispatcher(ScreenHost *host, QObject *parent = nullptr);

    // This action's shortcuts stay shortcuts on every screen (Quit, so that a learner
    // can always leave). Its shortcuts are read at each key press.
    void keepShortcutsOf(QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isKeptShortcut(const QKeyEvent &event) const;
    bool isLiveWidgetShortcut(const Screen &screen, const QKeyEvent &event) const;
    bool offer(QKeyEvent &key);

    QPointer<ScreenHost> m_host;
    QList<QPointer<QAction>> m_keptActions;
    // The press being delivered from the window to its widgets.
    const QEvent *m_windowPress = nullptr;
    // A press sent straight to a widget, and the widget it reached last: Qt hands an
    // unaccepted key event on to the parent, and the screen must see it only once.
    const QEvent *m_widgetPress = nullptr;
    QPointer<QWidget> m_widgetPressAt;
    bool m_composing = false;
};

} // namespace velandoria
