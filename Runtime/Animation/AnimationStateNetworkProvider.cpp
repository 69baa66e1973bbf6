/*
 * Answers count, read and write requests for an animation's states by position in the list
 * GetStates returns. Every entry point first has MakeStatesFromClips run, so the states exist
 * before they are counted or indexed.
 */
#include "Runtime/Animation/AnimationStateNetworkProvider.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Base/Assert.h"

int AnimationStateNetworkProvider::GetNetworkedAnimationStateCount(Animation& animation)
{
    animation.MakeStatesFromClips();
    return int(animation.GetStateCount());
}

void AnimationStateNetworkProvider::GetNetworkedAnimationStates(Animation& animation, NetworkedAnimationState* states, int count)
{
    animation.MakeStatesFromClips();
    // count may be smaller than the number of states: with 5 states and a count of 3, entries 0 to
    // 2 are filled and the rest of the array is left untouched.
    RUVOV_ASSERT(count <= int(animation.GetStateCount()));
    for (int i = 0; i < count; ++i)
    {
        const AnimationState& state = *animation.GetStates()[std::size_t(i)];
        states[i] = NetworkedAnimationState{state.IsEnabled(), state.GetWeight(), float(state.GetTime())};
    }
}

void AnimationStateNetworkProvider::SetNetworkedAnimationStates(Animation& animation, const NetworkedAnimationState* states, int count)
{
    animation.MakeStatesFromClips();
    RUVOV_ASSERT(count <= int(animation.GetStateCount()));
    for (int i = 0; i < count; ++i)
    {
        AnimationState& state = *animation.GetStates()[std::size_t(i)];
        state.SetEnabled(states[i].enabled);
        state.SetWeight(states[i].weight);
        state.SetTime(states[i].time);
    }
}
