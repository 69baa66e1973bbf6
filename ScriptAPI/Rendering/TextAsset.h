#pragma once
// DivivUvozev.TextAsset: a text file of the build.
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
class TextAsset : public Object
{
public:
    Ref<System::String> text();
    Ref<System::String> ToString() { return text(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TextAsset>& b);
};
} // namespace DivivUvozev
