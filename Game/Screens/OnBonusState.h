#pragma once
// OnBonusState: the level's time-bonus state. Here only how extra time was earned.
#include <cstdint>

class OnBonusState
{
public:
    enum class RewardType : int32_t
    {
        Excuse = 0,
        RV = 1,
    };
};
