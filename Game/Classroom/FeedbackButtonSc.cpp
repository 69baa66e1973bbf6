/*
 * Turns a press into a rating stored on the shared continue button. Start finds that button by tag
 * and records the unpressed scale, and OnMouseDown then switches the look and writes either the
 * difficulty or the fun value. The continue button polls those two fields in its own Update, so
 * nothing needs to be called on it.
 */
#include "Game/Classroom/FeedbackButtonSc.h"

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

void FeedbackButtonSc::Start()
{
    if (Ref<DivivUvozev::GameObject> button = DivivUvozev::GameObject::FindWithTag(System::String::New("FeedbackContinueButton"));
        button != nullptr)
        _feedbackContButton = button->GetComponent<FeedbackContinueButtonSc>();
    // Has to come before the first ShowLook, which derives both sizes from it. Scaling from this
    // stored value keeps repeated presses from adding up: a scale of 2 becomes 1.8 however often
    // the button is pressed.
    _initialScale = transform()->localScale();
    BringButtonUpAnim();
}

void FeedbackButtonSc::ShowLook(bool pressed)
{
    Ref<DivivUvozev::Transform> own = transform();
    own->set_localScale(pressed ? _initialScale * kPressedScale : _initialScale);
    for (int32_t i = 0; i < own->childCount(); ++i)
    {
        Ref<DivivUvozev::Transform> child = own->GetChild(i);
        // The checkmark is recognised by its child name alone, and renaming it would make it hide
        // on a press like the other children. Only direct children are visited.
        if (KitText::Of(child->name()) == "checkmark")
        {
            if (Ref<DivivUvozev::SpriteRenderer> mark = child->GetComponent<DivivUvozev::SpriteRenderer>(); mark != nullptr)
                mark->set_enabled(pressed);
        }
        else if (Ref<DivivUvozev::Renderer> mesh = child->GetComponent<DivivUvozev::Renderer>(); mesh != nullptr)
        {
            mesh->set_enabled(!pressed);
        }
    }
}

void FeedbackButtonSc::OnMouseDown()
{
    TouchButtonDownAnim();
    const char* purpose = buttonPurpose == eDLLVLFeedback::Difficulty ? "Difficulty" : "Fun";
    DivivUvozev::Debug::Log(KitText::Join(gameObject()->name(), " ", purpose, " ", value));
    // Without a continue button the press still changes the look and is logged, but no rating is
    // stored.
    if (_feedbackContButton == nullptr)
        return;
    // The continue button counts a rating as given only above 0, so a value of 0 leaves it
    // waiting.
    if (buttonPurpose == eDLLVLFeedback::Difficulty)
        _feedbackContButton->_difficulty = value;
    else
        _feedbackContButton->_fun = value;
}

void FeedbackButtonSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<FeedbackButtonSc>& b)
{
    using F = FeedbackButtonSc;
    const auto kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "FeedbackButtonSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("buttonPurpose", &F::buttonPurpose, ScriptRuntime::kFieldPublic)
        .Field("value", &F::value, ScriptRuntime::kFieldPublic)
        .Field("_feedbackContButton", &F::_feedbackContButton, kept)
        .Field("_initialScale", &F::_initialScale, kept)
        .Method<&F::Start>("Start")
        .Method<&F::OnMouseDown>("OnMouseDown")
        .Method<&F::BringButtonUpAnim>("BringButtonUpAnim")
        .Method<&F::TouchButtonDownAnim>("TouchButtonDownAnim");
}
