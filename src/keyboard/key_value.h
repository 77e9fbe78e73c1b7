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
// control character (Control+V gives "v", Control+Shift+V gives "V").
QString keyValueFor(int qtKey, Qt::KeyboardModifiers modifiers, QStringView text);

} // namespace velandoria
