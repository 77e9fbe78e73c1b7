/*
 * Lays out numbered sentences as a grid of tiles and wrapped text, and draws them inside a card.
 * HowToCard hands its look and sentences to Items, a child widget that does the work, and answers
 * queries by asking it. Both measuring and drawing rest on arrange(), which computes the
 * rectangles for a width: heightForWidth() uses a passing result to tell the layout the height,
 * while resizeEvent() and setLook() keep theirs in m_placed for painting and queries. Until one of
 * those two has run, m_placed is empty and no item is drawn.
 */
#include "ui/game/how_to_card.h"

#include "ui/text/painted_text_access.h"
#include "ui/theme/theme_source.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// The lines of a sentence broken between words to fit a width; a word longer than the
// width has a line of its own.
QStringList wrapWords(const QString &sentence, const QFontMetricsF &metrics, qreal width)
{
    QStringList lines;
    QString line;
    // Runs of spaces give no empty words, so a sentence of spaces alone yields no lines.
    for (const QString &word : sentence.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        // The first word of a line is taken unmeasured, so no empty line is ever emitted. At a
        // width of 100, words of 60, 30 and 40 with spaces of 4 reach 94 after two words and would
        // reach 138 with the third, which starts a new line.
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines.append(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

// The grid of items, the card's content: drawn in the card's theme, as high as its
// sentences need at its width.
class HowToCard::Items : public QWidget
{
public:
    Items(const HowToLook &look, QStringList sentences, QWidget *parent)
        : QWidget(parent), m_look(look), m_sentences(std::move(sentences))
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each item reads as its number and its sentence.
        exposePaintedText(this, [this] {
            QList<PaintedText> items;
            // The number is filled in first and the sentence last, so a sentence that itself holds
            // "%1" or "%2" is left as it is.
            for (qsizetype i = 0; i < m_sentences.size(); ++i)
                items.append({QStringLiteral("%1. %2").arg(i + 1).arg(m_sentences[i]),
                              tileRect(int(i)).united(sentenceRect(int(i))).toAlignedRect()});
            return items;
        });
    }

    void setLook(const HowToLook &look)
    {
        m_look = look;
        // A new look may leave the widget's size unchanged, and then no resizeEvent() follows, so
        // the items are placed again here.
        m_placed = arrange(width());
        updateGeometry();
        update();
    }
    const HowToLook &look() const { return m_look; }
    const QStringList &sentences() const { return m_sentences; }
    QRectF tileRect(int index) const { return index >= 0 && index < m_placed.size() ? m_placed[index].tile : QRectF(); }
    QRectF sentenceRect(int index) const
    {
        return index >= 0 && index < m_placed.size() ? m_placed[index].sentence : QRectF();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The lowest edge of the items counts, so no row gap is added under the last row, and no
        // sentences give 0. m_placed stays untouched, as a layout may ask about widths the widget
        // never takes.
        qreal bottom = 0;
        for (const Item &item : arrange(width))
            bottom = std::max({bottom, item.tile.bottom(), item.sentence.bottom()});
        return int(std::ceil(bottom));
    }
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }
    QSize minimumSizeHint() const override { return {200, 0}; }

protected:
    void resizeEvent(QResizeEvent *) override { m_placed = arrange(width()); }
    void paintEvent(QPaintEvent *) override;

private:
    struct Item {
        QRectF tile;
        QRectF sentence;
    };
    QList<Item> arrange(qreal width) const;
    qreal sentenceHeight(const QString &sentence, qreal width) const
    {
        const QFontMetricsF metrics(m_look.text.font());
        // An empty sentence has no wrapped lines but still takes the height of one.
        return std::max<qsizetype>(1, wrapWords(sentence, metrics, width).size()) * m_look.text.lineHeightPx();
    }

    HowToLook m_look;
    QStringList m_sentences;
    QList<Item> m_placed;
};

QList<HowToCard::Items::Item> HowToCard::Items::arrange(qreal width) const
{
    const int columns = std::max(1, m_look.columns);
    // With 3 columns, gaps of 8 and a width of 600, a column is (600 - 16) / 3, about 194.7;
    // beside a tile of 28 and a tile gap of 8, about 158.7 is left for the text.
    const qreal columnWidth = std::max<qreal>(1, (width - (columns - 1) * m_look.columnGap) / columns);
    const qreal tile = m_look.tileSize;
    const qreal textWidth = m_look.stacked ? columnWidth : columnWidth - tile - m_look.tileGap;

    QList<Item> items;
    qreal rowTop = 0;
    for (qsizetype start = 0; start < m_sentences.size(); start += columns) {
        qreal rowHeight = 0;
        const qsizetype end = std::min(m_sentences.size(), start + columns);
        for (qsizetype i = start; i < end; ++i) {
            const qreal x = (i - start) * (columnWidth + m_look.columnGap);
            const qreal textHeight = sentenceHeight(m_sentences[i], textWidth);
            Item item;
            if (m_look.stacked) {
                item.tile = QRectF(x + (columnWidth - tile) / 2, rowTop, tile, tile);
                item.sentence = QRectF(x, rowTop + tile + m_look.tileGap, textWidth, textHeight);
            } else {
                // A sentence shorter than the tile sits at the tile's middle.
                item.tile = QRectF(x, rowTop, tile, tile);
                // A text 20 high beside a tile of 28 starts 4 lower; one 40 high would start 6
                // higher, so the offset stops at 0 and the text runs on below the tile.
                const qreal textTop = rowTop + std::max<qreal>(0, (tile - textHeight) / 2);
                item.sentence = QRectF(x + tile + m_look.tileGap, textTop, textWidth, textHeight);
            }
            rowHeight = std::max({rowHeight, item.tile.bottom() - rowTop, item.sentence.bottom() - rowTop});
            items.append(item);
        }
        // The tallest item sets the row's height, so the next row clears the longest sentence.
        rowTop += rowHeight + m_look.rowGap;
    }
    return items;
}

void HowToCard::Items::paintEvent(QPaintEvent *)
{
    const Theme t = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const BoxStyle tile = m_look.tile.in(t);
    const QFont numberFont = m_look.number.font();
    const QFont textFont = m_look.text.font();
    const QFontMetricsF textMetrics(textFont);
    // Half of what the line height adds to the font's own height: 2 for a line of 20 and a font of
    // 16. It is negative when the lines are set tighter than the font.
    const qreal leading = (m_look.text.lineHeightPx() - textMetrics.height()) / 2;
    const Qt::Alignment align = (m_look.stacked ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
    for (qsizetype i = 0; i < m_placed.size(); ++i) {
        const Item &item = m_placed[i];
        paintBox(p, item.tile, tile);
        p.setFont(numberFont);
        p.setPen(m_look.number.color.in(t));
        p.drawText(item.tile, Qt::AlignCenter, QString::number(i + 1));

        // Each wrapped line in its own line box of the look's line height.
        p.setFont(textFont);
        p.setPen(m_look.text.color.in(t));
        qreal y = item.sentence.top() + leading;
        // Wraps again with the font and width that arrange() measured with, so the lines fill the
        // height kept for them.
        for (const QString &line : wrapWords(m_sentences[i], textMetrics, item.sentence.width())) {
            p.drawText(QRectF(item.sentence.left(), y, item.sentence.width(), textMetrics.height()),
                       align | Qt::TextDontClip, line);
            y += m_look.text.lineHeightPx();
        }
    }
}

HowToCard::HowToCard(const GameCardLook &card, const HowToLook &items, const QString &title, const VectorIcon *icon,
                     QStringList sentences, QWidget *parent)
    : GameCard(card, title, icon, parent), m_items(new Items(items, std::move(sentences), this))
{
    setObjectName(QStringLiteral("how-to-card"));
    contentLayout()->addWidget(m_items);
}

void HowToCard::setItemsLook(const HowToLook &look)
{
    m_items->setLook(look);
}

const HowToLook &HowToCard::itemsLook() const
{
    return m_items->look();
}

const QStringList &HowToCard::sentences() const
{
    return m_items->sentences();
}

QRectF HowToCard::tileRect(int index) const
{
    // The grid's position is added even for an index out of range, so that answer is an empty
    // rectangle at the grid's corner: test its size, not its position.
    return m_items->tileRect(index).translated(m_items->pos());
}

QRectF HowToCard::sentenceRect(int index) const
{
    return m_items->sentenceRect(index).translated(m_items->pos());
}

} // namespace velandoria
