#pragma once

#include "support/model/keys_typing.h"

#include <QString>
#include <Qt>

class QWidget;

namespace velandoria::testing {

// The key event a US keyboard sends for a key value: its key code, modifiers and text.
struct UsKey {
    Qt::Key code;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
UsKey usKey(const QString &keyValue);

// Presses and releases the key for a key value through the window, as the window system
// delivers it: the window's focused widget (the window itself when nothing has the
// focus) receives it after the key dispatcher has offered it to the screen.
void pressKey(QWidget *window, const QString &keyValue);
void pressKeys(QWidget *window, const QStringList &keyValues);
// Presses and releases a key with modifiers held (Alt+T) the same way, with the text the
// window system sends along with it.
void pressChord(QWidget *window, QKeyCombination chord, const QString &text);

} // namespace velandoria::testing
