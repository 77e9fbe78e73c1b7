/*
 * Paints a results card and keeps its child buttons and optional content widget aligned with the
 * painted parts. geometryFor() stacks the parts from the top of a card at the origin, placed()
 * centres that stack in the widget, and painting, child placement and the rect getters compute it
 * afresh, so no rectangles are stored. Setters that can change the card's height end in
 * relayout(). On show, playEntry() starts a timed fade that drives stepEntry(); painting and
 * children shift by the same entryOffset(), while the rect getters report the resting place.
 */
#include "ui/game/results_card.h"

#include "ui/widgets/controls.h"
#include "ui/paint/opacity_effect.h"
#include "ui/motion/playback.h"
#include "ui/theme/theme_source.h"

#include <QShowEvent>
#include <QPainter>

#include <cmath>

namespace velandoria {

namespace {

// room() reserves this much on top of the shadow's reach, so the lowered card still fits in the
// widget.
constexpr qreal kFadeDrop = 8; // fadeIn starts this many px lower

} // namespace

// The three buttons are made in the initializer list because applyLook() at the end of the body
// already styles and places them.
ResultsCard::ResultsCard(const ResultsCardLook &look, QWidget *parent)
    : QWidget(parent), m_look(look), m_primary(new ModernButton(QString(), this)),
      m_secondary(new ModernButton(QString(), this)), m_progress(new ModernButton(QStringLiteral("Progress"), this))
{
    setObjectName(QStringLiteral("results-card"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_primary, &QAbstractButton::clicked, this, &ResultsCard::primaryClicked);
    connect(m_secondary, &QAbstractButton::clicked, this, &ResultsCard::secondaryClicked);
    connect(m_progress, &QAbstractButton::clicked, this, &ResultsCard::progressClicked);
    m_progress->setObjectName(QStringLiteral("results-progress"));
    m_progress->setAccessibleDescription(QStringLiteral("Your results over time"));
    m_progress->hide();
    applyLook();
}

Theme ResultsCard::theme() const
{
    return themeOf(this);
}

// The skins are captured by value, so the buttons keep their own copies and a later change to
// m_look reaches them only through another call here.
void ResultsCard::applyLook()
{
    m_primary->setMetrics(m_look.buttonMetrics);
    m_secondary->setMetrics(m_look.buttonMetrics);
    m_progress->setMetrics(m_look.buttonMetrics);
    m_primary->setLooks([skins = m_look.primary](Theme t) { return skins.in(t); });
    m_secondary->setLooks([skins = m_look.secondary](Theme t) { return skins.in(t); });
    m_progress->setLooks([skins = m_look.secondary](Theme t) { return skins.in(t); });
    // A new look ends an entry under way: the card shows in place.
    delete m_fade;
    // Qt deletes the installed effect here, which also clears the QPointer m_fadeEffect;
    // playEntry() relies on that null to know that it must make a new one.
    setGraphicsEffect(nullptr);
    // The duration is at least 1 ms so that a Playback exists even for a look without a fade;
    // playEntry() tests fadeInMs itself and leaves it stopped.
    m_fade = new Playback(this, std::max(1, m_look.fadeInMs), [this](qreal progress) { stepEntry(progress); });
    relayout();
}

void ResultsCard::setLook(const ResultsCardLook &look)
{
    m_look = look;
    applyLook();
}

// The icon is kept as a bare pointer and dereferenced on painting, so it must outlive its use
// here.
void ResultsCard::setBadge(const VectorIcon *icon, const BadgeColors &colors)
{
    m_badgeIcon = icon;
    m_badgeColors = colors;
    relayout();
}

void ResultsCard::setHeading(const QString &heading)
{
    m_heading = heading;
    setAccessibleName(heading);
    relayout();
}

void ResultsCard::setText(const QString &text)
{
    m_text = text;
    describe();
    relayout();
}

void ResultsCard::setStats(QList<Stat> stats)
{
    m_stats = std::move(stats);
    describe();
    relayout();
}

// With the text "Well done" and one statistic the result reads like "Well done; Speed: 60". Both
// setText() and setStats() call this, so the order in which they are set doesn't matter.
void ResultsCard::describe()
{
    // The tiles are drawn, not widgets: a screen reader hears them with the text.
    QStringList parts;
    if (!m_text.isEmpty())
        parts.append(m_text);
    for (const Stat &stat : std::as_const(m_stats))
        parts.append(stat.label + QStringLiteral(": ") + stat.value);
    setAccessibleDescription(parts.join(QStringLiteral("; ")));
}

void ResultsCard::setButtonTexts(const QString &primary, const QString &secondary)
{
    m_primary->setText(primary);
    m_primary->setAccessibleName(primary);
    m_secondary->setText(secondary);
    m_secondary->setAccessibleName(secondary);
    relayout();
}

// The row's height doesn't depend on the third button, so re-dividing the row is enough and the
// size hint stays as it was.
void ResultsCard::setProgressButtonShown(bool shown)
{
    m_progress->setVisible(shown);
    placeChildren();
}

// Takes over the widget as a child and schedules the previous one for deletion. Passing the
// current widget again keeps it, and nullptr leaves the card without content.
void ResultsCard::setContent(QWidget *content)
{
    if (m_content && m_content != content)
        m_content->deleteLater();
    m_content = content;
    if (content) {
        content->setParent(this);
        // setParent() hides a widget, so it has to be shown again explicitly.
        content->show();
    }
    relayout();
}

// The children are placed at once because updateGeometry() only notifies the parent's layout: if
// the size stays the same, no resizeEvent() follows to move them.
void ResultsCard::relayout()
{
    updateGeometry();
    placeChildren();
    update();
}

// The margin kept on each side of the card, rounded up to whole pixels: a shadow reaching 20.5 px
// gives ceil(28.5) = 29.
int ResultsCard::room() const
{
    return int(std::ceil(shadowReach(m_look.card.shadows) + kFadeDrop));
}

bool ResultsCard::hasBadge() const
{
    return m_look.badgeSize > 0 && m_badgeIcon;
}

// Counts the wrapped lines with the font's own metrics, then gives each the style's line height.
// Bounds 57.6 px high at a line spacing of 19.2 make 3 lines, which at a line height of 24 take 72
// px. The 1e6 height leaves wrapping limited by the width alone.
qreal ResultsCard::textHeight(const QString &text, const TextStyle &style, qreal width) const
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(style.font());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max<qreal>(1, width), 1e6),
                                               Qt::AlignHCenter | Qt::TextWordWrap, text);
    const int lines = std::max(1, int(std::lround(bounds.height() / metrics.lineSpacing())));
    return lines * style.lineHeightPx();
}

// Must add up the same border, padding, label, gap and value that paintEvent() steps through, or
// the value line would no longer fit its tile.
qreal ResultsCard::tileHeight() const
{
    const StatTileLook &t = m_look.tile;
    return 2 * t.box.borderWidth + t.padding.top() + t.label.lineHeightPx() + t.gap + t.value.lineHeightPx()
           + t.padding.bottom();
}

// The buttons' size hints include kRaiseRoom above the visible face; it is taken off here and
// added back in placeChildren(), so the layout counts faces only.
qreal ResultsCard::buttonHeight() const
{
    return std::max(m_primary->sizeHint().height(), m_secondary->sizeHint().height()) - ModernButton::kRaiseRoom;
}

// Lays out from top to bottom with y as the running edge, in coordinates where the card's corner
// is (0, 0). A missing badge, content or grid takes neither height nor gap, while an empty heading
// or text has no height but keeps its gap.
ResultsCard::Geometry ResultsCard::geometryFor(qreal cardWidth) const
{
    Geometry g;
    const qreal bw = m_look.card.borderWidth;
    const qreal left = bw + m_look.padding.left();
    const qreal width = cardWidth - left - bw - m_look.padding.right();
    qreal y = bw + m_look.padding.top();
    if (hasBadge()) {
        const qreal s = m_look.badgeSize;
        g.badge = QRectF(std::round(cardWidth / 2 - s / 2), y, s, s);
        y += s + m_look.badgeGap;
    }
    g.heading = QRectF(left, y, width, textHeight(m_heading, m_look.heading, width));
    y = g.heading.bottom() + m_look.headingGap;
    g.text = QRectF(left, y, width, textHeight(m_text, m_look.text, width));
    y = g.text.bottom() + m_look.textGap;
    if (m_content) {
        // Content that wraps is asked for its height at the real inner width; otherwise the size
        // hint counts, raised to the minimum size set on the widget.
        const int h = m_content->hasHeightForWidth()
                          ? m_content->heightForWidth(int(width))
                          : m_content->sizeHint().expandedTo(m_content->minimumSize()).height();
        g.content = QRectF(left, y, width, h);
        y = g.content.bottom() + m_look.contentGap;
    }
    if (!m_stats.isEmpty()) {
        const int columns = std::max(1, m_look.columns);
        // The gaps come off before dividing: 400 px in 2 columns with a gap of 12 gives tiles of
        // 194. Index 3 then lands in column 1, row 1, which starts 206 px from the left edge and
        // one tile height plus 12 further down.
        const qreal w = (width - (columns - 1) * m_look.gridGap) / columns;
        const qreal h = tileHeight();
        for (int i = 0; i < m_stats.size(); ++i)
            g.stats.append(QRectF(left + (i % columns) * (w + m_look.gridGap), y + (i / columns) * (h + m_look.gridGap),
                                  w, h));
        y = g.stats.last().bottom() + m_look.gridGapBelow;
    }
    g.buttons = QRectF(left, y, width, buttonHeight());
    y = g.buttons.bottom() + m_look.padding.bottom() + bw;
    g.card = QRectF(0, 0, cardWidth, std::ceil(y));
    return g;
}

// Centres the card but keeps its top at least room() from the widget's top. With a room of 28, a
// card 300 high sits at 100 in a widget of 500 and at 28 in one of 320, where centring would give
// 10.
ResultsCard::Geometry ResultsCard::placed() const
{
    const int r = room();
    qreal cardWidth = width() - 2 * r;
    if (m_look.maxWidth > 0)
        cardWidth = std::min(cardWidth, m_look.maxWidth);
    Geometry g = geometryFor(std::max<qreal>(0, cardWidth));
    const QPointF origin(std::round((width() - g.card.width()) / 2),
                         std::round(std::max<qreal>(r, (height() - g.card.height()) / 2)));
    // Null rectangles stay null, so a getter for an absent badge or content returns an empty
    // QRectF instead of a stray point.
    auto move = [&origin](QRectF &rect) {
        if (!rect.isNull())
            rect.translate(origin);
    };
    move(g.card);
    move(g.badge);
    move(g.heading);
    move(g.text);
    move(g.content);
    move(g.buttons);
    for (QRectF &s : g.stats)
        move(s);
    return g;
}

QRectF ResultsCard::cardRect() const { return placed().card; }
QRectF ResultsCard::badgeRect() const { return placed().badge; }
QRectF ResultsCard::headingRect() const { return placed().heading; }
QRectF ResultsCard::textRect() const { return placed().text; }
QRectF ResultsCard::contentRect() const { return placed().content; }
QRectF ResultsCard::buttonsRect() const { return placed().buttons; }

QRectF ResultsCard::statRect(int index) const
{
    const Geometry g = placed();
    return index >= 0 && index < g.stats.size() ? g.stats[index] : QRectF();
}

bool ResultsCard::isEntering() const
{
    return m_fade && m_fade->isRunning();
}

// Zero outside a running entry, so callers can add it unconditionally.
qreal ResultsCard::entryOffset() const
{
    return isEntering() ? fadeInFrame(m_fade->progress(), m_look.fadeInCurve).offsetY : 0;
}

// Runs for each progress report of m_fade. The children are real widgets and have to be moved,
// while the painted parts just need a repaint at the new offset.
void ResultsCard::stepEntry(qreal progress)
{
    if (progress >= 1) {
        // The effect draws through an offscreen buffer: drop it once the card is in place.
        setGraphicsEffect(nullptr);
    } else if (m_fadeEffect) {
        m_fadeEffect->setLook(fadeInFrame(progress, m_look.fadeInCurve).opacity, 0);
    }
    placeChildren();
    update();
}

// Edges are rounded separately from widths, so rounding errors don't pile up along the row. For
// 400 px, a gap of 12 and three buttons, a part is 125.33: the buttons span 0 to 125, 137 to 263
// and 275 to 400, with both gaps still 12.
void ResultsCard::placeChildren()
{
    const Geometry g = placed();
    const qreal dy = entryOffset();
    // isVisibleTo() is true for a button that isn't hidden itself even before the card is on
    // screen, so the split is right ahead of the first show.
    const int parts = m_progress->isVisibleTo(this) ? 3 : 2;
    const qreal part = (g.buttons.width() - (parts - 1) * m_look.buttonGap) / parts;
    const int top = int(std::round(g.buttons.top() + dy)) - ModernButton::kRaiseRoom;
    const int h = int(std::round(g.buttons.height())) + ModernButton::kRaiseRoom;
    const auto edge = [&](int i) { return int(std::round(g.buttons.left() + i * (part + m_look.buttonGap))); };
    const int right = int(std::round(g.buttons.right()));
    m_primary->setGeometry(edge(0), top, int(std::round(g.buttons.left() + part)) - edge(0), h);
    const int secondRight = parts == 3 ? int(std::round(g.buttons.left() + 2 * part + m_look.buttonGap)) : right;
    m_secondary->setGeometry(edge(1), top, secondRight - edge(1), h);
    if (parts == 3)
        m_progress->setGeometry(edge(2), top, right - edge(2), h);
    if (m_content)
        m_content->setGeometry(g.content.translated(0, dy).toRect());
}

QSize ResultsCard::sizeHint() const
{
    const qreal width = m_look.maxWidth > 0 ? m_look.maxWidth : 420;
    const Geometry g = geometryFor(width);
    return QSize(int(std::ceil(width)) + 2 * room(), int(std::ceil(g.card.height())) + 2 * room());
}

// The width may shrink to the bare margins, while the height is the one needed at the look's full
// width.
QSize ResultsCard::minimumSizeHint() const
{
    const Geometry g = geometryFor(m_look.maxWidth > 0 ? m_look.maxWidth : 420);
    return QSize(2 * room(), int(std::ceil(g.card.height())) + 2 * room());
}

// Restarts from the first frame even when an entry is under way. The effect is made transparent
// before the playback starts, so the card doesn't flash at full opacity.
void ResultsCard::playEntry()
{
    m_fade->stop();
    if (m_look.fadeInMs <= 0) {
        placeChildren();
        return;
    }
    if (!m_fadeEffect) {
        // A graphics effect covers the widget together with its children, so the buttons fade
        // along with the painted card.
        m_fadeEffect = new OpacityEffect(this);
        setGraphicsEffect(m_fadeEffect);
    }
    m_fadeEffect->setLook(0, 0);
    m_fade->start();
    placeChildren();
}

void ResultsCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window; those don't replay the entry.
    if (!event->spontaneous())
        playEntry();
}

void ResultsCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void ResultsCard::paintEvent(QPaintEvent *)
{
    const Theme t = theme();
    const Geometry g = placed();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The geometry is that of the card at rest; this shift matches the one placeChildren() gives
    // the buttons and content.
    p.translate(0, entryOffset());
    paintBox(p, g.card, m_look.card.in(t));

    if (hasBadge()) {
        BoxStyle badge;
        badge.fill = m_badgeColors.fill;
        badge.radius = m_look.badgeRadius;
        paintBox(p, g.badge, badge);
        const qreal s = m_look.badgeIconSize;
        QRectF icon(0, 0, s, s);
        icon.moveCenter(g.badge.center());
        paintVectorIcon(p, icon, *m_badgeIcon, m_badgeColors.icon);
    }

    p.setFont(m_look.heading.font());
    p.setPen(m_look.heading.color.in(t));
    p.drawText(g.heading, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip, m_heading);
    p.setFont(m_look.text.font());
    p.setPen(m_look.text.color.in(t));
    p.drawText(g.text, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip, m_text);

    const StatTileLook &tile = m_look.tile;
    const BoxStyle tileBox = tile.box.in(t);
    for (int i = 0; i < m_stats.size(); ++i) {
        // Both lists have the same length, since placed() has just built one rectangle for each
        // statistic.
        const QRectF r = g.stats[i];
        paintBox(p, r, tileBox);
        const qreal bw = tile.box.borderWidth;
        const QRectF inner = r.adjusted(bw + tile.padding.left(), bw + tile.padding.top(), -(bw + tile.padding.right()),
                                        -(bw + tile.padding.bottom()));
        const qreal labelHeight = tile.label.lineHeightPx();
        paintTextLine(p, QRectF(inner.left(), inner.top(), inner.width(), labelHeight), Qt::AlignCenter,
                      m_stats[i].label, tile.label, t);
        // A copy, so that one statistic's colour doesn't carry over to the next tile.
        TextStyle value = tile.value;
        if (m_stats[i].color.isValid())
            value.color = m_stats[i].color;
        paintTextLine(p, QRectF(inner.left(), inner.top() + labelHeight + tile.gap, inner.width(), value.lineHeightPx()),
                      Qt::AlignCenter, m_stats[i].value, value, t);
    }
}

} // namespace velandoria
