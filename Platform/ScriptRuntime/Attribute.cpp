#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace System
{
void Attribute::DescribeScriptClass(ScriptRuntime::ClassBuilder<Attribute>& b)
{
    b.Name("System", "Attribute").Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
}

void Delegate::DescribeScriptClass(ScriptRuntime::ClassBuilder<Delegate>& b)
{
    b.Name("System", "Delegate").Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
}

void MulticastDelegate::DescribeScriptClass(ScriptRuntime::ClassBuilder<MulticastDelegate>& b)
{
    b.Name("System", "MulticastDelegate")
        .Base<Delegate>()
        .Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
}
} // namespace System
