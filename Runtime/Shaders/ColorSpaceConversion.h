#pragma once
// Colours are entered in gamma space and converted to linear only while the
// active colour space is linear.
#include "Runtime/Core/Math/ColorRGBAf.h"

// GetActiveColorSpace answers linear.
bool IsActiveColorSpaceLinear();

float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);
// r, g and b; alpha stays.
ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color);
ColorRGBAf LinearToGammaSpace(const ColorRGBAf& color);
