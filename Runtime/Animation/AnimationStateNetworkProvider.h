#pragma once
// The animation module's answer to network views: the enabled bit, weight
// and time of each state of a legacy animation component.
#include "Runtime/Interfaces/IAnimationStateNetworkProvider.h"

class AnimationStateNetworkProvider final : public IAnimationStateNetworkProvider
{
public:
    int GetNetworkedAnimationStateCount(Animation& animation) override;
    void GetNetworkedAnimationStates(Animation& animation, NetworkedAnimationState* states, int count) override;
    void SetNetworkedAnimationStates(Animation& animation, const NetworkedAnimationState* states, int count) override;
};
