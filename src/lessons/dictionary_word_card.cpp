/*
 * Paints a word as a row of letter boxes, with a header, a typed line, two badges and a message
 * row, and animates the changes between states. setWord starts a word afresh; setProgress takes
 * the typing state and starts animations for the boxes and the card look that changed. The layout
 * is computed in card coordinates, kept in m_geometry and shared by painting, message placement
 * and repaint areas. It is dropped when the word, compactness, size or font changes, while
 * progress alone only moves the success badge. Painted parts follow the shake through the painter,
 * but the completion message is a child widget and has to be moved separately.
 */
#include "lessons/dictionary_word_card.h"

#include "lessons/dictionary_icons.h"
#include "lessons/dictionary_looks.h"
#include "ui/widgets/completion_message.h"
#include "ui/text/fonts.h"
#include "ui/motion/playback.h"
#include "ui/motion/pulse_animation.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace velandoria {

// Sizes of the word row, the boxes and the typed line, which shrink in lower windows.
struct DictionaryWordCard::Metrics
{
    qreal boxFont;
    qreal boxHeight;
    // A lower limit: a wide letter makes its box wider.
    qreal boxMinWidth;
    qreal boxGap;
    qreal typedMargin;
    qreal typedMinHeight;
    qreal typedPadding;
    qreal typedFont;
};

namespace {

// The card: radius 16, 1 px border, padding 6, children 2 apart.
constexpr qreal kCardRadius = 16;
constexpr qreal kCardBorder = 1;
constexpr qreal kCardPadding = 6;
constexpr qreal kCardGap = 2;

// Header row: a pulsing dot, the label and the percentage, 9 px text.
constexpr qreal kHeaderText = 9;
constexpr qreal kDot = 6;
constexpr qreal kDotGap = 6;
const QColor kDotColor(0x5c7cfa);

// The target panel with the screen's padding of 12.
constexpr qreal kPanelPadding = 12;

// "Type this word": 8 px bold capitals in a rounded pill, 6 px above the word row.
constexpr qreal kPillText = 8;
constexpr qreal kPillPadV = 2;
constexpr qreal kPillPadH = 6;
constexpr qreal kPillBorder = 1;
constexpr qreal kPillBelow = 6;

// Box padding 1 x 2 in both sizes.
constexpr qreal kBoxPadH = 2;

// Stats row and badges: 6 px margin and padding above, badges 2 x 6 with 10 px text.
constexpr qreal kStatsMargin = 6;
constexpr qreal kStatsPadding = 6;
constexpr qreal kBadgeText = 10;
constexpr qreal kBadgePadV = 2;
constexpr qreal kBadgePadH = 6;
constexpr qreal kBadgeIcon = 11;

// Completion message: 2 px above it.
constexpr qreal kMessageMargin = 2;

// Animations.
constexpr int kDotPulseMs = 2000;
constexpr int kBoxPulseMs = 1500;
// Steps per pulse cycle, on a coarse timer of their own: the box grows by about half a
// pixel a step and the dot fades by 0.075, about 5 and 4 repaints a second instead of the
// display's 60 frames.
constexpr int kBoxPulseSteps = 8;
constexpr int kDotPulseSteps = 8;
constexpr int kCardShakeMs = 300;
// How far a box's drawing reaches beyond its rectangle: its scale, shadow and badge.
constexpr int kBoxReach = 24;

const QString kWrongKey = QStringLiteral("Wrong key - try again");

QFont withLetterSpacing(QFont font, qreal em)
{
    // Turns em into pixels: 0.05 at 9 px is 0.45 px. The font must have a pixel size, since Qt
    // returns -1 for one set in points.
    font.setLetterSpacing(QFont::AbsoluteSpacing, em * font.pixelSize());
    return font;
}

QFont headerFont()
{
    QFont font = withLetterSpacing(karenFont(kHeaderText, 600), 0.05);
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

QFont pillFont()
{
    QFont font = withLetterSpacing(karenFont(kPillText, 700), 0.05);
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

QFont boxFont(qreal size)
{
    // The word row's weight and letter spacing, at the box's own size.
    const TextLook row = dictTargetWordAlt(Theme::Light);
    QFont font = karenFont(size, row.font.weight());
    return font;
}

// A text look at the screen's own size, its letter spacing following the size.
TextLook resized(TextLook look, qreal size)
{
    // The size goes first, because withLetterSpacing works from the font's pixel size.
    look.font.setPixelSize(int(std::round(size)));
    if (look.letterSpacingEm != 0)
        look.font = withLetterSpacing(look.font, look.letterSpacingEm);
    return look;
}

qreal advance(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

// A stats badge: icon, gap and text inside its padding.
qreal badgeWidth(const QString &text)
{
    // The width is measured with the Plain variant, whichever one is painted, so the typed count's
    // badge does not change width when it turns to Success.
    const RowBoxLook look = dictStatBadge(Theme::Light, StatBadgeVariant::Plain);
    return 2 * kBadgePadH + kBadgeIcon + look.panel.gap + advance(resized(look.text, kBadgeText).font, text);
}

qreal errorHeight()
{
    return dictErrorMessage(Theme::Light).lineHeightPx();
}

QRectF inflated(const QRectF &rect, qreal by)
{
    return rect.adjusted(-by, -by, by, by);
}

} // namespace

// All rectangles are relative to the card's top left corner, not the widget's. Code outside the
// painter has to add cardRect().topLeft().
struct DictionaryWordCard::Geometry
{
    // The card width this layout was made for; geometry() computes a new one when it no longer
    // matches.
    qreal width = -1;
    qreal height = 0;
    QRectF header;
    QRectF dot;
    QRectF panel;
    QRectF pill;
    QList<QRectF> boxes;
    QRectF typedLine;
    qreal statsBorderY = 0;
    QRectF primaryBadge;
    QRectF successBadge;
    // Kept beside the rectangles because the badge widths were measured from these very texts.
    QString primaryText;
    QString successText;
    QRectF message;
};

DictionaryWordCard::DictionaryWordCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dict-word-card"));
    // The widget reaches beyond the visible card, so clicks on that margin must get through to
    // what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Must exist before the layout is first computed, since computeGeometry reads its size hint.
    m_complete = new CompletionMessage(QStringLiteral("word"), CompletionMessage::kCompact, this);
    m_complete->hide();
    m_cardChange = new Playback(this, dictWordCard(Theme::Light, WordCardState::Normal).transitionMs,
                                [this](qreal) { update(); });
    // Each step also moves the completion message, which the painter's translation does not reach.
    m_shake = new Playback(this, kCardShakeMs, [this](qreal) {
        placeMessage();
        update();
    });
    // Only the current box needs repainting as it pulses. Once the whole word is typed no box is
    // current and the area stays empty.
    m_boxPulse = new PulseAnimation(this, kBoxPulseMs, [](qreal t) { return t; }, [this] {
        QRect area;
        for (qsizetype i = 0; i < m_boxes.size(); ++i)
            if (m_boxes[i].state == CharState::Current)
                area |= boxReach(i);
        return area;
    });
    m_dotPulse = new PulseAnimation(this, kDotPulseMs, pulseSoftOpacity, [this] {
        // One pixel more on each side takes in the dot's antialiased edge.
        return inflated(geometry().dot.translated(cardRect().topLeft()), 1).toAlignedRect();
    });
    m_boxPulse->setStepsPerCycle(kBoxPulseSteps);
    m_dotPulse->setStepsPerCycle(kDotPulseSteps);
    m_boxPulse->setRunning(true);
    m_dotPulse->setRunning(true);
}

DictionaryWordCard::~DictionaryWordCard() = default;

const DictionaryWordCard::Metrics &DictionaryWordCard::metrics() const
{
    // The values follow the order of the fields in Metrics: compact has 20 px letters in boxes 36
    // high and at least 28 wide, 3 px apart.
    static const Metrics compact{20, 36, 28, 3, 6, 34, 6, 15};
    static const Metrics roomy{24, 42, 32, 8, 8, 38, 8, 16};
    return m_compact ? compact : roomy;
}

void DictionaryWordCard::invalidate()
{
    // placeMessage calls geometry(), so the new layout is computed at once and not at the next
    // paint. Whatever the layout reads must therefore be set before invalidate is called.
    m_geometry.reset();
    placeMessage();
    update();
}

void DictionaryWordCard::placeMessage()
{
    const Geometry &g = geometry();
    m_complete->setGeometry(g.message.translated(cardRect().topLeft() + QPointF(shakeOffset(), 0)).toRect());
    m_complete->setVisible(m_done);
}

// Derives the state from the typed count alone: with 2 of 5 typed, boxes 0 and 1 are Correct, 2 is
// Current, 3 and 4 are Pending. With all typed, none is Current.
CharState DictionaryWordCard::stateAt(qsizetype index) const
{
    // A wrong key changes nothing at the typing position: the card's error look and
    // message say it, the box stays the one to type.
    if (index < m_typed.size())
        return CharState::Correct;
    if (index == m_typed.size())
        return CharState::Current;
    return CharState::Pending;
}

QList<CharState> DictionaryWordCard::boxStates() const
{
    QList<CharState> states;
    for (const BoxAnimation &box : m_boxes)
        states.append(box.state);
    return states;
}

QRectF DictionaryWordCard::boxRect(qsizetype index) const
{
    const Geometry &g = geometry();
    // An index outside the row gives a null rectangle and no failure.
    if (index < 0 || index >= g.boxes.size())
        return {};
    return g.boxes[index].translated(cardRect().topLeft());
}

QRect DictionaryWordCard::boxReach(qsizetype index) const
{
    return inflated(boxRect(index).translated(shakeOffset(), 0), kBoxReach).toAlignedRect();
}

// Each animation is deleted along with its box, since its callback holds the box's index and would
// otherwise go on running for a word that is gone.
void DictionaryWordCard::clearBoxes()
{
    for (const BoxAnimation &box : std::as_const(m_boxes))
        delete box.change;
    m_boxes.clear();
}

void DictionaryWordCard::setWord(const QString &word)
{
    m_word = word;
    m_typed.clear();
    m_wrongKey = false;
    m_done = false;
    m_percent = 0;
    clearBoxes();
    // Both states start equal, so a new word appears without a transition. stateAt reads m_typed,
    // which is why it is cleared first.
    for (qsizetype i = 0; i < m_word.size(); ++i)
        m_boxes.append({stateAt(i), stateAt(i)});
    m_cardState = m_cardFrom = WordCardState::Normal;
    m_cardChange->stop();
    m_shake->finish();
    invalidate();
}

void DictionaryWordCard::setProgress(const QString &typed, bool wrongKey, bool done, int percent)
{
    // Compares with the old flag, so it must run before the assignment below. While the flag stays
    // set, further wrong keys do not start the shake again.
    if (wrongKey && !m_wrongKey)
        m_shake->start();
    m_typed = typed;
    m_wrongKey = wrongKey;
    m_done = done;
    m_percent = percent;
    const int boxMs = dictCharBoxFrame(Theme::Light, CharState::Pending, 0).transitionMs;
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        BoxAnimation &box = m_boxes[i];
        const CharState state = stateAt(i);
        // Usually two boxes change per key: after the third letter of five, box 2 goes from
        // Current to Correct and box 3 from Pending to Current.
        if (state == box.state)
            continue;
        box.from = box.state;
        box.state = state;
        // Made on the first change and reused after that. The callback keeps the index and not a
        // reference into the list; it stays valid because clearBoxes removes boxes and animations
        // together.
        if (!box.change)
            box.change = new Playback(this, boxMs, [this, i](qreal) { update(boxReach(i)); });
        box.change->start();
    }
    // Done takes precedence over an error, as it also does in message() and paintMessage.
    const WordCardState card = done ? WordCardState::Done : wrongKey ? WordCardState::Error : WordCardState::Normal;
    if (card != m_cardState) {
        m_cardFrom = m_cardState;
        m_cardState = card;
        m_cardChange->start();
    }
    // Only the typed count's badge depends on the progress: the rest of the layout stays.
    if (m_geometry)
        placeSuccessBadge(*m_geometry);
    placeMessage();
    update();
}

void DictionaryWordCard::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    invalidate();
}

QString DictionaryWordCard::message() const
{
    if (m_done)
        return m_complete->text();
    if (m_wrongKey)
        return kWrongKey;
    return {};
}

int DictionaryWordCard::cardHeightForWidth(int cardWidth) const
{
    // At the card's own width the kept layout answers.
    if (cardWidth == width() - 2 * kRoom)
        return int(std::ceil(geometry().height));
    // Any other width is computed on the side and leaves the kept layout alone, so a caller can
    // ask for the height before it resizes the card.
    return int(std::ceil(computeGeometry(cardWidth).height));
}

QRectF DictionaryWordCard::cardRect() const
{
    return QRectF(kRoom, kRoom, width() - 2 * kRoom, geometry().height);
}

const DictionaryWordCard::Geometry &DictionaryWordCard::geometry() const
{
    const qreal cardWidth = width() - 2 * kRoom;
    // Fills the cache on demand. The comparison notices a new width; other changes that affect the
    // layout have to reset m_geometry themselves.
    if (!m_geometry || m_geometry->width != cardWidth)
        m_geometry = std::make_unique<Geometry>(computeGeometry(cardWidth));
    return *m_geometry;
}

// Works downwards with y, each part adding its own height and spacing. The looks are fetched for
// the light theme because just their sizes are used here. It must not call geometry() or
// cardRect(), which lead back here.
DictionaryWordCard::Geometry DictionaryWordCard::computeGeometry(qreal cardWidth) const
{
    const Metrics &m = metrics();
    Geometry g;
    g.width = cardWidth;
    const qreal left = kCardBorder + kCardPadding;
    // Never negative, even when the widget is narrower than its own margins. With left at 1 + 6 =
    // 7, a card 500 wide has 486 inside.
    const qreal inner = std::max<qreal>(0, cardWidth - 2 * left);
    qreal y = left;

    const qreal headerHeight = kHeaderText * 1.5;
    g.header = QRectF(left, y, inner, headerHeight);
    g.dot = QRectF(left, y + (headerHeight - kDot) / 2, kDot, kDot);
    y += headerHeight + kCardGap;

    const TargetAltLook panel = dictTargetAlt(Theme::Light);
    const qreal panelBorder = panel.panel.box.borderWidth;
    const qreal panelTop = y;
    const qreal px = left + panelBorder + kPanelPadding;
    const qreal pw = std::max<qreal>(0, inner - 2 * (panelBorder + kPanelPadding));
    y += panelBorder + kPanelPadding;

    const qreal pillWidth = advance(pillFont(), QStringLiteral("Type this word")) + 2 * (kPillPadH + kPillBorder);
    const qreal pillHeight = kPillText * 1.5 + 2 * (kPillPadV + kPillBorder);
    g.pill = QRectF(px + (pw - pillWidth) / 2, y, pillWidth, pillHeight);
    y += pillHeight + kPillBelow;

    // The word row: boxes wrapped into centred lines.
    const TextLook row = dictTargetWordAlt(Theme::Light);
    y += row.spaceAbove;
    const QFontMetricsF boxMetrics(boxFont(m.boxFont));
    QList<qreal> widths;
    // One box per UTF-16 unit, in step with m_boxes and with the typed count. The allowance around
    // a letter is 8, so in compact size a letter 10 wide gets the minimum of 28 and one 30 wide
    // gets 38.
    for (const QChar c : m_word)
        widths.append(std::max(m.boxMinWidth, boxMetrics.horizontalAdvance(QString(c)) + 2 * (kBoxPadH + 2)));
    qsizetype start = 0;
    while (start < widths.size()) {
        // A line takes its first box even if that alone is too wide, so the loop always moves on.
        qsizetype end = start + 1;
        qreal lineWidth = widths[start];
        // With 200 to fill and compact boxes of 28, six take 6 * 28 + 5 * 3 = 183; a seventh would
        // need 214 and starts the next line.
        while (end < widths.size() && lineWidth + m.boxGap + widths[end] <= pw) {
            lineWidth += m.boxGap + widths[end];
            ++end;
        }
        qreal x = px + (pw - lineWidth) / 2;
        for (qsizetype i = start; i < end; ++i) {
            g.boxes.append(QRectF(x, y, widths[i], m.boxHeight));
            x += widths[i] + m.boxGap;
        }
        // The gap is added only when another line follows. An empty word adds no line at all.
        y += m.boxHeight + (end < widths.size() ? m.boxGap : 0);
        start = end;
    }
    y += row.spaceBelow;

    // The typed line.
    const PanelLook typedPanel = dictInputDisplay(Theme::Light);
    const qreal typedBorder = typedPanel.box.borderWidth;
    y += m.typedMargin;
    // In compact size the text needs 15 * 1.5 + 2 * 6 = 34.5 plus the borders, already more than
    // the minimum of 34.
    const qreal typedHeight = std::max(m.typedMinHeight, m.typedFont * 1.5 + 2 * (m.typedPadding + typedBorder));
    g.typedLine = QRectF(px, y, pw, typedHeight);
    y += typedHeight;

    // The stats row: a top border, then the two badges at the two ends.
    y += kStatsMargin;
    g.statsBorderY = y;
    y += dictStatsRow(Theme::Light).borderWidth + kStatsPadding;
    const qreal badgeHeight = kBadgeText * 1.5 + 2 * kBadgePadV;
    g.primaryText = QStringLiteral("%1 chars").arg(m_word.size());
    g.primaryBadge = QRectF(px, y, badgeWidth(g.primaryText), badgeHeight);
    // Reads typedLine and primaryBadge, so both have to be set by now.
    placeSuccessBadge(g);
    y += badgeHeight;

    y += kPanelPadding + panelBorder;
    // The panel's height is known only here, after its contents, though it is painted before them.
    g.panel = QRectF(left, panelTop, inner, y - panelTop);

    // The message row keeps its height with or without a message, so that nothing below
    // the card moves while the learner types.
    y += kCardGap + kMessageMargin;
    g.message = QRectF(left, y, inner, std::max<qreal>(m_complete->sizeHint().height(), errorHeight()));
    y += g.message.height();
    g.height = y + kCardPadding + kCardBorder;
    return g;
}

void DictionaryWordCard::placeSuccessBadge(Geometry &g) const
{
    // At the right end of the stats row, level with the primary badge.
    g.successText = QStringLiteral("%1 / %2").arg(m_typed.size()).arg(m_word.size());
    const qreal successWidth = badgeWidth(g.successText);
    g.successBadge = QRectF(g.typedLine.right() - successWidth, g.primaryBadge.top(), successWidth,
                            g.primaryBadge.height());
}

// Gives the look of a box at this moment: the look of its state, or a blend from the earlier state
// while its transition runs.
CharBoxLook DictionaryWordCard::boxLook(qsizetype index, Theme theme) const
{
    const Metrics &m = metrics();
    const auto frame = [&](CharState state) {
        // Only the current box follows the pulse; the other states are always taken at 0.
        const qreal t = state == CharState::Current ? m_boxPulse->progress() : 0;
        CharBoxLook look = dictCharBoxFrame(theme, state, t);
        look.padding = QMarginsF(kBoxPadH, 1, kBoxPadH, 1);
        look.minSize = QSizeF(m.boxMinWidth, m.boxHeight);
        return look;
    };
    const BoxAnimation &box = m_boxes[index];
    CharBoxLook to = frame(box.state);
    if (!box.change || box.change->progress() >= 1)
        return to;
    const qreal k = to.transitionCurve.at(box.change->progress());
    const CharBoxLook from = frame(box.from);
    // Starts from the target look, so padding, size and whatever is not blended below change at
    // once.
    CharBoxLook look = to;
    look.box = mixBoxStyle(from.box, to.box, k);
    look.text = mixColor(from.text, to.text, k);
    look.scale = from.scale + (to.scale - from.scale) * k;
    look.opacity = from.opacity + (to.opacity - from.opacity) * k;
    return look;
}

BoxStyle DictionaryWordCard::cardBox(Theme theme) const
{
    const auto lookFor = [theme](WordCardState state) {
        BoxStyle box = whiteCard(theme, kCardRadius, kCardBorder);
        // The dark card keeps its own fill and border whatever the state.
        if (theme == Theme::Light && state != WordCardState::Normal) {
            const BoxStyle styled = dictWordCard(theme, state).box;
            box.fill = styled.fill;
            box.border = styled.border;
        }
        return box;
    };
    const BoxStyle to = lookFor(m_cardState);
    // Equal states, as after setWord, mean that there is nothing to blend, whatever the
    // animation's progress.
    if (m_cardFrom == m_cardState || m_cardChange->progress() >= 1)
        return to;
    return mixBoxStyle(lookFor(m_cardFrom), to, kEase.at(m_cardChange->progress()));
}

qreal DictionaryWordCard::shakeOffset() const
{
    // The qualifier is needed: without it the name finds this member, which takes no argument, and
    // hides the namespace's function.
    return velandoria::shakeOffset(m_shake->progress());
}

void DictionaryWordCard::resizeEvent(QResizeEvent *event)
{
    m_geometry.reset();
    placeMessage();
    QWidget::resizeEvent(event);
}

void DictionaryWordCard::changeEvent(QEvent *event)
{
    // The box and badge widths are measured from fonts, so such a change makes the kept layout
    // stale.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        invalidate();
    QWidget::changeEvent(event);
}

void DictionaryWordCard::paintEvent(QPaintEvent *)
{
    const Geometry &g = geometry();
    // Looked up once per paint: every box's look needs it.
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF card = cardRect();
    // Moves the origin to the card's corner, which lets the layout's rectangles be used as they
    // are, and adds the shake to all that is painted.
    p.translate(card.left() + shakeOffset(), card.top());
    const QRectF local(QPointF(0, 0), card.size());
    paintBox(p, local, cardBox(theme));

    p.save();
    // Keeps the contents inside the border. The radius shrinks with it, 16 - 1 = 15, so that the
    // inner curve runs parallel to the outer one.
    p.setClipPath(roundedRectPath(local.adjusted(kCardBorder, kCardBorder, -kCardBorder, -kCardBorder),
                                  kCardRadius - kCardBorder));
    paintHeader(p, g, theme);
    paintPanel(p, g, theme);
    paintMessage(p, g, theme);
    p.restore();
}

void DictionaryWordCard::paintHeader(QPainter &p, const Geometry &g, Theme theme) const
{
    // Saved and restored so that the fading applies to the dot and not to the header text.
    p.save();
    p.setOpacity(m_dotPulse->opacity());
    p.setPen(Qt::NoPen);
    p.setBrush(kDotColor);
    p.drawEllipse(g.dot);
    p.restore();

    p.setPen(dictWordCardHeader(theme));
    p.setFont(headerFont());
    p.drawText(g.header.adjusted(kDot + kDotGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Target Word"));
    p.drawText(g.header, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(m_percent));
}

void DictionaryWordCard::paintPanel(QPainter &p, const Geometry &g, Theme theme) const
{
    const Metrics &m = metrics();

    // The panel with its strip along the top edge.
    TargetAltLook panel = dictTargetAlt(theme);
    paintBox(p, g.panel, panel.panel.box);
    p.save();
    const qreal border = panel.panel.box.borderWidth;
    // Replaces the card's clip until the restore at the end of this method, so the pill, boxes,
    // typed line and badges are all cut off at the panel's inner edge too.
    p.setClipPath(roundedRectPath(g.panel.adjusted(border, border, -border, -border),
                                  panel.panel.box.radius.topLeft - border));
    p.setOpacity(panel.stripOpacity);
    const QRectF strip(g.panel.left(), g.panel.top(), g.panel.width(), panel.stripHeight);
    p.fillRect(strip, angledGradient(strip, panel.strip));
    // Only the strip is translucent; without this the rest of the panel would be as well.
    p.setOpacity(1);

    // "Type this word".
    BoxStyle pill = whiteCard(theme, g.pill.height() / 2, kPillBorder);
    pill.shadows.clear();
    paintBox(p, g.pill, pill);
    p.setFont(pillFont());
    p.setPen(tokenColor(Token::Surface500, TokenUse::Text, theme));
    p.drawText(g.pill, Qt::AlignCenter, QStringLiteral("Type this word"));

    // The boxes: drawn last to first so that each tick badge lies over the next box, and
    // the box being typed over everything.
    const QFont font = boxFont(m.boxFont);
    qsizetype active = -1;
    for (qsizetype i = g.boxes.size() - 1; i >= 0; --i) {
        // Set aside and painted after the loop. At most one box is current, so one index is
        // enough, and -1 means that the word is fully typed or empty.
        if (m_boxes[i].state == CharState::Current || m_boxes[i].state == CharState::Wrong) {
            active = i;
            continue;
        }
        paintCharBox(p, g.boxes[i], boxLook(i, theme), QString(m_word[i]), font);
    }
    if (active >= 0)
        paintCharBox(p, g.boxes[active], boxLook(active, theme), QString(m_word[active]), font);

    // The typed line, or its placeholder.
    const PanelLook typedPanel = dictInputDisplay(theme);
    BoxStyle typedBox = typedPanel.box;
    paintBox(p, g.typedLine, typedBox);
    const qreal inset = typedBox.borderWidth + m.typedPadding;
    const QRectF typedText = g.typedLine.adjusted(inset, 0, -inset, 0);
    if (m_typed.isEmpty()) {
        const TextLook placeholder = resized(dictInputPlaceholder(theme), m.typedFont);
        p.setFont(placeholder.font);
        p.setPen(placeholder.drawColor());
        p.drawText(typedText, Qt::AlignCenter, QStringLiteral("Start typing..."));
    } else {
        const TextLook typed = resized(dictInputText(theme), m.typedFont);
        p.setFont(typed.font);
        p.setPen(typed.drawColor());
        p.drawText(typedText, Qt::AlignCenter, m_typed);
    }

    // The stats row.
    const StatsRowLook stats = dictStatsRow(theme);
    // The border is drawn as a filled strip as high as its width, across the same span as the
    // typed line.
    p.fillRect(QRectF(g.typedLine.left(), g.statsBorderY, g.typedLine.width(), stats.borderWidth), stats.topBorder);
    const auto badge = [&](const QRectF &rect, StatBadgeVariant variant, const VectorIcon &icon, const QString &text) {
        const RowBoxLook look = dictStatBadge(theme, variant);
        paintBox(p, rect, look.panel.box);
        const QRectF iconRect(rect.left() + kBadgePadH, rect.center().y() - kBadgeIcon / 2, kBadgeIcon, kBadgeIcon);
        paintVectorIcon(p, iconRect, icon, look.icon);
        p.setFont(resized(look.text, kBadgeText).font);
        p.setPen(look.text.color);
        p.drawText(QRectF(iconRect.right() + look.panel.gap, rect.top(), rect.right() - iconRect.right(), rect.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    badge(g.primaryBadge, StatBadgeVariant::Primary, icons::smallClock, g.primaryText);
    // The icon is the same before and after completion; only the variant's look changes.
    badge(g.successBadge, m_done ? StatBadgeVariant::Success : StatBadgeVariant::Plain, icons::check, g.successText);
    p.restore();
}

void DictionaryWordCard::paintMessage(QPainter &p, const Geometry &g, Theme theme) const
{
    // Paints just the error. The completion message is the child widget that placeMessage shows,
    // and it takes the same row, so nothing may be painted here once the word is done.
    if (!m_done && m_wrongKey) {
        const TextLook look = dictErrorMessage(theme);
        p.setFont(look.font);
        p.setPen(look.color);
        p.drawText(g.message, Qt::AlignCenter, kWrongKey);
    }
}

} // namespace velandoria
