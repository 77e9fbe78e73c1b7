#pragma once

#include "lessons/strict_typing.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velandoria {

// Strict, untimed practice of one catalogue exercise at a time: a key is accepted only
// when its Karen text is exactly what the exercise continues with.
class LessonPractice
{
public:
    LessonPractice();

    // Top-bar actions; each starts a fresh practice.
    void selectLevel(int levelIndex);   // and Exercise 1
    void selectExercise(int exerciseIndex);
    void retry();
    // Practises a text of the owner's in place of the catalogue's exercise (the weak-keys
    // exercise), from the start. Once it is typed, Enter or Escape asks the owner for the
    // next text (nextTextWanted()) instead of moving through the catalogue.
    // `level` is the level its results are recorded under ("weak-keys").
    void practiseText(QString text, QString level);
    bool practisesOwnText() const { return m_ownText.has_value(); }
    bool nextTextWanted() const { return m_nextTextWanted; }

    // A key value of the window; returns whether the key was consumed.
    bool keyPress(const QString &keyValue);
    // Whether keyPress would consume the key; changes nothing.
    bool takesKey(const QString &keyValue) const { return m_typing.takesKey(keyValue); }
    void setComposing(bool composing) { m_typing.setComposing(composing); }

    int levelIndex() const { return m_level; }
    int exerciseIndex() const { return m_exercise; }
    int attempt() const { return m_attempt; }
    QStringView exercise() const;
    const QString &typed() const { return m_typing.typed(); }
    bool wrongKey() const { return m_typing.wrongKey(); }
    bool completed() const { return m_typing.completed(); }
    bool composing() const { return m_typing.composing(); }
    int progressPercent() const { return m_typing.percent(); }
    // What the on-screen keyboard lights: the next expected unit, none once completed.
    std::optional<QString> currentKey() const { return m_typing.nextUnit(); }
    // The completed exercise as a result, level and exercise as "level/exercise" from 1.
    ResultRecord result(qint64 durationMs) const;

private:
    void startFresh();

    int m_level = 0;
    int m_exercise = 0;
    int m_attempt = 0;
    std::optional<QString> m_ownText;
    QString m_ownLevel;
    bool m_nextTextWanted = false;
    StrictTyping m_typing;
};

} // namespace velandoria
