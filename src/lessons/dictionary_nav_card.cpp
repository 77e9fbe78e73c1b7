/*
 * Lays out and paints a card with four navigation buttons and a counter pill. The buttons are
 * child widgets placed once in the constructor, while the pill is painted by the card itself. New
 * state enters through setControls, which stores the record, sets the enabled states and asks for
 * a new layout and repaint. From that record counterParts makes the text runs that counterSize
 * measures and paintEvent draws, so those two must agree on fonts, gaps and reserved digits.
 */
#include "lessons/dictionary_nav_card.h"

#include "lessons/dictionary_icons.h"
#include "lessons/dictionary_nav_button.h"
#include "ui/text/fonts.h"
#include "ui/paint/icons.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/style_colors.h"
#include "ui/text/tabular_figures.h"
#include "ui/theme/theme_source.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace velandoria {

namespace {

constexpr qreal kCardRadius = 16;
constexpr qreal kCardBorder = 1;
constexpr int kCardPadding = 10;
constexpr int kButtonGap = 8;
constexpr int kCounterGap = 12; // between the buttons and the counter

// The counter pill: radius 8, 1 px border, padding 4 x 8, 12 px text, parts 8 px apart.
constexpr qreal kPillRadius = 8;
constexpr qreal kPillBorder = 1;
constexpr qreal kPillPadV = 4;
constexpr qreal kPillPadH = 8;
constexpr qreal kPillGap = 8;
constexpr qreal kPillText = 12;

const QColor kCounterFigure(0x4c6ef5);

} // namespace

// The pill's text runs: the position and the Done count in bold brand blue.
struct DictionaryNavCard::CounterParts
{
    QString position;
    QString ofTotal; // " / " and the number of words
    QString separator;
    QString doneLabel;
    QString done;
    int reserveDigits; // for the position and the Done count
};

DictionaryNavCard::DictionaryNavCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dict-nav"));
    // Fixed both ways, so a layout gives the card just its size hint. The buttons rely on this, as
    // they are not moved after the constructor.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    using Side = DictionaryNavButton::IconSide;
    m_prev = new DictionaryNavButton(QStringLiteral("Prev"), icons::chevronLeft, Side::Left, NavButtonVariant::Plain, this);
    m_random = new DictionaryNavButton(QStringLiteral("Random"), icons::shuffle, Side::Left, NavButtonVariant::Random, this);
    m_retry = new DictionaryNavButton(QStringLiteral("Retry"), icons::circlingArrows, Side::Left, NavButtonVariant::Plain, this);
    m_next = new DictionaryNavButton(QStringLiteral("Next"), icons::chevronRight, Side::Right, NavButtonVariant::Plain, this);
    // The first button starts at 10 + 1 = 11, inside padding and border; each later one starts 8
    // px after the one before it.
    int x = kCardPadding + int(kCardBorder);
    for (DictionaryNavButton *button : {m_prev, m_random, m_retry, m_next}) {
        const QSize size = button->sizeHint();
        // The card's sizeHint reads all four buttons, so they must all exist before this loop
        // runs.
        button->setGeometry(x, (sizeHint().height() - size.height()) / 2, size.width(), size.height());
        x += size.width() + kButtonGap;
    }
    setControls(std::nullopt);
}

DictionaryNavCard::CounterParts DictionaryNavCard::counterParts() const
{
    const DictionaryControls c = m_controls.value_or(DictionaryControls{});
    // The index counts from zero and the display from one, so index 2 reads "3". Without a record
    // the position must be 0, not the 1 that a default record would give.
    const int position = m_controls ? c.wordIndex + 1 : 0;
    return {QString::number(position), QStringLiteral(" / %1").arg(c.totalWords), QStringLiteral("|"),
            QStringLiteral("Done: "), QString::number(c.totalCompleted), digitCount(c.totalWords)};
}

QString DictionaryNavCard::counterText() const
{
    const CounterParts parts = counterParts();
    // The single spaces around the separator stand where the painted pill has its 8 px gaps.
    return parts.position + parts.ofTotal + u' ' + parts.separator + u' ' + parts.doneLabel + parts.done;
}

QSizeF DictionaryNavCard::counterSize() const
{
    const CounterParts parts = counterParts();
    const QFont plainFont = uiFont(kPillText);
    const QFont boldFont = uiFont(kPillText, 700);
    const QFontMetricsF plain(plainFont);
    // Adds up the same runs in the same order as paintEvent draws them. Change both together, or
    // the text no longer fits the pill.
    const qreal text = tabularWidth(boldFont, parts.position, parts.reserveDigits)
                       + tabularWidth(plainFont, parts.ofTotal) + kPillGap + plain.horizontalAdvance(parts.separator)
                       + kPillGap
                       + plain.horizontalAdvance(parts.doneLabel)
                       + tabularWidth(boldFont, parts.done, parts.reserveDigits);
    // Rounded up to whole pixels so that the int casts in sizeHint cut nothing off. The height is
    // 12 * 1.5 + 2 * (4 + 1) = 28.
    return {std::ceil(text + 2 * (kPillPadH + kPillBorder)), std::ceil(kPillText * 1.5 + 2 * (kPillPadV + kPillBorder))};
}

QSize DictionaryNavCard::sizeHint() const
{
    int buttons = 0;
    int height = 0;
    for (DictionaryNavButton *button : {m_prev, m_random, m_retry, m_next}) {
        buttons += button->sizeHint().width();
        height = std::max(height, button->sizeHint().height());
    }
    buttons += 3 * kButtonGap;
    const QSizeF counter = counterSize();
    const int inner = 2 * (kCardPadding + int(kCardBorder));
    return QSize(inner + buttons + kCounterGap + int(counter.width()), inner + std::max(height, int(counter.height())));
}

void DictionaryNavCard::setControls(const std::optional<DictionaryControls> &controls)
{
    m_controls = controls;
    const bool exists = controls.has_value();
    // The test of exists comes first, so an empty optional is never dereferenced.
    m_prev->setEnabled(exists && controls->canPrev);
    m_random->setEnabled(exists);
    m_retry->setEnabled(exists);
    m_next->setEnabled(exists && controls->canNext);
    // A new number of words can change the counter's width, so the layout has to ask for the size
    // hint again. The repaint is requested separately because the size may well stay the same.
    updateGeometry();
    update();
}

void DictionaryNavCard::showEvent(QShowEvent *event)
{
    // Made once, on the first show that finds a parent. The callback reads the rectangle and theme
    // each time it is called, so it does not hold on to old values.
    if (!m_shadow && parentWidget())
        m_shadow = new ShadowLayer(this, [this] { return std::pair(QRectF(rect()), whiteCard(themeOf(this), kCardRadius)); }, 24);
    QWidget::showEvent(event);
}

void DictionaryNavCard::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxStyle card = whiteCard(theme, kCardRadius, kCardBorder);
    card.shadows.clear(); // drawn by the shadow layer beneath
    paintBox(p, rect(), card);

    // The counter, after the buttons.
    const QSizeF pill = counterSize();
    // QRect::right() is one less than the true edge, hence the + 1: a button at 300 that is 80
    // wide gives 379, and the pill starts at 392.
    const qreal left = m_next->geometry().right() + 1 + kCounterGap;
    const QRectF pillRect(left, (height() - pill.height()) / 2, pill.width(), pill.height());
    BoxStyle pillBox;
    pillBox.fill = tokenColor(Token::Surface50, TokenUse::Fill, theme);
    pillBox.border = tokenColor(Token::Surface200, TokenUse::Border, theme);
    pillBox.borderWidth = kPillBorder;
    pillBox.radius = kPillRadius;
    paintBox(p, pillRect, pillBox);

    const CounterParts parts = counterParts();
    const QColor ink = tokenColor(Token::Surface500, TokenUse::Text, theme);
    const QColor separatorInk = tokenColor(Token::Surface300, TokenUse::Text, theme);
    const QFont plain = uiFont(kPillText);
    const QFont bold = uiFont(kPillText, 700);
    qreal x = pillRect.left() + kPillBorder + kPillPadH;
    const QFontMetricsF metrics(plain);
    // Centres the text by its ascent and descent: with 11 and 3 the baseline lies 4 px below the
    // centre, and the text reaches 7 px to either side of it.
    const qreal baseline = pillRect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    // Figures in tabular cells, the position right-aligned in its room.
    auto figures = [&](const QString &text, const QFont &font, const QColor &color, int reserve, bool alignRight) {
        p.setPen(color);
        drawTabular(p, font, x, baseline, text, reserve, alignRight);
        // Both lambdas move the shared x past what they drew, so the order of the calls below is
        // the order on screen.
        x += tabularWidth(font, text, reserve);
    };
    auto words = [&](const QString &text, const QColor &color) {
        p.setFont(plain);
        p.setPen(color);
        p.drawText(QPointF(x, baseline), text);
        x += metrics.horizontalAdvance(text);
    };
    figures(parts.position, bold, kCounterFigure, parts.reserveDigits, true);
    figures(parts.ofTotal, plain, ink, 0, false);
    x += kPillGap;
    words(parts.separator, separatorInk);
    x += kPillGap;
    words(parts.doneLabel, ink);
    // Left-aligned, so unused digit room falls at the pill's end and not between the label and its
    // figure.
    figures(parts.done, bold, kCounterFigure, parts.reserveDigits, false);
}

} // namespace velandoria
