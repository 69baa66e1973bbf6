#pragma once
// Up to ten call arguments, filled in place: values live in the block's own
// slots, so the block is never copied once filled. The runtime receives the
// argument-pointer array.
#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptingArguments
{
public:
    static constexpr int kMaxArguments = 10;
    enum ArgumentType
    {
        kArgumentBool = 0,
        kArgumentInt = 1,
        kArgumentFloat = 2,
        kArgumentString = 3,
        kArgumentObject = 4,
        kArgumentStruct = 5,
        kArgumentArray = 6,
    };

    ScriptingArguments();
    ScriptingArguments(const ScriptingArguments&) = delete;
    ScriptingArguments& operator=(const ScriptingArguments&) = delete;

    void AddBoolean(bool value);
    void AddInt(int value);
    void AddFloat(float value);
    void AddString(const char* utf8);
    void AddObject(ScriptingObjectPtr object);
    void AddStruct(void* valueData);  // must stay valid until the call ran
    void AddArray(ScriptingArrayPtr array);

    int GetCount() const { return m_Count; }
    void SetCount(int count) { m_Count = count; }
    void** GetArgumentPointers() { return m_Arguments; }
    int GetType(int index) const { return m_Types[index]; }

private:
    void Add(void* pointer, ArgumentType type);

    union Value
    {
        int i;
        float f;
    };
    Value m_Values[kMaxArguments];
    void* m_Arguments[kMaxArguments];
    int m_Types[kMaxArguments];
    int m_Count;
    ScriptingStringRef m_Strings[kMaxArguments];  // keeps AddString's strings alive
};
