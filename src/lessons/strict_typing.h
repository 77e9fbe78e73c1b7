#pragma once

#include "progress/store/result_record.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velandoria {

// Where the screens that type strictly differ.
struct StrictTypingOptions
{
    // The keyboard lights Shift+Q (the letter U+1061) for the pair U+101B U+103E of a
    // target; with this option that key also types the pair.
    bool qaTypesRaHa = false;
};

// Strict typing of one target text, key by key: a key is accepted only when the target,
// from the typed position on, begins with the key's Karen text; any other key is refused
// and changes nothing but the wrong-key flag. Backspace removes one grapheme cluster.
// Once the target is typed, only Enter and Escape act, and what they do is the owner's
// business (next exercise, next word).
class StrictTyping
{
public:
    using Options = StrictTypingOptions;

    enum class KeyResult {
        PassedOn, // not consumed: composing, Shift, Control, Alt, Meta, Tab, or any key but
                  // Enter and Escape once completed
        Advance,  // Enter or Escape once completed; the owner moves on
        Deleted,  // Backspace: the last cluster went, the wrong-key flag is cleared
        Accepted, // the key's text was appended, the wrong-key flag is cleared
        Refused,  // the wrong-key flag is set, the typed text is unchanged
    };

    static bool consumed(KeyResult result) { return result != KeyResult::PassedOn; }

    explicit StrictTyping(Options options = {});

    // A new target, typed from the start. The composing flag is left alone: it follows
    // the window's input method, not the target.
    void setTarget(QString target);
    // The same target from the start.
    void restart();

    KeyResult keyPress(const QString &keyValue);
    // Whether keyPress would consume this key, without applying it: the window asks
    // before its menu shortcuts see the key.
    bool takesKey(const QString &keyValue) const;
    void setComposing(bool composing) { m_composing = composing; }

    const QString &target() const { return m_target; }
    const QString &typed() const { return m_typed; }
    bool wrongKey() const { return m_wrongKey; }
    bool completed() const { return m_completed; }
    bool composing() const { return m_composing; }
    // The typed share of the target as a whole percentage; 0 for an empty target.
    int percent() const;
    // What the on-screen keyboard lights: the next expected unit, none once completed.
    std::optional<QString> nextUnit() const;

    // Every accepted or refused key, counted against the key the next unit needed, and the
    // refused ones; kept across targets until the owner clears them for its next result.
    const KeyTallies &tallies() const { return m_tallies; }
    int refusedKeys() const { return m_refused; }
    void clearTallies();
    // The completed target as a result of the activity: its clusters, the refused keys, the
    // tallies, and speed and accuracy by the speed meter's rule over the duration given.
    ResultRecord result(Activity activity, const QString &level, qint64 durationMs) const;

private:
    Options m_options;
    QString m_target;
    QString m_typed;
    bool m_wrongKey = false;
    bool m_completed = false;
    bool m_composing = false;
    KeyTallies m_tallies;
    int m_refused = 0;
};

// p of L as a whole percentage, halves rounded up; 0 when L is 0.
int roundedPercent(qsizetype part, qsizetype whole);

} // namespace velandoria
