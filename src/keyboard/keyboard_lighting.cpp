/*
 * Works out which on-screen keys to light for the text to be typed next, then answers for one key
 * at a time whether it is lit. The layout lookup supplies the key and its layer.
 */
#include "keyboard/keyboard_lighting.h"

#include "keyboard/karen_layout.h"
#include "keyboard/keyboard_scale.h"

#include <algorithm>

namespace velandoria {

bool isLeftHandKey(char16_t key)
{
    return std::find(leftHandKeys.begin(), leftHandKeys.end(), key) != leftHandKeys.end();
}

KeyboardLighting keyboardLighting(const std::optional<QString> &currentKey,
                                  const std::optional<QString> &compositeExpected)
{
    KeyboardLighting lit;
    // Judged from currentKey alone, so the space bar can be lit along with a character key taken
    // from compositeExpected.
    lit.space = currentKey && *currentKey == u" ";

    // A compositeExpected that is set but empty still takes precedence, and then no character key
    // lights.
    const std::optional<QString> &highlight = compositeExpected ? compositeExpected : currentKey;
    if (!highlight || highlight->isEmpty())
        return lit;
    // Every lower and upper text names exactly one key, so the lookup finds the lit
    // key and its layer at once.
    const std::optional<LayoutPosition> position = layoutLookup(*highlight);
    if (!position)
        return lit;
    lit.characterKey = position->key;
    // Shift belongs to the hand that is not pressing the character key.
    if (position->shift) {
        const bool left = isLeftHandKey(position->key);
        lit.rightShift = left;
        lit.leftShift = !left;
    }
    return lit;
}

bool isKeyLit(const KeyboardKey &key, const KeyboardLighting &lighting)
{
    switch (key.kind) {
    case KeyKind::Character:
        // Character keys must have their character pointer set, as it is followed without a test.
        return lighting.characterKey == key.character->key;
    case KeyKind::LeftShift:
        return lighting.leftShift;
    case KeyKind::RightShift:
        return lighting.rightShift;
    case KeyKind::Space:
        return lighting.space;
    default:
        return false;
    }
}

} // namespace velandoria
