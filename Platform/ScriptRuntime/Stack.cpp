#include "Platform/ScriptRuntime/Stack.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::Collections
{
namespace
{
[[noreturn]] void RaiseEmpty() { ScriptRuntime::Raise<InvalidOperationException>("Stack empty."); }
} // namespace

void Stack::Push(Ref<Object> item)
{
    int capacity = _array.Get() ? _array.Count() : 0;
    if (_size == capacity)
    {
        ArrayOf<Ref<Object>> grown = ArrayOf<Ref<Object>>::New(capacity ? capacity * 2 : 10);
        for (int i = 0; i < _size; ++i)
            grown.begin()[i] = std::move(_array.begin()[i]);
        _array = std::move(grown);
    }
    _array.begin()[_size++] = std::move(item);
}

Ref<Object> Stack::Pop()
{
    if (_size == 0)
        RaiseEmpty();
    Ref<Object> top = std::move(_array.begin()[--_size]);
    _array.begin()[_size] = nullptr;
    return top;
}

Ref<Object> Stack::Peek() const
{
    if (_size == 0)
        RaiseEmpty();
    return _array.begin()[_size - 1];
}

void Stack::Clear()
{
    for (int i = 0; i < _size; ++i)
        _array.begin()[i] = nullptr;
    _size = 0;
}

void Stack::DescribeScriptClass(ScriptRuntime::ClassBuilder<Stack>& builder)
{
    builder.Name("System.Collections", "Stack")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("_array", &Stack::_array, ScriptRuntime::kFieldPrivate)
        .Field("_size", &Stack::_size, ScriptRuntime::kFieldPrivate)
        .Method<&Stack::Count>("get_Count")
        .Method<&Stack::Push>("Push")
        .Method<&Stack::Pop>("Pop")
        .Method<&Stack::Peek>("Peek")
        .Method<&Stack::Clear>("Clear");
}
} // namespace System::Collections
