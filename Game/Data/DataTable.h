#pragma once
// DataTable and DataRow: a query's result in memory. A row maps column names
// to values (a 32-bit integer, a double, a text, a byte array or null);
// reading a column it lacks gives null, writing one it lacks adds it.
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/List.h"

class DataRow : public System::Object
{
public:
    using Values = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::Object>>;

    Ref<System::Object> get_Item(const Ref<System::String>& column) const;
    void set_Item(const Ref<System::String>& column, Ref<System::Object> value) { m_Values->Set(column, std::move(value)); }
    Ref<System::Object> operator[](const char* column) const { return get_Item(System::String::New(column)); }
    const Ref<Values>& Entries() const { return m_Values; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DataRow>& b);

private:
    Ref<Values> m_Values = MakeRef<Values>();
};

class DataTable : public System::Object
{
public:
    using Names = System::Collections::Generic::List<Ref<System::String>>;
    using RowList = System::Collections::Generic::List<Ref<DataRow>>;

    Ref<Names> Columns = MakeRef<Names>();
    Ref<RowList> Rows = MakeRef<RowList>();

    const Ref<DataRow>& operator[](int32_t row) const { return (*Rows)[row]; }
    // IndexOutOfRangeException "The number of values in the row must match
    // the number of column" when the counts differ.
    void AddRow(const System::ArrayOf<Ref<System::Object>>& values);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DataTable>& b);
};
