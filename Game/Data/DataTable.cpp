#include "Game/Data/DataTable.h"

Ref<System::Object> DataRow::get_Item(const Ref<System::String>& column) const
{
    Ref<System::Object> value;
    m_Values->TryGetValue(column, value);
    return value;
}

void DataRow::DescribeScriptClass(ScriptRuntime::ClassBuilder<DataRow>& b)
{
    b.Name("", "DataRow").Field("m_Values", &DataRow::m_Values, ScriptRuntime::kFieldPrivate);
}

void DataTable::AddRow(const System::ArrayOf<Ref<System::Object>>& values)
{
    if (values.Length() != size_t(Columns->Count()))
        ScriptRuntime::Raise<System::IndexOutOfRangeException>(
            "The number of values in the row must match the number of column");
    Ref<DataRow> row = MakeRef<DataRow>();
    for (int32_t i = 0; i < Columns->Count(); ++i)
        row->set_Item((*Columns)[i], values[i]);
    Rows->Add(row);
}

void DataTable::DescribeScriptClass(ScriptRuntime::ClassBuilder<DataTable>& b)
{
    b.Name("", "DataTable").Field("Columns", &DataTable::Columns).Field("Rows", &DataTable::Rows);
}
