#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace velandoria::storm {

// Holds back the results of work the program runs on the thread pool (a word-list load,
// the background's scaling and packing) until the storm lets time pass. However fast the
// threads happen to be, a result then lands in the next time step, at the same event of
// every replay, and the events before it meet the screen still waiting for it, as a user
// can. It holds the watchers' result events; the work itself runs as it would.
class HeldResults : public QObject
{
public:
    HeldResults();
    ~HeldResults() override;

    // Waits for the work started so far and posts its results again, for the next
    // delivery of events.
    void letLand();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> m_held;
    std::vector<const QEvent *> m_landing;
};

} // namespace velandoria::storm
