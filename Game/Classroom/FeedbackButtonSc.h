#pragma once
// FeedbackButtonSc: a rating button of the level-feedback panel. Pressed,
// it shrinks, shows its checkmark, logs its rating and hands it to the
// continue button; it stays pressed.
#include "Game/Classroom/FeedbackContinueButtonSc.h"
#include "ScriptAPI/Math/Vector3.h"

class FeedbackButtonSc : public DivivUvozev::MonoBehaviour
{
public:
    enum class eDLLVLFeedback : int32_t
    {
        Fun = 0,
        Difficulty = 1,
    };
    static constexpr float kPressedScale = 0.9f;

    eDLLVLFeedback buttonPurpose = eDLLVLFeedback::Fun;
    int32_t value = 0;
    Ref<FeedbackContinueButtonSc> _feedbackContButton;
    DivivUvozev::Vector3 _initialScale{1, 1, 1};

    void Start();
    void OnMouseDown();
    void BringButtonUpAnim() { ShowLook(false); }
    void TouchButtonDownAnim() { ShowLook(true); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FeedbackButtonSc>& b);

private:
    // Pressed: smaller, the checkmark on and the other children's meshes off.
    void ShowLook(bool pressed);
};
