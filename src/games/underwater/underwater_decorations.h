#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <array>

namespace velandoria {

// The scene's still decorations behind the animals: light bands along the top and the
// bottom, two soft light blobs and four plants, all fully rounded ovals.

// A band across the scene's whole width, fading from its colour at the edge it lies on
// to transparent.
struct SeaBand
{
    int height;
    bool atTop;
    quint32 rgb;
    double opacity; // at the edge
};

inline constexpr SeaBand seaTopBand{32, true, 0xffffff, 0.30};
inline constexpr SeaBand seaBottomBand{64, false, 0x0d79ad, 0.40};

struct SeaOval
{
    QSize size;
    bool fromRight;   // the horizontal offset is from the right edge, else the left
    int horizontal;   // offset from that edge
    bool fromBottom;  // the vertical offset is from the bottom edge, else the top
    int vertical;     // offset from that edge
    quint32 rgb;
    double opacity;
    bool softened;    // drawn with a 1 px blur
};

inline constexpr int seaOvalCount = 6;
extern const std::array<SeaOval, seaOvalCount> seaOvals;

// Where an oval lies in a scene of this size.
QRect seaOvalRect(const SeaOval &oval, QSize scene);

} // namespace velandoria
