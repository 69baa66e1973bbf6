#pragma once
// The easing curves of the tween layer: progress t in 0..1 to eased 0..1.
#include <cstdint>

enum class TweenEase : int32_t
{
    Linear = 0,
    SineInOut = 1,
    QuadInOut = 2,
};

float EvaluateTweenEase(TweenEase ease, float t);
