/*
 * Works out the fonts, colours and fills of the Progress page for the theme passed in, partly from
 * shared colour roles and tokens and partly from fixed light and dark pairs; nothing is kept
 * between calls.
 */
#include "progress/progress_looks.h"

#include "ui/text/fonts.h"

namespace velandoria {

BoxStyle progressCard(Theme theme)
{
    return whiteCard(theme, 16);
}

TextLook progressCardHeading(Theme theme)
{
    return textLook(uiFont(15, 700), roleColor(ColorRole::TextHeading, theme), 0, 1.3);
}

TextLook progressCardText(Theme theme)
{
    return textLook(uiFont(12, 500), roleColor(ColorRole::TextMuted, theme), 0, 1.4);
}

QColor heatSwatch(HeatBand band, Theme theme)
{
    const bool dark = theme == Theme::Dark;
    switch (band) {
    case HeatBand::NeverAsked:
        return dark ? QColor(0x475569) : QColor(0xcbd5e1);
    case HeatBand::NoMiss:
        return dark ? QColor(0x065f46) : QColor(0xd1fae5);
    case HeatBand::Low:
        return dark ? QColor(0x713f12) : QColor(0xfef3c7);
    case HeatBand::Medium:
        return dark ? QColor(0x9a3412) : QColor(0xfed7aa);
    case HeatBand::High:
        return dark ? QColor(0xb91c1c) : QColor(0xfca5a5);
    case HeatBand::VeryHigh:
        // The highest band leaves the switch for the return below, so a value comes back on every
        // path.
        break;
    }
    return dark ? QColor(0xdc2626) : QColor(0xf87171);
}

QBrush heatFill(HeatBand band, Theme theme)
{
    if (band == HeatBand::NeverAsked)
        return QBrush(heatSwatch(band, theme), Qt::BDiagPattern);
    return QBrush(heatSwatch(band, theme));
}

ChartLook progressChart(Theme theme)
{
    const bool dark = theme == Theme::Dark;
    // The values follow the field order of ChartLook: lessons, games, axis label, axis line, grid,
    // legend text. Every field is a QColor, so two swapped lines would still compile.
    return {dark ? tokenValue(Token::Brand400) : tokenValue(Token::Brand600),
            dark ? QColor(0xfbbf24) : QColor(0xd97706),
            roleColor(ColorRole::TextMuted, theme),
            roleColor(ColorRole::BorderMedium, theme),
            roleColor(ColorRole::BorderSoft, theme),
            roleColor(ColorRole::TextSoft, theme)};
}

} // namespace velandoria
