#pragma once

#include "ui/paint/vector_icon.h"

// Line drawings of the dictionary practice, 16 x 16, in the colour they are drawn in.
namespace velandoria::icons {

#define VELANDORIA_DICT_STROKE u" stroke=\"currentColor\" stroke-width=\"1.5\" fill=\"none\"" \
                               u" stroke-linecap=\"round\" stroke-linejoin=\"round\""

inline constexpr VectorIcon chevronRight{u"<path d=\"M6 3l5 5-5 5\"" VELANDORIA_DICT_STROKE u"/>", {16, 16}};

// Two crossing paths, each ending in an arrow head.
inline constexpr VectorIcon shuffle{
    u"<path d=\"M2 4.5h2c1.5 0 2.5.8 3.2 2.1l1.6 2.8c.7 1.3 1.7 2.1 3.2 2.1h2\"" VELANDORIA_DICT_STROKE u"/>"
    u"<path d=\"M2 11.5h2c1.5 0 2.5-.8 3.2-2.1M8.8 6.6c.7-1.3 1.7-2.1 3.2-2.1h2\"" VELANDORIA_DICT_STROKE u"/>"
    u"<path d=\"M12 2.5l2 2-2 2M12 9.5l2 2-2 2\"" VELANDORIA_DICT_STROKE u"/>",
    {16, 16}};

// Two arcs chasing each other round a circle.
inline constexpr VectorIcon circlingArrows{
    u"<path d=\"M13.5 8a5.5 5.5 0 01-9.9 3.3M2.5 8a5.5 5.5 0 019.9-3.3\"" VELANDORIA_DICT_STROKE u"/>"
    u"<path d=\"M12.6 1.8v3h-3M3.4 14.2v-3h3\"" VELANDORIA_DICT_STROKE u"/>",
    {16, 16}};

inline constexpr VectorIcon smallClock{
    u"<circle cx=\"8\" cy=\"8\" r=\"6\"" VELANDORIA_DICT_STROKE u"/>"
    u"<path d=\"M8 4.8V8l2.2 1.4\"" VELANDORIA_DICT_STROKE u"/>",
    {16, 16}};

inline constexpr VectorIcon check{u"<path d=\"M3 8.5l3 3 7-7\"" VELANDORIA_DICT_STROKE u"/>", {16, 16}};

#undef VELANDORIA_DICT_STROKE

} // namespace velandoria::icons
