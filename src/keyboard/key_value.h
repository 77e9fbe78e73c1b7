#pragma once

#include <QString>
#include <QStringView>
#include <Qt>

namespace velandoria {

// The key value of a key press from Qt's key code, modifiers and event text:
// the character as Shift or Caps Lock makes it, " " for the space bar, a name
// for named keys ("Enter", "Backspace", "Shift", "ArrowLeft", ...), and
// "Unidentified" for anything else without printable text. With Control or
// Meta held the character comes from the key code, since Qt's text is then a
// control character (Control+V gives "v", Control+Shift+V gives "V"); Caps Lock
// then turns the case of letters over as Shift does (Control+K with Caps Lock
// gives "K"), which is why it is passed in: Qt's modifiers leave it out.
QString keyValueFor(int qtKey, Qt::KeyboardModifiers modifiers, QStringView text, bool capsLock = false);

// Whether Caps Lock was on for a key press, from the native modifier state that the
// platform plugin reports with it. X11 and Wayland give the core modifier mask, in
// which Lock is 0x2; on other platforms the answer is false.
bool capsLockInNativeModifiers(QStringView platformName, quint32 nativeModifiers);

} // namespace velandoria
