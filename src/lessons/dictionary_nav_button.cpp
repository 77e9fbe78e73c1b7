/*
 * Draws a practice button with text and an icon on either side, and fades it between a resting and
 * a hovered look. Colours, font and gap come from dictNavButton through look(), which both
 * sizeHint and paintEvent call, so the measured and painted layouts agree. Pointer events only
 * steer m_hover, and paintEvent reads its value as the mixing weight. The look is not stored, so
 * each paint uses the current theme and enabled state.
 */
#include "lessons/dictionary_nav_button.h"

#include "lessons/dictionary_looks.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace velandoria {

namespace {

// The screen's own padding for these buttons, 6 x 10, in place of the style's 6 x 12.
constexpr QMarginsF kPadding(10, 6, 10, 6);
constexpr qreal kIconSize = 14;

} // namespace

DictionaryNavButton::DictionaryNavButton(const QString &text, const VectorIcon &icon, IconSide side,
                                         NavButtonVariant variant, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_side(side), m_variant(variant),
      m_hover(new Transition(this, 150))
{
    setText(text);
    setAccessibleName(text);
    setObjectName(variant == NavButtonVariant::Random ? QStringLiteral("dict-nav-btn-random")
                                                      : QStringLiteral("dict-nav-btn"));
    // Keys belong to the practice: a focused button would otherwise see the space bar.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

RowBoxLook DictionaryNavButton::look(bool hovered) const
{
    RowBoxLook look = dictNavButton(themeOf(this), m_variant, hovered, !isEnabled());
    look.panel.padding = kPadding;
    return look;
}

QSize DictionaryNavButton::sizeHint() const
{
    const RowBoxLook l = look(false);
    const qreal border = l.panel.box.borderWidth;
    const qreal textWidth = QFontMetricsF(l.text.font).horizontalAdvance(text());
    // With a border of 1 and a gap of 5 this is 41 plus the text width, so a text 60.3 wide asks
    // for 102. Rounding down instead could leave the text short of room.
    const qreal width = 2 * border + kPadding.left() + kIconSize + l.panel.gap + textWidth + kPadding.right();
    const qreal height = 2 * border + kPadding.top() + l.text.lineHeightPx() + kPadding.bottom();
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void DictionaryNavButton::enterEvent(QEnterEvent *event)
{
    // Entering a disabled button leaves the target false, so no hover look fades in.
    m_hover->setTarget(isEnabled());
    QAbstractButton::enterEvent(event);
}

void DictionaryNavButton::leaveEvent(QEvent *event)
{
    m_hover->setTarget(false);
    QAbstractButton::leaveEvent(event);
}

void DictionaryNavButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        // Jumps instead of fading, so a button disabled under the pointer drops its hover colours
        // at once.
        if (!isEnabled())
            m_hover->jumpTo(false);
        update();
    }
    QAbstractButton::changeEvent(event);
}

void DictionaryNavButton::paintEvent(QPaintEvent *)
{
    const RowBoxLook rest = look(false);
    const RowBoxLook hover = look(true);
    const qreal h = m_hover->value();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The opacity depends on the enabled state alone, so both looks carry the same value and it
    // needs no mixing.
    p.setOpacity(rest.panel.opacity);
    paintBox(p, rect(), mixBoxStyle(rest.panel.box, hover.panel.box, h));

    const QColor ink = mixColor(rest.text.color, hover.text.color, h);
    const qreal border = rest.panel.box.borderWidth;
    const QRectF inner = QRectF(rect()).adjusted(border + kPadding.left(), border + kPadding.top(),
                                                 -border - kPadding.right(), -border - kPadding.bottom());
    const qreal iconY = inner.center().y() - kIconSize / 2;
    QRectF textRect = inner;
    // The text gives up 19 pixels on the icon's side: 14 for the icon and 5 for the gap.
    if (m_side == IconSide::Left) {
        paintVectorIcon(p, QRectF(inner.left(), iconY, kIconSize, kIconSize), m_icon, ink);
        textRect.setLeft(inner.left() + kIconSize + rest.panel.gap);
    } else {
        paintVectorIcon(p, QRectF(inner.right() - kIconSize, iconY, kIconSize, kIconSize), m_icon, ink);
        textRect.setRight(inner.right() - kIconSize - rest.panel.gap);
    }
    p.setFont(rest.text.font);
    p.setPen(ink);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace velandoria
