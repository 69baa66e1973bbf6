#pragma once
// How network views read and write the states of a legacy animation
// component, by index in its state list. The caller passes a count no
// larger than GetNetworkedAnimationStateCount.
class Animation;

struct NetworkedAnimationState
{
    bool enabled = false;
    float weight = 0;
    float time = 0;
};

class IAnimationStateNetworkProvider
{
public:
    virtual int GetNetworkedAnimationStateCount(Animation& animation) = 0;
    virtual void GetNetworkedAnimationStates(Animation& animation, NetworkedAnimationState* states, int count) = 0;
    virtual void SetNetworkedAnimationStates(Animation& animation, const NetworkedAnimationState* states, int count) = 0;

protected:
    ~IAnimationStateNetworkProvider() = default;
};
