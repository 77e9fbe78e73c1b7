#pragma once

#include "keyboard/karen_layout.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringView>

#include <array>

namespace velandoria {

// The on-screen keyboard is laid out once in a design box of 688 x 296 logical pixels;
// each screen scales that box uniformly by its own factor and places it in its area.

inline constexpr qreal keyboardDesignWidth = 688;
inline constexpr qreal keyboardDesignHeight = 296;

// The panel holding the five rows: 1 px border, padding 16, rows 48 high (a 44 high key
// with a margin of 2 all round) and 2 px apart, each row centred.
inline constexpr qreal keyboardPanelHeight = 282;
inline constexpr qreal keyboardPanelRadius = 16;
inline constexpr qreal keyboardPanelBorder = 1;
inline constexpr qreal keyboardPanelPadding = 16;
inline constexpr qreal keyboardRowHeight = 48;
inline constexpr qreal keyboardRowGap = 2;
inline constexpr qreal keyboardKeyMargin = 2;
inline constexpr qreal keyboardKeyHeight = 44;
inline constexpr qreal keyboardKeyRadius = 8;
inline constexpr int keyboardRowCount = 5;
inline constexpr int keyboardKeyCount = 60;

enum class KeyKind {
    Character,
    Backspace,
    Tab,
    Caps,
    Enter,
    LeftShift,
    RightShift,
    Ctrl,
    System,
    Alt,
    Space,
    Fn,
};

struct KeyboardKey
{
    KeyKind kind;
    const KarenKey *character; // the layout record of a character key, else null
    QStringView label;         // a fixed key's label; empty for character and icon keys
    int row;                   // 0 (top) to 4
    QRectF rect;               // in the design box, margins excluded
};

// Row by row, left to right.
const std::array<KeyboardKey, keyboardKeyCount> &keyboardKeys();

// The panel at the top of the design box, as wide as the box.
QRectF keyboardPanelRect();

// The key whose rectangle holds a point of the design box, as an index into
// keyboardKeys(), or -1 in the gaps between keys and outside them.
int keyboardKeyAt(QPointF designPoint);

// Index in keyboardKeys() of the character key with this unshifted key value, or of the
// first fixed key of a kind (the left one of a pair); -1 when there is none.
int keyboardKeyIndex(char16_t characterKey);
int keyboardKeyIndex(KeyKind kind);

// Scale. Each screen starts at initialKeyboardScale and recomputes the scale when its
// keyboard area changes size. The functions below take the scale in use and give the
// one to use next: the same value while a size they need is 0, and also when the newly
// computed value differs from it by less than 0.01.
inline constexpr qreal initialKeyboardScale = 1;

qreal settledKeyboardScale(qreal current, qreal computed);

// Lesson practice: the area spans the screen's width. Capped at 1.1 in a window at most
// 1050 high or for an exercise longer than 180 code points, else at 1.35; at least 0.46.
qreal lessonKeyboardScale(qreal current, qreal areaWidth, qreal windowHeight, qsizetype exerciseLength);

// Dictionary typing practice: the keyboard's row of the screen. Capped at 0.94 in a
// window at most 960 high, 1.02 at most 1080 high, else 1.35; at least 0.38.
qreal dictionaryKeyboardScale(qreal current, QSizeF area, qreal windowHeight);

// Normal typing game: the smaller of the two ratios, between 0.38 and 1.35.
qreal normalGameKeyboardScale(qreal current, QSizeF area);

// The lesson practice gives its keyboard area this height: ceil(296 x scale).
int lessonKeyboardAreaHeight(qreal scale);

enum class KeyboardPlacement {
    LessonPractice,     // centred horizontally at the top, scaled about its top centre
    DictionaryPractice, // a floor(688 s) x floor(296 s) box centred at the top, scaled about its top left
    NormalGame,         // centred both ways
};

// Where the scaled design box lies in an area of the given size. It may reach outside
// the area, which clips it.
QRectF keyboardBoxRect(KeyboardPlacement placement, QSizeF area, qreal scale);

} // namespace velandoria
