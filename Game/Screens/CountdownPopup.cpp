#include "Game/Screens/CountdownPopup.h"

#include <string>

#include "Game/Classroom/GameController.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/TextMesh.h"

void CountdownPopup::StartCounting()
{
    DivivUvozev::Debug::Log(System::String::New("Start Counting"));
    ShowNumber(steps);
    StartCoroutine(System::String::New("CountDownCoro"));
}

void CountdownPopup::AbortCounting()
{
    StopCoroutine(System::String::New("CountDownCoro"));
    GameController::GetInstance()->PopUpGoButtonPressed();
}

Ref<System::Collections::IEnumerator> CountdownPopup::CountDownCoro()
{
    for (int32_t left = steps; left > 0; --left)
    {
        ShowNumber(left);
        co_yield DivivUvozev::WaitForSeconds::New(kStepSeconds);
    }
    GameController::GetInstance()->PopUpGoButtonPressed();
}

void CountdownPopup::ShowNumber(int32_t number)
{
    if (Ref<DivivUvozev::TextMesh> text = gameObject()->GetComponentInChildren<DivivUvozev::TextMesh>(); text.Get())
        text->set_text(System::String::New(std::to_string(number)));
}

void CountdownPopup::DescribeScriptClass(ScriptRuntime::ClassBuilder<CountdownPopup>& b)
{
    using C = CountdownPopup;
    b.Name("", "CountdownPopup")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("steps", &C::steps, ScriptRuntime::kFieldPublic)
        .Method<&C::StartCounting>("StartCounting")
        .Method<&C::AbortCounting>("AbortCounting")
        .Method<&C::CountDownCoro>("CountDownCoro");
}
