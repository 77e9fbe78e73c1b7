/*
 * Holds line drawings as compile-time constants, each pairing UTF-16 SVG markup with the width and
 * height of its view box. The markup is bare elements without a root, so the code that renders it
 * must supply one. Most drawings use currentColor and take their tint from outside, while the
 * flower and the heart carry fixed colours. Outlined shapes set no fill and inherit it; SVG's
 * initial fill is black, so they stay hollow only under a root that turns fill off. The helper
 * macros are undefined at the end and do not reach including files.
 */
#pragma once

#include "ui/paint/vector_icon.h"

// The program's line drawings, as SVG elements in their view boxes.
namespace velandoria::icons {

// The width must be a quoted literal, since it is joined to its neighbours at compile time: "1.8"
// yields stroke-width="1.8". No space is added in front, so the preceding text has to end with
// one.
#define VELANDORIA_STROKE(width) u"stroke=\"currentColor\" stroke-width=\"" width "\""
// Starts with a space because it follows the closing quote of another attribute.
#define VELANDORIA_ROUND u" stroke-linecap=\"round\" stroke-linejoin=\"round\""

// Arc flags are single digits that may touch the next number: "0 119.5 5" is rotation 0, flags 1
// and 1, then the point 9.5,5. The second arc adds 9.5,9.5 to that and lands on the start,
// 19,14.5.
inline constexpr VectorIcon moon{
    u"<path d=\"M19 14.5A7.5 7.5 0 119.5 5a6 6 0 009.5 9.5z\" " VELANDORIA_STROKE("1.8") VELANDORIA_ROUND u"/>",
    {24, 24}};

// The top ray ends at y 4.7, or 5.6 with its round cap, and the disc's stroke begins at 7.1, which
// leaves a gap of 1.5. A wider stroke narrows it from both sides.
inline constexpr VectorIcon sun{
    u"<circle cx=\"12\" cy=\"12\" r=\"4\" " VELANDORIA_STROKE("1.8") u"/>"
    u"<path d=\"M12 2.5v2.2M12 19.3v2.2M21.5 12h-2.2M4.7 12H2.5M18.7 5.3l-1.6 1.6M6.9 17.1l-1.6 1.6"
    u"M18.7 18.7l-1.6-1.6M6.9 6.9L5.3 5.3\" " VELANDORIA_STROKE("1.8") u" stroke-linecap=\"round\"/>",
    {24, 24}};

inline constexpr VectorIcon chevronLeft{
    u"<path d=\"M10 3L5 8l5 5\" " VELANDORIA_STROKE("1.5") VELANDORIA_ROUND u"/>", {16, 16}};

// A filled triangle with its corners rounded by arcs of radius 0.25. The space ending the first
// literal matters: without it the arc's rotation would run into the two flags that open the next
// literal.
inline constexpr VectorIcon selectChevron{
    u"<path d=\"M4.427 6.427l3.396 3.396a.25.25 0 00.354 0l3.396-3.396A.25.25 0 0011.396 6H4.604a.25.25 0 "
    u"00-.177.427z\" fill=\"currentColor\"/>",
    {16, 16}};

// Menu card drawings, 28 x 28.
inline constexpr VectorIcon sheet{
    u"<path d=\"M5 7.5C5 6.12 6.12 5 7.5 5h13c1.38 0 2.5 1.12 2.5 2.5v13c0 1.38-1.12 2.5-2.5 2.5h-13C6.12 23 5 "
    u"21.88 5 20.5v-13z\" " VELANDORIA_STROKE("1.8") u"/>"
    u"<path d=\"M9 11h10M9 14.5h7M9 18h4\" " VELANDORIA_STROKE("1.8") u" stroke-linecap=\"round\"/>",
    {28, 28}};

// The outline runs from 7 to 21 on both axes with corners of radius 3, which centres it on 14,14
// in the 28-unit box.
inline constexpr VectorIcon tickBox{
    u"<path d=\"M7 10a3 3 0 013-3h8a3 3 0 013 3v8a3 3 0 01-3 3h-8a3 3 0 01-3-3v-8z\" " VELANDORIA_STROKE("1.8") u"/>"
    u"<path d=\"M11 12.5l2.5 2.5L18 10\" " VELANDORIA_STROKE("1.8") VELANDORIA_ROUND u"/>",
    {28, 28}};

// The cover path is left open along x 6, where the left side of the spine strip closes it. Both
// elements are complete, so a drawing can append its own after them.
#define VELANDORIA_BOOK                                                                                   \
    u"<path d=\"M6 5h14a2 2 0 012 2v14a2 2 0 01-2 2H6\" " VELANDORIA_STROKE("1.8") u"/>"                    \
    u"<path d=\"M6 5v18c1.5 0 3-.5 3-2V7c0-1.5-1.5-2-3-2z\" " VELANDORIA_STROKE("1.8") u"/>"

inline constexpr VectorIcon book{
    VELANDORIA_BOOK u"<path d=\"M12 10h6M12 14h4\" " VELANDORIA_STROKE("1.8") u" stroke-linecap=\"round\"/>",
    {28, 28}};

// Both hands are one path through the centre 14,14, so they meet in a round join.
inline constexpr VectorIcon clock{
    u"<circle cx=\"14\" cy=\"14\" r=\"9\" " VELANDORIA_STROKE("1.8") u"/>"
    u"<path d=\"M14 8v6l4 3\" " VELANDORIA_STROKE("1.8") VELANDORIA_ROUND u"/>",
    {28, 28}};

inline constexpr VectorIcon blade{
    u"<path d=\"M6 22L22 6\" " VELANDORIA_STROKE("2") u" stroke-linecap=\"round\"/>"
    u"<path d=\"M10 8c2-3 6-3 8 0s0 6-3 8\" " VELANDORIA_STROKE("1.8") u" stroke-linecap=\"round\"/>"
    u"<circle cx=\"20\" cy=\"18\" r=\"4\" " VELANDORIA_STROKE("1.8") u"/>"
    u"<path d=\"M18.5 16.5l3 3\" " VELANDORIA_STROKE("1.5") u" stroke-linecap=\"round\"/>",
    {28, 28}};

// After "L14 17.2" the pair 10.8,20 is another absolute line-to, and the lower-case l returns to
// relative steps. The star is symmetrical about x 14, from 8.5 to 19.5, so its left tip overlaps
// the spine strip that ends at x 9.
inline constexpr VectorIcon bookStar{
    VELANDORIA_BOOK u"<path d=\"M14 9l1.5 3.5 4 .5-3 3 .7 4L14 17.2 10.8 20l.7-4-3-3 4-.5z\" "
    VELANDORIA_STROKE("1.2") u" stroke-linejoin=\"round\"/>",
    {28, 28}};

// The wheels are centred at y 19 with radius 2 and thus overlap the body, whose lower edge is at y
// 18; the roof starts and ends on its upper edge, y 11.
inline constexpr VectorIcon car{
    u"<rect x=\"4\" y=\"11\" width=\"20\" height=\"7\" rx=\"3\" " VELANDORIA_STROKE("1.8") u"/>"
    u"<path d=\"M8 11l2.8-3h6.4l2.8 3\" " VELANDORIA_STROKE("1.8") VELANDORIA_ROUND u"/>"
    u"<circle cx=\"9\" cy=\"19\" r=\"2\" " VELANDORIA_STROKE("1.8") u"/>"
    u"<circle cx=\"19\" cy=\"19\" r=\"2\" " VELANDORIA_STROKE("1.8") u"/>"
    u"<path d=\"M14 5v4M12 7h4\" " VELANDORIA_STROKE("1.5") u" stroke-linecap=\"round\"/>",
    {28, 28}};

// The upright line ends at 7,9.5, the very point where the outline starts and closes, so moving
// one means moving the other.
inline constexpr VectorIcon balloon{
    u"<path d=\"M7 22V9.5\" " VELANDORIA_STROKE("1.8") u" stroke-linecap=\"round\"/>"
    u"<path d=\"M7 9.5C7 6.3 9.5 4 12.5 4s5.5 2.3 5.5 5.5c0 3.6-2.8 6.2-5.5 7.8-2.7-1.6-5.5-4.2-5.5-7.8z\" "
    VELANDORIA_STROKE("1.8") u" stroke-linejoin=\"round\"/>"
    u"<ellipse cx=\"20.5\" cy=\"18\" rx=\"4.5\" ry=\"3.2\" " VELANDORIA_STROKE("1.8") u"/>"
    u"<circle cx=\"18.8\" cy=\"17.6\" r=\"0.9\" fill=\"currentColor\"/>"
    u"<path d=\"M15.5 18l1.8-1.1v2.2L15.5 18z\" fill=\"currentColor\"/>"
    u"<path d=\"M23.8 17.4l2.2-1.6M23.8 18.8l2.2 1.6\" " VELANDORIA_STROKE("1.6") u" stroke-linecap=\"round\"/>",
    {28, 28}};

// A single c command carries four curves, each measured from the end of the one before: 3,18 to
// 13.2,12.4 to 25,18.5 to 16.1,21.2 and back to 3,18. Changing one end point shifts all that
// follow and opens the outline.
inline constexpr VectorIcon fish{
    u"<path d=\"M3 18c2.4-3.6 6.1-5.6 10.2-5.6 5 0 8.7 2.9 11.8 6.1-2.9 1.8-5.9 2.7-8.9 2.7-4.9 0-9.5-1.4-13.1-3.2z\" "
    VELANDORIA_STROKE("1.8") u" stroke-linejoin=\"round\"/>"
    u"<circle cx=\"10\" cy=\"17\" r=\"1.2\" fill=\"currentColor\"/>"
    u"<path d=\"M20.5 10.5v3.4M18.8 12.2h3.4\" " VELANDORIA_STROKE("1.5") u" stroke-linecap=\"round\"/>"
    u"<path d=\"M6 8c1.5 0 2.5-1 2.5-2.5M10 9.5c1.2 0 2-.8 2-2\" " VELANDORIA_STROKE("1.5") u" stroke-linecap=\"round\"/>",
    {28, 28}};

// The home footer's flower, in its own colours.
inline constexpr VectorIcon flower{
    u"<g stroke=\"#7c2d12\" stroke-width=\"0.6\" fill=\"#c026d3\">"
    u"<circle cx=\"5\" cy=\"7\" r=\"3.2\"/><circle cx=\"10\" cy=\"7\" r=\"3.2\"/><circle cx=\"7.5\" cy=\"3.4\" r=\"2.4\"/></g>"
    u"<path d=\"M7.5 0.8c0.32 0.32 0.64 0.99 0.32 1.4-.32.41-0.85 0.41-1.17 0C6.57 2.3 6.89 1.63 7.5 0.8Z\" fill=\"#4c1d95\"/>"
    u"<path d=\"M7 4.5c0 .55 0.45 1 1 1s1-.45 1-1-.45-1-1-1-1 .45-1 1Z\" fill=\"#a21caf\"/>",
    {16, 16}};

// A red heart, drawn rather than taken from an emoji font the desktop may lack.
inline constexpr VectorIcon heart{
    u"<path d=\"M8 14.2L6.9 13.2C3 9.7.5 7.4.5 4.6.5 2.3 2.3.5 4.6.5c1.3 0 2.5.6 3.4 1.6C8.9 1.1 10.1.5 11.4.5 "
    u"13.7.5 15.5 2.3 15.5 4.6c0 2.8-2.5 5.1-6.4 8.6L8 14.2z\" fill=\"#e0245e\"/>",
    {16, 16}};

// Progress: rising bars under a line.
inline constexpr VectorIcon chart{u"<path d=\"M2 14h12\" " VELANDORIA_STROKE(
                                      "1.4") u" stroke-linecap=\"round\"/>"
                                             u"<path d=\"M4 11.5v-2M8 11.5v-4M12 11.5V5\" " VELANDORIA_STROKE(
                                                 "1.6") u" stroke-linecap=\"round\"/>"
                                                        u"<path d=\"M3 6.5l3-2.5 2 1.3L12 2\" " VELANDORIA_STROKE("1.2")
                                                            VELANDORIA_ROUND u"/>",
                                  {16, 16}};

// Practise weak keys: a target.
inline constexpr VectorIcon target{u"<circle cx=\"8\" cy=\"8\" r=\"6\" " VELANDORIA_STROKE(
                                       "1.4") u"/>"
                                              u"<circle cx=\"8\" cy=\"8\" r=\"3\" " VELANDORIA_STROKE(
                                                  "1.4") u"/>"
                                                         u"<circle cx=\"8\" cy=\"8\" r=\"1\" fill=\"currentColor\"/>",
                                   {16, 16}};

#undef VELANDORIA_BOOK
#undef VELANDORIA_ROUND
#undef VELANDORIA_STROKE

} // namespace velandoria::icons
