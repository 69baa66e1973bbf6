/*
 * Maps linear progress to eased progress without clamping it; the quadratic curve takes 0.25 to
 * 0.125 and 0.75 to 0.875.
 */
#include "Game/Tween/TweenEase.h"

#include <cmath>
#include <numbers>

float EvaluateTweenEase(TweenEase ease, float t)
{
    switch (ease)
    {
    case TweenEase::SineInOut:
        return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * t));
    case TweenEase::QuadInOut:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case TweenEase::Linear:
        break;
    }
    return t;
}
