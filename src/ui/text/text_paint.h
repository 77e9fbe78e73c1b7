#pragma once

#include <QColor>
#include <QList>

namespace velandoria {

// A box drawn behind the glyphs of a range of characters, one per line the range covers,
// around the union of those glyphs' extents: advance boxes, or the ink of glyphs without
// an advance (marks), from the font's ascent to its descent. Padding reaches outwards and
// moves no glyph; the bottom border lies below the bottom padding.
struct RangeBox {
    qsizetype start = 0; // UTF-16 indexes, end excluded
    qsizetype end = 0;
    QColor fill;
    qreal radius = 0;
    qreal paddingX = 0;
    qreal paddingY = 0;
    QColor bottomBorder;
    qreal bottomBorderWidth = 0;
    // When valid, the colour of every glyph that shows a character of the range, including
    // a ligature that joins it to the characters before it.
    QColor text;

    bool operator==(const RangeBox &) const = default;
};

// How a shaped text is coloured: one colour per character (UTF-16 index) and the boxes
// drawn behind ranges. A glyph takes the colour of the last character it shows, so a base
// letter and each of its marks keep their own colours.
struct TextPaint {
    QList<QRgb> colours;
    QList<RangeBox> boxes;

    bool operator==(const TextPaint &) const = default;
};

// Typing a target: characters before `typed` in the correct colour, the character at
// `typed` in the current look, the rest pending; once completed everything is correct.
struct TypingLook {
    QColor correct;
    QColor current;
    QColor currentBackground;
    QColor pending;
    qreal currentRadius = 4;
    qreal currentPaddingX = 2;
    qreal currentUnderlineWidth = 3; // a bar in the current colour under the current box
};
TextPaint typingPaint(qsizetype length, qsizetype typed, bool completed, const TypingLook &look);

} // namespace velandoria
