/*
 * Starts the two word-list loads on the thread pool through loadInBackground, which hands each
 * result to its callback on the receiver's thread.
 */
#include "lessons/word_list_loading.h"

namespace velandoria {

QFuture<QList<WordListEntry>> loadWordListInBackground(QObject *receiver, const ResourceStore &store,
                                                       std::function<void(QList<WordListEntry>)> deliver)
{
    // The store is captured by reference and read on a pool thread, so it has to stay alive until
    // the load ends, even if the receiver is deleted first.
    return loadInBackground<QList<WordListEntry>>(
        receiver, [&store] { return loadWordList(store); }, std::move(deliver));
}

QFuture<TypableWordList> loadTypableWordsInBackground(QObject *receiver, const ResourceStore &store,
                                                      std::function<void(TypableWordList)> deliver)
{
    return loadInBackground<TypableWordList>(
        receiver, [&store] { return loadTypableWords(store); }, std::move(deliver));
}

} // namespace velandoria
