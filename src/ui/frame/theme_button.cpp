/*
 * Draws a round theme toggle and keeps its picture, tooltip and accessible name in step with the
 * theme source found above it. A change of theme or of parent renews the name; hovering shifts the
 * border and icon colours through a transition. The click itself is left to QAbstractButton's
 * signals, and the shadow is made when the button is shown.
 */
#include "ui/frame/theme_button.h"

#include "ui/paint/box_painter.h"
#include "ui/paint/icons.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"
#include "ui/paint/vector_icon.h"

#include "ui/paint/shadow_layer.h"

#include <QEvent>
#include <QPainter>

namespace velandoria {

ThemeButton::ThemeButton(QWidget *parent) : QAbstractButton(parent), m_hover((new Transition(this, 150))->followingHover())
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setObjectName(QStringLiteral("theme-toggle"));
    resize(sizeHint());
    // The base constructor sets the parent before this class's event() can be reached, so the
    // first lookup of a source is made here.
    followThemeSource();
}

void ThemeButton::followThemeSource()
{
    // Dropped first so that a former parent's source no longer updates the button. On the first
    // call the connection is still empty and this does nothing.
    disconnect(m_themeFollow);
    if (ThemeSource *source = ThemeSource::of(this))
        m_themeFollow = connect(source, &ThemeSource::changed, this, [this] {
            updateAccessibleName();
            update();
        });
    // Runs even when no source was found, since the theme at the new place may differ from the
    // old.
    updateAccessibleName();
}

void ThemeButton::showEvent(QShowEvent *event)
{
    // Made once, at the first show with a parent. Its box repeats the 44 by 44 size and radius 22
    // used in paintEvent(), so the three places must change together.
    if (!m_shadow && parentWidget())
        m_shadow = new ShadowLayer(this, [] {
            BoxStyle shape;
            shape.radius = 22;
            shape.shadows = {{0, 6, 20, 0, QColor(0, 0, 0, 36)}};
            return std::pair(QRectF(0, 0, 44, 44), shape);
        });
    QAbstractButton::showEvent(event);
}

void ThemeButton::updateAccessibleName()
{
    setAccessibleName(themeOf(this) == Theme::Light ? QStringLiteral("Switch to dark mode")
                                                    : QStringLiteral("Switch to light mode"));
    setToolTip(accessibleName());
}

bool ThemeButton::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        followThemeSource();
    return QAbstractButton::event(event);
}

void ThemeButton::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    const qreal hover = m_hover->value();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxStyle circle;
    circle.fill = roleColor(ColorRole::CardBg, theme);
    circle.border = mixColor(roleColor(ColorRole::BorderSoft, theme), roleColor(ColorRole::BorderMedium, theme), hover);
    circle.borderWidth = 1;
    circle.radius = 22;
    paintBox(p, QRectF(0, 0, 44, 44), circle);
    if (hasFocus())
        paintFocusRing(p, QRectF(0, 0, 44, 44), 22);
    const QColor iconColor =
        mixColor(roleColor(ColorRole::TextSoft, theme), roleColor(ColorRole::TextHeading, theme), hover);
    // The 20 pixel icon is centred: 12 + 20 + 12 = 44.
    paintVectorIcon(p, QRectF(12, 12, 20, 20), theme == Theme::Light ? icons::moon : icons::sun, iconColor);
}

} // namespace velandoria
