#include "Game/Data/DatabaseManager.h"

#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Method.h"
#include "ScriptAPI/Core/Debug.h"

namespace
{
using ScriptRuntime::Class;

Ref<SqliteDatabase>& DatabaseSlot()
{
    static Ref<SqliteDatabase>& db = *new Ref<SqliteDatabase>;  // never destroyed, like any static field
    return db;
}

[[noreturn]] void RaiseMappingError(const std::string& message) { ScriptRuntime::Raise<System::InvalidCastException>(message); }

const ScriptRuntime::Method* FindSetter(const Class* klass, const std::string& property)
{
    const std::string name = "set_" + property;
    for (const Class* c = klass; c; c = c->parent)
        for (const ScriptRuntime::Method& m : c->methods)
            if (!m.isStatic && m.ParamCount() == 1 && m.name == name)
                return &m;
    return nullptr;
}

int64_t WholeValue(System::Object* value, const std::string& column)
{
    const Class* c = value->GetClass();
    if (c == ScriptRuntime::ClassOf<int32_t>())
        return *ScriptRuntime::Unbox<int32_t>(value);
    if (c == ScriptRuntime::ClassOf<double>())
        return int64_t(*ScriptRuntime::Unbox<double>(value));
    RaiseMappingError("The column " + column + " does not hold a whole number.");
}

bool BooleanValue(System::Object* value)
{
    std::string text = value->GetClass() == ScriptRuntime::ClassOf<System::String>() ? static_cast<System::String*>(value)->ToUTF8()
                                                                                      : std::string();
    for (char& ch : text)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return text == "true";  // lenient: any other text, the number 1 included, reads as false
}

// Calls the setter with the row's value converted to its parameter's type.
void SetProperty(System::Object* record, const ScriptRuntime::Method& setter, System::Object* value,
                 const std::string& column)
{
    const Class* type = setter.params[0]->klass;
    Ref<System::Exception> exception;
    auto call = [&](void* argument) {
        void* args[] = {argument};
        ScriptRuntime::Invoke(&setter, record, args, &exception);
    };
    if (type == ScriptRuntime::ClassOf<int32_t>())
    {
        int32_t v = value ? int32_t(WholeValue(value, column)) : 0;
        call(&v);
    }
    else if (type == ScriptRuntime::ClassOf<int64_t>())
    {
        int64_t v = value ? WholeValue(value, column) : 0;
        call(&v);
    }
    else if (type == ScriptRuntime::ClassOf<bool>())
    {
        bool v = value && BooleanValue(value);
        call(&v);
    }
    else if (type == ScriptRuntime::ClassOf<double>())
    {
        double v = !value ? 0.0
                   : value->GetClass() == ScriptRuntime::ClassOf<double>() ? *ScriptRuntime::Unbox<double>(value)
                                                                           : double(WholeValue(value, column));
        call(&v);
    }
    else if (type == ScriptRuntime::ClassOf<System::String>())
    {
        Ref<System::String> text;
        if (value && value->GetClass() == ScriptRuntime::ClassOf<System::String>())
            text = Ref<System::String>(static_cast<System::String*>(value));
        else if (value)
            text = System::String::New(std::to_string(WholeValue(value, column)));
        call(text.Get());
    }
    else
        RaiseMappingError("The property " + column + " has a type the database cannot fill.");
    if (exception.Get())
        ScriptRuntime::Raise(exception);
}
} // namespace

void DatabaseManager::Init() { DatabaseSlot() = SqliteDatabase::New(System::String::New("data.sqlite")); }

const Ref<SqliteDatabase>& DatabaseManager::Database() { return DatabaseSlot(); }

Ref<DataTable> DatabaseManager::Run(const Ref<System::String>& query, const Parameters& parameters)
{
    DivivUvozev::Debug::Log(System::String::New("Executing query: " + (query.Get() ? query->ToUTF8() : std::string())));
    Ref<SqliteDatabase> db = DatabaseSlot();
    if (!db.Get())
        ScriptRuntime::Raise<System::NullReferenceException>("The object database has not been initialised.");
    try
    {
        return db->ExecuteQuery(query, parameters);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        db->Close();  // a failed statement leaves the connection open
        throw;
    }
}

Ref<System::Object> DatabaseManager::CreateObjectFromRow(Class* recordClass, const Ref<DataRow>& row,
                                                         const Ref<DataTable::Names>& columns)
{
    if (!row.Get())
        return nullptr;
    if (!recordClass->create)
        RaiseMappingError("The record " + recordClass->FullName() + " cannot be made.");
    Ref<System::Object> record(recordClass->create(), ScriptRuntime::AdoptTag{});
    Ref<System::Exception> exception;
    ScriptRuntime::RunDefaultConstructor(record.Get(), &exception);
    if (exception.Get())
        ScriptRuntime::Raise(exception);
    for (const Ref<System::String>& column : *columns)
    {
        const std::string name = column->ToUTF8();
        const ScriptRuntime::Method* setter = FindSetter(recordClass, name);
        if (!setter)
            RaiseMappingError("The record " + recordClass->FullName() + " has no property " + name + ".");
        SetProperty(record.Get(), *setter, row->get_Item(column).Get(), name);
    }
    return record;
}

std::optional<std::vector<Ref<System::Object>>> DatabaseManager::QueryRecords(const Ref<System::String>& query,
                                                                              const Parameters& parameters,
                                                                              ScriptRuntime::Class* recordClass)
{
    try
    {
        Ref<DataTable> table = Run(query, parameters);
        if (!table.Get())
            return std::nullopt;
        std::vector<Ref<System::Object>> records;
        for (const Ref<DataRow>& row : *table->Rows)
            records.push_back(CreateObjectFromRow(recordClass, row, table->Columns));
        return records;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
        return std::nullopt;
    }
}

void DatabaseManager::ResetStatics() { DatabaseSlot() = nullptr; }

void DatabaseManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<DatabaseManager>& b)
{
    b.Name("", "DatabaseManager");
}
