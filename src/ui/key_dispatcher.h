#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace velandoria {

class ScreenHost;

// The key value of a key press, as the screens see it.
QString keyValueOf(const QKeyEvent &event);

// Application-wide event filter: offers every key press in the host's window to the
// current screen before the focused control sees it, and tells the screen when an
// input-method composition starts and ends.
class KeyDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit KeyDispatcher(ScreenHost *host, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ScreenHost> m_host;
    // The key event last offered and the widget it was first delivered to: Qt hands an
    // unaccepted key event on to the parents, and the screen must see it only once.
    const QEvent *m_offeredEvent = nullptr;
    QPointer<QWidget> m_offeredTo;
    bool m_composing = false;
};

} // namespace velandoria
