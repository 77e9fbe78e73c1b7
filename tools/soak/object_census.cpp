/*
 * Tracks every QObject made while the census is active, by placing two functions in Qt's hook
 * table that record each construction and destruction. Each object gets a rising serial number in
 * one process-wide registry, so a caller can note the next serial, let something run, and then ask
 * what made since then is still alive. The queries look only at objects of the calling thread and
 * ask Qt for timers and animations at that moment. A mutex guards the map, because objects can be
 * made on other threads.
 */
#include "object_census.h"

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QObject>
#include <QThread>

#include <mutex>
#include <unordered_map>

// QtCore's table of hooks for debugging tools: slot 3 is called from every QObject
// constructor, slot 4 from every destructor (the table's layout is stable within Qt 6).
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace velandoria {

namespace {

constexpr int kAddObjectHook = 3;
constexpr int kRemoveObjectHook = 4;

using ObjectHook = void (*)(QObject *);

// Serials are never handed out twice, so they order objects by creation even when an address is
// used again. The previous hooks are kept so that they can be called and later put back.
struct Registry {
    std::mutex mutex;
    std::unordered_map<QObject *, quint64> serials;
    quint64 next = 0;
    ObjectHook previousAdd = nullptr;
    ObjectHook previousRemove = nullptr;
};

Registry &registry()
{
    static Registry *instance = new Registry; // outlives every object, even at exit
    return *instance;
}

// Runs inside the QObject constructor, when the derived class does not exist yet, so only the
// pointer is stored and the class name is read later. The lock is released before the earlier hook
// runs, which leaves that hook free to create objects.
void objectAdded(QObject *object)
{
    Registry &r = registry();
    {
        std::lock_guard lock(r.mutex);
        r.serials[object] = r.next++;
    }
    if (r.previousAdd)
        r.previousAdd(object);
}

// Erasing an unknown pointer does nothing, which covers objects made before the hooks were
// installed.
void objectRemoved(QObject *object)
{
    Registry &r = registry();
    {
        std::lock_guard lock(r.mutex);
        r.serials.erase(object);
    }
    if (r.previousRemove)
        r.previousRemove(object);
}

// The dispatcher belongs to the calling thread and knows only that thread's timers. Without one,
// as before the application exists, the answer is 0.
int timersOf(QObject *object)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher ? int(dispatcher->registeredTimers(object).size()) : 0;
}

bool runningAnimation(QObject *object)
{
    auto *animation = qobject_cast<QAbstractAnimation *>(object);
    return animation && animation->state() == QAbstractAnimation::Running;
}

// Copies names and counts into plain values, so the description stays usable after the object is
// gone. An object without a parent gets an empty parent class.
ObjectCensus::Survivor describe(QObject *object)
{
    QObject *parent = object->parent();
    return {QString::fromLatin1(object->metaObject()->className()), object->objectName(),
            parent ? QString::fromLatin1(parent->metaObject()->className()) : QString(), timersOf(object),
            runningAnimation(object)};
}

} // namespace

// The old hooks are saved before they are overwritten; in the other order the new functions would
// end up calling themselves.
ObjectCensus::ObjectCensus()
{
    Registry &r = registry();
    r.previousAdd = reinterpret_cast<ObjectHook>(qtHookData[kAddObjectHook]);
    r.previousRemove = reinterpret_cast<ObjectHook>(qtHookData[kRemoveObjectHook]);
    qtHookData[kAddObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[kRemoveObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);
}

ObjectCensus::~ObjectCensus()
{
    Registry &r = registry();
    qtHookData[kAddObjectHook] = reinterpret_cast<quintptr>(r.previousAdd);
    qtHookData[kRemoveObjectHook] = reinterpret_cast<quintptr>(r.previousRemove);
}

// Counts living objects with a serial of at least first. The ignore filter runs while the mutex is
// held, so it must not create or destroy a QObject: the hook would wait for the same lock.
ObjectCensus::Count ObjectCensus::count(quint64 first, const Filter &ignore) const
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    Count count;
    QThread *here = QThread::currentThread();
    for (const auto &[object, made] : r.serials) {
        if (made < first || object->thread() != here)
            continue;
        if (ignore && ignore(describe(object)))
            continue;
        ++count.objects;
        count.timers += timersOf(object);
        count.animations += runningAnimation(object) ? 1 : 0;
    }
    return count;
}

// Take this as a mark before an action; objects made afterwards have this serial or a higher one.
quint64 ObjectCensus::nextSerial() const
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    return r.next;
}

// The range is half open: first 10 and last 12 give serials 10 and 11, so neighbouring ranges
// never share an object. The order of the result is unspecified, because the map is unordered.
QList<ObjectCensus::Survivor> ObjectCensus::madeBetween(quint64 first, quint64 last) const
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    QList<Survivor> survivors;
    QThread *here = QThread::currentThread();
    for (const auto &[object, made] : r.serials) {
        if (made < first || made >= last || object->thread() != here)
            continue;
        survivors.append(describe(object));
    }
    return survivors;
}

QMap<QString, int> ObjectCensus::classes() const
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    QMap<QString, int> classes;
    QThread *here = QThread::currentThread();
    for (const auto &[object, made] : r.serials)
        if (object->thread() == here)
            ++classes[QString::fromLatin1(object->metaObject()->className())];
    return classes;
}

// An object with several timers appears once, and its description carries how many it has.
QList<ObjectCensus::Survivor> ObjectCensus::timerHolders() const
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    QList<Survivor> holders;
    QThread *here = QThread::currentThread();
    for (const auto &[object, made] : r.serials) {
        if (object->thread() != here)
            continue;
        if (const int timers = timersOf(object))
            holders.append(describe(object));
    }
    return holders;
}

} // namespace velandoria
