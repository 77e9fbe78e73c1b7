/*
 * Paints the card's box, caption and hint pill, and leaves the prompt between them to a child text
 * view. A new flash stores the box as drawn at that moment, restarts the animation, and each tick
 * moves the blend from that box to the new look. The card and the shadow layer beneath it both ask
 * currentBox(), so they show the same frame. The vertical layout is added up from the same
 * constants in hintRect(), placeView() and sizeHint(), so a change to one of them must be carried
 * to the others.
 */
#include "games/car/race_prompt_card.h"

#include "ui/text/fonts.h"
#include "ui/theme/game_looks.h"
#include "ui/text/karen_text_view.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/shared_styles.h"
#include "ui/theme/theme_source.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

constexpr qreal kBorder = 2;
constexpr qreal kPaddingV = 28;
constexpr qreal kPaddingH = 20;
constexpr qreal kGap = 8;
constexpr qreal kHintAbove = 2;
constexpr int kChangeMs = 150;

// race-prompt-label, race-skip-hint and race-prompt-char.
TextStyle labelStyle()
{
    return capsStyle(10, 700, ThemedColor(hexColor(0x64748b), hexColor(0x94a3b8)), 0.1);
}

TextStyle hintStyle()
{
    TextStyle style = textStyle(11, 700, hexColor(0x3b5bdb));
    style.letterSpacingEm = 0.01;
    return style;
}

const QMarginsF kHintPadding(10, 3, 10, 3);

// Two sets of shadows during a change: each shadow keeps its size and fades in or out, so
// every frame draws shadows whose blurred masks are already cached. The same shadow in
// both sets is drawn once.
QList<Shadow> crossFade(const QList<Shadow> &from, const QList<Shadow> &to, qreal t)
{
    QList<Shadow> shadows;
    const auto add = [&shadows](Shadow shadow, qreal weight) {
        for (Shadow &known : shadows) {
            // rgb() leaves the alpha out, so two shadows that differ only in strength still count
            // as the same one.
            if (known.x == shadow.x && known.y == shadow.y && known.blur == shadow.blur &&
                known.spread == shadow.spread && known.inset == shadow.inset && known.color.rgb() == shadow.color.rgb()) {
                // The two shares of a common shadow add up again: 0.15 at t = 0.25 gives 0.1125
                // from the old set and 0.0375 from the new one, 0.15 in all. The limit of 1
                // catches rounding and sums of strong shadows.
                known.color.setAlphaF(std::min<float>(1, known.color.alphaF() + shadow.color.alphaF() * weight));
                return;
            }
        }
        shadow.color.setAlphaF(float(shadow.color.alphaF() * weight));
        // A shadow faded to nothing is left out, as are the new set's unshared shadows at t = 0.
        if (shadow.color.alpha() > 0)
            shadows.append(shadow);
    };
    for (const Shadow &shadow : from)
        add(shadow, 1 - t);
    for (const Shadow &shadow : to)
        add(shadow, t);
    return shadows;
}

QColor promptColour(Theme theme)
{
    return theme == Theme::Dark ? hexColor(0xf8fafc) : hexColor(0x0f172a);
}

} // namespace

RacePromptCard::RacePromptCard(QWidget *parent) : QWidget(parent), m_view(new KarenTextView(this))
{
    setObjectName(QStringLiteral("race-prompt"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Mouse events over the prompt go to the card and not to the text view.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_view->setAlignment(Qt::AlignHCenter);
    applyPromptSize();
    m_change.setStartValue(0.0);
    m_change.setEndValue(1.0);
    m_change.setDuration(kChangeMs);
    m_change.setEasingCurve(easingCurve(kEase));
    connect(&m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_blend = v.toReal();
        update();
        // The shadow layer is made on the first show, so a flash set before that has none to
        // update.
        if (m_shadow)
            m_shadow->update();
    });
}

void RacePromptCard::setNarrow(bool narrow)
{
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    applyPromptSize();
}

void RacePromptCard::applyPromptSize()
{
    const qreal size = m_narrow ? 42 : 56;
    const QFont font = karenFont(size, 800);
    m_view->setTextFont(font, size);
    // The line is as high as the font's size, and marks above and below a letter reach
    // beyond it: the view reaches as far as the font's ascent and descent around the line
    // (and a pixel more for the antialiased edge), so no mark is cut.
    const QFontMetricsF metrics(font);
    // Half of what the font needs beyond its size, rounded up, plus the extra pixel: a 56 px font
    // with ascent and descent of 70 together gives 7 + 1 = 8. A font that needs clearly less than
    // its size would give a negative reach, which becomes 0.
    m_inkReach = std::max(0, int(std::ceil((metrics.ascent() + metrics.descent() - size) / 2)) + 1);
    // These margins bring the view's contents back to the prompt's line after placeView() has
    // enlarged the view by the same reach; the two must use the same value.
    m_view->setContentsMargins(0, m_inkReach, 0, m_inkReach);
    // The size hint depends on the prompt's height and the vertical policy is fixed, so the parent
    // layout has to ask again.
    updateGeometry();
    placeView();
}

qreal RacePromptCard::promptHeight() const
{
    return m_narrow ? 52 : 64;
}

void RacePromptCard::setPrompt(const QString &prompt, const QString &typed)
{
    // The screen calls this on each refresh of the race, so an unchanged prompt costs nothing.
    if (prompt == m_prompt && typed == m_typed)
        return;
    // A further key of a sequence changes only the typed part: the text stays and just its colours
    // are set anew.
    if (prompt != m_prompt)
        m_view->setText(prompt);
    m_prompt = prompt;
    m_typed = typed;
    colourPrompt();
    setAccessibleName(prompt);
}

void RacePromptCard::colourPrompt()
{
    // The typed part of a sequence in green, the rest in the prompt's colour. The flash's
    // fills are light in both themes, so under them the prompt keeps its light-theme ink.
    const Theme ink = m_flash == Race::Flash::None ? themeOf(this) : Theme::Light;
    const QRgb rest = promptColour(ink).rgba();
    TextPaint paint;
    paint.colours.fill(rest, m_prompt.size());
    // The prefix test also keeps the fill inside the list, as a prefix is never longer than the
    // prompt. With "abc" and "a" typed, one entry turns green and two keep the prompt's colour;
    // with nothing typed none does.
    if (m_prompt.startsWith(m_typed))
        std::fill_n(paint.colours.begin(), m_typed.size(), hexColor(0x10b981).rgba());
    m_view->setPaint(paint);
}

void RacePromptCard::refresh()
{
    // The box asks for the theme when it is painted, but the view holds the colours it was given,
    // so they must be handed over again.
    colourPrompt();
    update();
}

void RacePromptCard::setFlash(Race::Flash flash)
{
    if (flash == m_flash)
        return;
    // A change under way goes on from where it is drawn.
    m_fromBox = currentBox();
    // The flash and the blend may change only after currentBox() has been read, since it works
    // from both.
    m_flash = flash;
    colourPrompt();
    m_blend = 0;
    // start() does nothing on an animation that is already running, so it is stopped first to
    // begin again at 0.
    m_change.stop();
    m_change.start();
}

// The target look of a flash. Border width and radius are the same in each case, so a change
// between two looks moves only colours and shadows. Only the resting look depends on the theme.
BoxStyle RacePromptCard::boxFor(Race::Flash flash) const
{
    BoxStyle box;
    box.borderWidth = kBorder;
    box.radius = 20;
    switch (flash) {
    case Race::Flash::Correct:
        box.fill = hexColor(0xecfdf5);
        box.border = hexColor(0x10b981);
        box.shadows = {{0, 0, 20, 0, rgbaColor(16, 185, 129, 0.15)}};
        break;
    case Race::Flash::Wrong:
        box.fill = hexColor(0xfef2f2);
        box.border = hexColor(0xef4444);
        box.shadows = {{0, 0, 20, 0, rgbaColor(239, 68, 68, 0.15)}};
        break;
    case Race::Flash::None: {
        const Theme theme = themeOf(this);
        box.fill = theme == Theme::Dark ? hexColor(0x0f172a) : QColor(Qt::white);
        box.border = theme == Theme::Dark ? hexColor(0x334155) : hexColor(0xe2e8f0);
        box.shadows = {{0, 1, 3, 0, rgbaColor(0, 0, 0, 0.04)}};
        break;
    }
    }
    return box;
}

BoxStyle RacePromptCard::currentBox() const
{
    // At rest the stored start box and the blend no longer matter.
    if (m_change.state() != QAbstractAnimation::Running)
        return boxFor(m_flash);
    const BoxStyle to = boxFor(m_flash);
    BoxStyle box = mixBoxStyle(m_fromBox, to, m_blend);
    // Replaces whatever shadows the mix holds, so that each one keeps its blur and only fades.
    box.shadows = crossFade(m_fromBox.shadows, to.shadows, m_blend);
    return box;
}

QRectF RacePromptCard::labelRect() const
{
    const TextStyle label = labelStyle();
    return QRectF(kPaddingH + kBorder, kPaddingV + kBorder, width() - 2 * (kPaddingH + kBorder),
                  label.lineHeightPx());
}

QRectF RacePromptCard::hintRect() const
{
    const TextStyle hint = hintStyle();
    // The hint never changes: its width is measured once.
    if (m_hintWidth < 0)
        m_hintWidth = QFontMetricsF(hint.font()).horizontalAdvance(QStringLiteral("Esc = Skip Word"));
    // The 2 px here and in the height are the pill's 1 px border on both sides. The text width
    // starts at -1, meaning not yet measured.
    const qreal w = m_hintWidth + kHintPadding.left() + kHintPadding.right() + 2;
    const qreal h = hint.lineHeightPx() + kHintPadding.top() + kHintPadding.bottom() + 2;
    // With a label line of height L and the wide prompt, the hint's top is at 30 + L + 8 + 64 + 8
    // + 2 = L + 112.
    const qreal top = labelRect().bottom() + kGap + promptHeight() + kGap + kHintAbove;
    return QRectF((width() - w) / 2, top, w, h);
}

QSize RacePromptCard::sizeHint() const
{
    const TextStyle hint = hintStyle();
    const qreal hintHeight = hint.lineHeightPx() + kHintPadding.top() + kHintPadding.bottom() + 2;
    const qreal height = 2 * (kBorder + kPaddingV) + labelStyle().lineHeightPx() + kGap + promptHeight() + kGap +
                         kHintAbove + hintHeight;
    return {480, int(std::ceil(height))};
}

QSize RacePromptCard::minimumSizeHint() const
{
    return {200, sizeHint().height()};
}

void RacePromptCard::placeView()
{
    const qreal top = labelRect().bottom() + kGap;
    const int h = int(promptHeight());
    // Moved up by the reach and made taller by twice the reach, so that the line itself stays in
    // its place. The width stops at 0 when the card is narrower than its borders and padding.
    m_view->setGeometry(int(kPaddingH + kBorder), int(std::round(top)) - m_inkReach,
                        std::max(0, width() - 2 * int(kPaddingH + kBorder)), h + 2 * m_inkReach);
}

void RacePromptCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeView();
}

void RacePromptCard::showEvent(QShowEvent *event)
{
    // The layer needs the card's parent, which may be set only after construction, so it waits for
    // the first show that has one. Later shows keep the existing layer.
    if (!m_shadow && parentWidget())
        m_shadow = new ShadowLayer(this, [this] { return std::pair(QRectF(rect()), currentBox()); }, 28);
    QWidget::showEvent(event);
}

void RacePromptCard::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    BoxStyle box = currentBox();
    box.shadows.clear(); // drawn by the layer beneath
    paintBox(p, rect(), box);

    const auto drawCentred = [&p](const QRectF &rect, const QStaticText &text, const QFont &font, const QColor &ink) {
        p.setFont(font);
        p.setPen(ink);
        const QSizeF size = text.size();
        p.drawStaticText(QPointF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2), text);
    };
    // The label and the hint never change: laid out once, drawn from their layouts.
    if (m_labelText.text().isEmpty()) {
        m_labelText.setText(QStringLiteral("Type this character"));
        m_labelText.setTextFormat(Qt::PlainText);
        // Prepared with the very font it is drawn with: QStaticText lays itself out again when the
        // painter's font differs.
        m_labelText.prepare(QTransform(), labelStyle().font());
        m_hintText.setText(QStringLiteral("Esc = Skip Word"));
        m_hintText.setTextFormat(Qt::PlainText);
        m_hintText.prepare(QTransform(), hintStyle().font());
    }
    drawCentred(labelRect(), m_labelText, labelStyle().font(), labelStyle().color.in(theme));

    const QRectF hint = hintRect();
    BoxStyle pill;
    pill.fill = rgbaColor(76, 110, 245, 0.12);
    pill.border = rgbaColor(76, 110, 245, 0.25);
    pill.borderWidth = 1;
    pill.radius = hint.height() / 2;
    paintBox(p, hint, pill);
    drawCentred(hint, m_hintText, hintStyle().font(), hintStyle().color.in(theme));
}

} // namespace velandoria
