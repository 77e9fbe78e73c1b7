/*
 * Lays out and paints one line of words and key caps after a check mark. runs() is the single
 * source of the wording: the accessible name, the measured width and the painting all come from
 * it. Sizes come from the metrics given at construction and colours from the theme found at each
 * paint, so a theme change needs no new layout.
 */
#include "ui/widgets/completion_message.h"

#include "ui/paint/box_painter.h"
#include "ui/theme/shared_styles.h"
#include "ui/theme/theme_source.h"
#include "ui/paint/vector_icon.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace velandoria {

namespace {

constexpr VectorIcon kCheck{
    u"<path d=\"M4.5 8l2.5 2.5L11.5 5\" stroke=\"currentColor\" stroke-width=\"1.5\" stroke-linecap=\"round\" "
    u"stroke-linejoin=\"round\" fill=\"none\"/>",
    {16, 16}};

const QColor kCapInk(0x047857);
const QColor kCapFill(0xecfdf5);
const QColor kCapBorder(0x6ee7b7);

} // namespace

const CompletionMessage::Metrics CompletionMessage::kRoomy{13, 1.5, 10, 8, 16, 12, 16, 6, 2, 4};
const CompletionMessage::Metrics CompletionMessage::kCompact{9, 1.25, 2, 4, 10, 10, 12.5, 4, 0, 2};

CompletionMessage::CompletionMessage(const QString &item, const Metrics &metrics, QWidget *parent)
    : QWidget(parent), m_item(item), m_metrics(metrics)
{
    setObjectName(QStringLiteral("dict-complete-msg"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text());
}

// Runs carry no blanks of their own; text(), contentWidth() and paintEvent() each put one between
// neighbours.
QList<CompletionMessage::Run> CompletionMessage::runs() const
{
    return {{QStringLiteral("Well done! Press"), false},
            {QStringLiteral("Enter"), true},
            {QStringLiteral("or"), false},
            {QStringLiteral("Esc"), true},
            {QStringLiteral("for next %1.").arg(m_item), false}};
}

QString CompletionMessage::text() const
{
    QStringList words;
    for (const Run &run : runs())
        words.append(run.text);
    return words.join(u' ');
}

QFont CompletionMessage::textFont() const
{
    // The light theme serves only to reach the style's font; its colour is not used here.
    QFont font = completeMessage(Theme::Light).text.font;
    font.setPixelSize(int(std::round(m_metrics.textPx)));
    return font;
}

QFont CompletionMessage::capFont() const
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(int(std::round(m_metrics.capTextPx)));
    return font;
}

qreal CompletionMessage::capHeight() const
{
    // The 1 is the cap's border, which lies outside its padding. Roomy: 16 + 2 * (2 + 1) = 22;
    // compact: 12.5 + 2 * (0 + 1) = 14.5.
    return m_metrics.capLineHeightPx + 2 * (m_metrics.capPaddingV + 1);
}

qreal CompletionMessage::runWidth(const Run &run) const
{
    if (!run.keyCap)
        return QFontMetricsF(textFont()).horizontalAdvance(run.text);
    // A cap's width includes its outer margins. Roomy adds 2 * (6 + 1) + 2 * 4 = 22 to the text,
    // and paintEvent() takes the margins off again.
    return QFontMetricsF(capFont()).horizontalAdvance(run.text) + 2 * (m_metrics.capPaddingH + 1)
           + 2 * m_metrics.capMargin;
}

qreal CompletionMessage::contentWidth() const
{
    const QList<Run> parts = runs();
    // Five runs have four blanks between them; the gap after the icon is counted apart.
    qreal width = m_metrics.iconPx + m_metrics.iconGap
                  + QFontMetricsF(textFont()).horizontalAdvance(u' ') * (parts.size() - 1);
    for (const Run &run : parts)
        width += runWidth(run);
    return width;
}

QSize CompletionMessage::sizeHint() const
{
    const Metrics &m = m_metrics;
    const qreal width = contentWidth();
    // The tallest of words, cap and icon sets the height. Roomy: max(19.5, 22, 16) + 2 * 10 = 42;
    // compact: max(11.25, 14.5, 10) + 2 * 2 = 18.5, rounded up to 19.
    const qreal line = std::max({m.textPx * m.lineHeight, capHeight(), m.iconPx});
    return QSize(int(std::ceil(width + 2 * 10)), int(std::ceil(line + 2 * m.paddingV)));
}

void CompletionMessage::paintEvent(QPaintEvent *)
{
    const Metrics &m = m_metrics;
    const RowBoxLook look = completeMessage(themeOf(this));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintBox(p, rect(), look.panel.box);

    const QList<Run> parts = runs();
    const QFont words = textFont();
    const QFont caps = capFont();
    const qreal blank = QFontMetricsF(words).horizontalAdvance(u' ');
    // Centres the whole line; x then moves by the same widths contentWidth() added up, so the two
    // must change together.
    qreal x = (width() - contentWidth()) / 2;
    const qreal mid = height() / 2.0;
    paintVectorIcon(p, QRectF(x, mid - m.iconPx / 2, m.iconPx, m.iconPx), kCheck, look.icon);
    x += m.iconPx + m.iconGap;
    for (const Run &run : parts) {
        const qreal w = runWidth(run);
        if (run.keyCap) {
            const QRectF cap(x + m.capMargin, mid - capHeight() / 2, w - 2 * m.capMargin, capHeight());
            BoxStyle box;
            box.fill = kCapFill;
            box.border = kCapBorder;
            box.borderWidth = 1;
            box.radius = 4;
            paintBox(p, cap, box);
            p.setFont(caps);
            p.setPen(kCapInk);
            p.drawText(cap, Qt::AlignCenter, run.text);
        } else {
            p.setFont(words);
            p.setPen(look.text.color);
            // The extra pixel keeps rounding from cutting the last letter.
            p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, run.text);
        }
        x += w + blank;
    }
}

} // namespace velandoria
