#pragma once
// CountdownPopup: the count before play starts. StartCounting counts its
// steps down on its number text, one a second, and then presses the level
// controller's go; AbortCounting presses go at once.
#include <cstdint>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class CountdownPopup : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kStepSeconds = 1.0f;

    int32_t steps = 4;

    void StartCounting();
    void AbortCounting();
    Ref<System::Collections::IEnumerator> CountDownCoro();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CountdownPopup>& b);

private:
    void ShowNumber(int32_t number);
};
