#pragma once
// The light falloff over the normalised squared distance t: 1 / (1 + 25 t),
// faded linearly to 0 between t = 0.64 and t = 1.
float CalculateLightAttenuation(float t);
