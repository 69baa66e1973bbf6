/*
 * Passes a tap on to the level controller, which Start looks up once by its tag and keeps for
 * later taps.
 */
#include "Game/Screens/UseExcuseBtn.h"

#include "Game/Classroom/GameController.h"
#include "Game/Screens/ExcusesMng.h"
#include "Game/Services/FlurryWrapper.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

void UseExcuseBtn::Start()
{
    // When no object has the tag the field stays null, which comes out as a null reference at the
    // tap, not here.
    if (Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::FindWithTag(System::String::New("GameController"));
        holder.Get())
        _gameController = holder->GetComponent<GameController>();
}

void UseExcuseBtn::OnMouseUpAsButton()
{
    // Asked before UseExcuse runs, so the report goes by the excuses held at the tap. One is added
    // to the level: 4 is reported as 5.
    if (ExcusesMng::Instance()->HasExcuses())
        FlurryWrapper::ExcuseClickUse(GameController::GetCurrentLevel() + 1);
    if (!_gameController.Get())
        ScriptRuntime::ThrowNullReference();
    _gameController->UseExcuse();
}

void UseExcuseBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<UseExcuseBtn>& b)
{
    using U = UseExcuseBtn;
    b.Name("", "UseExcuseBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_gameController", &U::_gameController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&U::Start>("Start")
        .Method<&U::OnMouseUpAsButton>("OnMouseUpAsButton");
}
