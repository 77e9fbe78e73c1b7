#include "progress/weak_keys_screen.h"

#include "lessons/word_list_loading.h"
#include "progress/key_heat.h"
#include "progress/progress_card.h"
#include "progress/progress_looks.h"
#include "progress/progress_texts.h"
#include "progress/store/results_store.h"
#include "ui/theme/theme_source.h"
#include "ui/widgets/controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velandoria {

WeakKeysScreen::WeakKeysScreen(const ScreenContext &context, QWidget *parent)
    : LessonScreen(context,
                   {QStringLiteral("Practise Weak Keys"), QStringLiteral("Learn Back"), QStringLiteral("/learn-typing/")},
                   parent)
{
    setObjectName(QStringLiteral("weak-keys-practice"));
    auto *holder = new QWidget(this);
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(28, 40, 28, 32);
    m_message = new ProgressCard(QString(), holder);
    m_message->setObjectName(QStringLiteral("weak-keys-message"));
    m_message->setFixedWidth(560);
    m_message->column()->setContentsMargins(32, 32, 32, 32);
    m_title = new QLabel(m_message);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_text = new QLabel(m_message);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_lessons = new ModernButton(QStringLiteral("Go to the lessons"), m_message);
    m_lessons->setObjectName(QStringLiteral("weak-keys-lessons"));
    m_lessons->setPrimary();
    m_message->column()->addWidget(m_title);
    m_message->column()->addWidget(m_text);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_lessons);
    row->addStretch(1);
    m_message->column()->addLayout(row);
    auto *messageRow = new QHBoxLayout;
    messageRow->addStretch(1);
    messageRow->addWidget(m_message);
    messageRow->addStretch(1);
    holderColumn->addLayout(messageRow);
    holderColumn->addStretch(1);
    pageLayout()->addWidget(holder, 1);
    connect(m_lessons, &QAbstractButton::clicked, this, [this] { emit navigationRequested(QStringLiteral("/learn/")); });

    const auto applyTheme = [this] {
        const Theme theme = themeOf(this);
        TextLook title = progressCardHeading(theme);
        title.font.setPixelSize(20);
        TextLook text = progressCardText(theme);
        text.font.setPixelSize(14);
        for (auto [label, look] : {std::pair(m_title, title), std::pair(m_text, text)}) {
            label->setFont(look.font);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, look.color);
            label->setPalette(palette);
        }
    };
    applyTheme();
    if (context.theme)
        connect(context.theme, &ThemeSource::changed, this, applyTheme);

    showMessage(QStringLiteral("Choosing words…"), QStringLiteral("Finding the words that hold the keys you miss most."),
                false);
    if (context.resources)
        loadInBackground<QList<KeyedWord>>(
            this, [store = context.resources] { return keyedWords(loadWordList(*store)); },
            [this](QList<KeyedWord> words) {
                m_words = std::move(words);
                m_loaded = true;
                build();
            });
}

QWidget *WeakKeysScreen::message() const
{
    return m_message->parentWidget();
}

QString WeakKeysScreen::messageText() const
{
    return message()->isVisible() ? m_title->text() + QStringLiteral(" ") + m_text->text() : QString();
}

void WeakKeysScreen::showMessage(const QString &title, const QString &text, bool offerLessons)
{
    m_title->setText(title);
    m_text->setText(text);
    m_message->setAccessibleName(title);
    m_message->setAccessibleDescription(text);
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
        practiceBody()->setAccessibleDescription(QStringLiteral("Words rich in your weak keys: ") +
                                                 names.join(QStringLiteral(", ")));
        return;
    }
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
    case WeakKeysExercise::Status::NoWords:
        break;
    }
    showMessage(wordListLoadFailed.toString(), QStringLiteral("No words to build an exercise from. The lessons still work."),
                true);
}

void WeakKeysScreen::nextTextWanted()
{
    build();
}

bool WeakKeysScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &event)
{
    return practiceBody()->isVisibleTo(this) && LessonScreen::handleKeyPress(keyValue, event);
}

bool WeakKeysScreen::wouldConsumeKey(const QString &keyValue) const
{
    return practiceBody()->isVisibleTo(this) && LessonScreen::wouldConsumeKey(keyValue);
}

} // namespace velandoria
