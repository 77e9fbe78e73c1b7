/*
 * Turns one StormEvent into a single readable line by switching on its kind and reading just the
 * fields that kind uses, with helpers that make text printable and write the pointer position and
 * target.
 */
#include "storm_event.h"

namespace velandoria::storm {

namespace {

// Control characters (below 0x20, and 0x7f) become two-digit hex escapes: a tab shows as \x09, and
// a newline cannot split the description over two lines.
QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'"';
}

QString at(const StormEvent &event)
{
    QString text = QStringLiteral("(%1,%2)").arg(event.point.x()).arg(event.point.y());
    if (!event.target.isEmpty())
        text += QStringLiteral(" on ") + event.target;
    return text;
}

} // namespace

QString describe(const StormEvent &event)
{
    using Kind = StormEvent::Kind;
    switch (event.kind) {
    case Kind::Key: {
        QString held;
        if (event.modifiers & Qt::ControlModifier)
            held += QStringLiteral("Control+");
        // Shift is named only when the text is not a single code unit, since a lone character
        // already shows its effect: Shift with A gives "A", Shift with Tab gives Shift+"Tab".
        if ((event.modifiers & Qt::ShiftModifier) && event.text.size() != 1)
            held += QStringLiteral("Shift+");
        return QStringLiteral("key ") + held + quoted(event.text);
    }
    case Kind::Preedit:
        return QStringLiteral("pre-edit ") + quoted(event.text);
    case Kind::Commit:
        return QStringLiteral("commit ") + quoted(event.text);
    case Kind::Click:
        return QStringLiteral("%1 click ").arg(event.button == Qt::RightButton ? QStringLiteral("right")
                                                                                  : QStringLiteral("left"))
               + at(event);
    case Kind::Move:
        return QStringLiteral("move ") + at(event);
    case Kind::Wheel:
        return QStringLiteral("wheel %1 ").arg(event.amount) + at(event);
    case Kind::Resize:
        return QStringLiteral("resize %1x%2").arg(event.size.width()).arg(event.size.height());
    case Kind::Navigate:
        return QStringLiteral("navigate ") + quoted(event.text);
    case Kind::ToggleTheme:
        return QStringLiteral("toggle theme");
    case Kind::Frames:
        return QStringLiteral("frames %1 ms").arg(event.amount);
    case Kind::Jump:
        return QStringLiteral("jump %1 ms").arg(event.amount);
    }
    // Each enumerator returns inside the switch, so only a value outside the enumeration gets
    // here.
    return {};
}

} // namespace velandoria::storm
