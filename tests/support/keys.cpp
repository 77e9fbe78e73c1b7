/*
 * Turns key values such as "Enter", "F5" or "q" into the events of a US keyboard and sends them to
 * a window. usKey() looks up the code, modifier and text, pressKey() passes them to pressChord(),
 * and that sends a press followed by a release. The window needs a native handle, so it must have
 * been created first.
 */
#include "support/keys.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace velandoria::testing {

UsKey usKey(const QString &value)
{
    static const struct {
        const char16_t *value;
        Qt::Key code;
        const char16_t *text;
    } named[] = {
        {u"Enter", Qt::Key_Return, u"\r"},      {u"Escape", Qt::Key_Escape, u"\x1b"},
        {u"Backspace", Qt::Key_Backspace, u"\b"}, {u"Tab", Qt::Key_Tab, u"\t"},
        {u"Shift", Qt::Key_Shift, u""},         {u"ArrowLeft", Qt::Key_Left, u""},
        {u"ArrowRight", Qt::Key_Right, u""},    {u"ArrowUp", Qt::Key_Up, u""},
        {u"ArrowDown", Qt::Key_Down, u""},      {u"CapsLock", Qt::Key_CapsLock, u""},
        {u"Delete", Qt::Key_Delete, u"\x7f"},   {u"Home", Qt::Key_Home, u""},
        {u"End", Qt::Key_End, u""},
    };
    // Named keys go first, as the rules further down look at single characters.
    for (const auto &key : named)
        if (value == QStringView(key.value))
            return {key.code, key.code == Qt::Key_Shift ? Qt::ShiftModifier : Qt::NoModifier,
                    QString::fromUtf16(key.text)};
    // Function keys "F1" to "F12" type no text.
    if (value.size() > 1 && value.at(0) == u'F' && value.mid(1).toInt() >= 1)
        return {Qt::Key(Qt::Key_F1 + value.mid(1).toInt() - 1), Qt::NoModifier, QString()};
    // The value must not be empty from here on.
    const QChar c = value.at(0);
    // Both cases share one code: k and K give Key_A + 10, which is Key_K, and only K adds Shift.
    if (c.isLetter())
        return {Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A')), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier,
                value};
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    // For other printable ASCII characters Qt's key code equals the character code, so "!" becomes
    // 0x21 with Shift.
    return {Qt::Key(c.unicode()), shifted.contains(c) ? Qt::ShiftModifier : Qt::NoModifier, value};
}

void pressChord(QWidget *window, QKeyCombination chord, const QString &text)
{
    // As the window system delivers it: shortcuts first, then the window, which hands
    // the press on to its focused widget.
    QWindow *handle = window->window()->windowHandle();
    Q_ASSERT(handle);
    qt_handleKeyEvent(handle, QEvent::KeyPress, chord.key(), chord.keyboardModifiers(), text);
    qt_handleKeyEvent(handle, QEvent::KeyRelease, chord.key(), chord.keyboardModifiers(), text);
}

void pressKey(QWidget *window, const QString &keyValue)
{
    const UsKey key = usKey(keyValue);
    pressChord(window, QKeyCombination(key.modifiers, key.code), key.text);
}

void pressKeys(QWidget *window, const QStringList &keyValues)
{
    for (const QString &key : keyValues)
        pressKey(window, key);
}

} // namespace velandoria::testing
