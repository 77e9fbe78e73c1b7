/*
 * Turns typing progress into one colour per character and at most one box, around the character to
 * type next.
 */
#include "ui/text/text_paint.h"

#include <algorithm>

namespace velandoria {

TextPaint typingPaint(qsizetype length, qsizetype typed, bool completed, const TypingLook &look)
{
    TextPaint paint;
    typed = completed ? length : std::clamp<qsizetype>(typed, 0, length);
    paint.colours.resize(length, look.pending.rgba());
    std::fill(paint.colours.begin(), paint.colours.begin() + typed, look.correct.rgba());
    // At the end there is no current character to index or box. With length 5 and typed 2,
    // characters 0 and 1 are correct, 2 is current with box [2, 3), and 3 and 4 are pending.
    if (typed < length) {
        paint.colours[typed] = look.current.rgba();
        RangeBox box;
        box.start = typed;
        box.end = typed + 1;
        box.fill = look.currentBackground;
        box.radius = look.currentRadius;
        box.paddingX = look.currentPaddingX;
        box.bottomBorder = look.current;
        box.bottomBorderWidth = look.currentUnderlineWidth;
        box.text = look.current;
        paint.boxes.append(box);
    }
    return paint;
}

} // namespace velandoria
