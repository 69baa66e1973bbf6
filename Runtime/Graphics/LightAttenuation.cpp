/*
 * Evaluates the falloff in three ranges, unfaded, fading and zero: t = 0.82 gives about 0.0465 *
 * 0.5.
 */
#include "Runtime/Graphics/LightAttenuation.h"

float CalculateLightAttenuation(float t)
{
    const float attenuation = 1.0f / (1.0f + 25.0f * t);
    const float fadeStart = 0.64f;
    const float fadeLength = 0.36f;
    if (t < fadeStart)
        return attenuation;
    if (t > 1.0f)
        return 0.0f;
    return attenuation * (1.0f - (t - fadeStart) / fadeLength);
}
