/*
 * Paints the menu cards and handles their input and animation. Hover and press transitions set how
 * far a card is raised; cardRect turns that into a rectangle which the box, the shadow and the hit
 * test share. heightForWidth and paintEvent go through the same vertical steps with the same
 * metrics, and both wrap the description with wrappedHeight. A change to one of them must be
 * matched in the other, or the text no longer fits the card.
 */
#include "ui/frame/menu_widgets.h"

#include "ui/motion/animation_curves.h"
#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace velandoria {

CardColorLook cardColorLook(CardColor color)
{
    // There is no default case, so a compiler can warn when a new colour is not handled. A value
    // outside the enum gets an empty look with invalid colours.
    switch (color) {
    case CardColor::Blue:
        return {QColor(0x4263eb), QColor(0x5c7cfa), QColor(0xbac8ff), QColor(0xeff3ff), QColor(0x4263eb)};
    case CardColor::Amber:
        return {QColor(0xf59e0b), QColor(0xfbbf24), QColor(0xfde68a), QColor(0xfffbeb), QColor(0xd97706)};
    case CardColor::Emerald:
        return {QColor(0x10b981), QColor(0x34d399), QColor(0xa7f3d0), QColor(0xecfdf5), QColor(0x059669)};
    case CardColor::Rose:
        return {QColor(0xf43f5e), QColor(0xfb7185), QColor(0xfecdd3), QColor(0xfff1f2), QColor(0xe11d48)};
    case CardColor::Violet:
        return {QColor(0x8b5cf6), QColor(0xa78bfa), QColor(0xddd6fe), QColor(0xf5f3ff), QColor(0x7c3aed)};
    case CardColor::Cyan:
        return {QColor(0x06b6d4), QColor(0x22d3ee), QColor(0xa5f3fc), QColor(0xecfeff), QColor(0x0891b2)};
    }
    return {};
}

namespace {

// Must have as many shadows as hoverShadows, in matching order, because mixShadows pairs them by
// index.
QList<Shadow> restingShadows()
{
    return {{0, 1, 3, 0, QColor(0, 0, 0, 10)}, {0, 4, 12, 0, QColor(0, 0, 0, 8)}};
}

QList<Shadow> hoverShadows()
{
    return {{0, 8, 32, 0, QColor(0, 0, 0, 20)}, {0, 2, 8, 0, QColor(0, 0, 0, 10)}};
}

// Blends each pair linearly: at t = 0.5 the first shadow's blur goes from 3 towards 32 and reaches
// 17.5, and its offset from 1 towards 8 reaches 4.5. The second list must be at least as long as
// the first.
QList<Shadow> mixShadows(const QList<Shadow> &a, const QList<Shadow> &b, qreal t)
{
    QList<Shadow> out;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const Shadow &x = a[i];
        const Shadow &y = b[i];
        out.append({x.x + (y.x - x.x) * t, x.y + (y.y - x.y) * t, x.blur + (y.blur - x.blur) * t,
                    x.spread + (y.spread - x.spread) * t, mixColor(x.color, y.color, t), false});
    }
    return out;
}

// Height of text wrapped to a width, at a line height.
int wrappedHeight(const QString &text, const QFont &font, qreal width, qreal lineHeight, QList<QTextLine> *lines = nullptr,
                  QTextLayout *layout = nullptr)
{
    QTextLayout local(text, font);
    // Measuring uses the temporary layout; painting passes its own, which still holds the placed
    // lines after the return.
    QTextLayout &l = layout ? *layout : local;
    if (layout)
        l.setFont(font), l.setText(text);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    l.setTextOption(option);
    l.beginLayout();
    int count = 0;
    for (QTextLine line = l.createLine(); line.isValid(); line = l.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, count * lineHeight + (lineHeight - line.height()) / 2));
        if (lines)
            lines->append(line);
        ++count;
    }
    l.endLayout();
    // Rounded up so that the last line is not cut: three lines of 14.85 make 44.55, which becomes
    // 45.
    return int(std::ceil(count * lineHeight));
}

} // namespace

MenuCard::MenuCard(const MenuCardEntry &entry, bool compact, QWidget *parent)
    : QAbstractButton(parent), m_entry(entry), m_compact(compact), m_hover((new Transition(this, 200))->followingHover()),
      m_press(new Transition(this, 200))
{
    setObjectName(QStringLiteral("menu-card"));
    setText(entry.title.toString());
    setAccessibleName(entry.title.toString());
    setAccessibleDescription(entry.description.toString());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout does not ask heightForWidth, and a narrow card would not grow for
    // the extra lines of its description.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Qt also sends these signals when a held pointer leaves the card and comes back, so the raise
    // follows the button's down state.
    connect(this, &QAbstractButton::pressed, this, [this] { m_press->setTarget(true); });
    connect(this, &QAbstractButton::released, this, [this] { m_press->setTarget(false); });
}

MenuCard::Metrics MenuCard::metrics() const
{
    return m_compact ? Metrics{16, 12, 44, 12, 15, 11, 11 * 1.35} : Metrics{20, 16, 48, 13, 16, 12, 18};
}

int MenuCard::descriptionHeight(int textWidth) const
{
    const Metrics m = metrics();
    return wrappedHeight(m_entry.description.toString(), uiFont(m.descSize), textWidth, m.descLineHeight);
}

int MenuCard::heightForWidth(int width) const
{
    const Metrics m = metrics();
    const int title = int(std::ceil(m.titleSize * 1.5));
    // The description's width must be the one paintEvent uses: the padding and 2 px more on each
    // side. Another width could wrap into a different number of lines.
    return kRaiseRoom + m.padV + m.tile + 10 + title + 10 + descriptionHeight(width - 2 * m.padH - 4) + m.padV;
}

QSize MenuCard::sizeHint() const
{
    return QSize(300, heightForWidth(300));
}

QSize MenuCard::minimumSizeHint() const
{
    // The height is measured at a width of 300, not 160; the taller wrap of a narrower card comes
    // from heightForWidth.
    return QSize(160, heightForWidth(300));
}

qreal MenuCard::raise() const
{
    // Hovered: 4 px up; pressed: 2 px.
    return 4 * m_hover->value() - 2 * m_press->value();
}

QRectF MenuCard::cardRect() const
{
    // The rectangle keeps its size and only moves: fully hovered, its top is 4 px above the
    // resting place.
    return QRectF(0, kRaiseRoom - raise(), width(), height() - kRaiseRoom);
}

bool MenuCard::hitButton(const QPoint &pos) const
{
    // Accepts the resting place as well as the raised one, so a click on the bottom edge still
    // counts after the card has risen from under the pointer.
    return QRectF(0, kRaiseRoom, width(), height() - kRaiseRoom).contains(pos) || cardRect().contains(pos);
}

void MenuCard::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click the card here on every platform; other keys, Space among them, are
    // left to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MenuCard::showEvent(QShowEvent *event)
{
    // Made once, at the first show with a parent. The callback works out the rectangle and shadows
    // afresh, and both transitions repaint the layer, so the shadow moves and deepens with the
    // card.
    if (!m_shadow && parentWidget()) {
        m_shadow = new ShadowLayer(this, [this] {
            BoxStyle shape;
            shape.radius = 20;
            shape.shadows = mixShadows(restingShadows(), hoverShadows(), m_hover->value());
            return std::pair(cardRect(), shape);
        });
        m_hover->alsoRepaint(m_shadow);
        m_press->alsoRepaint(m_shadow);
    }
    QAbstractButton::showEvent(event);
}

void MenuCard::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    const CardColorLook look = cardColorLook(m_entry.color);
    const Metrics m = metrics();
    const qreal h = m_hover->value();
    const QRectF card = cardRect();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    BoxStyle box;
    box.fill = roleColor(ColorRole::CardBg, theme);
    QColor border = roleColor(ColorRole::BorderSoft, theme);
    // Hover: the border gives way to the colour's hover border as the card rises.
    box.border = mixColor(border, look.hoverBorder, h);
    box.borderWidth = 2;
    box.radius = 20;
    paintBox(p, card, box);

    if (h > 0) {
        p.save();
        // The clip keeps the 4 px strip inside the card's rounded corners. Saving and restoring
        // the painter confines the clip and the opacity to the strip; otherwise the tile and texts
        // would fade with the hover too.
        p.setClipPath(roundedRectPath(card, 20));
        p.setOpacity(h);
        QLinearGradient strip(card.topLeft(), card.topRight());
        strip.setColorAt(0, look.stripFrom);
        strip.setColorAt(1, look.stripTo);
        p.fillRect(QRectF(card.left(), card.top(), card.width(), 4), strip);
        p.restore();
    }
    if (hasFocus())
        paintFocusRing(p, card, 20);

    // Starts at the raised card's top, so the tile and texts rise with the box.
    qreal y = card.top() + m.padV;
    const QRectF tile((width() - m.tile) / 2.0, y, m.tile, m.tile);
    BoxStyle tileBox;
    tileBox.fill = look.tileFill;
    tileBox.radius = m.tileRadius;
    paintBox(p, tile, tileBox);
    // Half of 28 is 14, which puts the icon in the middle of the tile.
    paintVectorIcon(p, QRectF(tile.center() - QPointF(14, 14), QSizeF(28, 28)), *m_entry.icon, look.icon);
    y += m.tile + 10;

    QFont title = uiFont(m.titleSize, 700);
    title.setLetterSpacing(QFont::AbsoluteSpacing, -0.01 * m.titleSize);
    p.setFont(title);
    p.setPen(roleColor(ColorRole::TextHeading, theme));
    const qreal titleHeight = std::ceil(m.titleSize * 1.5);
    p.drawText(QRectF(m.padH, y, width() - 2 * m.padH, titleHeight), Qt::AlignCenter, text());
    y += titleHeight + 10;

    QTextLayout layout;
    QList<QTextLine> lines;
    wrappedHeight(m_entry.description.toString(), uiFont(m.descSize), width() - 2 * m.padH - 4, m.descLineHeight,
                  &lines, &layout);
    p.setPen(roleColor(ColorRole::TextMuted, theme));
    // The lines are centred within the narrowed width, so drawing starts 2 px inside the padding
    // to keep them in the middle of the card.
    layout.draw(&p, QPointF(m.padH + 2, y));
}

} // namespace velandoria
