#pragma once

#include <QString>

#include <array>
#include <optional>

namespace velandoria {

struct KeyboardKey;

// The 21 character keys typed with the left hand, by unshifted key value. Every other
// character key counts as a right-hand key. A shifted text lights the Shift key of the
// other hand.
inline constexpr std::array<char16_t, 21> leftHandKeys{
    u'`', u'1', u'2', u'3', u'4', u'5', u'q', u'w', u'e', u'r', u't',
    u'a', u's', u'd', u'f', u'g', u'z', u'x', u'c', u'v', u'b',
};

bool isLeftHandKey(char16_t key);

// What the on-screen keyboard lights for its two inputs.
struct KeyboardLighting
{
    std::optional<char16_t> characterKey; // unshifted key value of the lit character key
    bool leftShift = false;
    bool rightShift = false;
    bool space = false;

    friend bool operator==(const KeyboardLighting &, const KeyboardLighting &) = default;
};

// The highlight text is `compositeExpected` when present, else `currentKey`. It lights
// the character key that types exactly that text and, when the text needs Shift, the
// Shift key of the other hand. Space lights only for a `currentKey` of one blank,
// whatever `compositeExpected` holds.
KeyboardLighting keyboardLighting(const std::optional<QString> &currentKey,
                                  const std::optional<QString> &compositeExpected);

// Whether a key of the drawn keyboard is lit; fixed keys other than the two Shift keys
// and Space never are.
bool isKeyLit(const KeyboardKey &key, const KeyboardLighting &lighting);

} // namespace velandoria
