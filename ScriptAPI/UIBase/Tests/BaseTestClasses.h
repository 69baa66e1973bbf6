#pragma once
// Script components of the base module's tests, in "UITests.dll".
#include <string>
#include "ScriptAPI/UIBase/UIBehaviour.h"

namespace UITesting
{
// Records the engine messages it hears.
class HeardMessages : public DivivUvozev::EventSystems::UIBehaviour
{
public:
    static inline std::string heard;
    void OnEnable() override { heard += "OnEnable;"; }
    void OnDisable() override { heard += "OnDisable;"; }
    void OnTransformParentChanged() override { heard += "OnTransformParentChanged;"; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HeardMessages>& b);
};

void RegisterBaseTestClasses();
} // namespace UITesting
