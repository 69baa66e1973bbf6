#pragma once
// Sines and cosines of four or eight floats at once, bit for bit what
// std::sin and std::cos of each give.

// s[k] = std::sin(x[k]) and c[k] = std::cos(x[k]) for k = 0..3.
void SinCos4(const float* x, float* s, float* c);
// The same for k = 0..7.
void SinCos8(const float* x, float* s, float* c);
