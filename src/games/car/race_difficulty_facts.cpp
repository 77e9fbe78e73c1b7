/*
 * Paints a difficulty's description and, under it, one row of label and value pairs, without child
 * widgets. setDifficulty() turns the difficulty into finished strings and asks for a repaint;
 * paintEvent() then only measures and draws them, so nothing shows until it has been called. The
 * size hint and the painting read the same text styles, which keeps the two in step when a style
 * changes.
 */
#include "games/car/race_difficulty_facts.h"

#include "games/car/race.h"
#include "ui/theme/game_looks.h"
#include "ui/theme/theme_source.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace velandoria {

namespace {

constexpr qreal kFactsAbove = 6;
constexpr qreal kFactGap = 12;

TextStyle descriptionStyle()
{
    return textStyle(12, 400, ThemedColor(hexColor(0x64748b), hexColor(0x94a3b8)));
}

TextStyle factLabelStyle()
{
    return textStyle(12, 400, hexColor(0x64748b));
}

TextStyle factValueStyle()
{
    return textStyle(12, 700, ThemedColor(hexColor(0x334155), hexColor(0xcbd5e1)));
}

} // namespace

RaceDifficultyFacts::RaceDifficultyFacts(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("race-difficulty-facts"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RaceDifficultyFacts::setDifficulty(const RaceDifficulty &difficulty)
{
    m_description = difficulty.description.toString();
    // Each label keeps its trailing space, because paintEvent() starts the value exactly where the
    // label's measured width ends.
    m_facts = {{QStringLiteral("Time: "), QString::number(difficulty.timeLimit) + u's'},
               {QStringLiteral("AI: "), raceAiSpeedText(difficulty)},
               {QStringLiteral("Penalty: "), racePenaltyText(difficulty)}};
    QStringList spoken;
    for (const auto &[label, value] : m_facts)
        spoken.append(label + value);
    // The text is painted and not held in labels, so the accessible name carries it, for example
    // "Time: 75s, AI: Slow, Penalty: None" after the description and a full stop.
    setAccessibleName(m_description + QStringLiteral(". ") + spoken.join(QStringLiteral(", ")));
    update();
}

QSize RaceDifficultyFacts::sizeHint() const
{
    // Two text lines and the gap between them, rounded up so that a fractional line height is not
    // cut.
    return {360, int(std::ceil(descriptionStyle().lineHeightPx() + kFactsAbove + factLabelStyle().lineHeightPx()))};
}

QSize RaceDifficultyFacts::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void RaceDifficultyFacts::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const TextStyle description = descriptionStyle();
    paintTextLine(p, QRectF(0, 0, width(), description.lineHeightPx()), Qt::AlignLeft | Qt::AlignVCenter,
                  m_description, description, theme);

    const TextStyle label = factLabelStyle();
    const TextStyle value = factValueStyle();
    const QFontMetricsF labelMetrics(label.font());
    const QFontMetricsF valueMetrics(value.font());
    const qreal top = description.lineHeightPx() + kFactsAbove;
    qreal x = 0;
    for (const auto &[name, figure] : m_facts) {
        const qreal nameWidth = labelMetrics.horizontalAdvance(name);
        paintTextLine(p, QRectF(x, top, nameWidth, label.lineHeightPx()), Qt::AlignLeft | Qt::AlignVCenter, name,
                      label, theme);
        x += nameWidth;
        const qreal figureWidth = valueMetrics.horizontalAdvance(figure);
        // The value is centred in a box of the label's line height, so both stand on one line.
        paintTextLine(p, QRectF(x, top, figureWidth, label.lineHeightPx()), Qt::AlignLeft | Qt::AlignVCenter, figure,
                      value, theme);
        // The next label starts 12 px after this value, so the positions follow the text widths
        // and not fixed columns.
        x += figureWidth + kFactGap;
    }
}

} // namespace velandoria
