/*
 * Shows either a typing exercise built from the learner's weak keys or a message card in its
 * place. The constructor puts up a loading message and fetches the keyed words in the background;
 * their arrival triggers build, which reads the current results and picks between practice and
 * message by the exercise's status. A request for the next text runs build again on the same
 * words. Whether the practice body is hidden decides if key presses reach the lesson practice at
 * all.
 */
#include "progress/weak_keys_screen.h"

#include "lessons/word_list_loading.h"
#include "progress/key_heat.h"
#include "progress/progress_card.h"
#include "progress/progress_texts.h"
#include "progress/store/results_store.h"
#include "ui/widgets/controls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velandoria {

WeakKeysScreen::WeakKeysScreen(const ScreenContext &context, QWidget *parent)
    : LessonScreen(context,
                   {QStringLiteral("Practise Weak Keys"), QStringLiteral("Learn Back"),
                    QStringLiteral("/learn-typing/")},
                   parent)
{
    setObjectName(QStringLiteral("weak-keys-practice"));
    auto *holder = new QWidget(this);
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(28, 40, 28, 32);
    // The card and its button must exist before the showMessage call below, which uses both.
    m_message = new MessageCard(QStringLiteral("Go to the lessons"), holder);
    m_message->setObjectName(QStringLiteral("weak-keys-message"));
    m_lessons = m_message->button();
    m_lessons->setObjectName(QStringLiteral("weak-keys-lessons"));
    m_message->addCentredTo(holderColumn);
    holderColumn->addStretch(1);
    pageLayout()->addWidget(holder, 1);
    connect(m_lessons, &QAbstractButton::clicked, this,
            [this] { emit navigationRequested(QStringLiteral("/learn/")); });

    showMessage(QStringLiteral("Choosing words…"),
                QStringLiteral("Finding the words that hold the keys you miss most."), false);
    if (context.resources)
        loadInBackground<QList<KeyedWord>>(
            this, [store = context.resources] { return keyedWords(loadWordList(*store)); },
            [this](QList<KeyedWord> words) {
            // The words are kept for the life of the screen, so later exercises need only fresh
            // figures and no second load.
            m_words = std::move(words);
            m_loaded = true;
            build();
            });
}

// Gives the card's parent rather than the card, so that hiding it takes the margins and the
// stretch out of the page as well.
QWidget *WeakKeysScreen::message() const
{
    return m_message->parentWidget();
}

// isVisible also depends on the ancestors, so the text is empty until the screen itself is shown,
// even with a message set.
QString WeakKeysScreen::messageText() const
{
    return message()->isVisible() ? m_message->title() + QStringLiteral(" ") + m_message->text() : QString();
}

// Swaps the practice for the card; the Ready branch of build undoes each of these hides. The
// button takes the focus only when it is offered, after its holder has been shown.
void WeakKeysScreen::showMessage(const QString &title, const QString &text, bool offerLessons)
{
    m_message->setMessage(title, text);
    m_lessons->setVisible(offerLessons);
    practiceBody()->hide();
    progressBox()->hide();
    retryButton()->hide();
    message()->show();
    if (offerLessons)
        m_lessons->setFocus(Qt::OtherFocusReason);
}

void WeakKeysScreen::build()
{
    // Without a results store the summary is empty, so the press count is 0 and build ends in the
    // "not enough practice" message.
    const ProgressSummary summary = context().results ? context().results->summary() : ProgressSummary{};
    m_exercise = buildWeakKeysExercise(summary.keys, m_words, context().random);
    switch (m_exercise.status) {
    case WeakKeysExercise::Status::Ready: {
        message()->hide();
        practiceBody()->show();
        progressBox()->show();
        retryButton()->show();
        practiseText(m_exercise.text, weakKeysLevel.toString());
        QStringList names;
        for (const QString &key : m_exercise.focusKeys)
            names.append(keyValueName(key));
        practiceBody()->setAccessibleDescription(QStringLiteral("Words rich in your weak keys: ")
                                                 + names.join(QStringLiteral(", ")));
        return;
    }
    // The same sum that the builder compared with its minimum, so the number shown lies below
    // weakKeysMinimumPresses, at most 99.
    case WeakKeysExercise::Status::TooLittleHistory: {
        qint64 presses = 0;
        for (const KeyStat &stat : summary.keys)
            presses += stat.asked;
        showMessage(QStringLiteral("Not enough practice yet"),
                    QStringLiteral("Weak keys show after %1 key presses, so that one slip does not decide them; "
                                   "you have made %2 so far. The lessons are the place to start.")
                        .arg(weakKeysMinimumPresses)
                        .arg(presses),
                    true);
        return;
    }
    case WeakKeysExercise::Status::NothingMissed:
        showMessage(QStringLiteral("No weak keys"),
                    QStringLiteral("You have not missed a key in your recent practice. The lessons have more to type."),
                    true);
        return;
    // Leaves the switch for the message after it. A learner with too little history or no misses
    // never gets here, even with an empty word list, as the builder checks those first.
    case WeakKeysExercise::Status::NoWords:
        break;
    }
    showMessage(wordListLoadFailed.toString(),
                QStringLiteral("No words to build an exercise from. The lessons still work."), true);
}

// The figures are read anew, so the next round can end in a message instead of a text, for
// instance when the recent presses no longer hold a miss.
void WeakKeysScreen::nextTextWanted()
{
    build();
}

// While a message is up, keys are reported as not handled. isVisibleTo asks whether the practice
// body is hidden within this screen, whether or not the screen itself is on show.
bool WeakKeysScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &event)
{
    return practiceBody()->isVisibleTo(this) && LessonScreen::handleKeyPress(keyValue, event);
}

// Has to keep the same condition as handleKeyPress, or a key would be announced as consumed and
// then not handled.
bool WeakKeysScreen::wouldConsumeKey(const QString &keyValue) const
{
    return practiceBody()->isVisibleTo(this) && LessonScreen::wouldConsumeKey(keyValue);
}

} // namespace velandoria
