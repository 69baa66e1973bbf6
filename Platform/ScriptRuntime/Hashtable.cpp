#include "Platform/ScriptRuntime/Hashtable.h"
#include <cstring>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::Collections
{
namespace
{
void CheckKey(Object* key)
{
    if (!key)
        ScriptRuntime::Raise<ArgumentNullException>("Key cannot be null.");
}
} // namespace

bool ScriptKeysEqual(Object* a, Object* b)
{
    if (a == b)
        return true;
    if (!a || !b || a->GetClass() != b->GetClass())
        return false;
    ScriptRuntime::Class* klass = a->GetClass();
    if (klass == ScriptRuntime::ClassOf<String>())
        return static_cast<String*>(a)->Equals(static_cast<String*>(b));
    if (klass->valueType)
        return std::memcmp(ScriptRuntime::UnboxAddress(a), ScriptRuntime::UnboxAddress(b), klass->elementSize) == 0;
    return false;
}

int Hashtable::Find(Object* key) const
{
    for (int i = 0; i < _count; ++i)
        if (ScriptKeysEqual(_keys.begin()[i].Get(), key))
            return i;
    return -1;
}

Ref<Object> Hashtable::get_Item(Ref<Object> key)
{
    CheckKey(key.Get());
    const int index = Find(key.Get());
    return index < 0 ? nullptr : _values.begin()[index];
}

void Hashtable::set_Item(Ref<Object> key, Ref<Object> value)
{
    CheckKey(key.Get());
    if (const int index = Find(key.Get()); index >= 0)
    {
        _values.begin()[index] = std::move(value);
        ++_version;
        return;
    }
    const int capacity = _keys ? _keys.Count() : 0;
    if (_count == capacity)
    {
        const int grown = capacity ? capacity * 2 : 4;
        ArrayOf<Ref<Object>> keys = ArrayOf<Ref<Object>>::New(grown);
        ArrayOf<Ref<Object>> values = ArrayOf<Ref<Object>>::New(grown);
        for (int i = 0; i < _count; ++i)
        {
            keys.begin()[i] = std::move(_keys.begin()[i]);
            values.begin()[i] = std::move(_values.begin()[i]);
        }
        _keys = std::move(keys);
        _values = std::move(values);
    }
    _keys.begin()[_count] = std::move(key);
    _values.begin()[_count] = std::move(value);
    ++_count;
    ++_version;
}

void Hashtable::Add(Ref<Object> key, Ref<Object> value)
{
    if (Contains(key))
        ScriptRuntime::Raise<ArgumentException>("Item has already been added.");
    set_Item(std::move(key), std::move(value));
}

bool Hashtable::Contains(Ref<Object> key)
{
    CheckKey(key.Get());
    return Find(key.Get()) >= 0;
}

void Hashtable::Remove(Ref<Object> key)
{
    CheckKey(key.Get());
    const int index = Find(key.Get());
    if (index < 0)
        return;
    for (int i = index; i + 1 < _count; ++i)
    {
        _keys.begin()[i] = std::move(_keys.begin()[i + 1]);
        _values.begin()[i] = std::move(_values.begin()[i + 1]);
    }
    --_count;
    _keys.begin()[_count] = nullptr;
    _values.begin()[_count] = nullptr;
    ++_version;
}

Ref<IDictionaryEnumerator> Hashtable::GetEnumerator()
{
    Ref<HashtableEnumerator> enumerator = MakeRef<HashtableEnumerator>();
    enumerator->_table = Ref<Hashtable>(this);
    enumerator->_version = _version;
    return enumerator;
}

bool HashtableEnumerator::MoveNext()
{
    if (_table->_version != _version)
        ScriptRuntime::Raise<InvalidOperationException>("Hashtable was modified; enumeration operation may not execute.");
    if (_index + 1 >= _table->_count)
    {
        _index = _table->_count;
        return false;
    }
    ++_index;
    return true;
}

Ref<Object> HashtableEnumerator::get_Key()
{
    if (_index < 0 || _index >= _table->_count)
        ScriptRuntime::Raise<InvalidOperationException>("Enumeration has either not started or has already finished.");
    return _table->_keys.begin()[_index];
}

Ref<Object> HashtableEnumerator::get_Value()
{
    get_Key();
    return _table->_values.begin()[_index];
}

void IDictionaryEnumerator::DescribeScriptClass(ScriptRuntime::ClassBuilder<IDictionaryEnumerator>& builder)
{
    builder.Name("System.Collections", "IDictionaryEnumerator")
        .Interface()
        .Implements<IEnumerator>()
        .Method<&IDictionaryEnumerator::get_Key>("get_Key")
        .Method<&IDictionaryEnumerator::get_Value>("get_Value");
}

void IDictionary::DescribeScriptClass(ScriptRuntime::ClassBuilder<IDictionary>& builder)
{
    builder.Name("System.Collections", "IDictionary")
        .Interface()
        .Method<&IDictionary::get_Count>("get_Count")
        .Method<&IDictionary::get_Item>("get_Item")
        .Method<&IDictionary::set_Item>("set_Item")
        .Method<&IDictionary::Add>("Add")
        .Method<&IDictionary::Contains>("Contains")
        .Method<&IDictionary::Remove>("Remove")
        .Method<&IDictionary::GetEnumerator>("GetEnumerator");
}

void Hashtable::DescribeScriptClass(ScriptRuntime::ClassBuilder<Hashtable>& builder)
{
    builder.Name("System.Collections", "Hashtable")
        .Flags(ScriptRuntime::kClassSerializable)
        .Implements<IDictionary>()
        .Field("_keys", &Hashtable::_keys, ScriptRuntime::kFieldPrivate)
        .Field("_values", &Hashtable::_values, ScriptRuntime::kFieldPrivate)
        .Field("_count", &Hashtable::_count, ScriptRuntime::kFieldPrivate)
        .Field("_version", &Hashtable::_version, ScriptRuntime::kFieldPrivate);
}

void HashtableEnumerator::DescribeScriptClass(ScriptRuntime::ClassBuilder<HashtableEnumerator>& builder)
{
    builder.Name("System.Collections", "HashtableEnumerator")
        .Implements<IDictionaryEnumerator>()
        .Field("_table", &HashtableEnumerator::_table, ScriptRuntime::kFieldPrivate)
        .Field("_index", &HashtableEnumerator::_index, ScriptRuntime::kFieldPrivate);
}
} // namespace System::Collections
