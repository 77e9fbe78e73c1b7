/*
 * Lays out a grid of equal buttons, one of which can be selected, and draws them together from one
 * place. The child buttons take mouse, keyboard and focus, while paintButtons() draws them from
 * their geometry and their hover and selection transitions. A click runs through choose() to
 * setSelectedId() and then out as chosen(). The lists of buttons and transitions share their
 * indices with the choices, so rebuild() renews them together whenever the look or the choices
 * change. Painting happens in the group itself until showEvent() makes an overflow layer, which
 * then takes over.
 */
#include "ui/game/difficulty_buttons.h"

#include "ui/game/game_icons.h"
#include "ui/paint/overflow_layer.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace velandoria {

// One choice: takes the input and the focus; the group draws it.
class DifficultyButton : public QAbstractButton
{
public:
    DifficultyButton(DifficultyButtons *group, int index) : QAbstractButton(group), m_group(group), m_index(index)
    {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    bool showsFocusMark() const { return hasFocus() && m_focusMark; }

protected:
    void paintEvent(QPaintEvent *) override {}

    // Returning without the base class leaves the event accepted, so arrows and Enter handled here
    // do not travel on to the parent. At either end of the list an arrow is still consumed
    // although the focus stays.
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            m_group->moveFocus(m_index, -1);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            m_group->moveFocus(m_index, 1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Holding Enter down chooses once; the repeats are swallowed.
            if (!event->isAutoRepeat())
                click();
            return;
        default:
            QAbstractButton::keyPressEvent(event);
        }
    }

    void focusInEvent(QFocusEvent *event) override
    {
        // The previous mark goes in with the reason, so the outcome can depend on both. The group
        // must repaint afterwards because it draws the ring, not this button.
        m_focusMark = velandoria::showsFocusMark(event->reason(), m_focusMark);
        QAbstractButton::focusInEvent(event);
        m_group->refresh();
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusOutEvent(event);
        m_group->refresh();
    }

private:
    DifficultyButtons *m_group;
    int m_index;
    bool m_focusMark = false;
};

DifficultyButtons::DifficultyButtons(const DifficultyButtonsLook &look, QList<DifficultyChoice> choices,
                                     QWidget *parent)
    : QWidget(parent), m_look(look), m_choices(std::move(choices))
{
    setObjectName(QStringLiteral("difficulty-buttons"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_NoSystemBackground);
    rebuild();
}

Theme DifficultyButtons::theme() const
{
    return themeOf(this);
}

// Repaints both possible surfaces, so callers need not know whether the group or its layer is
// drawing at the moment.
void DifficultyButtons::refresh()
{
    update();
    if (m_layer)
        m_layer->update();
}

void DifficultyButtons::setLook(const DifficultyButtonsLook &look)
{
    m_look = look;
    rebuild();
}

void DifficultyButtons::setChoices(QList<DifficultyChoice> choices)
{
    // The selection is carried over by id, as its index may change: with "b" selected in a, b, the
    // new list b, c moves it from 1 to 0. It must be read before m_choices is replaced. An id
    // missing from the new list leaves nothing selected.
    const QString selected = selectedId();
    m_choices = std::move(choices);
    m_selected = -1;
    rebuild();
    setSelectedId(selected);
}

void DifficultyButtons::rebuild()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_hover.clear();
    m_selection.clear();
    for (int i = 0; i < m_choices.size(); ++i) {
        auto *button = new DifficultyButton(this, i);
        button->setText(m_choices[i].label);
        button->setAccessibleName(m_choices[i].label);
        button->setCheckable(true);
        button->setChecked(i == m_selected);
        // Buttons made while the group is already on screen would otherwise stay hidden.
        button->setVisible(true);
        connect(button, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        auto *hover = (new Transition(button, m_look.transitionMs, m_look.curve))->followingHover();
        auto *selection = new Transition(button, m_look.transitionMs, m_look.curve);
        // Sets the starting value directly, where setSelectedId() gives the transition a target to
        // move to.
        selection->jumpTo(i == m_selected);
        for (Transition *t : {hover, selection}) {
            t->alsoRepaint(this);
            // Transitions made before the layer exists are tied to it in showEvent(); those made
            // by a later rebuild are tied here.
            if (m_layer)
                t->alsoRepaint(m_layer);
        }
        m_buttons.append(button);
        m_hover.append(hover);
        m_selection.append(selection);
    }
    if (m_selected >= m_choices.size())
        m_selected = -1;
    placeButtons();
    updateGeometry();
    refresh();
}

// With 5 choices, a setting of 3 gives 3 columns and a setting of 0 puts the 5 in one row. The
// result is at least 1 even without choices, because callers divide by it.
int DifficultyButtons::columnCount() const
{
    const int n = int(m_choices.size());
    return std::max(1, m_look.columns > 0 ? std::min(m_look.columns, n) : n);
}

qreal DifficultyButtons::buttonHeight() const
{
    // The gap counts only together with a tile. With border 1, padding 10 above and below, a 32
    // pixel tile, gap 8 and a 20 pixel line, the height is 2 + 10 + 40 + 20 + 10 = 82; without the
    // tile it is 42.
    const qreal tile = m_look.tileSize > 0 ? m_look.tileSize + m_look.contentGap : 0;
    return 2 * m_look.normal.box.borderWidth + m_look.padding.top() + tile + m_look.label.lineHeightPx()
           + m_look.padding.bottom();
}

void DifficultyButtons::placeButtons()
{
    if (m_buttons.isEmpty())
        return;
    const int columns = columnCount();
    const qreal w = (width() - (columns - 1) * m_look.gap) / columns;
    const qreal h = buttonHeight();
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        const QRectF r(column * (w + m_look.gap), row * (h + m_look.gap), w, h);
        // Each edge is rounded by itself, not the width, so errors do not add up and the last
        // column ends at the group's edge. At width 310 with 3 columns and gap 10, the buttons
        // span 0 to 97, 107 to 203 and 213 to 310. The 1 is taken off because QRect's second
        // corner is inclusive.
        m_buttons[i]->setGeometry(QRect(QPoint(int(std::round(r.left())), int(std::round(r.top()))),
                                        QPoint(int(std::round(r.right())) - 1, int(std::round(r.bottom())) - 1)));
    }
    refresh();
}

QSize DifficultyButtons::sizeHint() const
{
    const int columns = columnCount();
    // Rounds up, so 5 choices in 3 columns need 2 rows. No choices give 0 rows and a height of 0.
    const int rows = int((m_choices.size() + columns - 1) / columns);
    qreal widest = 0;
    const QFontMetricsF metrics(m_look.label.font());
    for (const DifficultyChoice &choice : m_choices)
        widest = std::max(widest, metrics.horizontalAdvance(choice.label));
    widest = std::max(widest, m_look.tileSize);
    const qreal buttonWidth = widest + m_look.padding.left() + m_look.padding.right() + 2 * m_look.normal.box.borderWidth;
    return QSize(int(std::ceil(columns * buttonWidth + (columns - 1) * m_look.gap)),
                 int(std::ceil(std::max(0, rows) * buttonHeight() + std::max(0, rows - 1) * m_look.gap)));
}

QSize DifficultyButtons::minimumSizeHint() const
{
    // The width may shrink to nothing because paintButtons() elides labels that do not fit; the
    // height is kept in full.
    return QSize(0, sizeHint().height());
}

// An unknown id clears the selection. Nothing is emitted here, so setting the selection from code
// does not report a choice; choose() does that.
void DifficultyButtons::setSelectedId(const QString &id)
{
    m_selected = -1;
    for (int i = 0; i < m_choices.size(); ++i) {
        const bool on = m_choices[i].id == id;
        if (on)
            m_selected = i;
        m_buttons[i]->setChecked(on);
        m_selection[i]->setTarget(on);
    }
    refresh();
}

QString DifficultyButtons::selectedId() const
{
    return m_selected >= 0 ? m_choices[m_selected].id : QString();
}

QAbstractButton *DifficultyButtons::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void DifficultyButtons::choose(int index)
{
    // A click leaves the keyboard focus where it was; follow it to the chosen button.
    for (QAbstractButton *button : std::as_const(m_buttons))
        if (button->hasFocus())
            m_buttons[index]->setFocus(Qt::OtherFocusReason);
    // QAbstractButton has already toggled the checked state when clicked() arrives, so clicking
    // the selected choice has just unchecked it. Setting the id again restores the check and
    // unchecks the others.
    setSelectedId(m_choices[index].id);
    emit chosen(m_choices[index].id);
}

// Moves the focus alone; the selection waits for a click or a key that clicks. There is no
// wrapping: a step past either end is ignored.
void DifficultyButtons::moveFocus(int from, int step)
{
    const int to = from + step;
    if (to >= 0 && to < m_buttons.size())
        m_buttons[to]->setFocus(Qt::OtherFocusReason);
}

const ButtonSkin &DifficultyButtons::selectedSkin(int index) const
{
    // A choice may bring its own selected skin through a plain pointer, so that skin has to
    // outlive its use here.
    const ButtonSkin *own = m_choices[index].selected;
    return own ? *own : m_look.selected;
}

ButtonSkin DifficultyButtons::currentSkin(int index) const
{
    const Theme t = theme();
    // Hover is mixed first and selection laid over the result, so the hover's share shrinks as a
    // button becomes selected.
    const ButtonSkin hovered = mixButtonSkin(m_look.normal, m_look.hover, m_hover[index]->value(), t);
    return mixButtonSkin(hovered, selectedSkin(index), m_selection[index]->value(), t);
}

void DifficultyButtons::paintButtons(QPainter &p) const
{
    const Theme t = theme();
    const QFont labelFont = m_look.label.font();
    const QFont tileFont = m_look.tileText.font();
    for (int i = 0; i < m_buttons.size(); ++i) {
        const ButtonSkin skin = currentSkin(i);
        const qreal selected = m_selection[i]->value();
        const QRectF rest(m_buttons[i]->geometry());
        // The raise shifts the drawing upwards while the button's geometry, and with it the area
        // that takes clicks, stays at rest.
        const QRectF r = rest.translated(0, -skin.raise);
        paintRaisedBox(p, rest, skin.box.in(t), skin.raise, 1);
        if (static_cast<const DifficultyButton *>(m_buttons[i])->showsFocusMark())
            paintFocusRing(p, r, skin.box.radius.topLeft);

        // Taken from the normal skin, as in buttonHeight(), so the content does not shift while
        // skins with other border widths are mixed in.
        const qreal bw = m_look.normal.box.borderWidth;
        QRectF content = r.adjusted(bw + m_look.padding.left(), bw + m_look.padding.top(),
                                    -(bw + m_look.padding.right()), -(bw + m_look.padding.bottom()));
        if (m_look.tileSize > 0) {
            const qreal s = m_look.tileSize;
            const QRectF tile(std::round(content.center().x() - s / 2), content.top(), s, s);
            BoxStyle tileBox;
            tileBox.fill = mixColor(m_look.tileFill.in(t), m_look.tileFillSelected.in(t), selected);
            tileBox.radius = m_look.tileRadius;
            paintBox(p, tile, tileBox);
            const QString &emoji = m_choices[i].emoji;
            // Without a picture for this emoji, it is drawn as text in the tile's ink colour.
            if (const VectorIcon *picture = icons::emojiPicture(emoji)) {
                const qreal size = std::round(m_look.tileText.size * 1.15);
                QRectF target(0, 0, size, size);
                target.moveCenter(tile.center());
                paintVectorIcon(p, target, *picture, Qt::black);
            } else {
                p.setFont(tileFont);
                p.setPen(mixColor(m_look.tileInk.in(t), m_look.tileInkSelected.in(t), selected));
                p.drawText(tile, Qt::AlignCenter, emoji);
            }
            // What remains is the label's line: of the 82 pixels in the example at buttonHeight(),
            // border and padding take 22, tile and gap 40, leaving 20.
            content.setTop(tile.bottom() + m_look.contentGap);
        }
        p.setFont(labelFont);
        p.setPen(skin.text.in(t));
        const QString label = QFontMetricsF(labelFont).elidedText(m_choices[i].label, Qt::ElideRight, content.width());
        p.drawText(content, Qt::AlignHCenter | Qt::AlignVCenter, label);
    }
}

void DifficultyButtons::paintEvent(QPaintEvent *)
{
    if (m_layer)
        return; // drawn by the layer above, which has room for raised buttons and shadows
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintButtons(p);
}

void DifficultyButtons::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void DifficultyButtons::showEvent(QShowEvent *event)
{
    if (!m_layer && parentWidget()) {
        m_layer = new OverflowLayer(this, [this](QPainter &p) { paintButtons(p); });
        // The layer's paint callback captures this group, so the layer is scheduled for deletion
        // when the group goes.
        connect(this, &QObject::destroyed, m_layer, &QObject::deleteLater);
        for (Transition *t : std::as_const(m_hover))
            t->alsoRepaint(m_layer);
        for (Transition *t : std::as_const(m_selection))
            t->alsoRepaint(m_layer);
    }
    QWidget::showEvent(event);
}

} // namespace velandoria
