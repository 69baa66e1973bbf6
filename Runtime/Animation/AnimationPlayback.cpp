/*
 * Starts, fades, queues and advances the legacy states of an Animation component. The play and
 * blend calls set weights and enabled flags, while a queued play adds a clone state and an entry
 * in m_Queue. UpdateStates advances the enabled states, deletes those marked for it, starts queue
 * entries that have come due and then samples if there is something to blend. Changes collect in
 * m_DirtyMask, which SampleStates acts on. Advancing a state can run script code, so the update
 * tests a flag on its own stack before it touches the component again.
 */
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int kPlayNotFoundLine = 416;
constexpr int kQueueNotFoundLine = 425;
constexpr int kBlendNotFoundLine = 408;
constexpr int kPlayNotAttachedLine = 511;
constexpr int kBlendNotAttachedLine = 449;
constexpr int kQueueNotAttachedLine = 519;
constexpr int kDefaultClipMissingLine = 395;
// Fades of this length or shorter take effect at once instead of running over time.
constexpr float kShortestFade = 0.001f;
const char* const kQueuedCloneSuffix = " - Queued Clone";

// The states that stopped in one update: on the stack for short lists.
class StoppedStates
{
public:
    explicit StoppedStates(std::size_t capacity)
    {
        // Up to 64 states use the inline array; with 65 the heap block is sized once for all of
        // them.
        if (capacity > kInline)
        {
            m_Heap.resize(capacity);
            m_Data = m_Heap.data();
        }
    }
    void Add(AnimationState* state) { m_Data[m_Count++] = state; }
    void Remove(AnimationState* state)
    {
        // Keeps the order of the rest; a state that is not in the list leaves the count as it was.
        m_Count = std::size_t(std::remove(m_Data, m_Data + m_Count, state) - m_Data);
    }
    bool Empty() const { return m_Count == 0; }
    AnimationState** begin() { return m_Data; }
    AnimationState** end() { return m_Data + m_Count; }

private:
    static constexpr std::size_t kInline = 64;
    AnimationState* m_Inline[kInline];
    std::vector<AnimationState*> m_Heap;
    AnimationState** m_Data = m_Inline;
    std::size_t m_Count = 0;
};

bool InPlayScope(int playMode, const AnimationState& state, int targetLayer)
{
    return (playMode & Animation::kStopAll) != 0 || state.GetLayer() == targetLayer;
}
} // namespace

void Animation::LogNotFound(const char* name, int line)
{
    LogAt(Format("The animation state %s could not be played because it couldn't be found!\nPlease attach an animation clip "
                 "with the name '%s' or call this function only for existing animations.",
                 name, name),
          {line}, kLogModeError, GetInstanceID());
}

void Animation::LogNotAttached(const AnimationState& state, int line)
{
    LogAt(Format("The animation state %s could not be played because it is not attached to the animation component!\nYou "
                 "have to provide an animation state that is attached to the same animation component.",
                 state.GetName().c_str()),
          {line}, kLogModeError, GetInstanceID());
}

bool Animation::Play(const char* name, int playMode)
{
    // Compared as a whole value and not as a bit, unlike kStopAll, which is tested as a bit in
    // InPlayScope.
    if (playMode == kQueuePlay)
        EnqueueState(name, 0.0f, kStopSameLayer);
    else
        PlayWithFade(name, 0.0f, playMode);
    // True even for an unknown name, which is only logged.
    return true;
}

void Animation::Play(AnimationState& state, int playMode)
{
    if (playMode == kQueuePlay)
        EnqueueState(state, 0.0f, kStopSameLayer);
    else
        PlayWithFade(state, 0.0f, playMode, true);
}

void Animation::PlayWithFade(const char* name, float fadeLength, int playMode)
{
    if (AnimationState* state = GetState(name))
        PlayWithFade(*state, fadeLength, playMode, true);
    else
        LogNotFound(name, kPlayNotFoundLine);
}

void Animation::PlayWithFade(AnimationState& target, float fadeLength, int playMode, bool clearQueue)
{
    const int layer = target.GetLayer();
    // The walk doubles as the test that the target is attached: found stays false when m_States
    // does not hold it.
    bool found = false;
    for (AnimationState* state : m_States)
    {
        if (!InPlayScope(playMode, *state, layer))
            continue;
        if (state == &target)
        {
            found = true;
            state->SetEnabled(true);
            if (fadeLength > kShortestFade)
                state->SetWeightTarget(1.0f, fadeLength, false);
            else
                state->SetWeightImmediate(1.0f, false);
            state->SetFadeOutLength(fadeLength);
        }
        else if (fadeLength > kShortestFade)
            state->SetWeightTarget(0.0f, fadeLength, true);
        else
        {
            state->Stop();
            state->SetWeight(0.0f);
        }
    }
    if (clearQueue)
    {
        // Waiting entries are judged by the scope of the new play, not by their own mode. Their
        // clones are only marked here and deleted later by UpdateStates, because this may run from
        // script code while that update is walking the list.
        auto dropped = std::remove_if(m_Queue.begin(), m_Queue.end(), [&](const QueuedState& entry) {
            if (!InPlayScope(playMode, *entry.state, layer))
                return false;
            entry.state->Stop();
            entry.state->SetFlag(AnimationState::kQueueClone | AnimationState::kDestroyPending);
            return true;
        });
        m_Queue.erase(dropped, m_Queue.end());
    }
    if (!found)
        LogNotAttached(target, kPlayNotAttachedLine);
}

void Animation::Blend(const char* name, float targetWeight, float fadeLength)
{
    if (AnimationState* state = GetState(name))
        Blend(*state, targetWeight, fadeLength);
    else
        LogNotFound(name, kBlendNotFoundLine);
}

void Animation::Blend(AnimationState& state, float targetWeight, float fadeLength)
{
    // Tested first, so a state of another component is left unchanged. Unlike a play, a blend
    // leaves the weights of the other states alone.
    if (!IsInStateList(state))
        return LogNotAttached(state, kBlendNotAttachedLine);
    state.SetEnabled(true);
    state.SetWeightTarget(targetWeight, fadeLength, false);
    state.SetFadeOutLength(fadeLength);
}

AnimationState* Animation::EnqueueState(const char* name, float fadeLength, int playMode)
{
    if (AnimationState* state = GetState(name))
        return EnqueueState(*state, fadeLength, playMode);
    LogNotFound(name, kQueueNotFoundLine);
    return nullptr;
}

AnimationState* Animation::EnqueueState(AnimationState& state, float fadeLength, int playMode)
{
    // The queue plays a copy, so the same state can be queued while it is still playing, or
    // several times over, each copy with its own time and weight.
    AnimationState* clone = MakeQueueClone(state);
    if (clone == nullptr)
    {
        LogNotAttached(state, kQueueNotAttachedLine);
        return nullptr;
    }
    clone->SetFlag(AnimationState::kQueueClone);
    m_Queue.push_back(QueuedState{playMode, fadeLength, clone});
    return clone;
}

AnimationState* Animation::MakeQueueClone(AnimationState& state)
{
    // Comes before the membership test, which reads the list of states.
    MakeStatesFromClips();
    if (!IsInStateList(state))
        return nullptr;
    auto* clone = new AnimationState();
    const EngineString name = state.GetName() + kQueuedCloneSuffix;
    clone->Init(name.c_str(), state.GetClip(), GetTimeManager().GetCurTime(), state.GetWrapMode(), true);
    clone->SetLayer(state.GetLayer());
    clone->SetCurvesFrom(state);
    // UpdateStates merges each state's mask into the component's, so bits left from setting up the
    // clone would be merged too. The sort that the new state needs is requested below.
    clone->SetDirtyMask(0);
    // The list owns the clone from here on; DestroyState deletes it.
    m_States.push_back(clone);
    m_DirtyMask |= kSortDirty;
    return clone;
}

bool Animation::PlayDefaultClip(int playMode)
{
    AnimationClip* clip = m_Animation;
    if (clip == nullptr)
        return false;
    if (AnimationState* state = FindStateForClip(clip))
    {
        Play(*state, playMode);
        return true;
    }
    LogAt("Default clip could not be found in attached animations list.", {kDefaultClipMissingLine}, kLogModeLog, GetInstanceID());
    return false;
}

void Animation::DestroyState(std::size_t index)
{
    AnimationState* state = m_States[index];
    // Queue entries hold bare state pointers, so those naming this state must go before it is
    // deleted.
    m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(), [state](const QueuedState& entry) { return entry.state == state; }),
                  m_Queue.end());
    m_States.erase(m_States.begin() + std::ptrdiff_t(index));
    delete state;
    m_DirtyMask |= kSortDirty;
    // m_ActiveStates may still hold the deleted pointer. A count of 0 differs from any non-empty
    // set, so the next CollectBlendStates rebuilds the slot masks.
    m_ActiveCount = 0;
}

void Animation::UpdateStates(double time)
{
    bool destroyed = false;
    // Updates can nest through script code, so the outer update's flag is remembered and put back
    // on exit.
    bool* const outerFlag = m_DestroyedDuringUpdate;
    m_DestroyedDuringUpdate = &destroyed;
    // A receiver may destroy this component; every step below checks first.
    struct FlagRestore
    {
        bool& destroyed;
        bool* outer;
        Animation& animation;
        ~FlagRestore()
        {
            // A destroyed component must not be written to; instead the news is passed out to the
            // enclosing update, which works on the same component.
            if (destroyed)
            {
                if (outer != nullptr)
                    *outer = true;
            }
            else
                animation.m_DestroyedDuringUpdate = outer;
        }
    } restore{destroyed, outerFlag, *this};

    StoppedStates stopped(m_States.size());
    bool needsSampling = false;
    // The index moves on only at the end of the body. After a removal the same index already names
    // the next state.
    for (std::size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        if (state->IsEnabled())
        {
            const bool stoppedNow = state->UpdateAnimationState(time, *this, &destroyed);
            // Must come before any member access, since the component may no longer exist.
            if (destroyed)
                return;
            if (stoppedNow && !state->HasFlag(AnimationState::kDestroyPending))
                stopped.Add(state);
        }
        if (i >= m_States.size() || m_States[i] != state)
            continue; // a receiver changed the list at this position
        if (state->TakesPartInBlend())
            needsSampling = true;
        // Merged and then cleared, so that a change is acted on once.
        m_DirtyMask |= state->GetDirtyMask();
        state->SetDirtyMask(0);
        if (state->HasFlag(AnimationState::kDestroyPending))
        {
            // Taken off the stopped list before deletion, or the pose swap below would use a dead
            // pointer.
            stopped.Remove(state);
            DestroyState(i);
            continue;
        }
        ++i;
    }
    // Runs after the states have advanced, so the remaining times reflect this update.
    StartDueQueueEntries(needsSampling);
    if (!stopped.Empty())
    {
        // States that stopped in this update are swapped in for one last sampling and out again
        // after it, even if no other state takes part.
        for (AnimationState* state : stopped)
            state->SwapInStoppedPose();
        needsSampling = true;
    }
    else if (!needsSampling)
        return;
    SampleStates();
    for (AnimationState* state : stopped)
        state->SwapOutStoppedPose();
}

float Animation::RemainingTime(bool wholeComponent, int layer) const
{
    // Starting from 0 means that with no enabled state in scope, or only states past their end,
    // nothing is left to wait for. With 0.4 and 1.2 left the answer is 1.2.
    float remaining = 0.0f;
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled() || (!wholeComponent && state->GetLayer() != layer))
            continue;
        // Wrap modes from kWrapModeLoop upward have no end, so one such enabled state keeps the
        // result infinite.
        const float left = state->GetWrapMode() < kWrapModeLoop ? state->GetRange().second - float(state->GetTime())
                                                                : std::numeric_limits<float>::infinity();
        remaining = std::max(remaining, left);
    }
    return remaining;
}

void Animation::StartDueQueueEntries(bool& needsSampling)
{
    // The remaining time of the whole component and of the last layer asked for are kept, so a run
    // of entries with the same scope walks the states once.
    bool haveWhole = false;
    float whole = 0.0f;
    bool haveLayer = false;
    int lastLayer = 0;
    float layerRemaining = 0.0f;
    for (std::size_t i = 0; i < m_Queue.size();)
    {
        const QueuedState entry = m_Queue[i];
        float remaining;
        if ((entry.playMode & kStopAll) != 0)
        {
            if (!haveWhole)
            {
                whole = RemainingTime(true, 0);
                haveWhole = true;
            }
            remaining = whole;
        }
        else
        {
            const int layer = entry.state->GetLayer();
            if (!haveLayer || layer != lastLayer)
            {
                layerRemaining = RemainingTime(false, layer);
                lastLayer = layer;
                haveLayer = true;
            }
            remaining = layerRemaining;
        }
        // An entry starts once the time left is no more than its fade, so that the fade overlaps
        // the end of what is playing. With a fade of 0.3 it waits at 0.5 left and starts at 0.3.
        if (remaining > entry.fadeLength)
        {
            ++i;
            continue;
        }
        // The queue is not cleared, so the entries behind this one stay and the index remains
        // valid.
        PlayWithFade(*entry.state, entry.fadeLength, entry.playMode, false);
        m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
        needsSampling = true;
        // The clone just started counts as playing, so the kept times are stale. A second entry
        // for the same layer now waits for this clone, which makes queued states follow one
        // another.
        haveWhole = haveLayer = false;
    }
}
