#pragma once
// Evaluates every listed animator in two passes: the first advances the
// controllers (one job each), then fires their clip events and applies
// root motion on the main thread; the second writes the animated values
// (one job each), then sends the transform changes and writes the bound
// properties on the main thread. Frame animators run once per frame,
// fixed-step animators once per fixed step.
#include <cstddef>
#include <vector>

class Animator;

class AnimatorManager
{
public:
    // Appends to the fixed-step list for update mode 1, else to the frame list.
    void AddAnimator(Animator& animator);
    // The last element moves into the freed slot.
    void RemoveAnimator(Animator& animator);

    void FixedStepFirstPass();
    void FixedStepSecondPass();
    void FrameFirstPass();
    void FrameSecondPass();

    // Each pass works on its own copy of the given animators.
    void EvaluateAnimators(Animator* const* animators, std::size_t count, float deltaTime, bool firstPass,
                           bool secondPass, float unscaledDeltaTime);

    const std::vector<Animator*>& GetFrameList() const { return m_FrameList; }
    const std::vector<Animator*>& GetFixedStepList() const { return m_FixedStepList; }

private:
    void FirstPass(const std::vector<Animator*>& animators, float deltaTime, float unscaledDeltaTime);
    void SecondPass(const std::vector<Animator*>& animators, float deltaTime);

    std::vector<Animator*> m_FrameList;
    std::vector<Animator*> m_FixedStepList;
};

// Frame passes run when time moves, or when time is stopped by a time scale
// of 0 and unscaled time moves (unscaled animators then advance).
bool ShouldRunFramePasses(float deltaTime, float timeScale, double unscaledDeltaTime);

// The player loop's four animator passes, handed to the loop through
// EngineHooks when the manager starts; null ones clear them at cleanup.
struct AnimatorLoopHooks
{
    void (*fixedStepFirstPass)() = nullptr;
    void (*fixedStepSecondPass)() = nullptr;
    void (*frameFirstPass)() = nullptr;
    void (*frameSecondPass)() = nullptr;
};

// Made and freed by the animator's class start and cleanup.
void InitializeAnimatorManager();
void CleanupAnimatorManager();
AnimatorManager* GetAnimatorManager();
