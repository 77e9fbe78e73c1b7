#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velandoria {

// Strict, untimed practice of one catalogue exercise at a time: a key is accepted only
// when its Karen text is exactly what the exercise continues with.
class LessonPractice
{
public:
    LessonPractice() = default;

    // Top-bar actions; each starts a fresh practice.
    void selectLevel(int levelIndex);   // and Exercise 1
    void selectExercise(int exerciseIndex);
    void retry();

    // A key value of the window; returns whether the key was consumed.
    bool keyPress(const QString &keyValue);
    void setComposing(bool composing) { m_composing = composing; }

    int levelIndex() const { return m_level; }
    int exerciseIndex() const { return m_exercise; }
    int attempt() const { return m_attempt; }
    QStringView exercise() const;
    const QString &typed() const { return m_typed; }
    bool wrongKey() const { return m_wrongKey; }
    bool completed() const { return m_completed; }
    bool composing() const { return m_composing; }
    int progressPercent() const;
    // What the on-screen keyboard lights: the next expected unit, none once completed.
    std::optional<QString> currentKey() const;

private:
    void startFresh();

    int m_level = 0;
    int m_exercise = 0;
    int m_attempt = 0;
    QString m_typed;
    bool m_wrongKey = false;
    bool m_completed = false;
    bool m_composing = false;
};

// p of L as a whole percentage, halves rounded up; 0 when L is 0.
int roundedPercent(qsizetype part, qsizetype whole);

} // namespace velandoria
