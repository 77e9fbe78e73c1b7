/*
 * Compares typed keys with a target text by position: the length of the typed text is the index of
 * what must come next, since a key's text is appended just when it matches there. A key press
 * first goes through the test for keys to pass on, then completion, deletion and matching, in that
 * order.
 */
#include "lessons/strict_typing.h"

#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"

namespace velandoria {

namespace {

constexpr QStringView raHa = u"\u101B\u103E";
constexpr QStringView qaText = u"\u1061";

bool passesThrough(const QString &keyValue)
{
    return keyValue == u"Shift" || keyValue == u"Control" || keyValue == u"Alt" || keyValue == u"Meta"
           || keyValue == u"Tab";
}

} // namespace

int roundedPercent(qsizetype part, qsizetype whole)
{
    if (whole <= 0)
        return 0;
    // Adding half the divisor before dividing rounds halves up in integers: 1 of 8 is 12.5,
    // computed as 208 / 16 = 13.
    return int((part * 200 + whole) / (2 * whole));
}

StrictTyping::StrictTyping(Options options) : m_options(options) {}

void StrictTyping::setTarget(QString target)
{
    m_target = std::move(target);
    restart();
}

void StrictTyping::restart()
{
    m_typed.clear();
    m_wrongKey = false;
    m_completed = false;
}

bool StrictTyping::takesKey(const QString &keyValue) const
{
    if (m_composing || passesThrough(keyValue))
        return false;
    return !m_completed || keyValue == u"Enter" || keyValue == u"Escape";
}

StrictTyping::KeyResult StrictTyping::keyPress(const QString &keyValue)
{
    if (!takesKey(keyValue))
        return KeyResult::PassedOn;
    if (m_completed)
        return KeyResult::Advance;
    if (keyValue == u"Backspace") {
        m_typed = deleteLastCluster(m_typed);
        m_wrongKey = false;
        return KeyResult::Deleted;
    }

    const QStringView rest = QStringView(m_target).mid(m_typed.size());
    QString text = mapKeyValue(keyValue);
    // Any text starts with the empty string, so a key that maps to nothing has to be ruled out
    // first.
    bool accepted = !text.isEmpty() && rest.startsWith(text);
    if (!accepted && m_options.qaTypesRaHa && text == qaText && rest.startsWith(raHa)) {
        // Storing the pair instead of the key's own letter keeps the typed text a prefix of the
        // target.
        text = raHa.toString();
        accepted = true;
    }
    // Runs before the typed text grows, so the key is counted against the unit that was due when
    // it was pressed.
    if (const std::optional<QString> unit = nextExpectedUnit(m_target, m_typed))
        m_tallies.press(*unit, keyValue, accepted);
    if (!accepted) {
        m_wrongKey = true;
        ++m_refused;
        return KeyResult::Refused;
    }
    m_typed += text;
    m_wrongKey = false;
    m_completed = m_typed.size() == m_target.size();
    return KeyResult::Accepted;
}

void StrictTyping::clearTallies()
{
    m_tallies.clear();
    m_refused = 0;
}

ResultRecord StrictTyping::result(Activity activity, const QString &level, qint64 durationMs) const
{
    return typedResult(activity, level, durationMs, int(countClusters(m_target)), m_refused, m_tallies);
}

int StrictTyping::percent() const
{
    return roundedPercent(m_typed.size(), m_target.size());
}

std::optional<QString> StrictTyping::nextUnit() const
{
    if (m_completed)
        return std::nullopt;
    return nextExpectedUnit(m_target, m_typed);
}

} // namespace velandoria
