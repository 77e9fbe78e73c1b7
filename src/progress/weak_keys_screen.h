#pragma once

#include "lessons/lesson_screen.h"
#include "progress/weak_keys.h"

namespace velandoria {

class MessageCard;
class ModernButton;

// Practise weak keys: an exercise of words rich in the keys the learner misses most, typed
// in the lesson practice with its feedback and recorded as a lesson ("weak-keys"). Once it
// is typed, Enter or Escape builds the next one from the figures as they now stand. With
// too little history, or nothing missed, it says so and offers the lessons.
class WeakKeysScreen : public LessonScreen
{
    Q_OBJECT
public:
    explicit WeakKeysScreen(const ScreenContext &context, QWidget *parent = nullptr);

    const WeakKeysExercise &weakKeys() const { return m_exercise; }
    bool wordsLoaded() const { return m_loaded; }
    // The message shown in place of the practice (loading, too little history, ...).
    QWidget *message() const;
    QString messageText() const;
    ModernButton *lessonsButton() const { return m_lessons; }

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;

protected:
    void nextTextWanted() override;

private:
    void build();
    void showMessage(const QString &title, const QString &text, bool offerLessons);

    QList<KeyedWord> m_words;
    bool m_loaded = false;
    WeakKeysExercise m_exercise;
    MessageCard *m_message;
    ModernButton *m_lessons;
};

} // namespace velandoria
