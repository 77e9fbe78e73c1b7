#include "lessons/lesson_practice.h"

#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"
#include "lessons/lesson_catalogue.h"

#include <algorithm>

namespace velandoria {

int roundedPercent(qsizetype part, qsizetype whole)
{
    if (whole <= 0)
        return 0;
    return int((part * 200 + whole) / (2 * whole));
}

QStringView LessonPractice::exercise() const
{
    return lessonCatalogue[std::size_t(m_level)].exercises[std::size_t(m_exercise)];
}

void LessonPractice::startFresh()
{
    ++m_attempt;
    m_typed.clear();
    m_wrongKey = false;
    m_completed = false;
    m_composing = false;
}

void LessonPractice::selectLevel(int levelIndex)
{
    m_level = std::clamp(levelIndex, 0, int(lessonCatalogue.size()) - 1);
    m_exercise = 0;
    startFresh();
}

void LessonPractice::selectExercise(int exerciseIndex)
{
    m_exercise = std::clamp(exerciseIndex, 0, 3);
    startFresh();
}

void LessonPractice::retry()
{
    startFresh();
}

bool LessonPractice::keyPress(const QString &keyValue)
{
    if (m_composing)
        return false;
    if (keyValue == u"Shift" || keyValue == u"Control" || keyValue == u"Alt" || keyValue == u"Meta"
        || keyValue == u"Tab")
        return false;
    if (m_completed) {
        if (keyValue != u"Enter" && keyValue != u"Escape")
            return false;
        if (m_exercise < 3)
            selectExercise(m_exercise + 1);
        return true;
    }
    if (keyValue == u"Backspace") {
        m_typed = deleteLastCluster(m_typed);
        m_wrongKey = false;
        return true;
    }
    const QString text = mapKeyValue(keyValue);
    const QStringView rest = exercise().mid(m_typed.size());
    if (!text.isEmpty() && rest.startsWith(text)) {
        m_typed += text;
        m_wrongKey = false;
        m_completed = m_typed.size() == exercise().size();
    } else {
        m_wrongKey = true;
    }
    return true;
}

int LessonPractice::progressPercent() const
{
    return roundedPercent(m_typed.size(), exercise().size());
}

std::optional<QString> LessonPractice::currentKey() const
{
    if (m_completed)
        return std::nullopt;
    return nextExpectedUnit(exercise(), m_typed);
}

} // namespace velandoria
