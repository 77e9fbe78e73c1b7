#pragma once

namespace velandoria {

// The window widths from which the moving games' screens grow: their key grids, status
// strips and scenes take one size below 1280 px, another from 1280 and a third from 1536.
enum class WidthStep { Base, From1280, From1536 };

inline constexpr int widthStep1280 = 1280;
inline constexpr int widthStep1536 = 1536;

inline WidthStep widthStepFor(int windowWidth)
{
    return windowWidth >= widthStep1536 ? WidthStep::From1536
         : windowWidth >= widthStep1280 ? WidthStep::From1280
                                        : WidthStep::Base;
}

// A value for each step: `base`, then from 1280, then from 1536.
template<typename T>
T byStep(WidthStep step, T base, T from1280, T from1536)
{
    return step == WidthStep::From1536 ? from1536 : step == WidthStep::From1280 ? from1280 : base;
}

} // namespace velandoria
