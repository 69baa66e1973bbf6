#pragma once
// SwipeOnClick: a tap, or `timeout` seconds without one, brings `swipee`
// in: it is activated and its world x slides to 0 over `animationTime`;
// then the object carrying this behaviour is deactivated.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class SwipeOnClick : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::GameObject> swipee;
    float animationTime = 0.2f;
    float timeout = 2.5f;

    void Start();
    void OnMouseUpAsButton();
    void Disable(Ref<System::Object>);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SwipeOnClick>& b);

private:
    Ref<System::Collections::IEnumerator> TimeoutCountdown();
};
