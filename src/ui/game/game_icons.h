#pragma once

#include "ui/paint/vector_icon.h"

#include <QStringView>

// Drawings of the games' menus and results, as SVG elements in their view boxes. The
// emoji that the games show are drawn from pictures of our own, in their own colours, so
// they look the same on a desktop without a colour emoji font.
namespace velandoria::icons {

// Result badges, 24 x 24, in the colour they are drawn in.
inline constexpr VectorIcon resultStar{
    u"<path d=\"M12 2.6L14.47 9.2 21.51 9.51 15.99 13.9 17.88 20.69 12 16.8 6.12 20.69 8.01 13.9 2.49 9.51 "
    u"9.53 9.2Z\" stroke=\"currentColor\" stroke-width=\"1.5\" stroke-linejoin=\"round\" fill=\"currentColor\" "
    u"fill-opacity=\"0.2\"/>",
    {24, 24}};

inline constexpr VectorIcon sadFace{
    u"<circle cx=\"12\" cy=\"12\" r=\"9.25\" stroke=\"currentColor\" stroke-width=\"1.5\" fill=\"none\"/>"
    u"<circle cx=\"9\" cy=\"9.75\" r=\"1.1\" fill=\"currentColor\"/>"
    u"<circle cx=\"15\" cy=\"9.75\" r=\"1.1\" fill=\"currentColor\"/>"
    u"<path d=\"M8.2 16.4C10.4 14.2 13.6 14.2 15.8 16.4\" stroke=\"currentColor\" stroke-width=\"1.5\" "
    u"stroke-linecap=\"round\" fill=\"none\"/>",
    {24, 24}};

// Menu card headers, 24 x 24, in the colour they are drawn in: a star outline, a circled
// exclamation mark and a circled "i".
inline constexpr VectorIcon cardStar{
    u"<path d=\"M12 2.6L14.47 9.2 21.51 9.51 15.99 13.9 17.88 20.69 12 16.8 6.12 20.69 8.01 13.9 2.49 9.51 "
    u"9.53 9.2Z\" stroke=\"currentColor\" stroke-width=\"2\" stroke-linejoin=\"round\" fill=\"none\"/>",
    {24, 24}};

inline constexpr VectorIcon cardExclamation{
    u"<circle cx=\"12\" cy=\"12\" r=\"9.25\" stroke=\"currentColor\" stroke-width=\"2\" fill=\"none\"/>"
    u"<path d=\"M12 7v6\" stroke=\"currentColor\" stroke-width=\"2\" stroke-linecap=\"round\"/>"
    u"<circle cx=\"12\" cy=\"16.5\" r=\"1.2\" fill=\"currentColor\"/>",
    {24, 24}};

inline constexpr VectorIcon cardInfo{
    u"<circle cx=\"12\" cy=\"12\" r=\"9.25\" stroke=\"currentColor\" stroke-width=\"2\" fill=\"none\"/>"
    u"<path d=\"M12 11v6\" stroke=\"currentColor\" stroke-width=\"2\" stroke-linecap=\"round\"/>"
    u"<circle cx=\"12\" cy=\"7.5\" r=\"1.2\" fill=\"currentColor\"/>",
    {24, 24}};

// The start buttons' play triangle, 24 x 24.
inline constexpr VectorIcon playTriangle{
    u"<path d=\"M7 4.8L19 12 7 19.2Z\" fill=\"currentColor\" stroke=\"currentColor\" stroke-width=\"1.5\" "
    u"stroke-linejoin=\"round\"/>",
    {24, 24}};

// Emoji pictures, 36 x 36.
inline constexpr VectorIcon emojiStar{
    u"<path d=\"M18 2L22.23 13.18 34.17 13.75 24.85 21.22 27.99 32.75 18 26.2 8.01 32.75 11.15 21.22 1.83 13.75 "
    u"13.77 13.18Z\" fill=\"#ffcc33\" stroke=\"#f4a100\" stroke-width=\"1.6\" stroke-linejoin=\"round\"/>",
    {36, 36}};

inline constexpr VectorIcon emojiChequeredFlag{
    u"<rect x=\"4.5\" y=\"3\" width=\"2.6\" height=\"31\" rx=\"1.2\" fill=\"#66757f\"/>"
    u"<path d=\"M7 4h25v17H7z\" fill=\"#ffffff\" stroke=\"#292f33\" stroke-width=\"1\"/>"
    u"<path d=\"M7 4h5v4.25H7zM17 4h5v4.25h-5zM27 4h5v4.25h-5zM12 8.25h5v4.25h-5zM22 8.25h5v4.25h-5z"
    u"M7 12.5h5v4.25H7zM17 12.5h5v4.25h-5zM27 12.5h5v4.25h-5zM12 16.75h5V21h-5zM22 16.75h5V21h-5z\" "
    u"fill=\"#292f33\"/>",
    {36, 36}};

inline constexpr VectorIcon emojiHatchingChick{
    u"<circle cx=\"18\" cy=\"14\" r=\"9.5\" fill=\"#ffcc33\"/>"
    u"<circle cx=\"15\" cy=\"12\" r=\"1.6\" fill=\"#292f33\"/>"
    u"<path d=\"M19.5 13.5L25 15.5 19.5 17.5Z\" fill=\"#f4900c\" stroke=\"#f4900c\" stroke-width=\"1\" "
    u"stroke-linejoin=\"round\"/>"
    u"<path d=\"M4 19l4.5 4 4.5-4 5 4 5-4 4.5 4 4.5-4v3c0 7-6 12-14 12S4 29 4 22z\" fill=\"#f5f0e1\" "
    u"stroke=\"#c9b68e\" stroke-width=\"1.2\" stroke-linejoin=\"round\"/>",
    {36, 36}};

inline constexpr VectorIcon emojiSportUtilityVehicle{
    u"<path d=\"M8 15l3.5-7.5h13L29 15z\" fill=\"#2a6fbb\"/>"
    u"<rect x=\"2\" y=\"14\" width=\"32\" height=\"12\" rx=\"3.5\" fill=\"#3b88c3\"/>"
    u"<path d=\"M12 14l2.2-5h4.3v5zM20.5 14V9h4.3l2.2 5z\" fill=\"#bbddf5\"/>"
    u"<rect x=\"2\" y=\"19\" width=\"3\" height=\"2.5\" fill=\"#ffcc4d\"/>"
    u"<circle cx=\"10\" cy=\"26.5\" r=\"4.5\" fill=\"#292f33\"/><circle cx=\"10\" cy=\"26.5\" r=\"2\" fill=\"#99aab5\"/>"
    u"<circle cx=\"26\" cy=\"26.5\" r=\"4.5\" fill=\"#292f33\"/><circle cx=\"26\" cy=\"26.5\" r=\"2\" fill=\"#99aab5\"/>",
    {36, 36}};

inline constexpr VectorIcon emojiRacingCar{
    u"<rect x=\"1\" y=\"14\" width=\"6\" height=\"3\" rx=\"1\" fill=\"#a0041e\"/>"
    u"<path d=\"M3 26v-4c0-2.5 2-4.5 4.5-4.5H11l5-4h8l4 4h3.5c2 0 3.5 1.5 3.5 3.5v5z\" fill=\"#dd2e44\"/>"
    u"<path d=\"M17 14.5h6l3 3H14z\" fill=\"#88c9f9\"/>"
    u"<rect x=\"12\" y=\"20\" width=\"9\" height=\"2\" rx=\"1\" fill=\"#ffffff\"/>"
    u"<circle cx=\"9.5\" cy=\"26.5\" r=\"4.5\" fill=\"#292f33\"/><circle cx=\"9.5\" cy=\"26.5\" r=\"2\" fill=\"#99aab5\"/>"
    u"<circle cx=\"28\" cy=\"26.5\" r=\"4.5\" fill=\"#292f33\"/><circle cx=\"28\" cy=\"26.5\" r=\"2\" fill=\"#99aab5\"/>",
    {36, 36}};

inline constexpr VectorIcon emojiRocket{
    u"<g transform=\"rotate(45 18 18)\">"
    u"<path d=\"M13.5 25l-4.5 8 4.5-1.5zM22.5 25l4.5 8-4.5-1.5z\" fill=\"#dd2e44\"/>"
    u"<path d=\"M15 28l3 8 3-8z\" fill=\"#f4900c\"/>"
    u"<path d=\"M18 1c5.5 4.5 6.5 13 5.5 27h-11C11.5 14 12.5 5.5 18 1z\" fill=\"#ccd6dd\" stroke=\"#8899a6\" "
    u"stroke-width=\"1\"/>"
    u"<circle cx=\"18\" cy=\"12\" r=\"3.3\" fill=\"#55acee\" stroke=\"#66757f\" stroke-width=\"1.2\"/>"
    u"</g>",
    {36, 36}};

// The picture of an emoji the games show (a trailing presentation selector ignored), or
// nullptr when there is none.
const VectorIcon *emojiPicture(QStringView emoji);

} // namespace velandoria::icons
