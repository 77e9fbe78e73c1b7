/*
 * Lays out and paints the card for one word, with its optional meaning, the typed line, a progress
 * bar and an error line. The setters store what to show and then start an animation, ask for a
 * repaint or call relayout, which fills m_geometry through geometryFor. Painting and the rect
 * getters read that stored geometry, while the height queries compute a fresh one for the width
 * asked about. The word itself is painted by a child view that relayout places. Sizes come from
 * the light theme's looks; the theme in use comes in when painting.
 */
#include "games/dictionary/dictionary_game_word_card.h"

#include "lessons/dictionary_looks.h"
#include "ui/game/game_icons.h"
#include "ui/text/karen_text_view.h"
#include "ui/motion/playback.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/theme_source.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// The word's view reaches this far beyond its line boxes, so that marks above and below
// the letters are never cut off.
constexpr int kInkRoom = 16;
constexpr qreal kMeaningIcon = 14;
constexpr qreal kErrorAbove = 8;

const QString kPlaceholder = QStringLiteral("Type the word...");
const QString kWrongKey = QStringLiteral("Wrong key - try again");

// The space from the card's edge to its content is border plus padding on each side, so a border
// of 1 and a padding of 20 put the content at 21.
QMarginsF contentMargins()
{
    const PanelLook card = dictGameCard(Theme::Light, GameCardState::Normal);
    const qreal border = card.box.borderWidth;
    return card.padding + QMarginsF(border, border, border, border);
}

// The meaning's lines, wrapped between words at `width`, each line `lineHeight` below the
// one before.
QList<QTextLine> layMeaning(QTextLayout &layout, qreal width, qreal lineHeight)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is at least 1, so a card without room still gets a layout.
        line.setLineWidth(std::max<qreal>(1, width));
        // Centres the line in its box: with a line height of 24 and text 18 high, the first line
        // starts at 3 and the second at 27.
        line.setPosition(QPointF(0, lines.size() * lineHeight + (lineHeight - line.height()) / 2));
        lines.append(line);
    }
    layout.endLayout();
    return lines;
}

} // namespace

DictionaryGameWordCard::DictionaryGameWordCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dict-game-card"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Marks the height as depending on the width, because the meaning wraps onto more lines in a
    // narrower card.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    const TextLook target = dictGameTarget(Theme::Light);
    m_target = new KarenTextView(this);
    m_target->setObjectName(QStringLiteral("dict-game-target"));
    m_target->setTextFont(target.font, target.lineHeightPx());
    m_target->setLetterSpacing(target.itemGap);
    // These margins match the extra height relayout gives the view, so the letters stay at
    // targetRect while marks can spill over it.
    m_target->setContentsMargins(0, kInkRoom, 0, kInkRoom);
    m_target->setAttribute(Qt::WA_TransparentForMouseEvents);

    const PanelLook look = dictGameCard(Theme::Light, GameCardState::Normal);
    m_stateChange = new Playback(this, look.transitionMs, [this](qreal) { update(); });
    const ProgressLook progress = dictGameWordProgress(Theme::Light);
    // Each tick repaints the bar's area alone. The rectangle is read at the tick, so it follows a
    // relayout that happens during the animation.
    m_fill = new Playback(this, progress.fillAnimationMs, [this](qreal) { update(progressRect().toAlignedRect()); });
    new ShadowLayer(this, [this] { return std::pair(QRectF(rect()), currentBox()); });
}

void DictionaryGameWordCard::applyTheme()
{
    const Theme theme = themeOf(this);
    const CharLook correct = dictChar(theme, CharState::Correct);
    const CharLook current = dictChar(theme, CharState::Current);
    const CharLook pending = dictChar(theme, CharState::Pending);
    m_target->setLook({correct.drawColor(), current.drawColor(), current.background, pending.drawColor(),
                       current.radius, current.paddingX, current.underlineWidth});
    update();
}

void DictionaryGameWordCard::setWord(const QString &word, const QString &meaning)
{
    // Compared before the members are overwritten. Setting the same word again still resets the
    // progress but skips the layout at the end.
    const bool relayoutNeeded = word != m_word || meaning != m_meaning;
    m_word = word;
    m_meaning = meaning;
    m_target->setText(word);
    // Runs after the new meaning is stored, because a vanishing error line makes setProgress lay
    // the card out at once. A bar left full by the last word runs back to 0 with the fill
    // animation.
    setProgress(QString(), 0, false);
    if (relayoutNeeded)
        relayout();
}

void DictionaryGameWordCard::setProgress(const QString &typed, int percent, bool wrongKey)
{
    const bool errorChanged = wrongKey != m_wrongKey;
    m_typed = typed;
    m_wrongKey = wrongKey;
    m_target->setProgress(typed.size(), false);
    if (percent != m_percent) {
        // Starts from the fill as drawn now, so a change during the animation does not jump: if a
        // run from 20 to 40 has reached 30 when 60 arrives, the new run goes from 30 to 60. This
        // has to come before the next two lines, since progressFillRect reads m_percent and
        // m_fill. The divisor of at least 1 covers a card that has no layout yet.
        m_percentFrom = progressFillRect().width() / std::max<qreal>(1, progressRect().width()) * 100;
        m_percent = percent;
        m_fill->start();
    }
    // The error line adds 8 px plus its own height, so showing or hiding it changes the card's
    // height; other key presses need no layout.
    if (errorChanged)
        relayout();
    update(typedRect().toAlignedRect());
}

void DictionaryGameWordCard::setState(GameCardState state)
{
    // Setting the same state again must not restart a transition that is under way.
    if (state == m_state)
        return;
    m_stateFrom = m_state;
    m_state = state;
    m_stateChange->start();
    update();
}

QString DictionaryGameWordCard::errorText() const
{
    return m_wrongKey ? kWrongKey : QString();
}

QString DictionaryGameWordCard::typedLineText() const
{
    return m_typed.isEmpty() ? kPlaceholder : m_typed;
}

BoxStyle DictionaryGameWordCard::currentBox() const
{
    const Theme theme = themeOf(this);
    const BoxStyle to = dictGameCard(theme, m_state).box;
    // m_stateFrom keeps the old state after the transition has ended, so the playback has to tell
    // whether to mix.
    if (m_stateFrom == m_state || !m_stateChange->isRunning())
        return to;
    const PanelLook look = dictGameCard(theme, m_state);
    return mixBoxStyle(dictGameCard(theme, m_stateFrom).box, to, look.transitionCurve.at(m_stateChange->progress()));
}

// Lays the text out just to count its lines: three lines of 22 px give 66.
qreal DictionaryGameWordCard::meaningTextHeight(qreal width) const
{
    const RowBoxLook look = dictGameMeaning(Theme::Light);
    QTextLayout layout(m_meaning, look.text.font);
    return layMeaning(layout, width, look.text.lineHeightPx()).size() * look.text.lineHeightPx();
}

// Stacks the parts from top to bottom, with y as the top edge of the next one. It changes no
// member, so a layout can ask about widths the card does not have. Parts that are not shown keep
// empty rectangles, which paintEvent tests for.
DictionaryGameWordCard::Geometry DictionaryGameWordCard::geometryFor(qreal width) const
{
    Geometry g;
    const QMarginsF margins = contentMargins();
    const qreal left = margins.left();
    const qreal inner = std::max<qreal>(0, width - margins.left() - margins.right());
    qreal y = margins.top();

    if (!m_meaning.isEmpty()) {
        const RowBoxLook look = dictGameMeaning(Theme::Light);
        const qreal border = look.panel.box.borderWidth;
        const QMarginsF pad = look.panel.padding;
        const qreal textLeft = left + border + pad.left() + kMeaningIcon + look.panel.gap;
        // What remains between the icon's gap and the panel's right padding and border.
        const qreal textWidth = std::max<qreal>(1, left + inner - border - pad.right() - textLeft);
        const qreal textHeight = meaningTextHeight(textWidth);
        const qreal contentTop = y + border + pad.top();
        g.meaningText = QRectF(textLeft, contentTop, textWidth, textHeight);
        g.meaningIcon = QRectF(left + border + pad.left(), contentTop + look.iconOffsetY, kMeaningIcon, kMeaningIcon);
        // A meaning of one line can be lower than the icon, so the taller of the two sets the
        // panel's height.
        const qreal contentHeight = std::max(textHeight, kMeaningIcon + look.iconOffsetY);
        g.meaning = QRectF(left, y, inner, contentHeight + pad.top() + pad.bottom() + 2 * border);
        y += g.meaning.height() + look.panel.spaceBelow;
    }

    const TextLook target = dictGameTarget(Theme::Light);
    // The view's height counts the ink room above and below; a view 92 high gives a target 60
    // high.
    const qreal targetHeight = m_target->heightForWidth(int(inner)) - 2 * kInkRoom;
    g.target = QRectF(left, y, inner, targetHeight);
    y += targetHeight + target.spaceBelow;

    const TextLook typed = dictGameTyped(Theme::Light);
    g.typed = QRectF(left, y, inner, std::max(typed.minHeight, typed.lineHeightPx()));
    y += g.typed.height() + typed.spaceBelow;

    const ProgressLook progress = dictGameWordProgress(Theme::Light);
    g.progress = QRectF(left, y, inner, progress.height);
    y += progress.height;

    if (m_wrongKey) {
        y += kErrorAbove;
        g.error = QRectF(left, y, inner, dictErrorMessage(Theme::Light).lineHeightPx());
        y += g.error.height();
    }
    g.height = y + margins.bottom();
    return g;
}

// Has to run after a change to the width, the word, the meaning or the error line. updateGeometry
// makes the parent layout ask for the height again, and a resize that follows comes back here
// through resizeEvent.
void DictionaryGameWordCard::relayout()
{
    m_geometry = geometryFor(width());
    m_target->setGeometry(QRectF(m_geometry.target.left(), m_geometry.target.top() - kInkRoom,
                                 m_geometry.target.width(), m_geometry.target.height() + 2 * kInkRoom)
                              .toRect());
    updateGeometry();
    update();
}

int DictionaryGameWordCard::heightForWidth(int width) const
{
    // Rounded up so that a fraction of a pixel is not cut off the bottom.
    return int(std::ceil(geometryFor(width).height));
}

QSize DictionaryGameWordCard::sizeHint() const
{
    // The height belongs to the present width, or to 600 while the card has none.
    return QSize(600, heightForWidth(width() > 0 ? width() : 600));
}

QSize DictionaryGameWordCard::minimumSizeHint() const
{
    return QSize(200, heightForWidth(width() > 0 ? width() : 600));
}

void DictionaryGameWordCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

QRectF DictionaryGameWordCard::meaningRect() const { return m_geometry.meaning; }
QRectF DictionaryGameWordCard::meaningIconRect() const { return m_geometry.meaningIcon; }
QRectF DictionaryGameWordCard::targetRect() const { return m_geometry.target; }
QRectF DictionaryGameWordCard::typedRect() const { return m_geometry.typed; }
QRectF DictionaryGameWordCard::progressRect() const { return m_geometry.progress; }
QRectF DictionaryGameWordCard::errorRect() const { return m_geometry.error; }

QRectF DictionaryGameWordCard::progressFillRect() const
{
    const ProgressLook look = dictGameWordProgress(Theme::Light);
    // With no run in progress the fill rests at m_percent. Halfway along the curve from 20 to 60
    // it is at 40, which is 200 px of a 500 px track.
    const qreal k = m_fill->isRunning() ? look.fillCurve.at(m_fill->progress()) : 1;
    const qreal percent = m_percentFrom + (m_percent - m_percentFrom) * k;
    QRectF fill = m_geometry.progress;
    fill.setWidth(fill.width() * std::clamp<qreal>(percent, 0, 100) / 100);
    return fill;
}

void DictionaryGameWordCard::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    BoxStyle card = currentBox();
    card.shadows.clear(); // in the layer beneath
    paintBox(p, rect(), card);

    const Geometry &g = m_geometry;
    if (!g.meaning.isEmpty()) {
        const RowBoxLook look = dictGameMeaning(theme);
        paintBox(p, g.meaning, look.panel.box);
        paintVectorIcon(p, g.meaningIcon, icons::cardInfo, look.icon);
        QTextLayout layout(m_meaning, look.text.font);
        // Wraps at the width geometryFor measured for, so the lines fit the panel's height.
        layMeaning(layout, g.meaningText.width(), look.text.lineHeightPx());
        p.setPen(look.text.drawColor());
        layout.draw(&p, g.meaningText.topLeft());
    }

    const TextLook typed = m_typed.isEmpty() ? dictGameTypedPlaceholder(theme) : dictGameTyped(theme);
    p.setFont(typed.font);
    p.setPen(typed.drawColor());
    p.drawText(g.typed, Qt::AlignCenter, typedLineText());

    const ProgressLook progress = dictGameWordProgress(theme);
    paintBox(p, g.progress, progress.track);
    const QRectF fill = progressFillRect();
    if (fill.width() > 0) {
        p.save();
        // Keeps the fill inside the track's rounded ends. The restore matters too, as this clip
        // would hide the error line drawn afterwards.
        p.setClipPath(roundedRectPath(g.progress, progress.track.radius));
        paintBox(p, fill, progress.fill);
        p.restore();
    }

    if (!g.error.isEmpty()) {
        const TextLook error = dictErrorMessage(theme);
        p.setFont(error.font);
        p.setPen(error.drawColor());
        p.drawText(g.error, Qt::AlignCenter, kWrongKey);
    }
}

} // namespace velandoria
