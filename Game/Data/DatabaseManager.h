#pragma once
// DatabaseManager: the class-wide object database over the SQLite file
// "data.sqlite". The mapping queries run one query (values from outside as
// bound parameters) and map every row onto a new record of the type by
// exact column name through the record's public property setters. A query
// that fails, or a row that does not map (a column the record lacks, a value
// its property cannot take), is logged and answers null, never a partial
// list. The strict form refuses a Boolean that is not "true"/"false" and an
// unreadable date; the generic form reads them as false and the earliest
// date. A property of a persistent record type is filled with the record
// whose ObjectId or LocalObjectId is the stored text; a chain of references
// that comes back to a record being looked up resolves to null there.
//
// The schema operations build statements from table and column names, so
// they accept only plain identifiers (letters, digits and underscores, not
// starting with a digit); values enter as bound parameters.
#include <optional>
#include <string>
#include <vector>
#include "Game/Data/SqliteDatabase.h"
#include "Platform/ScriptRuntime/List.h"

class DatabaseManager final : public System::Object
{
public:
    using Parameters = SqliteDatabase::Parameters;

    // The enumerator's name is the column type written into a table definition.
    enum class PersistencyType { Integer, Real, Text, Blob, Reference, Unidentified };
    struct Field
    {
        std::string Name;
        PersistencyType Type;
    };
    using Records = System::Collections::Generic::List<Ref<System::Object>>;

    static void Init();
    static const Ref<SqliteDatabase>& Database();

    // Strict conversions; null (logged) when anything fails.
    static Ref<Records> ExecuteQuery(ScriptRuntime::Class* objType, const Ref<System::String>& query,
                                     const Parameters& parameters = nullptr);
    // Lenient conversions; null (logged) when anything fails.
    template <class T>
    static Ref<System::Collections::Generic::List<Ref<T>>> ExecuteQuery(const Ref<System::String>& query,
                                                                      const Parameters& parameters = nullptr)
    {
        std::optional<std::vector<Ref<System::Object>>> rows =
            QueryRecords(query, parameters, ScriptRuntime::ClassOf<T>(), Conversions::Lenient);
        if (!rows)
            return nullptr;
        auto records = MakeRef<System::Collections::Generic::List<Ref<T>>>();
        for (const Ref<System::Object>& record : *rows)
            records->Add(Ref<T>(static_cast<T*>(record.Get())));
        return records;
    }

    // The first record of objType whose ObjectId or LocalObjectId is id;
    // null when none or when the query fails.
    static Ref<System::Object> CreateObjectFromId(ScriptRuntime::Class* objType, const Ref<System::String>& id);

    // The column type of a property type: whole numbers Integer, double
    // Real, text, char, date, Boolean and the access list Text, persistent
    // records Reference, anything else Unidentified.
    static PersistencyType GetFieldType(const ScriptRuntime::Type* t);
    // The SQL literal of a value: a Text value quoted with its quotes
    // doubled, a reference its record's ObjectId quoted likewise, anything
    // else its text form. A null value is the caller's error.
    static std::string GetValue(System::Object* value);

    // Rebuilds the table of every registered record type that is kept locally.
    static void RefreshSchema();
    static void ClearAllData();
    // Drops and recreates the table; a failed drop (no table yet) is not reported.
    static void RefreshTable(const std::string& name, const std::vector<Field>& fields);
    // Adds a text column to the table when it lacks it; the third argument is unused.
    static void Alter(const std::string& table, const std::string& column, int n);
    // Sets `field` to newValue in every row where it holds oldValue.
    static void UpdateRowsField(const std::string& table, const std::string& field, const Ref<System::String>& newValue,
                                const Ref<System::String>& oldValue);
    static bool IsPlainIdentifier(const std::string& name);

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DatabaseManager>& b);

private:
    enum class Conversions { Strict, Lenient };
    // One record per row; nothing (logged) when the query or a row's mapping fails.
    static std::optional<std::vector<Ref<System::Object>>> QueryRecords(const Ref<System::String>& query,
                                                                        const Parameters& parameters,
                                                                        ScriptRuntime::Class* recordClass,
                                                                        Conversions conversions);
    static Ref<DataTable> Run(const Ref<System::String>& query, const Parameters& parameters);
    // Raises for a column the record lacks or a value its property cannot take.
    static Ref<System::Object> CreateObjectFromRow(ScriptRuntime::Class* recordClass, const Ref<DataRow>& row,
                                                   const Ref<DataTable::Names>& columns, Conversions conversions);
};
