/*
 * Draws an on-screen keyboard whose character keys light up for the next key and for the last one
 * typed. buildKeys() lists the keys row by row and gives each character key an animation;
 * placeKeys() works out their rectangles when they are needed and the size has changed.
 * setNextKey(), setLastKey() and clearLastKey() record what to show and call relight(), which
 * starts an animation on each key whose light differs. The animation's ticks repaint just that
 * key's patch, where shownFace() blends the old face into the new. An empty label marks a key that
 * never lights.
 */
#include "ui/game/key_grid.h"

#include "keyboard/karen_layout.h"
#include "ui/motion/animation_curves.h"
#include "ui/text/fonts.h"
#include "ui/theme/game_looks.h"
#include "ui/theme/shared_styles.h"
#include "ui/motion/transition.h"

#include <QPainter>
#include <QPaintEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// Wide keys: the symbol shown and the columns taken.
struct WideKey {
    const char16_t *symbol;
    int span;
};
constexpr WideKey kBack{u"\u232b", 2};
constexpr WideKey kTab{u"Tab", 2};
constexpr WideKey kCaps{u"Caps", 2};
constexpr WideKey kEnter{u"\u21b5", 2};
constexpr WideKey kShift{u"\u21e7", 2};

// Each count must equal the spans that buildKeys() puts in that row, or the row ends short of the
// area or beyond it: 13 characters and a wide key of 2 make 15, while 10 characters and two wide
// keys make 14. The last row's 3, 6 and 3 make 12.
constexpr int kRowColumns[4] = {15, 15, 15, 14};
constexpr int kSpaceRowColumns = 12;
constexpr int kSpaceRow = 4;

} // namespace

const KeyFace &KeyGridLook::face(KeyLight light) const
{
    switch (light) {
    case KeyLight::Next:
        return next;
    case KeyLight::Hit:
        return hit;
    case KeyLight::Miss:
        return miss;
    case KeyLight::Normal:
        break;
    }
    return normal;
}

KeyGrid::KeyGrid(LookFor look, QWidget *parent) : QWidget(parent), m_lookFor(std::move(look))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The look comes before buildKeys(), which sets each character in the look's font.
    m_look = m_lookFor(m_step);
    buildKeys();
}

KeyGrid::~KeyGrid() = default;

void KeyGrid::buildKeys()
{
    m_keys.clear();
    auto character = [this](int row, const KarenKey &k) {
        Key key;
        key.label = QString(QChar(k.key));
        key.row = row;
        key.text = KarenLine(mapKeyValue(key.label), m_look.characterFont);
        m_keys.push_back(std::move(key));
    };
    auto wide = [this](int row, const WideKey &w) {
        Key key;
        key.symbol = QString::fromUtf16(w.symbol);
        key.span = w.span;
        key.row = row;
        m_keys.push_back(std::move(key));
    };
    // karenLayout holds the four rows' character keys in order: 13, 13, 11 and 10.
    int next = 0;
    auto characters = [&](int row, int count) {
        for (int i = 0; i < count; ++i)
            character(row, karenLayout[std::size_t(next++)]);
    };
    // The order of these calls is the layout: placeKeys() goes through the keys once, from left to
    // right and row after row, and the character keys are taken from karenLayout in sequence.
    characters(0, 13);
    wide(0, kBack);
    wide(1, kTab);
    characters(1, 13);
    wide(2, kCaps);
    characters(2, 11);
    wide(2, kEnter);
    wide(3, kShift);
    characters(3, 10);
    wide(3, kShift);
    for (int span : {3, 6, 3}) {
        Key key;
        key.row = kSpaceRow;
        key.span = span;
        key.symbol = span == 6 ? QStringLiteral("Space") : QString();
        m_keys.push_back(std::move(key));
    }
    m_lights.assign(m_keys.size(), KeyLight::Normal);
    // The animations are children of the grid and would outlive the list that points to them, so
    // they are deleted before it is replaced.
    for (Change &change : m_changes)
        delete change.animation;
    m_changes.assign(m_keys.size(), Change{});
    // Every key that can light gets its change animation now, not on its first light: the
    // grid holds the same objects however many keys have lit so far.
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].label.isEmpty())
            continue;
        QVariantAnimation *animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        // The index is captured, not the key, so it must go on naming the same key while the
        // animation lives. Whatever a key draws outside its rectangle has to fit in this margin of
        // 3, which relight() and paintEvent() use too.
        connect(animation, &QVariantAnimation::valueChanged, this,
                [this, i] { update(m_keys[i].rect.toAlignedRect().adjusted(-3, -3, 3, 3)); });
        m_changes[i].animation = animation;
    }
    relight();
}

void KeyGrid::setWidthStep(WidthStep step)
{
    if (step == m_step)
        return;
    m_step = step;
    m_look = m_lookFor(step);
    for (Key &key : m_keys)
        if (!key.label.isEmpty())
            key.text = KarenLine(key.text.text(), m_look.characterFont);
    updateGeometry();
    // The widget's size may stay the same while the look's measures change. An invalid size
    // matches no widget size, so the next placeKeys() runs in full.
    m_placedFor = QSize();
    update();
}

void KeyGrid::setNextKey(const QString &key)
{
    if (key == m_next)
        return;
    m_next = key;
    relight();
}

void KeyGrid::setLastKey(const QString &key, bool matched)
{
    // The same key with the same result again changes nothing, so its animation does not restart.
    if (key == m_last && matched == m_lastMatched)
        return;
    m_last = key;
    m_lastMatched = matched;
    relight();
}

void KeyGrid::clearLastKey()
{
    if (m_last.isEmpty())
        return;
    m_last.clear();
    relight();
}

int KeyGrid::indexOf(const QString &label) const
{
    // Wide keys and the space row have empty labels, so an empty search would otherwise find the
    // first of them.
    if (label.isEmpty())
        return -1;
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].label == label)
            return int(i);
    return -1;
}

KeyLight KeyGrid::lightOf(int index) const
{
    // The index is not checked here, nor in isChanging() and shownFace(): the -1 of indexOf() must
    // not be passed on.
    return m_lights[std::size_t(index)];
}

bool KeyGrid::isChanging(int index) const
{
    const QVariantAnimation *animation = m_changes[std::size_t(index)].animation;
    return animation && animation->state() == QAbstractAnimation::Running;
}

KeyFace KeyGrid::shownFace(int index) const
{
    const KeyFace &to = m_look.face(m_lights[std::size_t(index)]);
    if (!isChanging(index))
        return to;
    const Change &change = m_changes[std::size_t(index)];
    const qreal t = kEase.at(change.animation->currentValue().toReal());
    BoxStyle a, b;
    a.fill = change.from.fill;
    a.border = change.from.border;
    // The width of 1 only completes the two boxes for the mix. The result carries border and fill
    // colours alone, and paintKey() sets the width from the look.
    a.borderWidth = 1;
    a.shadows = change.from.shadows;
    b.fill = to.fill;
    b.border = to.border;
    b.borderWidth = 1;
    b.shadows = to.shadows;
    const BoxStyle mixed = mixBoxStyle(a, b, t);
    // The shadows take the new face's at once: blurred shadows are drawn once per face and
    // kept, and a blend on every frame of every change would keep drawing new ones.
    return {mixed.border, mixed.fill, mixColor(change.from.text, to.text, t), to.shadows};
}

void KeyGrid::relight()
{
    // The repaints asked for below need current rectangles.
    placeKeys();
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const Key &key = m_keys[i];
        KeyLight light = KeyLight::Normal;
        if (!key.label.isEmpty()) {
            // The last key wins over the next. With "a" next and "s" typed wrongly, "s" shows the
            // miss and "a" the next light; with "a" both last and next, it shows its hit or miss
            // until the last key is cleared or replaced.
            if (key.label == m_last)
                light = m_lastMatched ? KeyLight::Hit : KeyLight::Miss;
            else if (key.label == m_next)
                light = KeyLight::Next;
        }
        // Keys without a label stay Normal and leave here, which matters because they have no
        // animation to start.
        if (light == m_lights[i])
            continue;
        Change &change = m_changes[i];
        // The face must be read while the old light is set and the old animation still runs. A key
        // relit halfway then goes on from the blend on screen; read any later, it would jump to a
        // finished face first.
        change.from = shownFace(int(i));
        m_lights[i] = light;
        change.animation->stop();
        change.animation->setDuration(std::max(1, m_look.transitionMs));
        change.animation->start();
        update(key.rect.toAlignedRect().adjusted(-3, -3, 3, 3));
    }
}

qreal KeyGrid::contentHeight() const
{
    const qreal caption = QFontMetricsF(m_look.captionFont).height();
    // This must add up to what captionRect() and keysRect() lay out, or the last row would miss
    // the panel's padding. Keys of 40, row gaps of 6 and an extra of 4 make the key area 5 * 40 +
    // 4 * 6 + 4 = 228 high.
    return m_look.panel.borderWidth * 2 + m_look.padding.top() + m_look.padding.bottom() + caption +
           m_look.captionGap + 5 * m_look.keyHeight + 4 * m_look.rowGap + m_look.spaceRowExtra;
}

QSize KeyGrid::sizeHint() const
{
    return QSize(int(std::ceil(m_look.maxWidth)), int(std::ceil(contentHeight())));
}

QSize KeyGrid::minimumSizeHint() const
{
    return QSize(200, sizeHint().height());
}

QRectF KeyGrid::captionRect() const
{
    const qreal inset = m_look.panel.borderWidth;
    return QRectF(inset + m_look.padding.left(), inset + m_look.padding.top(),
                  width() - 2 * inset - m_look.padding.left() - m_look.padding.right(),
                  QFontMetricsF(m_look.captionFont).height());
}

QRectF KeyGrid::keysRect() const
{
    const QRectF caption = captionRect();
    // On a panel wider than the look's maximum the keys stay centred under the caption: a maximum
    // of 720 in 900 leaves 90 on each side.
    const qreal w = std::min(caption.width(), m_look.maxWidth);
    return QRectF(caption.center().x() - w / 2, caption.bottom() + m_look.captionGap, w,
                  5 * m_look.keyHeight + 4 * m_look.rowGap + m_look.spaceRowExtra);
}

const std::vector<KeyGrid::Key> &KeyGrid::keys() const
{
    // Placing first means that callers get rectangles for the current size, even before a paint.
    placeKeys();
    return m_keys;
}

void KeyGrid::placeKeys() const
{
    if (m_placedFor == size())
        return;
    m_placedFor = size();
    const QRectF area = keysRect();
    const qreal gap = m_look.columnGap;
    int row = -1;
    qreal x = 0;
    qreal column = 0;
    for (Key &key : m_keys) {
        if (key.row != row) {
            row = key.row;
            x = area.left();
            const int columns = row == kSpaceRow ? kSpaceRowColumns : kRowColumns[row];
            // An area of 900 with 15 columns and gaps of 6 gives columns of (900 - 84) / 15 =
            // 54.4. A key of span 2 also covers the gap between its columns: 2 * 54.4 + 6 = 114.8.
            column = (area.width() - (columns - 1) * gap) / columns;
        }
        const qreal top = area.top() + row * (m_look.keyHeight + m_look.rowGap) +
                          (row == kSpaceRow ? m_look.spaceRowExtra : 0);
        const qreal w = key.span * column + (key.span - 1) * gap;
        // Whole pixels, so that every border is crisp.
        key.rect = QRectF(QPointF(std::round(x), std::round(top)), QPointF(std::round(x + w), std::round(top) + m_look.keyHeight));
        // x keeps its fraction and only the edges are rounded, so widths may differ by a pixel but
        // the row still ends at the area's edge.
        x += w + gap;
    }
}

void KeyGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_placedFor = QSize();
}

void KeyGrid::paintKey(QPainter &p, int index) const
{
    const Key &key = m_keys[std::size_t(index)];
    BoxStyle box;
    box.radius = m_look.radius;
    box.borderWidth = m_look.borderWidth;
    // The space row never lights, so it is drawn straight from the look, without a face or
    // shadows.
    if (key.row == kSpaceRow) {
        box.border = m_look.spaceRowBorder;
        box.fill = key.symbol.isEmpty() ? m_look.blankFill : m_look.spaceFill;
        paintBox(p, key.rect, box);
        if (!key.symbol.isEmpty()) {
            p.setFont(m_look.spaceFont);
            p.setPen(m_look.spaceText);
            p.drawText(key.rect, Qt::AlignCenter, key.symbol);
        }
        return;
    }
    const KeyFace shown = shownFace(index);
    box.border = shown.border;
    box.fill = shown.fill;
    box.shadows = shown.shadows;
    paintBox(p, key.rect, box);
    const QRectF label = key.rect.translated(0, m_look.labelDrop);
    if (key.label.isEmpty()) {
        p.setFont(m_look.wideFont);
        p.setPen(shown.text);
        p.drawText(label, Qt::AlignCenter, key.symbol);
        return;
    }
    key.text.drawCentred(p, label, shown.text);
    const QFontMetricsF corner(m_look.cornerFont);
    p.setFont(m_look.cornerFont);
    p.setPen(m_look.cornerColor);
    // Right-aligned by hand: with the key's right edge at 100, an inset of 5 and a label 7 wide,
    // the text starts at 88. Adding the ascent turns the top inset into a baseline.
    p.drawText(QPointF(key.rect.right() - m_look.cornerInset.x() - corner.horizontalAdvance(key.label),
                       key.rect.top() + m_look.cornerInset.y() + corner.ascent()),
               key.label);
}

void KeyGrid::paintEvent(QPaintEvent *event)
{
    placeKeys();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF dirty = event->rect();
    // A repaint that reaches outside the key area draws the caption again as well. Keys at the
    // area's edge come here too, as their margin of 3 sticks out of it.
    if (!keysRect().contains(dirty)) {
        paintBox(p, rect(), m_look.panel);
        p.setFont(m_look.captionFont);
        p.setPen(m_look.captionColor);
        p.drawText(captionRect(), Qt::AlignCenter, m_look.caption);
    } else {
        // Only keys change once the panel is drawn: their patch of the panel is filled again.
        p.save();
        p.setClipRect(dirty);
        paintBox(p, rect(), m_look.panel);
        // The clip ends here, so it does not limit the keys drawn next.
        p.restore();
    }
    // The dirty rectangle bounds all pending patches, so when two distant keys change, those
    // between them have just been painted over and must be drawn again.
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].rect.adjusted(-3, -3, 3, 3).intersects(dirty))
            paintKey(p, int(i));
}

} // namespace velandoria
