#pragma once

#include "lessons/word_list.h"
#include "ui/paint/cache_release.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <utility>

namespace velandoria {

// Runs `load` on the thread pool and hands its result to `deliver` on the receiver's
// thread. The watcher that waits for it belongs to the receiver: once the receiver is
// deleted the result is dropped and `deliver` never runs. The heap the load freed is
// handed back once the result is delivered.
template<typename Result>
QFuture<Result> loadInBackground(QObject *receiver, std::function<Result()> load,
                                 std::function<void(Result)> deliver)
{
    auto *watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                     [watcher, deliver = std::move(deliver)] {
                         Result result = watcher->result();
                         watcher->deleteLater();
                         deliver(std::move(result));
                         // Parsing took several times what it delivers.
                         returnFreedHeap();
                     });
    QFuture<Result> future = QtConcurrent::run(std::move(load));
    watcher->setFuture(future);
    return future;
}

// The two loading rules in the background. The store must outlive the loading: the
// embedded one does.
QFuture<QList<WordListEntry>> loadWordListInBackground(QObject *receiver, const ResourceStore &store,
                                                       std::function<void(QList<WordListEntry>)> deliver);
QFuture<TypableWordList> loadTypableWordsInBackground(QObject *receiver, const ResourceStore &store,
                                                      std::function<void(TypableWordList)> deliver);

} // namespace velandoria
