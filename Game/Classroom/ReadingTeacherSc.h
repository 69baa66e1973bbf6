#pragma once
// ReadingTeacherSc: the teacher who reads at the front. Her look is a
// scene at the glass: "touchglass", "looking", then "stoplooking" and
// "leaveglass", each for a set time; the beam opens and closes only on
// the "looking" and "stoplooking" events of her clips. Her cycle runs
// while the game plays and starts again on each demanded look.
#include <cstdint>

#include "Game/Classroom/ScheduledTeacher.h"

class ReadingTeacherSc : public ScheduledTeacher
{
public:
    static constexpr const char* kLookingCoroutine = "TeacherLookingStateCoroutine";
    static constexpr const char* kActionsCoroutine = "TeacherActionsCoroutine";

    Ref<DivivUvozev::TextMesh> _gameOver;

    void Start() override;
    void TeacherShouldLook(int32_t lookAtPos) override;
    void StopTeacherCoroutines() override;

    Ref<IEnumerator> TeacherLookingStateCoroutine();
    Ref<IEnumerator> TeacherActionsCoroutine();
    void StartLooking(bool angry);
    // Closes the beam; the level controller's StopLooking(bool) does not reach it.
    void StopLooking();
    using Teacher::StopLooking;
    void OnMouseDown();
    void AnimationEventHandler(Ref<DivivUvozev::Animator> animator, Ref<DivivUvozev::AnimationClip> clip, int32_t frame);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ReadingTeacherSc>& b);

private:
    void PlayState(const char* state);
};
