#pragma once
// System.Collections.Stack: the core library's non-generic last-in-first-out
// stack of script objects (nulls allowed). The items sit in a registered
// array field, so the collector and the liveness walk see them.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace System::Collections
{
class Stack : public Object
{
public:
    int32_t Count() const { return _size; }
    void Push(Ref<Object> item);
    // Pop and Peek of an empty stack raise InvalidOperationException "Stack empty.".
    Ref<Object> Pop();
    Ref<Object> Peek() const;
    void Clear();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Stack>& builder);

    ArrayOf<Ref<Object>> _array;
    int32_t _size = 0;
};
} // namespace System::Collections
