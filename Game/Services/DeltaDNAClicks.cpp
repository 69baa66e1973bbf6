// The click components that report interface events to the DeltaDNA
// catalogue, and the two small components that live with them.
#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/VideoTimer.h"
#include "Game/Services/DeltaDNAFacebookGate.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/DeltaDNAOptionsClick.h"
#include "Game/Services/DeltaDNAUIClick.h"
#include "Game/Services/DeltaDNAUIInteraction.h"
#include "Game/Services/DestroyableOnClick.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
// Script fields can be null, and then the report gets empty text. The returned string is a
// temporary that lasts to the end of the calling statement, which is long enough because the
// helper copies the text.
std::string ClickText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }

// Read afresh on each click and sent as userLevel, which SendEvent leaves out if it is -1.
int32_t MaxOpenLevel() { return PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(); }
} // namespace

// Both the mouse and the click handler lead here, so either message sends one Options event.
void DeltaDNAOptionsClick::Report() { DeltaDNA::DeltaDNAHelper::Options(ClickText(optionName), ClickText(action)); }

void DeltaDNAOptionsClick::DescribeScriptClass(ScriptRuntime::ClassBuilder<DeltaDNAOptionsClick>& b)
{
    // Report is not registered, so the script side reaches it through the two handlers.
    b.Name("", "DeltaDNAOptionsClick")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("optionName", &DeltaDNAOptionsClick::optionName, ScriptRuntime::kFieldPublic)
        .Field("action", &DeltaDNAOptionsClick::action, ScriptRuntime::kFieldPublic)
        .Method<&DeltaDNAOptionsClick::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&DeltaDNAOptionsClick::OnClick>("OnClick");
}

void DeltaDNAUIClick::Report()
{
    // The popup's state is read from class-wide values at the moment of the press. The cast drops
    // any fraction of the countdown, and the current level goes out one higher: 6 is sent as 7 and
    // becomes UILocation "007".
    DeltaDNA::DeltaDNAHelper::LevelEndUI(hasFailed, ClickText(buttonName), GameController::rvButtonShown,
                                         static_cast<int32_t>(VideoTimer::TIME_UNTIL_DISABLED),
                                         GameController::rvTemplatedID, GameController::GetCurrentLevel() + 1,
                                         MaxOpenLevel());
}

void DeltaDNAUIClick::DescribeScriptClass(ScriptRuntime::ClassBuilder<DeltaDNAUIClick>& b)
{
    b.Name("", "DeltaDNAUIClick")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("hasFailed", &DeltaDNAUIClick::hasFailed, ScriptRuntime::kFieldPublic)
        .Field("buttonName", &DeltaDNAUIClick::buttonName, ScriptRuntime::kFieldPublic)
        .Method<&DeltaDNAUIClick::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&DeltaDNAUIClick::OnClick>("OnClick");
}

void DeltaDNAUIInteraction::OnClick()
{
    DeltaDNA::DeltaDNAHelper::UIInteraction(MaxOpenLevel(), ClickText(Location), ClickText(ButtonName),
                                            ClickText(UIType));
}

void DeltaDNAUIInteraction::OnMouseUpAsButton()
{
    // The mouse message reports only when oldUI is set. With it clear, a press that raises both
    // messages is reported once, by OnClick.
    if (oldUI)
        OnClick();
}

void DeltaDNAUIInteraction::DescribeScriptClass(ScriptRuntime::ClassBuilder<DeltaDNAUIInteraction>& b)
{
    using I = DeltaDNAUIInteraction;
    b.Name("", "DeltaDNAUIInteraction")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("Location", &I::Location, ScriptRuntime::kFieldPublic)
        .Field("ButtonName", &I::ButtonName, ScriptRuntime::kFieldPublic)
        .Field("UIType", &I::UIType, ScriptRuntime::kFieldPublic)
        .Field("oldUI", &I::oldUI, ScriptRuntime::kFieldPublic)
        .Method<&I::OnClick>("OnClick")
        .Method<&I::OnMouseUpAsButton>("OnMouseUpAsButton");
}

// Removes the whole game object that carries the component, not the component alone.
void DestroyableOnClick::Destroy() { DivivUvozev::Object::Destroy(gameObject()); }

void DestroyableOnClick::DescribeScriptClass(ScriptRuntime::ClassBuilder<DestroyableOnClick>& b)
{
    b.Name("", "DestroyableOnClick")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&DestroyableOnClick::Destroy>("Destroy");
}

void DeltaDNAFacebookGate::DescribeScriptClass(ScriptRuntime::ClassBuilder<DeltaDNAFacebookGate>& b)
{
    // The class has no fields, so its two empty handlers are all there is to register.
    b.Name("", "DeltaDNAFacebookGate")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&DeltaDNAFacebookGate::Start>("Start")
        .Method<&DeltaDNAFacebookGate::Update>("Update");
}
