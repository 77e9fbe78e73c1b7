/*
 * Holds the table of still ovals and turns an oval's edge offsets into a rectangle for a given
 * scene size.
 */
#include "games/underwater/underwater_decorations.h"

namespace velandoria {

const std::array<SeaOval, seaOvalCount> seaOvals = {{
    // Light blobs near the surface.
    {{112, 56}, false, 24, false, 24, 0xffffff, 0.25, true},
    {{128, 64}, true, 56, false, 40, 0xffffff, 0.20, true},
    // Plants on the sea floor.
    {{56, 32}, false, 40, true, 8, 0x6ee7b7, 0.40, false},
    {{16, 40}, false, 96, true, 12, 0x6ee7b7, 0.60, false},
    {{64, 32}, true, 80, true, 8, 0xddd6fe, 0.40, false},
    {{16, 40}, true, 128, true, 12, 0xddd6fe, 0.55, false},
}};

QRect seaOvalRect(const SeaOval &oval, QSize scene)
{
    // From the right, the oval's own width comes off too: 56 from the right and 128 wide in a 1000
    // px scene gives left 816.
    const int left = oval.fromRight ? scene.width() - oval.horizontal - oval.size.width() : oval.horizontal;
    const int top = oval.fromBottom ? scene.height() - oval.vertical - oval.size.height() : oval.vertical;
    return QRect(QPoint(left, top), oval.size);
}

} // namespace velandoria
