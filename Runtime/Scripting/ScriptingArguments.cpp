/*
 * Fills the argument block for a script call: a typed method writes the slot at m_Count, then Add
 * records its pointer and type there and advances the count.
 */
#include "Runtime/Scripting/ScriptingArguments.h"
#include <cstring>
#include "Platform/ScriptRuntime/String.h"

ScriptingArguments::ScriptingArguments()
{
    std::memset(m_Values, 0, sizeof(m_Values));
    std::memset(m_Arguments, 0, sizeof(m_Arguments));
    std::memset(m_Types, 0, sizeof(m_Types));
    m_Count = 0;
}

void ScriptingArguments::Add(void* pointer, ArgumentType type)
{
    m_Arguments[m_Count] = pointer;
    m_Types[m_Count] = type;
    ++m_Count;
}

void ScriptingArguments::AddBoolean(bool value)
{
    m_Values[m_Count].i = value ? 1 : 0;
    // The pointer leads into this block: for a third argument, m_Arguments[2] holds the address of
    // m_Values[2].
    Add(&m_Values[m_Count], kArgumentBool);
}

void ScriptingArguments::AddInt(int value)
{
    m_Values[m_Count].i = value;
    Add(&m_Values[m_Count], kArgumentInt);
}

void ScriptingArguments::AddFloat(float value)
{
    m_Values[m_Count].f = value;
    Add(&m_Values[m_Count], kArgumentFloat);
}

void ScriptingArguments::AddString(const char* utf8)
{
    m_Strings[m_Count] = System::String::New(utf8);
    Add(m_Strings[m_Count].Get(), kArgumentString);
}

// Objects, structs and arrays are passed by the caller's own pointer, with no reference taken
// here, so the caller keeps them alive.
void ScriptingArguments::AddObject(ScriptingObjectPtr object) { Add(object, kArgumentObject); }
void ScriptingArguments::AddStruct(void* valueData) { Add(valueData, kArgumentStruct); }
void ScriptingArguments::AddArray(ScriptingArrayPtr array) { Add(array, kArgumentArray); }
