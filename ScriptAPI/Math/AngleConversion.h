#pragma once
// The script library's degree and radian factors: the floats nearest 180/pi
// and pi/180. The engine converts with its own, which differ in the last bit.
namespace DivivUvozev
{
inline constexpr float kScriptRadToDeg = 57.29578f;
inline constexpr float kScriptDegToRad = 0.017453292f;
} // namespace DivivUvozev
