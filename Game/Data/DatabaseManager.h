#pragma once
// DatabaseManager: the class-wide object database over the SQLite file
// "data.sqlite". Here: Init and the mapping queries, which run one query
// (values from outside as bound parameters) and map every row onto a new
// record of the type by exact column name through the record's public
// property setters. A query that fails, or a row that does not map (a
// column the record lacks, a value its property cannot take), is logged and
// answers null, never a partial list. The generic form reads an unreadable
// Boolean text as false.
#include "Game/Data/SqliteDatabase.h"
#include "Platform/ScriptRuntime/List.h"

class DatabaseManager final : public System::Object
{
public:
    using Parameters = SqliteDatabase::Parameters;

    static void Init();
    static const Ref<SqliteDatabase>& Database();

    template <class T>
    static Ref<System::Collections::Generic::List<Ref<T>>> ExecuteQuery(const Ref<System::String>& query,
                                                                      const Parameters& parameters = nullptr)
    {
        Ref<System::Collections::Generic::List<Ref<T>>> records;
        if (!RunMapped(query, parameters, ScriptRuntime::ClassOf<T>(), [&](const Ref<System::Object>& record) {
                if (!records.Get())
                    records = MakeRef<System::Collections::Generic::List<Ref<T>>>();
                if (record.Get())
                    records->Add(Ref<T>(static_cast<T*>(record.Get())));
            }))
            return nullptr;
        return records.Get() ? records : MakeRef<System::Collections::Generic::List<Ref<T>>>();
    }

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DatabaseManager>& b);

private:
    // False (logged) when the query or a row's mapping fails.
    template <class Add>
    static bool RunMapped(const Ref<System::String>& query, const Parameters& parameters,
                          ScriptRuntime::Class* recordClass, Add add);
    static Ref<DataTable> Run(const Ref<System::String>& query, const Parameters& parameters);
    // Raises for a column the record lacks or a value its property cannot take.
    static Ref<System::Object> CreateObjectFromRow(ScriptRuntime::Class* recordClass, const Ref<DataRow>& row,
                                                   const Ref<DataTable::Names>& columns);
    static void LogFailure(const ScriptRuntime::ScriptException& e);
};

template <class Add>
bool DatabaseManager::RunMapped(const Ref<System::String>& query, const Parameters& parameters,
                                ScriptRuntime::Class* recordClass, Add add)
{
    try
    {
        Ref<DataTable> table = Run(query, parameters);
        if (!table.Get())
            return false;
        std::vector<Ref<System::Object>> records;
        for (const Ref<DataRow>& row : *table->Rows)
            records.push_back(CreateObjectFromRow(recordClass, row, table->Columns));
        add(nullptr);
        for (const Ref<System::Object>& record : records)
            add(record);
        return true;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        LogFailure(e);
        return false;
    }
}
