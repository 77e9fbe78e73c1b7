/*
 * Checks how a key event becomes a key value, the string that names a key or holds the character
 * it typed. keyValueFor is fed a key code, modifiers and the host's text, first with its Caps Lock
 * argument left out and then with it set. capsLockInNativeModifiers, which reads the Caps Lock
 * state from the platform's raw modifier bits, has a table of its own. The tables show which
 * source decides: the key code for named keys and for characters under Control or Meta, the host's
 * text for other printable input.
 */
#include "keyboard/key_value.h"

#include <QTest>

using namespace velandoria;
using namespace Qt::StringLiterals;

class TestKeyValue : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data supplies the rows for the slot it is named after.
    void keyValueFor_data();
    void keyValueFor();
    void capsLockTurnsLettersOverWithControl_data();
    void capsLockTurnsLettersOverWithControl();
    void capsLockFromNativeModifiers_data();
    void capsLockFromNativeModifiers();
};

void TestKeyValue::keyValueFor_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyValue");

    // Default construction means no modifier. These constants also give the rows the column's
    // exact type: a bare Qt::ShiftModifier would be stored as the enum and not match
    // Qt::KeyboardModifiers.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers control = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

    // Characters as Shift or Caps Lock make them
    QTest::newRow("letter") << int(Qt::Key_Q) << none << u"q"_s << u"q"_s;
    // The key code is Key_Q in all four letter rows, so the case can come only from the text. With
    // both Shift and Caps Lock the host already delivers "q".
    QTest::newRow("Shift+letter") << int(Qt::Key_Q) << shift << u"Q"_s << u"Q"_s;
    QTest::newRow("letter with Caps Lock") << int(Qt::Key_Q) << none << u"Q"_s << u"Q"_s;
    QTest::newRow("Shift+letter with Caps Lock") << int(Qt::Key_Q) << shift << u"q"_s << u"q"_s;
    QTest::newRow("digit") << int(Qt::Key_1) << none << u"1"_s << u"1"_s;
    // Qt gives the code of the shifted symbol here, not Key_1.
    QTest::newRow("Shift+1") << int(Qt::Key_Exclam) << shift << u"!"_s << u"!"_s;
    QTest::newRow("Shift+7") << int(Qt::Key_Ampersand) << shift << u"&"_s << u"&"_s;
    QTest::newRow("Shift+quote") << int(Qt::Key_QuoteDbl) << shift << u"\""_s << u"\""_s;
    QTest::newRow("grave accent") << int(Qt::Key_QuoteLeft) << none << u"`"_s << u"`"_s;
    QTest::newRow("keypad digit") << int(Qt::Key_5) << keypad << u"5"_s << u"5"_s;
    // Alt, unlike Control and Meta, leaves the host's text in charge.
    QTest::newRow("Alt+letter keeps its text") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::AltModifier)
                                               << u"v"_s << u"v"_s;
    QTest::newRow("Karen from a host Karen layout") << 0x1006 << none << u"ဆ"_s << u"ဆ"_s;
    // With an unknown key code the text alone decides, and it is kept whole, not cut to its first
    // code point.
    QTest::newRow("several code points from a host layout")
        << int(Qt::Key_unknown) << none << u"ၢၣ်"_s << u"ၢၣ်"_s;
    QTest::newRow("AltGr symbol") << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::GroupSwitchModifier)
                                  << u"€"_s << u"€"_s;

    // Space bar
    QTest::newRow("space") << int(Qt::Key_Space) << none << u" "_s << u" "_s;
    QTest::newRow("Shift+space") << int(Qt::Key_Space) << shift << u" "_s << u" "_s;
    // Control leaves the text empty, so the space has to come from the key code.
    QTest::newRow("Control+space") << int(Qt::Key_Space) << control << u""_s << u" "_s;

    // Named keys, whatever control text Qt gives them
    QTest::newRow("Return") << int(Qt::Key_Return) << none << u"\r"_s << u"Enter"_s;
    // Both Enter keys share one value; the keypad modifier makes no difference.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << u"\r"_s << u"Enter"_s;
    QTest::newRow("Control+Return") << int(Qt::Key_Return) << control << u""_s << u"Enter"_s;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << u"\b"_s << u"Backspace"_s;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << u"\x1b"_s << u"Escape"_s;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << u"\t"_s << u"Tab"_s;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, which must still come out as "Tab".
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << shift << u"\t"_s << u"Tab"_s;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << shift << u""_s << u"Shift"_s;
    QTest::newRow("Control") << int(Qt::Key_Control) << control << u""_s << u"Control"_s;
    QTest::newRow("Alt") << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::AltModifier) << u""_s << u"Alt"_s;
    QTest::newRow("AltGr") << int(Qt::Key_AltGr) << none << u""_s << u"AltGraph"_s;
    QTest::newRow("Meta") << int(Qt::Key_Meta) << Qt::KeyboardModifiers(Qt::MetaModifier) << u""_s << u"Meta"_s;
    // Qt has separate codes for Meta and the two Super keys; the three fold into one value.
    QTest::newRow("left Super") << int(Qt::Key_Super_L) << none << u""_s << u"Meta"_s;
    QTest::newRow("right Super") << int(Qt::Key_Super_R) << none << u""_s << u"Meta"_s;
    QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << none << u""_s << u"CapsLock"_s;
    QTest::newRow("left") << int(Qt::Key_Left) << keypad << u""_s << u"ArrowLeft"_s;
    QTest::newRow("right") << int(Qt::Key_Right) << keypad << u""_s << u"ArrowRight"_s;
    QTest::newRow("up") << int(Qt::Key_Up) << keypad << u""_s << u"ArrowUp"_s;
    QTest::newRow("down") << int(Qt::Key_Down) << keypad << u""_s << u"ArrowDown"_s;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << u""_s << u"Home"_s;
    QTest::newRow("End") << int(Qt::Key_End) << none << u""_s << u"End"_s;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << none << u""_s << u"PageUp"_s;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << u""_s << u"PageDown"_s;
    // The text is a control character, U+007F, so the name must be taken from the key code before
    // the text is considered.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << u"\x7f"_s << u"Delete"_s;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << none << u""_s << u"Insert"_s;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << u""_s << u"F1"_s;
    QTest::newRow("F10") << int(Qt::Key_F10) << none << u""_s << u"F10"_s;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << u""_s << u"F12"_s;
    QTest::newRow("Num Lock") << int(Qt::Key_NumLock) << none << u""_s << u"NumLock"_s;
    QTest::newRow("Scroll Lock") << int(Qt::Key_ScrollLock) << none << u""_s << u"ScrollLock"_s;
    QTest::newRow("menu key") << int(Qt::Key_Menu) << none << u""_s << u"ContextMenu"_s;

    // Control or Meta: the character comes from the key code
    QTest::newRow("Control+V") << int(Qt::Key_V) << control << u"\x16"_s << u"v"_s;
    QTest::newRow("Control+Shift+V") << int(Qt::Key_V) << (control | shift) << u"\x16"_s << u"V"_s;
    QTest::newRow("Control+1") << int(Qt::Key_1) << control << u"1"_s << u"1"_s;
    QTest::newRow("Control+Shift+1") << int(Qt::Key_Exclam) << (control | shift) << u""_s << u"!"_s;
    // The text is 0x1B, the same as for Escape above; the key code is what tells the two apart.
    QTest::newRow("Control+[") << int(Qt::Key_BracketLeft) << control << u"\x1b"_s << u"["_s;
    QTest::newRow("Meta+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::MetaModifier) << u""_s
                            << u"a"_s;
    // Lowering the case must work beyond ASCII: the key code 0x0416 is the capital letter and
    // U+0436 the small one.
    QTest::newRow("Control+Cyrillic letter") << 0x0416 << control << u"\x16"_s << u"ж"_s;

    // Anything else
    QTest::newRow("dead key") << int(Qt::Key_Dead_Acute) << none << u""_s << u"Unidentified"_s;
    QTest::newRow("keypad 5 without Num Lock") << int(Qt::Key_Clear) << keypad << u""_s
                                               << u"Unidentified"_s;
    // A control character is no printable text, even when Control is not among the modifiers.
    QTest::newRow("control character only") << int(Qt::Key_unknown) << none << u"\x01"_s
                                            << u"Unidentified"_s;
    QTest::newRow("no key code, no text") << int(Qt::Key_unknown) << none << u""_s << u"Unidentified"_s;
    // Qt's codes for special keys start at 0x01000000, above the last Unicode code point 0x10FFFF,
    // so no character can be made from this one.
    QTest::newRow("Control with a special key") << int(Qt::Key_Print) << control << u""_s
                                                << u"Unidentified"_s;
}

void TestKeyValue::keyValueFor()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, keyValue);
    // Called without the fourth argument, which must act as Caps Lock off: the Control+V row
    // expects a small "v".
    QCOMPARE(velandoria::keyValueFor(key, modifiers, text), keyValue);
}

void TestKeyValue::capsLockTurnsLettersOverWithControl_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyValue");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers control = Qt::ControlModifier;

    // The key code says nothing about Caps Lock, so under Control the flag has to supply the
    // capital that the host's text would otherwise carry.
    QTest::newRow("Control+K") << int(Qt::Key_K) << control << u"\x0b"_s << u"K"_s;
    // Shift and Caps Lock cancel each other, which gives the small letter.
    QTest::newRow("Control+Shift+K") << int(Qt::Key_K) << (control | shift) << u"\x0b"_s << u"k"_s;
    QTest::newRow("Meta+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::MetaModifier) << u""_s << u"A"_s;
    QTest::newRow("Control+Cyrillic letter") << 0x0416 << control << u"\x16"_s << u"Ж"_s;
    QTest::newRow("Control+1 is no letter") << int(Qt::Key_1) << control << u"1"_s << u"1"_s;
    // Caps Lock affects letters only: "!" comes from the key code as it is, and the flag does not
    // undo Shift.
    QTest::newRow("Control+Shift+1 is no letter") << int(Qt::Key_Exclam) << (control | shift) << u""_s << u"!"_s;
    QTest::newRow("Control+[ is no letter") << int(Qt::Key_BracketLeft) << control << u"\x1b"_s << u"["_s;
    QTest::newRow("Control+Return") << int(Qt::Key_Return) << control << u""_s << u"Enter"_s;
    // Without Control the host's text already carries Caps Lock: it is not turned again.
    QTest::newRow("letter") << int(Qt::Key_Q) << none << u"Q"_s << u"Q"_s;
    // Turning this text over again would wrongly give "Q".
    QTest::newRow("Shift+letter") << int(Qt::Key_Q) << shift << u"q"_s << u"q"_s;
}

void TestKeyValue::capsLockTurnsLettersOverWithControl()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, keyValue);
    // The flag is set for every row, including those whose result must not depend on it.
    QCOMPARE(velandoria::keyValueFor(key, modifiers, text, true), keyValue);
}

void TestKeyValue::capsLockFromNativeModifiers_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<quint32>("nativeModifiers");
    QTest::addColumn<bool>("capsLock");

    // The casts give the column's exact type, since a bare literal would be stored as int.
    QTest::newRow("X11 Lock") << u"xcb"_s << quint32(0x2) << true;
    // The value is 0x2006. The Lock bit 0x2 has to be tested by itself, as comparing the whole
    // value with 0x2 would miss it.
    QTest::newRow("X11 Lock with Control and a layout group") << u"xcb"_s << quint32(0x2 | 0x4 | 0x2000) << true;
    // The value is 0x14, in which bit 0x2 is clear; Num Lock must not pass for Caps Lock.
    QTest::newRow("X11 Control and Num Lock") << u"xcb"_s << quint32(0x4 | 0x10) << false;
    QTest::newRow("X11 nothing") << u"xcb"_s << quint32(0) << false;
    QTest::newRow("Wayland Lock") << u"wayland"_s << quint32(0x2 | 0x1) << true;
    // The platform name has a suffix here, so an exact comparison with "wayland" would not be
    // enough.
    QTest::newRow("Wayland on EGL, Lock") << u"wayland-egl"_s << quint32(0x2) << true;
    QTest::newRow("Wayland Shift") << u"wayland"_s << quint32(0x1) << false;
    // The same bit counts for nothing on a platform where its meaning is not known.
    QTest::newRow("headless") << u"offscreen"_s << quint32(0x2) << false;
}

void TestKeyValue::capsLockFromNativeModifiers()
{
    QFETCH(QString, platform);
    QFETCH(quint32, nativeModifiers);
    QFETCH(bool, capsLock);
    QCOMPARE(velandoria::capsLockInNativeModifiers(platform, nativeModifiers), capsLock);
}

// Runs without an application object: the functions under test take plain values and the test
// delivers no events.
QTEST_APPLESS_MAIN(TestKeyValue)
#include "tst_key_value.moc"
