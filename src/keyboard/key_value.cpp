/*
 * Names a key press by trying three sources in a fixed order. Named keys are settled by key code
 * alone, character keys with Control or Meta held are rebuilt from the code, and other presses use
 * the event's text if it is printable. A separate function reads the Caps Lock state from the
 * platform's native modifier bits, for callers to pass in.
 */
#include "keyboard/key_value.h"

#include <QChar>

namespace velandoria {

namespace {

// A null string means the key has no name here. The space bar's " " is not null, so it counts as
// named.
QString namedKeyValue(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("Enter");
    case Qt::Key_Backspace: return QStringLiteral("Backspace");
    case Qt::Key_Escape: return QStringLiteral("Escape");
    // Qt reports Shift+Tab as Key_Backtab, so both codes share one name.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("Tab");
    case Qt::Key_Shift: return QStringLiteral("Shift");
    case Qt::Key_Control: return QStringLiteral("Control");
    case Qt::Key_Alt: return QStringLiteral("Alt");
    case Qt::Key_AltGr: return QStringLiteral("AltGraph");
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return QStringLiteral("Meta");
    case Qt::Key_CapsLock: return QStringLiteral("CapsLock");
    case Qt::Key_Left: return QStringLiteral("ArrowLeft");
    case Qt::Key_Right: return QStringLiteral("ArrowRight");
    case Qt::Key_Up: return QStringLiteral("ArrowUp");
    case Qt::Key_Down: return QStringLiteral("ArrowDown");
    case Qt::Key_Home: return QStringLiteral("Home");
    case Qt::Key_End: return QStringLiteral("End");
    case Qt::Key_PageUp: return QStringLiteral("PageUp");
    case Qt::Key_PageDown: return QStringLiteral("PageDown");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_Insert: return QStringLiteral("Insert");
    case Qt::Key_NumLock: return QStringLiteral("NumLock");
    case Qt::Key_ScrollLock: return QStringLiteral("ScrollLock");
    case Qt::Key_Menu: return QStringLiteral("ContextMenu");
    default: break;
    }
    // The function key codes are consecutive: Key_F5 - Key_F1 + 1 gives "F5". F13 and above get no
    // name.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return QStringLiteral("F%1").arg(qtKey - Qt::Key_F1 + 1);
    return QString();
}

// Qt gives character keys the code of the character itself, letters in upper
// case; special keys lie at 0x01000000 and above.
bool isCharacterKeyCode(int qtKey)
{
    return qtKey >= 0x20 && qtKey <= 0x10FFFF && !QChar::isSurrogate(char32_t(qtKey))
        && QChar::category(char32_t(qtKey)) != QChar::Other_Control;
}

// Digits and punctuation have no case, so Shift leaves them as they are: code '5' gives "5" either
// way. For the code 'K', Shift or Caps Lock alone gives "K", and both or neither give "k".
QString characterFromKeyCode(int qtKey, bool shift, bool capsLock)
{
    const char32_t code = char32_t(qtKey);
    const bool cased = QChar::toUpper(code) != QChar::toLower(code);
    // Caps Lock acts on letters only, and Shift undoes it there.
    const bool upper = cased && capsLock ? !shift : shift;
    const char32_t c = upper ? QChar::toUpper(code) : QChar::toLower(code);
    // Encodes from UCS-4 because a code above U+FFFF needs two UTF-16 units.
    return QString::fromUcs4(&c, 1);
}

// One control character or unpaired surrogate rejects the whole text. A valid surrogate pair is
// stepped over as one unit, without a look at its category.
bool isPrintable(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate()) {
            if (!(c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()))
                return false;
            ++i;
            continue;
        }
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

QString keyValueFor(int qtKey, Qt::KeyboardModifiers modifiers, QStringView text, bool capsLock)
{
    // Must come first: Qt gives keys such as Return and Escape control characters as text, which
    // would otherwise end as "Unidentified".
    const QString named = namedKeyValue(qtKey);
    if (!named.isNull())
        return named;

    const bool controlHeld = modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::MetaModifier);
    if (controlHeld && isCharacterKeyCode(qtKey))
        return characterFromKeyCode(qtKey, modifiers.testFlag(Qt::ShiftModifier), capsLock);

    // Here the text already reflects Shift and Caps Lock, so capsLock plays no part.
    if (isPrintable(text))
        return text.toString();
    return QStringLiteral("Unidentified");
}

bool capsLockInNativeModifiers(QStringView platformName, quint32 nativeModifiers)
{
    constexpr quint32 lockMask = 0x2;
    // The prefix test also accepts variants such as "wayland-egl".
    if (platformName == u"xcb" || platformName.startsWith(u"wayland"))
        return (nativeModifiers & lockMask) != 0;
    return false;
}

} // namespace velandoria
