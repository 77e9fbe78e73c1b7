#pragma once

#include "progress/key_heat.h"
#include "ui/theme/shared_styles.h"

#include <QBrush>

namespace velandoria {

// The Progress screen's own looks: a card of the page, the heat map's key fills and the
// charts' colours, each in both themes.
BoxStyle progressCard(Theme theme);
TextLook progressCardHeading(Theme theme);
TextLook progressCardText(Theme theme);
// A key's fill for its band; the keys never asked for are hatched.
QBrush heatFill(HeatBand band, Theme theme);
// The colour that stands for a band in the legend (the hatch's lines for the never asked).
QColor heatSwatch(HeatBand band, Theme theme);

struct ChartLook {
    QColor lessons; // the lessons' line and points
    QColor games;   // the games'
    QColor axisLabel;
    QColor axisLine;
    QColor grid;
    QColor legendText;
};
ChartLook progressChart(Theme theme);

} // namespace velandoria
