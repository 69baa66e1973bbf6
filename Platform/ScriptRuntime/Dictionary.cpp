/*
 * Supplies the class slots of the open dictionary and sorted dictionary definitions, and describes
 * the exception Dictionary raises for a missing key.
 */
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/SortedDictionary.h"

namespace ScriptRuntime
{
namespace
{
// Never defined here: the tags only serve as distinct template arguments, giving each definition
// its own ClassSlot.
struct DictionaryDefinitionTag;
struct SortedDictionaryDefinitionTag;
} // namespace

Class& DictionaryDefinitionClass() { return ClassSlot<DictionaryDefinitionTag>(); }
Class& SortedDictionaryDefinitionClass() { return ClassSlot<SortedDictionaryDefinitionTag>(); }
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
