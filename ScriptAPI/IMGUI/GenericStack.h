#pragma once
// DivivUvozevInternal.GenericStack: the immediate-mode GUI's stack of script
// objects; the core library's stack with no members of its own.
#include "Platform/ScriptRuntime/Stack.h"

namespace DivivUvozevInternal
{
class GenericStack : public System::Collections::Stack
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GenericStack>& b)
    {
        b.Name("DivivUvozevInternal", "GenericStack").Base<System::Collections::Stack>();
    }
};
} // namespace DivivUvozevInternal
