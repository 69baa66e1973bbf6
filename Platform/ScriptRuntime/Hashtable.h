#pragma once
// System.Collections.IDictionary with its enumerator, and Hashtable, the core
// library's dictionary of script objects. Keys are equal when they are the
// same object, strings of the same text or boxes of the same value; a null
// key raises ArgumentNullException. Entries enumerate in insertion order.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace System::Collections
{
class IDictionaryEnumerator : public IEnumerator
{
public:
    virtual Ref<Object> get_Key() = 0;
    virtual Ref<Object> get_Value() = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IDictionaryEnumerator>& builder);
};

class IDictionary : public Object
{
public:
    virtual int32_t get_Count() = 0;
    // Null for a missing key.
    virtual Ref<Object> get_Item(Ref<Object> key) = 0;
    virtual void set_Item(Ref<Object> key, Ref<Object> value) = 0;
    // Raises ArgumentException for a key already present.
    virtual void Add(Ref<Object> key, Ref<Object> value) = 0;
    virtual bool Contains(Ref<Object> key) = 0;
    virtual void Remove(Ref<Object> key) = 0;
    virtual Ref<IDictionaryEnumerator> GetEnumerator() = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IDictionary>& builder);
};

class Hashtable final : public IDictionary
{
public:
    int32_t get_Count() override { return _count; }
    Ref<Object> get_Item(Ref<Object> key) override;
    void set_Item(Ref<Object> key, Ref<Object> value) override;
    void Add(Ref<Object> key, Ref<Object> value) override;
    bool Contains(Ref<Object> key) override;
    void Remove(Ref<Object> key) override;
    Ref<IDictionaryEnumerator> GetEnumerator() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Hashtable>& builder);

    // Parallel arrays of the entries; registered, so the collector sees them.
    ArrayOf<Ref<Object>> _keys;
    ArrayOf<Ref<Object>> _values;
    int32_t _count = 0;
    int32_t _version = 0;

private:
    int Find(Object* key) const;
};

// Enumerates a Hashtable's entries; a change to the table after the
// enumerator was made raises InvalidOperationException at the next MoveNext.
class HashtableEnumerator final : public IDictionaryEnumerator
{
public:
    bool MoveNext() override;
    // Current is the value (the dictionary-entry record is not modelled).
    Ref<Object> get_Current() override { return get_Value(); }
    void Reset() override { _index = -1; }
    Ref<Object> get_Key() override;
    Ref<Object> get_Value() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HashtableEnumerator>& builder);

    Ref<Hashtable> _table;
    int32_t _index = -1;
    int32_t _version = 0;
};

// The key equality above, for other code that compares script keys.
bool ScriptKeysEqual(Object* a, Object* b);
} // namespace System::Collections
