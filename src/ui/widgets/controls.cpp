/*
 * Draws the select, the button and the stat card in the theme of the source above them, and
 * describes the select to assistive technology. The look is worked out afresh when it is needed,
 * by blending the style's resting, hover, focus or pressed looks with the current values of the
 * transitions. What lies outside a select or button, such as a focus ring or drop shadow, goes to
 * a separate layer created when the widget is shown, so a change of look has to repaint that layer
 * too. Setters that affect size also tell the layout; the others only repaint.
 */
#include "ui/widgets/controls.h"

#include "ui/text/fonts.h"
#include "ui/paint/icons.h"
#include "ui/paint/shadow_layer.h"
#include "ui/text/karen_line.h"
#include "ui/text/tabular_figures.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace velandoria {

namespace {

// At t = 0 the result is a, at t = 1 it is b; the raise moves in step with the colours, so a
// button lifts as it changes.
ButtonLook mixButtonLook(const ButtonLook &a, const ButtonLook &b, qreal t)
{
    return {mixBoxStyle(a.box, b.box, t), mixColor(a.text, b.text, t), a.raise + (b.raise - a.raise) * t};
}

// One option of a select, as a child of the select's node: named after the option,
// selected while it is the current one, and pressed to choose it.
class SelectOptionAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    SelectOptionAccessible(ModernSelect *select, int index) : m_select(select), m_index(index) {}

    // An assistive tool may hold this node after the select is destroyed or its list has shrunk;
    // both make it invalid. Negative indexes are refused earlier, in SelectAccessible::child().
    bool isValid() const override { return m_select && m_index < m_select->count(); }
    // With no QObject behind it, the node is not released along with one: SelectAccessible
    // registers it and must delete it.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_select ? m_select->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_select.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_select->itemText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        // An option reports the rectangle of the whole select, not that of its row in the open
        // list.
        return m_select ? QRect(m_select->mapToGlobal(QPoint(0, 0)), m_select->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.selected = isValid() && m_select->currentIndex() == m_index;
        state.invisible = !m_select || !m_select->isVisible();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the action side through this call, not by casting, so without it the option
        // could not be pressed.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action != pressAction() || !isValid())
            return;
        m_select->setCurrentIndex(m_index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user.
        // Pressing an option is such a choice, so the signal is sent by hand, even when the option
        // was already current.
        emit m_select->activated(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<ModernSelect> m_select;
    int m_index;
};

// On Linux Qt names a combo box after its current text and expects a visible label to
// name it through a relation; a select has no such label, so it reads as its own
// accessible name, with the current option as its value and as its text, and its options
// as children.
class SelectAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit SelectAccessible(ModernSelect *select) : QAccessibleWidget(select, QAccessible::ComboBox) {}
    ~SelectAccessible() override
    {
        // The option nodes live in Qt's registry under these ids and would stay there after the
        // select's node is gone.
        for (QAccessible::Id id : std::as_const(m_options))
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        // The current option is the value in any case; it stands in as the name only when the
        // select was given none.
        if (t == QAccessible::Value || (t == QAccessible::Name && select()->accessibleName().isEmpty()))
            return select()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.hasPopup = true;
        state.expanded = select()->view() && select()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    int childCount() const override { return select()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= select()->count())
            return nullptr;
        // Nodes are made on first request and kept by index, so asking twice gives the same
        // pointer, which indexOfChild() relies on. An entry past the end of a shortened list stays
        // in the hash but is refused above; if the list grows again, the node serves once more, as
        // it reads its text live.
        auto found = m_options.constFind(index);
        if (found == m_options.cend())
            found = m_options.insert(
                index, QAccessible::registerAccessibleInterface(new SelectOptionAccessible(select(), index)));
        return QAccessible::accessibleInterface(*found);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Searches only the nodes already handed out; a node that child() did not make has no
        // index here.
        for (auto it = m_options.cbegin(); it != m_options.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The text interface is a second base class, so it has to be offered here; other types go
        // to the base.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction())
            select()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The text is the current option, read only.
    QString text(int start, int end) const override { return select()->currentText().mid(start, end - start); }
    // Must agree with text(start, end): for "Easy" this is 4, and text(0, 4) returns the whole
    // word.
    int characterCount() const override { return int(select()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a ModernSelect.
    ModernSelect *select() const { return static_cast<ModernSelect *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_options;
};

QAccessibleInterface *selectAccessible(const QString &, QObject *object)
{
    if (auto *select = qobject_cast<ModernSelect *>(object))
        return new SelectAccessible(select);
    // Null tells Qt that this factory does not serve the object, so others are tried.
    return nullptr;
}

} // namespace

// ModernSelect

ModernSelect::ModernSelect(QWidget *parent)
    : QComboBox(parent), m_hover((new Transition(this, 150))->followingHover()), m_focus(new Transition(this, 150))
{
    setObjectName(QStringLiteral("modern-select"));
    // Installed with the first select and, being static, not again for later ones.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(selectAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Qt reports a new option as a change of the select's name, which is its label here: a
    // screen reader hears the option through the select's text and the selected child.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The event needs the text before and after the change, and the combo box already holds
        // the new one. The old one is therefore kept in m_accessibleText, which may be updated
        // only after this event is built.
        QAccessibleTextUpdateEvent text(this, 0, m_accessibleText, currentText());
        QAccessible::updateAccessibility(&text);
        m_accessibleText = currentText();
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(this);
        // An index of -1, as after the list is cleared, has no child, so no selection is reported.
        if (QAccessibleInterface *option = node ? node->child(index) : nullptr) {
            QAccessible::State selected;
            // The event carries the flags that changed, not the new state; the reader asks the
            // option for that.
            selected.selected = true;
            QAccessibleStateChangeEvent changed(option, selected);
            QAccessible::updateAccessibility(&changed);
        }
    });
}

SelectLook ModernSelect::look() const
{
    const Theme theme = themeOf(this);
    const SelectLook resting = modernSelect(theme, false, false);
    const SelectLook hovered = modernSelect(theme, true, false);
    const SelectLook focused = modernSelect(theme, false, true);
    SelectLook out = resting;
    // Hover is blended first and focus over it, so a fully focused select shows no trace of hover,
    // and one at half focus lies midway between its hover blend and the focused look. Just the box
    // is blended; text, padding and chevron stay those of the resting look.
    out.box = mixBoxStyle(mixBoxStyle(resting.box, hovered.box, m_hover->value()), focused.box, m_focus->value());
    return out;
}

QSize ModernSelect::sizeHint() const
{
    const SelectLook l = look();
    const QFontMetricsF metrics(l.text.font);
    // Measured over all the options, not the current one, so choosing another does not change the
    // width.
    qreal widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const qreal width = l.padding.left() + widest + l.padding.right() + 2 * l.box.borderWidth;
    const qreal height = std::max(l.minHeight, l.text.lineHeightPx() + 2 * l.box.borderWidth);
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

QSize ModernSelect::minimumSizeHint() const
{
    const SelectLook l = look();
    // The text's width is left out: a narrow select shortens its text with an ellipsis when
    // painting. The height is not allowed to shrink.
    return QSize(int(std::ceil(l.padding.left() + l.padding.right() + 2 * l.box.borderWidth)), sizeHint().height());
}

void ModernSelect::showPopup()
{
    // The list is a window of its own: give it the palette of the theme as it is now.
    if (QAbstractItemView *list = view()) {
        const QPalette palette = themePalette(themeOf(this));
        list->window()->setPalette(palette);
        list->setPalette(palette);
    }
    QComboBox::showPopup();
}

void ModernSelect::focusInEvent(QFocusEvent *event)
{
    // Focus is driven from the events and not read at paint time, so that it can fade and can
    // outlast the move into the list.
    m_focus->setTarget(true);
    QComboBox::focusInEvent(event);
}

void ModernSelect::focusOutEvent(QFocusEvent *event)
{
    // Opening the list moves the focus into it; the selector still counts as focused.
    if (event->reason() != Qt::PopupFocusReason)
        m_focus->setTarget(false);
    QComboBox::focusOutEvent(event);
}

void ModernSelect::showEvent(QShowEvent *event)
{
    // Created at the first show that finds a parent; the constructor also accepts none. Later
    // shows keep the same layer.
    if (!m_ring && parentWidget()) {
        // The layer gets a function instead of a finished box, so it draws the blend as it stands
        // at each repaint. Without alsoRepaint() the ring would not follow the fading box.
        m_ring = new ShadowLayer(this, [this] { return std::pair(QRectF(rect()), look().box); }, 8);
        m_hover->alsoRepaint(m_ring);
        m_focus->alsoRepaint(m_ring);
    }
    QComboBox::showEvent(event);
}

void ModernSelect::paintEvent(QPaintEvent *)
{
    const SelectLook l = look();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Set before any drawing, so box, text and chevron fade alike.
    if (!isEnabled())
        p.setOpacity(0.5);
    BoxStyle box = l.box;
    box.shadows.clear(); // the ring lies outside, in its own layer
    paintBox(p, rect(), box);

    // The 1 on each side is for the border, which lies outside the padding.
    const QRectF textRect = QRectF(rect()).adjusted(l.padding.left() + 1, 0, -(l.padding.right() + 1), 0);
    p.setFont(l.text.font);
    p.setPen(l.text.color);
    const QString shown = QFontMetricsF(l.text.font).elidedText(currentText(), Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);

    // Measured from the right edge of the widget: at a width of 200 with chevronRight 12 and
    // chevronSize 16, the square starts at 172.
    const QRectF chevron(width() - l.chevronRight - l.chevronSize, (height() - l.chevronSize) / 2.0, l.chevronSize,
                         l.chevronSize);
    paintVectorIcon(p, chevron, icons::selectChevron, l.chevron);
}

// ModernButton

ModernButton::ModernButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent), m_looks(modernButton), m_hover((new Transition(this, 150))->followingHover()),
      m_press(new Transition(this, 150))
{
    setText(text);
    setObjectName(QStringLiteral("modern-button"));
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    // Reached by the Tab key but not by clicking, so a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The signals cover mouse and keyboard alike, so m_press needs no event handlers of its own.
    connect(this, &QAbstractButton::pressed, this, [this] { m_press->setTarget(true); });
    connect(this, &QAbstractButton::released, this, [this] { m_press->setTarget(false); });
}

void ModernButton::setPrimary()
{
    setLooks(buttonPrimary);
}

void ModernButton::setLooks(LooksFor looks)
{
    // What is kept is a function from theme to looks, so a later theme change needs no new call.
    m_looks = std::move(looks);
    update();
    // The layer is a separate widget, and update() on the button does not reach it. It is null
    // until the button has been shown.
    if (m_shadow)
        m_shadow->update();
}

void ModernButton::setMetrics(const ButtonMetrics &metrics)
{
    m_metrics = metrics;
    updateGeometry();
    update();
}

void ModernButton::setVectorIcon(const VectorIcon *icon)
{
    // Only the pointer is kept: the icon must outlive its use here. Null takes the icon away, and
    // the size hint shrinks accordingly.
    m_vectorIcon = icon;
    updateGeometry();
    update();
}

void ModernButton::setIconOpacity(qreal opacity)
{
    if (opacity == m_iconOpacity)
        return;
    m_iconOpacity = opacity;
    update();
}

ButtonLook ModernButton::currentLook() const
{
    const ButtonLooks looks = m_looks(themeOf(this));
    const bool enabled = isEnabled();
    // Pressed is blended over the result of normal and hover, so a full press hides the hover
    // look. A disabled button uses 0 for both and rests in its normal look, even if a transition
    // is still running.
    ButtonLook look = mixButtonLook(looks.normal, looks.hover, enabled ? m_hover->value() : 0);
    look = mixButtonLook(look, looks.pressed, enabled ? m_press->value() : 0);
    // The radius belongs to the metrics and replaces whatever the looks brought.
    look.box.radius = m_metrics.radius;
    if (hasFocus())
        look.box.shadows = looks.focusRing + look.box.shadows; // the first shadow lies on top
    return look;
}

QRectF ModernButton::buttonRect() const
{
    // The widget is kRaiseRoom taller than the visible button. At raise 0 the button sits at the
    // bottom with the spare strip above it; at raise kRaiseRoom it touches the top. Only its
    // position changes, so the layout stays still, but a raise beyond kRaiseRoom would leave the
    // widget.
    return QRectF(0, kRaiseRoom - currentLook().raise, width(), height() - kRaiseRoom);
}

QSize ModernButton::sizeHint() const
{
    const ButtonMetrics &m = m_metrics;
    const QFontMetricsF metrics(uiFont(m.fontSize, m.weight));
    qreal content = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    // The gap counts only between an icon and a text, so an icon alone is not pushed off centre;
    // paintEvent() uses the same rule.
    if (m_vectorIcon)
        content += m.iconSize + (text().isEmpty() ? 0 : m.gap);
    // The line is 1.5 times the font size unless the icon is taller: a 14 px font gives 21, and a
    // 24 px icon raises that to 24. With paddingV 8 the height is 16 + 2 + 24 = 42, or minHeight
    // if that is larger, before kRaiseRoom is added.
    const qreal lineHeight = std::max<qreal>(m.fontSize * 1.5, m_vectorIcon ? m.iconSize : 0);
    const qreal height = std::max(m.minHeight, 2 * m.paddingV + 2 + lineHeight);
    return QSize(int(std::ceil(2 * m.paddingH + 2 + content)), int(std::ceil(height)) + kRaiseRoom);
}

QSize ModernButton::minimumSizeHint() const
{
    return sizeHint();
}

void ModernButton::keyPressEvent(QKeyEvent *event)
{
    // QAbstractButton presses on Space but not on Enter, so Enter is added here. Repeats are left
    // to the base class; otherwise holding the key would click again and again.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ModernButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    // The focus ring is among the shadows the layer draws, so gaining focus must repaint it as
    // well as the button.
    if (m_shadow)
        m_shadow->update();
}

void ModernButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    if (m_shadow)
        m_shadow->update();
}

bool ModernButton::hitButton(const QPoint &pos) const
{
    // The whole widget takes clicks, the raise strip included. If only buttonRect() did, a button
    // rising under the pointer at its lower edge would stop being hit.
    return rect().contains(pos);
}

void ModernButton::showEvent(QShowEvent *event)
{
    if (!m_shadow && parentWidget()) {
        // Both rectangle and box are read anew at each repaint, so the shadow travels with the
        // raised button. A disabled button casts none.
        m_shadow = new ShadowLayer(this, [this] {
            ButtonLook look = currentLook();
            if (!isEnabled())
                look.box.shadows.clear();
            return std::pair(buttonRect(), look.box);
        });
        m_hover->alsoRepaint(m_shadow);
        m_press->alsoRepaint(m_shadow);
    }
    QAbstractButton::showEvent(event);
}

void ModernButton::paintEvent(QPaintEvent *)
{
    const ButtonLook look = currentLook();
    const QRectF button = buttonRect();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    // Outer shadows reach beyond the widget and are drawn by the layer beneath it.
    BoxStyle box = look.box;
    // Inset shadows fall inside the button and stay here; the layer has the rest.
    box.shadows.removeIf([](const Shadow &s) { return !s.inset; });
    paintBox(p, button, box);
    // Looks that bring their own ring already have it among their shadows; this one is for looks
    // without.
    if (hasFocus() && m_looks(themeOf(this)).focusRing.isEmpty())
        paintFocusRing(p, button, m_metrics.radius);

    const QFont font = uiFont(m_metrics.fontSize, m_metrics.weight);
    const QFontMetricsF metrics(font);
    const qreal textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    const qreal iconWidth = m_vectorIcon ? m_metrics.iconSize + (text().isEmpty() ? 0 : m_metrics.gap) : 0;
    // Icon, gap and text are centred as one block. With a 60 px text, a 16 px icon and a gap of 8
    // the block is 84 wide; in a 200 px button it starts at 58 and the text at 82.
    qreal x = button.center().x() - (textWidth + iconWidth) / 2;
    if (m_vectorIcon) {
        const qreal s = m_metrics.iconSize;
        const qreal opacity = p.opacity();
        // Multiplied, not replaced, so a disabled button's icon stays faded: 0.5 * 0.6 = 0.3. The
        // old value is put back before the text is drawn.
        p.setOpacity(opacity * m_iconOpacity);
        // Whole pixels keep the icon's lines sharp; x itself stays unrounded for the text.
        paintVectorIcon(p, QRectF(std::round(x), std::round(button.center().y() - s / 2), s, s), *m_vectorIcon,
                        look.text);
        p.setOpacity(opacity);
        x += iconWidth;
    }
    if (!text().isEmpty()) {
        p.setFont(font);
        p.setPen(look.text);
        p.drawText(QRectF(x, button.top(), textWidth + 1, button.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text());
    }
}

// StatCard

StatCard::StatCard(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent), m_label(label), m_value(value)
{
    setObjectName(QStringLiteral("stat-card"));
    // The name is the label alone, so setLabel() has to renew it while setValue() leaves it as it
    // is.
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StatCard::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void StatCard::setValue(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    // Repaints without a new layout, so a value that changes often does not keep moving its
    // neighbours.
    update();
}

void StatCard::setValueColor(const QColor &color)
{
    // A game sets it at every frame: only a change repaints the card.
    if (color == m_valueColor)
        return;
    m_valueColor = color;
    update();
}

void StatCard::setValueSize(qreal pixelSize, qreal lineHeightPx)
{
    // Zero or less for either number leaves that part to the style, as valueLook() and
    // valueLineHeight() test for more than 0.
    m_valueSize = pixelSize;
    m_valueLineHeight = lineHeightPx;
    updateGeometry();
    update();
}

void StatCard::setCentered(bool centered)
{
    m_centered = centered;
    update();
}

void StatCard::setTabularFigures(bool tabular)
{
    m_tabular = tabular;
    update();
}

void StatCard::setKarenFont(bool karen)
{
    m_karen = karen;
    // Another font family changes the measured widths, so the layout must ask again.
    updateGeometry();
    update();
}

TextLook StatCard::labelLook() const
{
    TextLook look = statLabel(statCardContentTheme(themeOf(this)));
    // When the family name is empty the style's own font stays in place.
    if (m_karen && !karenFontFamily().isEmpty())
        look.font.setFamilies({karenFontFamily()});
    return look;
}

TextLook StatCard::valueLook() const
{
    TextLook look = statValue(statCardContentTheme(themeOf(this)), m_valueColor);
    if (m_valueSize > 0) {
        look.font.setPixelSize(int(std::round(m_valueSize)));
        // The style gives letter spacing in em, so it has to be worked out again for the new size:
        // -0.02 em at 30 px is -0.6 px.
        look.font.setLetterSpacing(QFont::AbsoluteSpacing, look.letterSpacingEm * m_valueSize);
    }
    if (m_karen && !karenFontFamily().isEmpty())
        look.font.setFamilies({karenFontFamily()});
    return look;
}

qreal StatCard::valueLineHeight() const
{
    // Used by both sizeHint() and paintEvent(), so the value's row is drawn as tall as it was
    // measured.
    return m_valueLineHeight > 0 ? m_valueLineHeight : valueLook().lineHeightPx();
}

QSize StatCard::sizeHint() const
{
    const PanelLook card = statCard(themeOf(this));
    const qreal border = 2 * card.box.borderWidth;
    const qreal height = border + card.padding.top() + labelLook().lineHeightPx() + card.gap + valueLineHeight()
                         + card.padding.bottom();
    // The wider of label and value decides, since they stand one above the other.
    const qreal content = std::max(QFontMetricsF(labelLook().font).horizontalAdvance(m_label),
                                   QFontMetricsF(valueLook().font).horizontalAdvance(m_value));
    return QSize(int(std::ceil(border + card.padding.left() + content + card.padding.right())),
                 int(std::ceil(height)));
}

QSize StatCard::minimumSizeHint() const
{
    // Lets a row of cards shrink to 80 px each: a hint of 120 becomes 80, while one of 60 stays
    // 60. The height is kept in full.
    return QSize(std::min(sizeHint().width(), 80), sizeHint().height());
}

void StatCard::paintEvent(QPaintEvent *)
{
    const PanelLook card = statCard(themeOf(this));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintBox(p, rect(), card.box);

    const qreal bw = card.box.borderWidth;
    // Border and padding come off each side, the reverse of what sizeHint() adds.
    const QRectF content = QRectF(rect()).adjusted(bw + card.padding.left(), bw + card.padding.top(),
                                                   -(bw + card.padding.right()), -(bw + card.padding.bottom()));
    const Qt::Alignment horizontal = m_centered ? Qt::AlignHCenter : Qt::AlignLeft;
    const TextLook label = labelLook();
    const TextLook value = valueLook();
    const qreal labelHeight = label.lineHeightPx();
    p.setFont(label.font);
    p.setPen(label.drawColor());
    // In a card narrower than its text, TextDontClip lets the text run past the content area
    // instead of being cut there.
    p.drawText(QRectF(content.left(), content.top(), content.width(), labelHeight),
               horizontal | Qt::AlignVCenter | Qt::TextDontClip, m_label);
    p.setFont(value.font);
    p.setPen(value.drawColor());
    const QRectF valueRect(content.left(), content.top() + labelHeight + card.gap, content.width(),
                           valueLineHeight());
    // A value that begins with a mark (a lone "ိ") is drawn like a tabular one, whose
    // drawing shows the mark without a dotted circle.
    if (!m_tabular && !startsWithMark(m_value)) {
        p.drawText(valueRect, horizontal | Qt::AlignVCenter | Qt::TextDontClip, m_value);
        return;
    }
    const QFontMetricsF metrics(value.font);
    // This path draws from a left edge and a baseline, not in a rectangle, so centring is done by
    // hand with the width that the tabular drawing takes.
    const qreal width = tabularWidth(value.font, m_value);
    const qreal left = m_centered ? valueRect.center().x() - width / 2 : valueRect.left();
    // Puts the middle of the font's ascent and descent on the middle of the row. With ascent 20,
    // descent 6 and a centre of 50, the baseline is 57 and the line spans 37 to 63.
    const qreal baseline = valueRect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    drawTabular(p, value.font, left, baseline, m_value);
}

} // namespace velandoria
