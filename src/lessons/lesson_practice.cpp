/*
 * Keeps the place in the lesson catalogue, or a text handed in instead of it, and passes the
 * chosen text to m_typing, which judges the keys. Each change of text ends in startFresh(), which
 * reads exercise(), so the members that exercise() reads must be set before it.
 */
#include "lessons/lesson_practice.h"

#include "lessons/lesson_catalogue.h"

#include <algorithm>

namespace velandoria {

LessonPractice::LessonPractice()
{
    m_typing.setTarget(exercise().toString());
}

QStringView LessonPractice::exercise() const
{
    if (m_ownText)
        return *m_ownText;
    return lessonCatalogue[std::size_t(m_level)].exercises[std::size_t(m_exercise)];
}

void LessonPractice::startFresh()
{
    // Goes up even when the text stays the same, so a caller comparing attempt() notices a retry
    // too.
    ++m_attempt;
    m_nextTextWanted = false;
    m_typing.setTarget(exercise().toString());
    m_typing.clearTallies();
    // A fresh practice starts with every flag down, composing included.
    m_typing.setComposing(false);
}

void LessonPractice::selectLevel(int levelIndex)
{
    m_ownText.reset();
    m_level = std::clamp(levelIndex, 0, int(lessonCatalogue.size()) - 1);
    m_exercise = 0;
    startFresh();
}

void LessonPractice::selectExercise(int exerciseIndex)
{
    m_ownText.reset();
    m_exercise = std::clamp(exerciseIndex, 0, 3);
    startFresh();
}

void LessonPractice::practiseText(QString text, QString level)
{
    m_ownText = std::move(text);
    m_ownLevel = std::move(level);
    startFresh();
}

void LessonPractice::retry()
{
    startFresh();
}

bool LessonPractice::keyPress(const QString &keyValue)
{
    const StrictTyping::KeyResult result = m_typing.keyPress(keyValue);
    // An own text only raises the request; at the last exercise Advance moves nowhere.
    if (result == StrictTyping::KeyResult::Advance && m_ownText)
        m_nextTextWanted = true;
    else if (result == StrictTyping::KeyResult::Advance && m_exercise < 3)
        selectExercise(m_exercise + 1);
    return StrictTyping::consumed(result);
}

ResultRecord LessonPractice::result(qint64 durationMs) const
{
    // Level index 1 with exercise index 2 is recorded as "2/3".
    const QString level = m_ownText ? m_ownLevel : QStringLiteral("%1/%2").arg(m_level + 1).arg(m_exercise + 1);
    return m_typing.result(Activity::Lesson, level, durationMs);
}

} // namespace velandoria
