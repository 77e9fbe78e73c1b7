#pragma once

#include "games/normal/speed_meter.h"
#include "progress/store/result_record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace velandoria {

// One way to type a composite unit key by key: the Karen texts of its keys, in order.
// Unused places at the end are empty.
struct KeySequence
{
    std::array<QStringView, 3> keys;

    constexpr qsizetype size() const
    {
        qsizetype n = 0;
        while (n < qsizetype(keys.size()) && !keys[std::size_t(n)].isEmpty())
            ++n;
        return n;
    }
};

// A Karen letter or sign with its marks that one key of the layout types whole, and the
// key sequences that type it too. A unit with one sequence leaves the second empty.
struct CompositeUnit
{
    QStringView unit;
    std::array<KeySequence, 2> sequences;

    constexpr qsizetype sequenceCount() const { return sequences[1].size() > 0 ? 2 : 1; }
};

inline constexpr int compositeTableSize = 13;
extern const std::array<CompositeUnit, compositeTableSize> compositeTable;

// The row of the composite table for a unit, or null.
const CompositeUnit *compositeTableRow(QStringView unit);

// A composite unit being typed as a key sequence.
struct PendingSequence
{
    QString expect;  // the unit
    QStringList seq; // the Karen texts of the sequence's keys
    int index = 0;   // how many of them have been typed

    friend bool operator==(const PendingSequence &, const PendingSequence &) = default;
};

// A stretch of the typed text, shown as the target's own code points in one colour.
struct TypedRun
{
    QStringView target; // the target's code points under this stretch
    bool correct;       // whether the typed code points there equal them

    friend bool operator==(const TypedRun &, const TypedRun &) = default;
};

// The key matcher of the normal game's typing panel. It turns key presses into Karen
// text, keeps the typed text, accepts or rejects keys, lets composite units be typed as
// key sequences, and tells the panel what to highlight and what the on-screen keyboard
// lights. Rejected keys count as errors in the panel's speed meter, which it owns.
// Times are readings of a monotonic millisecond clock handed in by the caller.
class KeyMatcher
{
public:
    enum class TextBox {
        Focused,   // a key passed on reaches the text box, which inserts its character
        Unfocused, // no control would take a passed-on key; the matcher applies it as the box would
    };

    explicit KeyMatcher(QString target);

    // A key value from anywhere in the window, before the focused control sees it.
    // Returns whether the key was consumed; a key that is not consumed goes on to the
    // focused control.
    bool keyPress(const QString &keyValue, TextBox textBox, qint64 nowMs);
    // Whether keyPress would consume the key, without applying it: the window asks before
    // its menu shortcuts see the key. Answered by a trial press on a copy, so the question
    // and the handling cannot disagree.
    bool takesKey(const QString &keyValue, TextBox textBox) const;
    // The text box's content was changed by the learner (a key it inserted, Delete, paste,
    // cut, an input-method commit); never call it for the matcher's own text.
    void textBoxChanged(const QString &content, qint64 nowMs);
    // The Clear button: nothing typed, no pending sequence, valid, and a fresh meter.
    void clear();
    void setComposing(bool composing) { m_composing = composing; }

    const QString &target() const { return m_target; }
    const QString &typed() const { return m_typed; }
    bool inputValid() const { return m_inputValid; }
    bool composing() const { return m_composing; }
    const std::optional<PendingSequence> &pending() const { return m_pending; }
    bool complete() const { return m_typed == m_target; }
    // True the first time it is asked once the text is complete, then never again: the
    // panel reports a completion once.
    bool takeCompletion();

    // The composite unit at the typing position: the pending one, else the longest table
    // unit that the target continues with there.
    std::optional<QString> compositeUnit() const;
    // The next expected unit of the target after the typed text.
    std::optional<QString> expectedUnit() const;
    // What the target paragraph shows: the typed stretch in the target's own code points,
    // the highlighted unit (none once complete), then the rest of the target.
    QList<TypedRun> typedRuns() const;
    std::optional<QString> highlightedUnit() const;
    QStringView restOfTarget() const;
    // The on-screen keyboard's two inputs.
    std::optional<QString> currentKey() const;
    std::optional<QString> compositeExpected() const;
    // Typed length of the target length in percent, at most 100.
    int progressPercent() const;

    // Every judged key against the key the expected unit needs: a key that appends text is
    // right, a refused one wrong; the keys of a sequence count once, when it completes.
    const KeyTallies &keyTallies() const { return m_tallies; }

    const SpeedMeter &meter() const { return m_meter; }
    SpeedFigures speed(qint64 nowMs) const { return m_meter.figures(m_typed, nowMs); }

private:
    void refuse(const QString &keyValue);
    // Appends the target's code points that the expected unit stands for.
    void appendExpected(const QString &unit, const QString &keyValue, qint64 nowMs);
    qsizetype expectedLength(const QString &unit) const;
    void typedChanged(qint64 nowMs);

    QString m_target;
    QString m_typed;
    std::optional<PendingSequence> m_pending;
    bool m_inputValid = true;
    bool m_composing = false;
    bool m_completionTaken = false;
    SpeedMeter m_meter;
    KeyTallies m_tallies;
};

} // namespace velandoria
