#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace velandoria {

// Every QObject alive in the process, known from the moment it is constructed to the
// moment its destructor starts, through the creation and destruction hooks that QtCore
// exports for debugging tools. Objects that are members of others (a QVariantAnimation
// inside a clock ticker) and objects without a parent are counted as well, which a walk
// over the widget tree would miss.
//
// Each object gets a serial number as it is made, so "made after serial S and still
// alive" names what a screen left behind.
class ObjectCensus
{
public:
    // Installs the hooks; one census per process, made before the application object.
    ObjectCensus();
    ~ObjectCensus();
    ObjectCensus(const ObjectCensus &) = delete;
    ObjectCensus &operator=(const ObjectCensus &) = delete;

    struct Count {
        int objects = 0;    // alive on the user-interface thread
        int timers = 0;     // timers registered on them with the thread's event dispatcher
        int animations = 0; // QAbstractAnimations among them that are running
    };
    struct Survivor;
    using Filter = std::function<bool(const Survivor &object)>;
    // Counts the objects of the calling thread (the user-interface thread), or only those
    // made from serial `first` on that `ignore` does not turn away.
    Count count(quint64 first = 0, const Filter &ignore = {}) const;

    // The serial number the next object will get.
    quint64 nextSerial() const;

    struct Survivor {
        QString className;
        QString objectName;
        QString parentClassName;
        int timers = 0;
        bool runningAnimation = false;
    };
    // The objects of the calling thread made from serial `first` up to (not including)
    // `last` that are still alive.
    QList<Survivor> madeBetween(quint64 first, quint64 last) const;
    // How many objects of each class the calling thread has alive.
    QMap<QString, int> classes() const;
    // The objects of the calling thread that have timers registered.
    QList<Survivor> timerHolders() const;
};

} // namespace velandoria
