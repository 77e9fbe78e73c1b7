/*
 * Judges key presses against what the target needs next and keeps the typed text. keyPress()
 * handles Backspace and a pending sequence first, then composite units, then single code points.
 * Text that is accepted grows m_typed and reaches the meter through typedChanged(); a wrong key
 * goes through refuse() and leaves the text alone. Typed text and target are compared offset by
 * offset, in UTF-16 units, so an accepted unit is appended as the target spells it. The display
 * queries read the same state without changing it.
 */
#include "games/normal/key_matcher.h"

#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"

#include <algorithm>

namespace velandoria {

// Texts are written as code points: most are marks that do not read well on their own.
const std::array<CompositeUnit, compositeTableSize> compositeTable = {{
    {u"\u1012\u103A", {KeySequence{u"\u1012", u"\u103A"}}},                   // a
    {u"\u1065\u103A", {KeySequence{u"\u1065", u"\u103A"}}},                   // m
    {u"\u103D\u1037", {KeySequence{u"\u103D", u"\u1037"}}},                   // U
    {u"\u103E\u102F", {KeySequence{u"\u103E", u"\u102F"}}},                   // O
    {u"\u103B\u1037", {KeySequence{u"\u103B", u"\u1037"}}},                   // V
    {u"\u103E\u1037", {KeySequence{u"\u103E", u"\u1037"}}},                   // B
    {u"\u1019\u103A", {KeySequence{u"\u1019", u"\u103A"}}},                   // A
    {u"\u1062\u1062\u103A",                                                   // E
     {KeySequence{u"\u1062", u"\u1062", u"\u103A"}, KeySequence{u"\u1062", u"\u1062\u103A"}}},
    {u"\u1062\u1065\u103A", {KeySequence{u"\u1062", u"\u1065", u"\u103A"}}}, // T
    {u"\u1062\u1063\u103A",                                                   // Y
     {KeySequence{u"\u1062", u"\u1063", u"\u103A"}, KeySequence{u"\u1062", u"\u1063\u103A"}}},
    {u"\u101C\u102E\u1064",                                                   // L
     {KeySequence{u"\u101C", u"\u102E", u"\u1064"}, KeySequence{u"\u101C\u102E", u"\u1064"}}},
    {u"\u1012\u102E\u1038", {KeySequence{u"\u1012", u"\u102E", u"\u1038"}}}, // :
    {u"\u1014\u1037\u1063\u103A", {KeySequence{u"\u1014", u"\u1037", u"\u1063\u103A"}}}, // M
}};

namespace {

// The longest composite unit is four code points.
constexpr qsizetype compositeLookahead = 4;

// A surrogate pair is two UTF-16 units but one code point. Empty text fails, and so does a key
// name such as "Enter".
bool isOneCodePoint(QStringView text)
{
    return text.size() == 1 || (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate());
}

QStringList sequenceTexts(const KeySequence &sequence)
{
    QStringList texts;
    for (qsizetype i = 0; i < sequence.size(); ++i)
        texts.append(sequence.keys[std::size_t(i)].toString());
    return texts;
}

} // namespace

const CompositeUnit *compositeTableRow(QStringView unit)
{
    const auto row = std::find_if(compositeTable.begin(), compositeTable.end(),
                                  [unit](const CompositeUnit &r) { return r.unit == unit; });
    return row == compositeTable.end() ? nullptr : &*row;
}

KeyMatcher::KeyMatcher(QString target) : m_target(std::move(target)) {}

bool KeyMatcher::keyPress(const QString &keyValue, TextBox textBox, qint64 nowMs)
{
    if (m_composing || keyValue == u"Shift")
        return false;

    if (keyValue == u"Backspace") {
        // Backspace steps back through a sequence before it touches the text. After one key of a
        // sequence the index is 1: the first press makes it 0, the second drops the sequence, and
        // only the third deletes a typed cluster.
        if (m_pending && m_pending->index > 0)
            --m_pending->index;
        else if (m_pending)
            m_pending.reset();
        else
            m_typed = deleteLastCluster(m_typed);
        m_inputValid = true;
        typedChanged(nowMs);
        return true;
    }

    const QString text = mapKeyValue(keyValue);

    if (m_pending) {
        PendingSequence &pending = *m_pending;
        // The key that types the whole unit finishes a started sequence at once; otherwise the
        // next key of the sequence must match. A wrong key leaves the index where it was.
        if (text == pending.expect || text == pending.seq[pending.index]) {
            if (text == pending.expect || ++pending.index == pending.seq.size()) {
                // The unit is tallied and appended before reset(), which destroys the object that
                // the reference points to.
                m_tallies.press(pending.expect, keyValue, true);
                m_typed += pending.expect;
                m_pending.reset();
                typedChanged(nowMs);
            }
            m_inputValid = true;
        } else {
            refuse(keyValue);
        }
        return true;
    }

    const std::optional<QString> expected = expectedUnit();

    if (const CompositeUnit *row = expected ? compositeTableRow(*expected) : nullptr) {
        for (qsizetype s = 0; s < row->sequenceCount(); ++s) {
            const KeySequence &sequence = row->sequences[std::size_t(s)];
            // The first sequence that starts with this key is taken. For U+101C U+102E U+1064, a
            // key giving U+101C starts the three-key sequence, one giving U+101C U+102E the
            // two-key one. The index starts at 1 because this key is already typed; m_typed waits
            // until the unit is whole.
            if (sequence.keys[0] == text) {
                m_pending = PendingSequence{*expected, sequenceTexts(sequence), 1};
                m_inputValid = true;
                return true;
            }
        }
        if (text == *expected)
            appendExpected(*expected, keyValue, nowMs);
        else
            refuse(keyValue);
        return true;
    }

    if (expected && compositeInputStep(*expected, text, m_typed, m_target).handled) {
        appendExpected(*expected, keyValue, nowMs);
        return true;
    }

    if (isOneCodePoint(text)) {
        if (expected && text == *expected)
            appendExpected(*expected, keyValue, nowMs);
        else
            refuse(keyValue);
        return true;
    }

    // Named keys and keys that type several code points go on to the focused control.
    // With the text box unfocused, the key's own character is applied as the box would
    // insert it, so every key the keyboard lights works without the mouse.
    if (textBox == TextBox::Unfocused && isOneCodePoint(keyValue)) {
        textBoxChanged(m_typed + keyValue, nowMs);
        return true;
    }
    return false;
}

bool KeyMatcher::takesKey(const QString &keyValue, TextBox textBox) const
{
    KeyMatcher trial = *this;
    return trial.keyPress(keyValue, textBox, 0);
}

void KeyMatcher::textBoxChanged(const QString &content, qint64 nowMs)
{
    m_typed = transliterate(content, keyMap());
    // A sequence belongs to the typing position it began at, which an edit in the box may have
    // moved.
    m_pending.reset();
    typedChanged(nowMs);
}

void KeyMatcher::clear()
{
    // The key tallies and the taken completion are kept, so typing the target again after clearing
    // does not report a second completion.
    m_typed.clear();
    m_pending.reset();
    m_inputValid = true;
    m_meter.reset();
}

bool KeyMatcher::takeCompletion()
{
    if (m_completionTaken || !complete())
        return false;
    m_completionTaken = true;
    return true;
}

void KeyMatcher::refuse(const QString &keyValue)
{
    // Within a sequence the error is charged to the whole unit, not to the single key that was
    // due. With no expected unit there is nothing to tally, but the meter still counts the error.
    if (const std::optional<QString> unit = m_pending ? std::optional<QString>(m_pending->expect) : expectedUnit())
        m_tallies.press(*unit, keyValue, false);
    m_inputValid = false;
    m_meter.recordError();
}

qsizetype KeyMatcher::expectedLength(const QString &unit) const
{
    // Every expected unit is the target's own text except U+1061, which stands for the
    // two code points U+101B U+103E.
    return QStringView(m_target).mid(m_typed.size()).startsWith(unit) ? unit.size() : 2;
}

void KeyMatcher::appendExpected(const QString &unit, const QString &keyValue, qint64 nowMs)
{
    m_tallies.press(unit, keyValue, true);
    // Copying from the target rather than from the unit keeps the two strings comparable: for
    // U+1061 this appends U+101B U+103E, without which complete() could not become true.
    m_typed += QStringView(m_target).mid(m_typed.size(), expectedLength(unit));
    m_inputValid = true;
    typedChanged(nowMs);
}

void KeyMatcher::typedChanged(qint64 nowMs)
{
    m_meter.observe(m_target, m_typed, nowMs);
}

std::optional<QString> KeyMatcher::compositeUnit() const
{
    if (m_pending)
        return m_pending->expect;
    // The typed text can be longer than the target after an edit in the text box, hence the cap. A
    // table unit longer than compositeLookahead could not match here, so that constant must grow
    // with the table.
    const QStringView ahead = QStringView(m_target).mid(std::min(m_typed.size(), m_target.size()), compositeLookahead);
    const CompositeUnit *longest = nullptr;
    for (const CompositeUnit &row : compositeTable) {
        if (ahead.startsWith(row.unit) && (!longest || row.unit.size() > longest->unit.size()))
            longest = &row;
    }
    return longest ? std::optional<QString>(longest->unit.toString()) : std::nullopt;
}

std::optional<QString> KeyMatcher::expectedUnit() const
{
    return nextExpectedUnit(m_target, m_typed);
}

// Closes a run wherever right turns to wrong or back. With target "abcd" and typed "abxd" the runs
// are "ab" right, "c" wrong, "d" right. The loop goes one step past the last character to close
// the final run, and tests for the end before it reads that place. The runs are views into
// m_target and must not outlive it.
QList<TypedRun> KeyMatcher::typedRuns() const
{
    QList<TypedRun> runs;
    const qsizetype shown = std::min(m_typed.size(), m_target.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= shown; ++i) {
        const bool end = i == shown;
        if (i > start && (end || (m_typed[i] == m_target[i]) != (m_typed[start] == m_target[start]))) {
            runs.append({QStringView(m_target).mid(start, i - start), m_typed[start] == m_target[start]});
            start = i;
        }
    }
    return runs;
}

std::optional<QString> KeyMatcher::highlightedUnit() const
{
    if (complete())
        return std::nullopt;
    // The index is below the sequence's size here, because keyPress() drops a sequence as soon as
    // its last key is typed.
    if (m_pending)
        return m_pending->seq[m_pending->index];
    if (std::optional<QString> unit = compositeUnit())
        return unit;
    return expectedUnit();
}

QStringView KeyMatcher::restOfTarget() const
{
    const QStringView rest = QStringView(m_target).mid(std::min(m_typed.size(), m_target.size()));
    if (m_pending)
        return rest;
    if (const std::optional<QString> unit = compositeUnit())
        return rest.mid(unit->size());
    if (const std::optional<QString> unit = expectedUnit())
        return rest.mid(expectedLength(*unit));
    return rest;
}

std::optional<QString> KeyMatcher::currentKey() const
{
    // During a sequence both keyboard inputs answer: this one with the next key,
    // compositeExpected() with the whole unit, and keyPress() takes either. Before a sequence
    // starts, a composite unit is reported only by compositeExpected().
    if (m_pending)
        return m_pending->seq[m_pending->index];
    if (compositeUnit())
        return std::nullopt;
    return expectedUnit();
}

std::optional<QString> KeyMatcher::compositeExpected() const
{
    return compositeUnit();
}

int KeyMatcher::progressPercent() const
{
    // A divisor of at least 1 covers an empty target. Typing 5 units against a target of 4 gives
    // 125, which is cut to 100.
    const qint64 percent = roundedQuotient(100 * m_typed.size(), std::max<qsizetype>(m_target.size(), 1));
    return int(std::min<qint64>(percent, 100));
}

} // namespace velandoria
