#include "Platform/ScriptRuntime/Dictionary.h"

namespace ScriptRuntime
{
namespace
{
struct DictionaryDefinitionTag;
} // namespace

Class& DictionaryDefinitionClass() { return ClassSlot<DictionaryDefinitionTag>(); }
} // namespace ScriptRuntime

namespace System::Collections::Generic
{
void KeyNotFoundException::DescribeScriptClass(ScriptRuntime::ClassBuilder<KeyNotFoundException>& b)
{
    b.Name("System.Collections.Generic", "KeyNotFoundException")
        .Base<SystemException>()
        .Flags(ScriptRuntime::kClassSerializable);
}
} // namespace System::Collections::Generic
