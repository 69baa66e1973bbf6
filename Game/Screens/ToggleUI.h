#pragma once
// ToggleUI: flips an object between active and inactive (wired to buttons).
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ToggleUI : public DivivUvozev::MonoBehaviour
{
public:
    void Toggle(Ref<DivivUvozev::GameObject> target) { target->SetActive(!target->activeSelf()); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ToggleUI>& b)
    {
        b.Name("", "ToggleUI").Base<DivivUvozev::MonoBehaviour>().template Method<&ToggleUI::Toggle>("Toggle");
    }
};
