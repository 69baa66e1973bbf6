#pragma once
// Colours are entered in gamma space and converted to linear only while the
// active colour space is linear. The player settings install the query that
// answers it (-1 no settings, 0 gamma, 1 linear); -1 until then.
#include "Runtime/Core/Math/ColorRGBAf.h"

using ActiveColorSpaceQuery = int (*)();
void SetActiveColorSpaceQuery(ActiveColorSpaceQuery query);
bool IsActiveColorSpaceLinear();

float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);
// r, g and b; alpha stays.
ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color);
ColorRGBAf LinearToGammaSpace(const ColorRGBAf& color);
