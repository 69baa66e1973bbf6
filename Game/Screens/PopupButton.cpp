/*
 * Holds the popup's close button and two small level texts. Closing goes through ClosePopup, which
 * hands the popup to its own shrink or, lacking one, destroys it. The two texts are filled once,
 * at Start, from the level controller's static state, and do not follow later changes.
 */
#include "Game/Screens/PopupButton.h"

#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/TextMesh.h"

void PopupButton::ClosePopup()
{
    // The popup has to be assigned in the scene; an empty reference raises an error here rather
    // than leaving a button that does nothing.
    if (!containingPopup.Get())
        ScriptRuntime::ThrowNullReference();
    // Collapse is virtual, so a PausePopupSc closed this way also resumes the level before it
    // shrinks. The popup destroys itself when the shrink ends, so it must not be destroyed here as
    // well.
    if (Ref<PopUpInOutSc> shrink = containingPopup->GetComponent<PopUpInOutSc>(); shrink.Get())
        shrink->Collapse();
    else
        DivivUvozev::Object::Destroy(containingPopup);
}

void PopupButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopupButton>& b)
{
    b.Name("", "PopupButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("containingPopup", &PopupButton::containingPopup, ScriptRuntime::kFieldPublic)
        .Method<&PopupButton::ClosePopup>("ClosePopup");
}

void ClosePopupButton::OnMouseUpAsButton()
{
    ClosePopup();
    // The block is lifted right after the close begins, without waiting for the shrink to end; a
    // scene without it is fine.
    if (Ref<DivivUvozev::GameObject> block = DivivUvozev::GameObject::Find(System::String::New("UGUIBlock")); block.Get())
        block->SetActive(false);
}

void ClosePopupButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<ClosePopupButton>& b)
{
    b.Name("", "ClosePopupButton")
        .Base<PopupButton>()
        .Method<&ClosePopupButton::OnMouseUpAsButton>("OnMouseUpAsButton");
}

void PopUpCompletedLevelTextSc::Start()
{
    // The current level counts from 0, so level index 4 shows as "5".
    if (Ref<DivivUvozev::TextMesh> text = GetComponent<DivivUvozev::TextMesh>(); text.Get())
        text->set_text(System::String::New(std::to_string(GameController::GetCurrentLevel() + 1)));
}

void PopUpCompletedLevelTextSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpCompletedLevelTextSc>& b)
{
    b.Name("", "PopUpCompletedLevelTextSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&PopUpCompletedLevelTextSc::Start>("Start");
}

void PopUpPreLevelTextSc::Start()
{
    Ref<DivivUvozev::TextMesh> text = GetComponent<DivivUvozev::TextMesh>();
    // Without a running controller the authored text stays, and no level name is asked for.
    if (GameController::GetInstance().Get() && text.Get())
        text->set_text(GameController::GetCurrentLevelName());
}

void PopUpPreLevelTextSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpPreLevelTextSc>& b)
{
    b.Name("", "PopUpPreLevelTextSc").Base<DivivUvozev::MonoBehaviour>().Method<&PopUpPreLevelTextSc::Start>("Start");
}
