/*
 * Shows a column of notification cards over the parent widget and keeps the widgets in step with a
 * NotificationModel that holds their state and timing. User actions, window events and timer ticks
 * first bring the model up to now() and then call sync(), which creates and deletes cards, places
 * and fades them, rebuilds the mask and picks the next wake-up. Cards report back to the area by
 * identifier, and since a sync can itself set off such reports, nested calls are folded into
 * another pass. The place that had the focus is remembered on Alt+T and gets it back later.
 */
#include "ui/frame/notification_area.h"

#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/motion/frame_driver.h"
#include "ui/paint/shadow_layer.h"
#include "ui/motion/transition.h"
#include "ui/paint/vector_icon.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QShortcut>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace velandoria {

namespace {

constexpr int kCardWidth = 320;
constexpr int kCardMinHeight = 64;
constexpr int kPadding = 14;
constexpr qreal kRadius = 12;
constexpr int kSpaceBelowCard = 16;
constexpr int kColumnBottom = 16;
constexpr int kIconSize = 22;
constexpr int kIconGap = 10;
constexpr int kCloseWidth = 14;
constexpr int kCloseHeight = 16;
constexpr int kCloseInset = 6;
constexpr int kCloseFadeMs = 300;
constexpr qreal kTextPx = 16;
// 24 px a line. A card is 64 px high for one line (28 + 24 = 52, raised to the minimum), 76 for
// two and 100 for three.
constexpr qreal kLineHeight = 1.5 * kTextPx;
constexpr int kTextLeft = kPadding + kIconSize + kIconGap;
// The text stops short of the close button, which sits partly inside the padding.
constexpr int kTextRight = kCardWidth - kCloseInset - kCloseWidth - 4;
constexpr int kTextWidth = kTextRight - kTextLeft;
// How far a card's shadow reaches beyond the card: 32 px of blur, 8 px lower.
constexpr int kShadowReach = 48;

constexpr QRgb kCardFill = 0xffffffff;
constexpr QRgb kTextColor = 0xff757575;
constexpr QRgb kSuccessColor = 0xff07bc0c;
constexpr QRgb kWarningColor = 0xffe08e0b; // amber, dark enough on the white card

// A filled circle with a check mark cut out of it.
constexpr VectorIcon kSuccessIcon{
    u"<path fill=\"currentColor\" fill-rule=\"evenodd\" d=\"M12 0a12 12 0 1 1 0 24a12 12 0 1 1 0-24z"
    u"M17.8 9.6l-1.7-1.7-5.7 5.7-2.5-2.5-1.7 1.7 4.2 4.2z\"/>",
    {24, 24}};

// A filled triangle with an exclamation mark cut out of it.
constexpr VectorIcon kWarningIcon{
    u"<path fill=\"currentColor\" fill-rule=\"evenodd\" d=\"M10.3 2.2a2 2 0 0 1 3.4 0l9.9 17.2a2 2 0 0 1-1.7 3H2.1"
    u"a2 2 0 0 1-1.7-3zM10.8 8h2.4l-.4 7.2h-1.6zM12 16.6a1.4 1.4 0 1 1 0 2.8a1.4 1.4 0 1 1 0-2.8z\"/>",
    {24, 24}};

constexpr VectorIcon kCloseCross{
    u"<path d=\"M3.5 4.5l7 7M10.5 4.5l-7 7\" stroke=\"currentColor\" stroke-width=\"1.6\" "
    u"stroke-linecap=\"round\"/>",
    {kCloseWidth, kCloseHeight}};

const VectorIcon &kindIcon(NotificationModel::Kind kind)
{
    switch (kind) {
    case NotificationModel::Kind::Success:
        break;
    case NotificationModel::Kind::Warning:
        return kWarningIcon;
    }
    return kSuccessIcon;
}

QColor kindColor(NotificationModel::Kind kind)
{
    switch (kind) {
    case NotificationModel::Kind::Success:
        break;
    case NotificationModel::Kind::Warning:
        return QColor::fromRgba(kWarningColor);
    }
    return QColor::fromRgba(kSuccessColor);
}

// The look shared by a card and its shadow, so that both keep the same radius. The card clears the
// shadows before painting, the layer beneath makes the fill transparent.
BoxStyle cardBox()
{
    BoxStyle box;
    box.fill = QColor::fromRgba(kCardFill);
    box.radius = kRadius;
    box.shadows = {{0, 8, 32, 0, QColor(0, 0, 0, 31)}};
    return box;
}

// Cards are announced as alerts.
QAccessibleInterface *cardAccessible(const QString &, QObject *object)
{
    if (auto *card = qobject_cast<NotificationCard *>(object))
        return new QAccessibleWidget(card, QAccessible::AlertMessage);
    // Null makes Qt ask the other factories, so other widgets keep their usual interface.
    return nullptr;
}

void installCardAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(cardAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// The "×" in the card's corner: faint until the pointer is over it or it has the focus.
class CloseButton : public QAbstractButton
{
public:
    explicit CloseButton(NotificationCard *card)
        : QAbstractButton(card), m_card(card), m_lit(new Transition(this, kCloseFadeMs, kEase))
    {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("close"));
        setFixedSize(kCloseWidth, kCloseHeight);
    }

    QSize sizeHint() const override { return {kCloseWidth, kCloseHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // With m_lit at 0 the cross has 0.3 of the card's opacity, at 1 all of it. The button
        // paints as a widget of its own, so the opacity set on the card's painter does not reach
        // it.
        p.setOpacity(m_card->opacity() * (0.3 + 0.7 * m_lit->value()));
        paintVectorIcon(p, QRectF(rect()), kCloseCross, Qt::black);
    }

    void enterEvent(QEnterEvent *event) override
    {
        m_hovered = true;
        m_lit->setTarget(true);
        QAbstractButton::enterEvent(event);
    }

    void leaveEvent(QEvent *event) override
    {
        m_hovered = false;
        // The focus alone keeps the cross lit after the pointer has gone; focusOutEvent() makes
        // the matching check with m_hovered.
        m_lit->setTarget(hasFocus());
        QAbstractButton::leaveEvent(event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        m_lit->setTarget(true);
        QAbstractButton::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        m_lit->setTarget(m_hovered);
        QAbstractButton::focusOutEvent(event);
    }

private:
    NotificationCard *m_card;
    Transition *m_lit;
    bool m_hovered = false;
};

} // namespace

// Outer shadows of the cards, in a layer beneath the area that lets the pointer
// through: the area's mask, which keeps the pointer for the cards alone, would cut
// them off.
class NotificationArea::CardShadows : public QWidget
{
public:
    struct Item
    {
        QRect rect;
        qreal opacity;
        bool operator==(const Item &) const = default;
    };

    explicit CardShadows(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setVisible(false);
    }

    // Repaints just where something changed. A moved or faded card differs between the two lists,
    // so both its old and its new surroundings become dirty, while a card at rest adds nothing.
    void setItems(const QList<Item> &items)
    {
        if (items == m_items)
            return;
        QRegion dirty;
        for (const Item &item : std::as_const(m_items))
            if (!items.contains(item))
                dirty += reach(item.rect);
        for (const Item &item : items)
            if (!m_items.contains(item))
                dirty += reach(item.rect);
        m_items = items;
        update(dirty);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const BoxStyle box = cardBox();
        for (const Item &item : std::as_const(m_items)) {
            p.setOpacity(item.opacity);
            // Only the shadow: the fill is the card's own.
            BoxStyle shadow = box;
            shadow.fill = Qt::transparent;
            paintBox(p, QRectF(item.rect), shadow);
        }
    }

private:
    static QRect reach(const QRect &rect)
    {
        return rect.adjusted(-kShadowReach, -kShadowReach, kShadowReach, kShadowReach);
    }

    QList<Item> m_items;
};

// Lays out the text once: message and width stay the same for the card's life, so the height is
// known before the area places the card, and painting just draws the finished layout.
NotificationCard::NotificationCard(NotificationArea *area, NotificationModel::Kind kind,
                                   const QString &message, const QString &identifier)
    : QWidget(area), m_area(area), m_kind(kind), m_message(message), m_identifier(identifier),
      m_text(message, uiFont(kTextPx, 500))
{
    // Keeps Tab and clicks from focusing the card itself; focusNewestCard() and moveFocusOff() can
    // still do it from code.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(message);

    QTextOption option;
    // Also breaks inside a word wider than the line, which would otherwise run under the close
    // button.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_text.setTextOption(option);
    m_text.setCacheEnabled(true);
    m_text.beginLayout();
    qreal y = 0;
    for (QTextLine line = m_text.createLine(); line.isValid(); line = m_text.createLine()) {
        line.setLineWidth(kTextWidth);
        line.setPosition(QPointF(0, y + (kLineHeight - line.height()) / 2));
        y += kLineHeight;
    }
    m_text.endLayout();
    m_textHeight = int(std::ceil(y));
    m_height = std::max(kCardMinHeight, 2 * kPadding + std::max(kIconSize, m_textHeight));
    resize(kCardWidth, m_height);

    m_close = new CloseButton(this);
    m_close->move(kCardWidth - kCloseInset - kCloseWidth, kCloseInset);
    // Goes through the model, so that the card is animated out first; syncOnce() deletes the
    // widget when the model no longer lists it.
    connect(m_close, &QAbstractButton::clicked, this, [this] { m_area->closeCard(m_identifier); });
}

// Called on each layout pass. Unchanged values return early, so a card at rest is not repainted
// while others move.
void NotificationCard::setPresentation(qreal opacity, qreal iconScale, qreal iconOpacity)
{
    if (opacity == m_opacity && iconScale == m_iconScale && iconOpacity == m_iconOpacity)
        return;
    m_opacity = opacity;
    m_iconScale = iconScale;
    m_iconOpacity = iconOpacity;
    // This repaints the close button too, which reads opacity() for its own painting.
    update();
}

void NotificationCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    BoxStyle box = cardBox();
    box.shadows.clear();
    paintBox(p, QRectF(rect()), box);
    if (hasFocus())
        paintFocusRing(p, QRectF(rect()), kRadius);

    const qreal middle = height() / 2.0;
    if (m_iconScale > 0 && m_iconOpacity > 0) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setOpacity(m_opacity * m_iconOpacity);
        // The origin moves to the icon's centre first, so that the icon grows from its middle and
        // not from a corner.
        p.translate(kPadding + kIconSize / 2.0, middle);
        p.scale(m_iconScale, m_iconScale);
        const qreal half = kIconSize / 2.0;
        paintVectorIcon(p, QRectF(-half, -half, kIconSize, kIconSize), kindIcon(m_kind), kindColor(m_kind));
        p.restore();
    }

    p.setPen(QColor::fromRgba(kTextColor));
    m_text.draw(&p, QPointF(kTextLeft, middle - m_textHeight / 2.0));
}

void NotificationCard::enterEvent(QEnterEvent *event)
{
    m_area->cardHovered(m_identifier, true);
    QWidget::enterEvent(event);
}

void NotificationCard::leaveEvent(QEvent *event)
{
    m_area->cardHovered(m_identifier, false);
    QWidget::leaveEvent(event);
}

void NotificationCard::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void NotificationCard::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

NotificationArea::NotificationArea(QWidget *parent, Clock clock)
    : QWidget(parent), m_clock(std::move(clock)), m_frames(new FrameDriver(this, [this](const FrameTime &) { tick(); }))
{
    installCardAccessible();
    setAccessibleName(QStringLiteral("Notifications Alt+T"));
    setFocusPolicy(Qt::NoFocus);
    // Hidden while there is no card: an empty mask would mean no mask at all.
    setVisible(false);

    m_wakeTimer.setSingleShot(true);
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeTimer, &QTimer::timeout, this, &NotificationArea::tick);

    // Shortcuts come before the key press itself, so a screen that takes every key of
    // the window still leaves these to the area.
    m_focusKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_T), this);
    // Works from anywhere in the window, while Escape below counts only with the focus inside the
    // area and so stays free for the rest of the window.
    m_focusKey->setContext(Qt::WindowShortcut);
    connect(m_focusKey, &QShortcut::activated, this, &NotificationArea::focusNewestCard);
    m_escapeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escapeKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_escapeKey, &QShortcut::activated, this, &NotificationArea::releaseKeyboardFocus);
    connect(qApp, &QApplication::focusChanged, this, &NotificationArea::onFocusChanged);

    attachToParent();
    watchWindow();
}

NotificationArea::~NotificationArea()
{
    // Giving the focus back below is itself a focus change, and the slot must not run on an area
    // that is being destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        restoreFocus();
    // The filters on the siblings go by themselves; the parent and window may outlive us.
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    if (m_window)
        m_window->removeEventFilter(this);
    // The layer is a child of the parent, not of the area, so it would stay behind. If the parent
    // has already deleted it, the QPointer is null and this does nothing.
    delete m_shadows;
}

bool NotificationArea::notify(NotificationModel::Kind kind, const QString &message, const QString &identifier)
{
    if (!m_model.show(kind, message, identifier, now()))
        return false;
    sync();
    return true;
}

void NotificationArea::dismissAll()
{
    m_model.dismissAll(now());
    sync();
}

void NotificationArea::clear()
{
    m_model.clear();
    // Cleared before the sync, so that moveFocusOff() goes straight to restoreFocus() and does not
    // look for another card to focus.
    m_keyboardFocus = false;
    m_hovered.reset();
    sync();
}

void NotificationArea::tick()
{
    m_model.advance(now());
    sync();
}

QList<NotificationCard *> NotificationArea::cards() const
{
    QList<NotificationCard *> result;
    for (const NotificationModel::Card &card : m_model.cards())
        if (NotificationCard *widget = m_cards.value(card.identifier))
            result.append(widget);
    return result;
}

NotificationCard *NotificationArea::card(const QString &identifier) const
{
    return m_cards.value(identifier);
}

bool NotificationArea::isAnimating() const
{
    return m_frames->isRunning();
}

std::optional<qint64> NotificationArea::scheduledWakeMs() const
{
    return m_wakeTimer.isActive() ? m_wakeAtMs : std::nullopt;
}

// A leave counts only for the card still recorded as hovered. If the pointer goes from A to B and
// B's enter comes first, A's late leave is ignored and B stays paused.
void NotificationArea::cardHovered(const QString &identifier, bool hovered)
{
    if (hovered)
        m_hovered = identifier;
    else if (m_hovered == identifier)
        m_hovered.reset();
    else
        return;
    m_model.setHovered(m_hovered, now());
    sync();
}

void NotificationArea::closeCard(const QString &identifier)
{
    m_model.close(identifier, now());
    sync();
}

// Picks the newest entering or shown card. One on its way out is taken only when there is no such
// card, and when all are hidden the key does nothing. The model lists the newest first, so the
// first good match ends the search.
void NotificationArea::focusNewestCard()
{
    NotificationCard *target = nullptr;
    for (const NotificationModel::Card &card : m_model.cards()) {
        NotificationCard *widget = m_cards.value(card.identifier);
        if (!widget || widget->isHidden())
            continue;
        if (card.state == NotificationModel::State::Entering || card.state == NotificationModel::State::Shown) {
            target = widget;
            break;
        }
        if (!target)
            target = widget;
    }
    if (!target)
        return;
    QWidget *focused = QApplication::focusWidget();
    // A second Alt+T with the focus already on a card keeps the place remembered the first time.
    if (!focused || !isAncestorOf(focused))
        m_focusBefore = focused;
    m_keyboardFocus = true;
    m_model.setKeyboardFocus(true, now());
    target->setFocus(Qt::ShortcutFocusReason);
    sync();
}

void NotificationArea::releaseKeyboardFocus()
{
    // Cleared first: restoreFocus() moves the focus out, and onFocusChanged() would otherwise
    // treat that as the user leaving and do the same work again.
    m_keyboardFocus = false;
    m_model.setKeyboardFocus(false, now());
    restoreFocus();
    sync();
}

void NotificationArea::restoreFocus()
{
    QPointer<QWidget> before = m_focusBefore;
    m_focusBefore = nullptr;
    // The remembered widget may be deleted, hidden or disabled by now. Then the focus is merely
    // taken off the cards.
    if (before && before->isVisible() && before->isEnabled() && !isAncestorOf(before)) {
        before->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void NotificationArea::onFocusChanged(QWidget *, QWidget *focused)
{
    if (!m_keyboardFocus)
        return;
    if (focused && isAncestorOf(focused))
        return;
    // The window lost the activation: the focus comes back with it, still in the area.
    if (!focused && QApplication::activeWindow() != window())
        return;
    // The focus went elsewhere by itself, so the place it had before no longer counts and it stops
    // holding the countdowns.
    m_keyboardFocus = false;
    m_focusBefore = nullptr;
    m_model.setKeyboardFocus(false, now());
    sync();
}

void NotificationArea::moveFocusOff(NotificationCard *card)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || (focused != card && !card->isAncestorOf(focused)))
        return;
    // The close button can also get the focus by Tab, without Alt+T. Then m_keyboardFocus is false
    // and no other card is tried.
    if (m_keyboardFocus) {
        for (const NotificationModel::Card &other : m_model.cards()) {
            NotificationCard *widget = m_cards.value(other.identifier);
            if (widget && widget != card && widget->isVisible()
                && (other.state == NotificationModel::State::Entering
                    || other.state == NotificationModel::State::Shown)) {
                widget->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        m_keyboardFocus = false;
        m_model.setKeyboardFocus(false, now());
    }
    restoreFocus();
}

bool NotificationArea::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        attachToParent();
        watchWindow();
        break;
    case QEvent::Resize:
        if (m_shadows)
            m_shadows->setGeometry(geometry());
        // Card positions are counted from the area's width and bottom edge, so a new size moves
        // them.
        sync();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool NotificationArea::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The parent may itself be the window, so this check and the next one are independent and can
    // both apply to the same object.
    if (watched == m_window && (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate)) {
        m_model.setWindowActive(type == QEvent::WindowActivate, now());
        sync();
    }
    if (watched == m_watchedParent) {
        switch (type) {
        case QEvent::Resize:
            setGeometry(m_watchedParent->rect());
            break;
        case QEvent::ChildAdded:
            // A new child starts on top of its siblings.
            watchSibling(static_cast<QChildEvent *>(event)->child());
            raiseAboveSiblings();
            break;
        case QEvent::ParentChange:
            watchWindow();
            break;
        default:
            break;
        }
    } else if (type == QEvent::ZOrderChange && watched->parent() == m_watchedParent) {
        // A sibling raised itself (the frame keeps its theme button on top): go above it again.
        raiseAboveSiblings();
    }
    return QWidget::eventFilter(watched, event);
}

// Moves the filters and the shadow layer from the old parent to the new one. Without a parent the
// layer has nowhere to lie and is deleted; its QPointer then reads null, so the next parent gets a
// new layer.
void NotificationArea::attachToParent()
{
    QWidget *parent = parentWidget();
    if (parent == m_watchedParent)
        return;
    if (m_watchedParent) {
        m_watchedParent->removeEventFilter(this);
        for (QObject *child : m_watchedParent->children())
            if (child)
                child->removeEventFilter(this);
    }
    m_watchedParent = parent;
    if (!parent) {
        delete m_shadows;
        return;
    }
    if (m_shadows)
        m_shadows->setParent(parent);
    else
        m_shadows = new CardShadows(parent);
    for (QObject *child : parent->children())
        watchSibling(child);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    m_shadows->setGeometry(geometry());
    // Qt hides a widget when its parent changes, so the layer has to be shown again if there are
    // cards.
    m_shadows->setVisible(!m_cards.isEmpty());
    raiseAboveSiblings();
}

void NotificationArea::watchWindow()
{
    QWidget *top = window();
    if (top == m_window)
        return;
    // If the old window is also the watched parent, the one filter on it is still needed for the
    // parent's events.
    if (m_window && m_window != m_watchedParent)
        m_window->removeEventFilter(this);
    m_window = top;
    top->installEventFilter(this);
    // A window that is already active sends no activation event now, so its present state is read
    // here.
    m_model.setWindowActive(top->isActiveWindow(), now());
    sync();
}

// Also called for a child that was just added and may still be under construction, so it relies on
// nothing beyond QObject. The area and its layer are left out, since raiseAboveSiblings() raises
// them itself and must not answer its own changes of order.
void NotificationArea::watchSibling(QObject *object)
{
    if (object == this || object == m_shadows || !object->isWidgetType())
        return;
    object->installEventFilter(this);
}

void NotificationArea::raiseAboveSiblings()
{
    if (m_raising || !m_watchedParent)
        return;
    m_raising = true;
    // The layer goes first, so that the area ends up directly above it and the cards cover the
    // inner part of their shadows.
    if (m_shadows)
        m_shadows->raise();
    raise();
    m_raising = false;
}

// The outermost call does the work and a nested one just asks for another pass. If hiding a card
// sends a leave event, cardHovered() updates the model, its sync() sets m_resync and returns, and
// the loop lays out the new state. It ends with the first pass during which no such call came.
void NotificationArea::sync()
{
    // Hiding a card under the pointer or with the focus sends events that lead back here.
    if (m_syncing) {
        m_resync = true;
        return;
    }
    m_syncing = true;
    do {
        m_resync = false;
        syncOnce();
    } while (m_resync);
    m_syncing = false;
}

void NotificationArea::syncOnce()
{
    const QList<NotificationModel::Card> present = m_model.cards();
    QSet<QString> identifiers;
    for (const NotificationModel::Card &card : present) {
        identifiers.insert(card.identifier);
        if (m_cards.contains(card.identifier))
            continue;
        auto *widget = new NotificationCard(this, card.kind, card.message, card.identifier);
        widget->setVisible(false);
        m_cards.insert(card.identifier, widget);
    }
    QList<NotificationCard *> gone;
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (identifiers.contains(it.key())) {
            ++it;
        } else {
            gone.append(it.value());
            // Taken out of the hash before the deletion below: moving the focus and deleting a
            // widget send events, and a lookup made from them must not find a card that is going.
            it = m_cards.erase(it);
        }
    }
    for (NotificationCard *card : std::as_const(gone)) {
        moveFocusOff(card);
        delete card;
    }

    const bool wasHidden = isHidden();
    // Comes before the layout, because moveFocusOff() accepts only cards for which isVisible()
    // holds, and that needs a visible area.
    setVisible(!m_cards.isEmpty());
    if (m_shadows)
        m_shadows->setVisible(!m_cards.isEmpty());
    if (wasHidden && !m_cards.isEmpty())
        raiseAboveSiblings();

    layoutCards();
    schedule();
}

void NotificationArea::layoutCards()
{
    using State = NotificationModel::State;
    const QList<NotificationModel::Card> present = m_model.cards();
    const int left = (width() - kCardWidth) / 2;
    // The column is built from the bottom up, oldest card first.
    qreal bottom = height() - kColumnBottom;
    QRegion mask;
    QList<CardShadows::Item> shadows;
    for (auto it = present.crbegin(); it != present.crend(); ++it) {
        const NotificationModel::Card &card = *it;
        NotificationCard *widget = m_cards.value(card.identifier);
        if (!widget)
            continue;
        qreal share = 1;
        qreal offset = 0;
        qreal opacity = 1;
        switch (card.state) {
        case State::Entering:
            offset = enterOffsetY(card.progress);
            opacity = enterOpacity(card.progress);
            break;
        case State::Shown:
            break;
        case State::Leaving:
            offset = leaveOffsetY(card.progress);
            opacity = leaveOpacity(card.progress);
            break;
        case State::Collapsing:
            share = collapseFactor(card.progress);
            opacity = 0;
            break;
        }
        const int height = widget->cardHeight();
        // In an area 600 px high, bottom starts at 584. A shown 64 px card then ends at 568 and
        // leaves 504, so the next one ends at 488. With the first card half collapsed (share 0.5)
        // these become 576, 544 and 528: the cards above have sunk by 40 px.
        const qreal placeBottom = bottom - kSpaceBelowCard * share;
        bottom = placeBottom - height * share;
        // The offset moves this card but not bottom, so a bouncing or falling card does not push
        // the others. The height stays whole, since a collapsing card is invisible and gives up
        // just its place in the column.
        const QRect at(left, int(std::round(placeBottom + offset)) - height, kCardWidth, height);
        widget->setGeometry(at);
        widget->setPresentation(opacity, iconScale(card.iconProgress), iconOpacity(card.iconProgress));
        const bool visible = opacity > 0 && at.intersects(rect());
        // Done before the hiding, as Qt would otherwise pass the focus of a hidden widget to the
        // next one in the tab order.
        if (!visible)
            moveFocusOff(widget);
        widget->setVisible(visible);
        if (visible) {
            mask += at;
            shadows.append({at, opacity});
        }
    }
    // An empty mask would be no mask: then the area must not take the pointer at all.
    setAttribute(Qt::WA_TransparentForMouseEvents, mask.isEmpty());
    if (mask.isEmpty())
        clearMask();
    else
        setMask(mask);
    if (m_shadows)
        m_shadows->setItems(shadows);
}

// Leaves at most one source of wake-ups running: the frame driver while the model animates, the
// timer when the cards stand still and one has a due time, or neither when there is no card or all
// are paused. In that last case an event such as the pointer leaving a card starts things again
// through sync().
void NotificationArea::schedule()
{
    if (m_model.isAnimating()) {
        m_wakeTimer.stop();
        m_wakeAtMs.reset();
        if (!m_frames->isRunning())
            m_frames->start();
        return;
    }
    m_frames->stop();
    m_wakeAtMs = m_model.nextEventMs();
    if (!m_wakeAtMs) {
        m_wakeTimer.stop();
        return;
    }
    // A time already past gives 0, so the tick follows at once; the upper bound keeps the
    // conversion to int from overflowing.
    const qint64 delay = std::clamp<qint64>(*m_wakeAtMs - now(), 0, INT_MAX);
    m_wakeTimer.start(int(delay));
}

} // namespace velandoria
