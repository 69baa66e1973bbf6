#pragma once
// VideoTimer: the countdown of a rewarded-video offer. Here only its length.
class VideoTimer
{
public:
    static constexpr float kDefaultTimeUntilDisabled = 5.0f;
    // Seconds the countdown runs.
    static inline float TIME_UNTIL_DISABLED = kDefaultTimeUntilDisabled;
};
