/*
 * Places the keys of the on-screen keyboard once in fixed design coordinates, answers lookups on
 * that table, and works out how large and where the design box is drawn. The table is built on the
 * first call of keyboardKeys(); the lookups scan it, so an index from one of them fits the others.
 * Scaling never touches the table: the scale functions take the scale in use and return the next
 * one, and keyboardBoxRect turns a scale into a rectangle.
 */
#include "keyboard/keyboard_scale.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace velandoria {

namespace {

// The label is a view that does not own its text, so it must refer to a literal or to text that
// outlives the table.
struct FixedKey
{
    KeyKind kind;
    QStringView label;
    qreal width;
};

std::array<KeyboardKey, keyboardKeyCount> buildKeys()
{
    std::array<KeyboardKey, keyboardKeyCount> keys{};
    std::size_t next = 0;
    const qreal inner = keyboardPanelBorder + keyboardPanelPadding;
    const qreal innerWidth = keyboardDesignWidth - 2 * inner;

    // One row: fixed keys, a run of layout records from `first`, fixed keys; centred.
    auto addRow = [&](int row, std::initializer_list<FixedKey> before, std::size_t first, std::size_t count,
                      std::initializer_list<FixedKey> after) {
        // Keys are first stored at the origin, because the row's width, and so its left edge, is
        // known only once its last key is in.
        const std::size_t rowStart = next;
        for (const FixedKey &f : before)
            keys[next++] = {f.kind, nullptr, f.label, row, QRectF(0, 0, f.width, keyboardKeyHeight)};
        for (std::size_t i = first; i < first + count; ++i)
            keys[next++] = {KeyKind::Character, &karenLayout[i], {}, row,
                            QRectF(0, 0, karenLayout[i].width, keyboardKeyHeight)};
        for (const FixedKey &f : after)
            keys[next++] = {f.kind, nullptr, f.label, row, QRectF(0, 0, f.width, keyboardKeyHeight)};

        qreal rowWidth = 0;
        for (std::size_t i = rowStart; i < next; ++i)
            rowWidth += keys[i].rect.width() + 2 * keyboardKeyMargin;
        const qreal top = inner + row * (keyboardRowHeight + keyboardRowGap) + keyboardKeyMargin;
        // The bottom row has key widths of 536 and margins of 7 x 4, 564 in all, so it starts at
        // 17 + 45 + 2 = 64 and Space spans 244 to 444.
        qreal x = inner + (innerWidth - rowWidth) / 2 + keyboardKeyMargin;
        for (std::size_t i = rowStart; i < next; ++i) {
            keys[i].rect.moveTo(x, top);
            x += keys[i].rect.width() + 2 * keyboardKeyMargin;
        }
    };

    // The runs starting at 0, 13, 26 and 37 must join without gap or overlap to cover the 47
    // character keys; the rows then hold 14, 14, 13, 12 and 7 keys.
    addRow(0, {}, 0, 13, {{KeyKind::Backspace, {}, 76}});
    addRow(1, {{KeyKind::Tab, u"Tab", 58}}, 13, 13, {});
    addRow(2, {{KeyKind::Caps, u"Caps", 68}}, 26, 11, {{KeyKind::Enter, u"Enter", 76}});
    addRow(3, {{KeyKind::LeftShift, u"Shift", 68}}, 37, 10, {{KeyKind::RightShift, u"Shift", 68}});
    addRow(4,
           {{KeyKind::Ctrl, u"Ctrl", 56},
            {KeyKind::System, {}, 56},
            {KeyKind::Alt, u"Alt", 56},
            {KeyKind::Space, u"Space", 200},
            {KeyKind::Alt, u"Alt", 56},
            {KeyKind::Fn, u"Fn", 56},
            {KeyKind::Ctrl, u"Ctrl", 56}},
           0, 0, {});
    Q_ASSERT(next == keys.size());
    return keys;
}

qreal clampScale(qreal value, qreal floor, qreal cap)
{
    return std::min(cap, std::max(floor, value));
}

} // namespace

const std::array<KeyboardKey, keyboardKeyCount> &keyboardKeys()
{
    static const std::array<KeyboardKey, keyboardKeyCount> keys = buildKeys();
    return keys;
}

QRectF keyboardPanelRect()
{
    return QRectF(0, 0, keyboardDesignWidth, keyboardPanelHeight);
}

int keyboardKeyIndex(char16_t characterKey)
{
    const auto &keys = keyboardKeys();
    // The kind is tested first because fixed keys have a null character pointer.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].kind == KeyKind::Character && keys[i].character->key == characterKey)
            return int(i);
    return -1;
}

int keyboardKeyIndex(KeyKind kind)
{
    const auto &keys = keyboardKeys();
    // Scanning from the start gives Ctrl as 53, not 59, and Alt as 55, not 57.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].kind == kind)
            return int(i);
    return -1;
}

int keyboardKeyAt(QPointF designPoint)
{
    const auto &keys = keyboardKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].rect.contains(designPoint))
            return int(i);
    return -1;
}

qreal settledKeyboardScale(qreal current, qreal computed)
{
    // The tolerance keeps steps of exactly 0.01 (0.46 to 0.47) from falling short
    // through rounding.
    return std::abs(computed - current) >= 0.01 - 1e-9 ? computed : current;
}

qreal lessonKeyboardScale(qreal current, qreal areaWidth, qreal windowHeight, qsizetype exerciseLength)
{
    if (areaWidth == 0)
        return current;
    const qreal cap = windowHeight <= 1050 || exerciseLength > 180 ? 1.1 : 1.35;
    return settledKeyboardScale(current, clampScale((areaWidth - 2) / keyboardDesignWidth, 0.46, cap));
}

qreal dictionaryKeyboardScale(qreal current, QSizeF area, qreal windowHeight)
{
    if (area.width() == 0 || area.height() == 0)
        return current;
    const qreal cap = windowHeight <= 960 ? 0.94 : windowHeight <= 1080 ? 1.02 : 1.35;
    // An area of 704 x 312 gives exactly 1.
    const qreal fit = std::min((area.width() - 16) / keyboardDesignWidth, (area.height() - 16) / keyboardDesignHeight);
    return settledKeyboardScale(current, clampScale(fit, 0.38, cap));
}

qreal normalGameKeyboardScale(qreal current, QSizeF area)
{
    if (area.width() == 0 || area.height() == 0)
        return current;
    const qreal fit = std::min((area.width() - 2) / keyboardDesignWidth, (area.height() - 2) / keyboardDesignHeight);
    return settledKeyboardScale(current, clampScale(fit, 0.38, 1.35));
}

int lessonKeyboardAreaHeight(qreal scale)
{
    // Taking off 1e-9 keeps a product that is a rounding error above a whole number from gaining a
    // pixel; a scale of 1.1 gives 325.6 and so 326.
    return int(std::ceil(keyboardDesignHeight * scale - 1e-9));
}

QRectF keyboardBoxRect(KeyboardPlacement placement, QSizeF area, qreal scale)
{
    const QSizeF scaled(keyboardDesignWidth * scale, keyboardDesignHeight * scale);
    switch (placement) {
    case KeyboardPlacement::LessonPractice:
        return QRectF(QPointF((area.width() - scaled.width()) / 2, 0), scaled);
    case KeyboardPlacement::DictionaryPractice: {
        // Only the left edge uses the floored width: 0.94 in an area 1000 wide gives 646.72,
        // floored to 646, so the box starts at 177 and not at 176.64. The returned size keeps its
        // fraction.
        const qreal boxWidth = std::floor(scaled.width());
        return QRectF(QPointF((area.width() - boxWidth) / 2, 0), scaled);
    }
    case KeyboardPlacement::NormalGame:
        break;
    }
    return QRectF(QPointF((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2), scaled);
}

} // namespace velandoria
