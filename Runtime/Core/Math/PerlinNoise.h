#pragma once
// Improved gradient noise in the plane z = 0, mirrored about both axes.
// Answers roughly -1 to 1; no allocation, safe from any thread.
float PerlinNoise2D(float x, float y);

// Four points at once: out[k] = PerlinNoise2D(x[k], y[k]), bit for bit.
void PerlinNoise2D4(const float* x, const float* y, float* out);
// Eight points at once, the same way (eight lanes where the processor has AVX2).
void PerlinNoise2D8(const float* x, const float* y, float* out);
// The portable four-lane form the two above take where AVX2 is absent, run
// whatever the processor offers (so that it is tested everywhere).
void PerlinNoise2D4LaneByLane(const float* x, const float* y, float* out);
