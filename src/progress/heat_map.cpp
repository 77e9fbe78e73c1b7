/*
 * Draws the keyboard coloured by miss rate, the legend under it and a card with the figures of one
 * key. New stats become one KeyHeat per drawn key in m_heats, and the key fills and the accessible
 * description are rebuilt from that list. Hovering, focus changes and the arrow keys meet in
 * showKey, which sets m_shown, the index the overlay reads when it paints. m_chosen separately
 * remembers where the arrow keys stand, so the focus can return to that key. Painting compares the
 * current theme with the one last used and refreshes the fills when they differ.
 */
#include "progress/heat_map.h"

#include "keyboard/keyboard_scale.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "progress/progress_looks.h"
#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/theme/theme_source.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// Upper limit of the keyboard's scale: on a wider map the keys stop growing at 1.1 times their
// design size.
constexpr qreal kMaxScale = 1.1;
constexpr int kCardWidth = 232;
constexpr int kCardPadding = 12;

// The keys the arrow keys visit: the character keys and the space bar, row by row.
const QList<int> &visitedKeys()
{
    // Built on the first call and kept, as the layout does not change. The order of keyboardKeys()
    // is also the order Left, Right, Home and End follow.
    static const QList<int> keys = [] {
        QList<int> list;
        const auto &all = keyboardKeys();
        for (int i = 0; i < keyboardKeyCount; ++i)
            if (all[std::size_t(i)].kind == KeyKind::Character || all[std::size_t(i)].kind == KeyKind::Space)
                list.append(i);
        return list;
    }();
    return keys;
}

// The key of the next row up (step -1) or down (+1) nearest to a key's centre.
int keyInRow(int from, int step)
{
    const auto &all = keyboardKeys();
    const KeyboardKey &key = all[std::size_t(from)];
    // Starting from the key itself means that a step off the top or bottom row, where no key
    // matches, leaves the choice where it was.
    int best = from;
    qreal bestDistance = 1e9;
    for (int i : visitedKeys()) {
        const KeyboardKey &other = all[std::size_t(i)];
        if (other.row != key.row + step)
            continue;
        const qreal distance = std::abs(other.rect.center().x() - key.rect.center().x());
        // The strict comparison gives a tie to the key that comes first in the list, the same one
        // on each press.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Gives the card's text lines: one for a key never asked for, otherwise the asked and missed
// counts, and a third line when wrong keys were recorded. With 40 asked and 6 missed the second
// line reads "Missed 6 times (15 %)".
QStringList figureLines(const KeyHeat &heat)
{
    if (!heat.everAsked())
        return {QStringLiteral("Never asked for in your recent practice")};
    QStringList lines{QStringLiteral("Asked for %1 times").arg(heat.asked),
                      QStringLiteral("Missed %1 times (%2 %)").arg(heat.missed).arg(qRound(heat.missRate() * 100))};
    const QList<QPair<QString, int>> wrong = heat.commonWrongKeys(3);
    if (!wrong.isEmpty()) {
        QStringList parts;
        for (const auto &[key, count] : wrong)
            parts.append(QStringLiteral("%1 × %2").arg(keyValueName(key)).arg(count));
        lines.append(QStringLiteral("Pressed instead: ") + parts.join(QStringLiteral(", ")));
    }
    return lines;
}

} // namespace

// Over the keyboard: the ring round the key the arrow keys chose and the figures card.
// It lets the pointer through to the keyboard beneath.
class HeatOverlay : public QWidget
{
public:
    explicit HeatOverlay(HeatMap *map) : QWidget(map), m_map(map)
    {
        // Without this the overlay, which covers the whole map, would take the pointer and the
        // keyboard would stop reporting hovered keys.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int index = m_map->shownKey();
        if (index < 0)
            return;
        const Theme theme = themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const OnscreenKeyboard *keyboard = m_map->keyboard();
        // keyRect is relative to the keyboard. Adding the keyboard's position gives map
        // coordinates, which are also the overlay's because it fills the map from its top left
        // corner.
        const QRectF key = keyboard->keyRect(index).translated(keyboard->pos());
        // The ring shows only with the focus; hovering over an unfocused map brings up the card
        // alone. The corner radius grows by the same 2 pixels as the rectangle, so the curve stays
        // even round the key.
        if (m_map->hasFocus()) {
            p.setPen(QPen(tokenValue(Token::Brand600), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(key.adjusted(-2, -2, 2, 2), 8 * keyboard->scale() + 2, 8 * keyboard->scale() + 2);
        }

        const KeyHeat &heat = m_map->heats()[index];
        const QFont titleFont = uiFont(13, 700);
        const QFont lineFont = uiFont(12, 500);
        const QStringList lines = figureLines(heat);
        const qreal lineHeight = std::ceil(12 * 1.45);
        const qreal textWidth = kCardWidth - 2 * kCardPadding;
        // The card's height is summed before anything is drawn, as its position depends on it.
        // Padding 24, title 19 (13 * 1.4 rounded up) and gap 4 make 47; two unwrapped lines of 18
        // bring it to 83 or a little more if the font is taller.
        qreal height = kCardPadding * 2 + std::ceil(13 * 1.4) + 4;
        QList<QRectF> lineRects;
        for (const QString &line : lines) {
            // Measured in a box 1000 high so that a long line can wrap freely within the 208
            // pixels of text width.
            const QRectF bounds = QFontMetricsF(lineFont).boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap,
                                                                       line);
            const qreal h = std::max(lineHeight, std::ceil(bounds.height()));
            lineRects.append(QRectF(0, 0, textWidth, h));
            height += h;
        }
        qreal x = key.center().x() - kCardWidth / 2.0;
        // Keeps the card 4 pixels inside the map's sides: on a map 320 wide, x stays between 4 and
        // 84. The inner max holds the upper bound at 4 or more, since std::clamp needs bounds in
        // order even on a map narrower than the card.
        x = std::clamp<qreal>(x, 4, std::max<qreal>(4, width() - kCardWidth - 4));
        qreal y = key.top() - height - 8;
        // Keys near the top leave no room above them, so the card moves below the key.
        if (y < 2)
            y = key.bottom() + 8;
        const QRectF card(x, y, kCardWidth, height);
        BoxStyle box = whiteCard(theme, 12);
        box.border = roleColor(ColorRole::BorderMedium, theme);
        paintBox(p, card, box);

        const QRectF swatch(card.left() + kCardPadding, card.top() + kCardPadding + 3, 12, 12);
        p.setPen(QPen(roleColor(ColorRole::BorderMedium, theme), 1));
        p.setBrush(heatFill(heatBand(heat), theme));
        p.drawRoundedRect(swatch, 3, 3);
        p.setFont(titleFont);
        p.setPen(roleColor(ColorRole::TextHeading, theme));
        // The 20 taken off the text width are the swatch's 12 and the gap of 8 beside it.
        const QRectF title(swatch.right() + 8, card.top() + kCardPadding, textWidth - 20, std::ceil(13 * 1.4));
        p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 key · %2").arg(keyboardKeyName(index), heatBandLabel(heatBand(heat))));
        p.setFont(lineFont);
        p.setPen(roleColor(ColorRole::TextSoft, theme));
        qreal top = title.bottom() + 4;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Uses the heights measured above, so wrapped lines push the next ones down by just
            // the room already counted in the card.
            const QRectF r(card.left() + kCardPadding, top, textWidth, lineRects[i].height());
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, lines[i]);
            top += r.height();
        }
    }

private:
    HeatMap *m_map;
};

HeatMap::HeatMap(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progress-heat-map"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Key heat map"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_keyboard = new OnscreenKeyboard(this);
    m_keyboard->setPlacement(KeyboardPlacement::LessonPractice);
    m_keyboard->setAccessibleName(QStringLiteral("Keyboard coloured by miss rate"));
    m_overlay = new HeatOverlay(this);
    m_overlay->raise();
    // Fills the list with one unasked entry per key before applyFills and describe run, because
    // applyFills indexes it by key.
    m_heats = keyHeats({});
    // When the pointer leaves the keys, a focused map goes back to the key the arrow keys chose
    // and an unfocused one shows none.
    connect(m_keyboard, &OnscreenKeyboard::hoveredKeyChanged, this,
            [this](int index) { showKey(index >= 0 ? index : (hasFocus() ? m_chosen : -1)); });
    applyFills();
    describe();
}

// Replaces the figures first, then what is derived from them. The new list has the same length and
// order, so m_shown and m_chosen still point at the same keys. The overlay is repainted because an
// open card may now have new numbers.
void HeatMap::setStats(const QList<KeyStat> &stats)
{
    m_heats = keyHeats(stats);
    applyFills();
    describe();
    m_overlay->update();
}

QString HeatMap::shownFigures() const
{
    return m_shown >= 0 ? keyHeatDescription(m_heats[m_shown]) : QString();
}

// The scale that fits the keyboard into the width less 2 pixels, held between 0.4 and kMaxScale.
// Height, layout and size hints go through it so that they agree.
qreal HeatMap::scaleFor(int width) const
{
    return std::clamp<qreal>((width - 2) / qreal(keyboardDesignWidth), 0.4, kMaxScale);
}

// Keyboard height rounded up plus 34 for the legend and its gap. placeKeyboard rounds the same
// way; change both together or the legend no longer fits.
int HeatMap::heightForWidth(int width) const
{
    return int(std::ceil(keyboardDesignHeight * scaleFor(width))) + kLegendGap + kLegendHeight;
}

QSize HeatMap::sizeHint() const
{
    return {int(keyboardDesignWidth), heightForWidth(int(keyboardDesignWidth))};
}

QSize HeatMap::minimumSizeHint() const
{
    return {320, heightForWidth(320)};
}

void HeatMap::placeKeyboard()
{
    const qreal s = scaleFor(width());
    const int h = int(std::ceil(keyboardDesignHeight * s));
    m_keyboard->setScale(s);
    m_keyboard->setGeometry(0, 0, width(), h);
    // The overlay spans the legend too, leaving room for a card that hangs below its key.
    m_overlay->setGeometry(rect());
}

void HeatMap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeKeyboard();
}

void HeatMap::applyFills()
{
    const Theme theme = themeOf(this);
    // Remembered so that paintEvent can tell when the fills belong to another theme.
    m_theme = theme;
    QList<QBrush> fills;
    fills.reserve(keyboardKeyCount);
    const auto &keys = keyboardKeys();
    for (int i = 0; i < keyboardKeyCount; ++i) {
        const KeyKind kind = keys[std::size_t(i)].kind;
        const bool measured = kind == KeyKind::Character || kind == KeyKind::Space;
        // The list needs one brush per key in keyboardKeys() order, so keys without figures get an
        // empty brush instead of being left out.
        fills.append(measured ? heatFill(heatBand(m_heats[i]), theme) : QBrush());
    }
    m_keyboard->setKeyFills(fills);
    update();
}

void HeatMap::describe()
{
    // Points into m_heats, which is not changed before the list is dropped at the end of the
    // method.
    QList<const KeyHeat *> missed;
    for (const KeyHeat &heat : m_heats)
        if (heat.missed > 0)
            missed.append(&heat);
    // Highest miss rate first; the stable sort leaves equal rates in keyboard order. The first
    // five are named, as in "Most missed keys: Q 15 %."
    std::stable_sort(missed.begin(), missed.end(),
                     [](const KeyHeat *a, const KeyHeat *b) { return a->missRate() > b->missRate(); });
    QString text;
    if (missed.isEmpty()) {
        text = QStringLiteral("No key missed in your recent practice.");
    } else {
        QStringList parts;
        for (qsizetype i = 0; i < missed.size() && i < 5; ++i)
            parts.append(QStringLiteral("%1 %2 %")
                             .arg(keyboardKeyName(missed[i]->keyIndex))
                             .arg(qRound(missed[i]->missRate() * 100)));
        text = QStringLiteral("Most missed keys: ") + parts.join(QStringLiteral(", ")) + u'.';
    }
    // The shown key's figures come first, so that a screen reader reaches them before the summary.
    if (m_shown >= 0)
        text = shownFigures() + QStringLiteral(". ") + text;
    setAccessibleDescription(text + QStringLiteral(" Use the arrow keys to hear each key's figures."));
}

// The one place that changes m_shown, which keeps the description and the card in step with it. An
// unchanged index returns early, so callers that also change the ring must repaint the overlay
// themselves.
void HeatMap::showKey(int index)
{
    if (index == m_shown)
        return;
    m_shown = index;
    describe();
    m_overlay->update();
}

void HeatMap::keyPressEvent(QKeyEvent *event)
{
    const QList<int> &keys = visitedKeys();
    // Is -1 while no key has been chosen; Right then starts at the first key and Left at the last.
    int position = keys.indexOf(m_chosen);
    int next = m_chosen;
    switch (event->key()) {
    case Qt::Key_Right:
        // Left and Right wrap round the ends of the list, whereas Up and Down stay put at the
        // outer rows.
        next = keys[position < 0 ? 0 : (position + 1) % keys.size()];
        break;
    case Qt::Key_Left:
        next = keys[position <= 0 ? keys.size() - 1 : position - 1];
        break;
    case Qt::Key_Up:
        next = m_chosen < 0 ? keys.first() : keyInRow(m_chosen, -1);
        break;
    case Qt::Key_Down:
        next = m_chosen < 0 ? keys.first() : keyInRow(m_chosen, 1);
        break;
    case Qt::Key_Home:
        next = keys.first();
        break;
    case Qt::Key_End:
        next = keys.last();
        break;
    default:
        // Other keys go to the base class, which leaves them for the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    m_chosen = next;
    showKey(next);
    m_overlay->update();
    event->accept();
}

void HeatMap::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The first focus starts at the first key; later ones resume at the key last chosen.
    if (m_chosen < 0)
        m_chosen = visitedKeys().first();
    showKey(m_chosen);
    // Needed even if showKey returned early: the chosen key may already show through hovering, but
    // its ring appears only now.
    m_overlay->update();
}

void HeatMap::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The choice stays in m_chosen, while the card falls back to the key under the pointer.
    showKey(m_keyboard->hoveredKey());
    m_overlay->update();
}

void HeatMap::paintEvent(QPaintEvent *)
{
    // The theme source repaints the screen when the theme changes: the fills follow then.
    const Theme theme = themeOf(this);
    // applyFills asks for another repaint from within this one. It has stored the new theme by
    // then, so the next pass does not ask again.
    if (theme != m_theme)
        applyFills();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = uiFont(11, 500);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    const qreal top = m_keyboard->height() + kLegendGap;
    // The legend, centred under the keyboard.
    qreal total = 0;
    // Adds up each entry's swatch 14, gap 6 and label, plus 16 between entries but not after the
    // last. The drawing loop below steps by the same numbers.
    for (int b = 0; b < heatBandCount; ++b)
        total += 14 + 6 + metrics.horizontalAdvance(heatBandLabel(HeatBand(b))) + (b + 1 < heatBandCount ? 16 : 0);
    qreal x = std::max<qreal>(0, (width() - total) / 2);
    for (int b = 0; b < heatBandCount; ++b) {
        const HeatBand band = HeatBand(b);
        const QRectF swatch(x, top + (kLegendHeight - 14) / 2.0, 14, 14);
        p.setPen(QPen(roleColor(ColorRole::BorderMedium, theme), 1));
        // A white base goes under the band's colour, so that gaps in a hatched fill show white as
        // its ground.
        p.setBrush(QBrush(whiteFill(true, theme)));
        p.drawRoundedRect(swatch, 3, 3);
        p.setBrush(heatFill(band, theme));
        p.drawRoundedRect(swatch, 3, 3);
        x = swatch.right() + 6;
        const QString label = heatBandLabel(band);
        const qreal w = metrics.horizontalAdvance(label);
        p.setPen(roleColor(ColorRole::TextSoft, theme));
        p.drawText(QRectF(x, top, w + 1, kLegendHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
        x += w + 16;
    }
}

} // namespace velandoria
