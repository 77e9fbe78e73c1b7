#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QAction;
class QKeyEvent;

namespace velandoria {

class ScreenHost;

// The key value of a key press, as the screens see it.
QString keyValueOf(const QKeyEvent &event);

// Application-wide event filter: offers every key press in the host's window to the
// current screen before the focused control sees it, and tells the screen when an
// input-method composition starts and ends.
//
// Keys reach the screen before any shortcut of the window's menus too: Qt asks the
// focused widget whether it overrides a shortcut (QEvent::ShortcutOverride) before the
// key press itself, and the dispatcher answers yes for every key the screen says it
// would consume. The press then arrives as usual and the screen applies it once.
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

    QPointer<ScreenHost> m_host;
    QList<QPointer<QAction>> m_keptActions;
    // The key event last offered and the widget it was first delivered to: Qt hands an
    // unaccepted key event on to the parents, and the screen must see it only once.
    const QEvent *m_offeredEvent = nullptr;
    QPointer<QWidget> m_offeredTo;
    bool m_composing = false;
};

} // namespace velandoria
