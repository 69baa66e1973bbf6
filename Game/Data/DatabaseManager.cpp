/*
 * Turns query rows into script objects through the runtime's class metadata. A mapping query
 * enters QueryRecords, which gets a table from Run and passes its rows to CreateObjectFromRow;
 * SetProperty then converts one value and calls one setter. A reference property leads back into
 * CreateObjectFromId and so into a nested query, while s_BeingResolved lists the lookups in
 * progress so that circular references end. Init must come before the first query, since Run
 * raises when there is no database. The helpers raise script exceptions, which QueryRecords
 * catches, logs and turns into nullopt.
 */
#include "Game/Data/DatabaseManager.h"

#include <utility>
#include "Game/Data/IBrenvikPersistentObject.h"
#include "Game/Data/ParseObject.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Method.h"
#include "ScriptAPI/Core/Debug.h"

namespace
{
using ScriptRuntime::Class;

// Emptied by ResetStatics() below; never destroyed, like any static field.
Ref<SqliteDatabase>& s_Database = *new Ref<SqliteDatabase>;

[[noreturn]] void RaiseMappingError(const std::string& message) { ScriptRuntime::Raise<System::InvalidCastException>(message); }

const ScriptRuntime::Method* FindDbAccessor(const Class* klass, const std::string& name, int parameters)
{
    // The search starts at the class itself and climbs to its ancestors, so an accessor declared
    // on a derived class wins over a base one with the same name and parameter count. Letter case
    // counts: column Title finds set_Title, column title does not.
    for (const Class* c = klass; c; c = c->parent)
        for (const ScriptRuntime::Method& m : c->methods)
            if (!m.isStatic && m.ParamCount() == parameters && m.name == name)
                return &m;
    return nullptr;
}

// Accepts a boxed int32_t or double and raises for other classes, text included. The value must
// not be null; SetProperty tests for that first.
int64_t WholeValue(System::Object* value, const std::string& column)
{
    const Class* c = value->GetClass();
    if (c == ScriptRuntime::ClassOf<int32_t>())
        return *ScriptRuntime::Unbox<int32_t>(value);
    if (c == ScriptRuntime::ClassOf<double>())
        return int64_t(*ScriptRuntime::Unbox<double>(value));
    RaiseMappingError("The column " + column + " does not hold a whole number.");
}

// "True" or "False" in any letter case. Any other text (the stored number 1
// included) is an error strictly and false leniently.
bool BooleanValue(System::Object* value, const std::string& column, bool lenient)
{
    std::string text = ScriptRuntime::ObjectToText(value, "");
    for (char& ch : text)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (text != "true" && text != "false" && !lenient)
        ScriptRuntime::Raise<System::FormatException>("The column " + column + " does not hold a Boolean.");
    return text == "true";
}

// The value's text form read as a date; leniently the earliest date when unreadable.
System::DateTime DateValue(System::Object* value, bool lenient)
{
    Ref<System::String> text = System::String::New(ScriptRuntime::ObjectToText(value, ""));
    if (!lenient)
        return System::DateTime::Parse(text);
    try
    {
        return System::DateTime::Parse(text);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        return System::DateTime::MinValue();
    }
}

bool IsPersistentRecord(const Class* type)
{
    return type && type->IsSubclassOf(ScriptRuntime::ClassOf<BrenvikSocialServices::IBrenvikPersistentObject::Interface>());
}

using ResolvingChain = std::vector<std::pair<const Class*, std::string>>;
// The records being looked up by id on the current chain of references.
// Emptied by ResetStatics() below; never destroyed, like any static field.
ResolvingChain& s_BeingResolved = *new ResolvingChain;

// Calls the setter with the row's value converted to its parameter's type.
void SetProperty(System::Object* record, const ScriptRuntime::Method& setter, System::Object* value,
                 const std::string& column, bool lenient)
{
    // The setter's parameter type, not the type stored in the row, picks the conversion. For value
    // types the converted value sits in a local whose address goes to Invoke; strings and records
    // are passed as the object pointer itself. A null column value becomes 0, false, the earliest
    // date or a null reference.
    const Class* type = setter.params[0]->klass;
    // Invoke hands back a setter's exception through this reference, so it has to be raised again
    // after the branches or it would be lost.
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
        bool v = value && BooleanValue(value, column, lenient);
        call(&v);
    }
    else if (type == ScriptRuntime::ClassOf<double>())
    {
        // A double is taken as it is; an int32_t goes through WholeValue, so a stored 3 becomes
        // 3.0.
        double v = !value ? 0.0
                   : value->GetClass() == ScriptRuntime::ClassOf<double>() ? *ScriptRuntime::Unbox<double>(value)
                                                                           : double(WholeValue(value, column));
        call(&v);
    }
    else if (type == ScriptRuntime::ClassOf<System::DateTime>())
    {
        System::DateTime v = value ? DateValue(value, lenient) : System::DateTime::MinValue();
        call(&v);
    }
    else if (type == ScriptRuntime::ClassOf<System::String>())
    {
        Ref<System::String> text;
        // A number stored for a text property becomes its decimal digits, so 42 gives "42".
        if (value && value->GetClass() == ScriptRuntime::ClassOf<System::String>())
            text = Ref<System::String>(static_cast<System::String*>(value));
        else if (value)
            text = System::String::New(std::to_string(WholeValue(value, column)));
        call(text.Get());
    }
    else if (IsPersistentRecord(type))
    {
        Ref<System::Object> referenced;
        if (value)
        {
            auto* id = dynamic_cast<System::String*>(value);  // a value that is not a text looks up an empty id
            // The nested lookup uses strict conversions even inside a lenient query. If it fails
            // it logs and gives null, so the outer record is still built, with this property set
            // to null.
            referenced = DatabaseManager::CreateObjectFromId(const_cast<Class*>(type),
                                                             id ? Ref<System::String>(id) : System::String::Empty());
        }
        call(referenced.Get());
    }
    else
        RaiseMappingError("The property " + column + " has a type the database cannot fill.");
    if (exception.Get())
        ScriptRuntime::Raise(exception);
}
} // namespace

void DatabaseManager::Init() { s_Database = SqliteDatabase::New(System::String::New("data.sqlite")); }

const Ref<SqliteDatabase>& DatabaseManager::Database() { return s_Database; }

Ref<DataTable> DatabaseManager::Run(const Ref<System::String>& query, const Parameters& parameters)
{
    DivivUvozev::Debug::Log(System::String::New("Executing query: " + (query.Get() ? query->ToUTF8() : std::string())));
    Ref<SqliteDatabase> db = s_Database;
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
                                                         const Ref<DataTable::Names>& columns, Conversions conversions)
{
    if (!row.Get())
        return nullptr;
    if (!recordClass->create)
        RaiseMappingError("The record " + recordClass->FullName() + " cannot be made.");
    Ref<System::Object> record(recordClass->create(), ScriptRuntime::AdoptTag{});
    Ref<System::Exception> exception;
    // The constructor runs before the columns are applied, so properties without a column in the
    // result keep the values it gave them.
    ScriptRuntime::RunDefaultConstructor(record.Get(), &exception);
    if (exception.Get())
        ScriptRuntime::Raise(exception);
    for (const Ref<System::String>& column : *columns)
    {
        const std::string name = column->ToUTF8();
        const ScriptRuntime::Method* setter = FindDbAccessor(recordClass, "set_" + name, 1);
        if (!setter)
        {
            if (FindDbAccessor(recordClass, "get_" + name, 0))
                continue;  // a read-only property is left as it is
            RaiseMappingError("The record " + recordClass->FullName() + " has no property " + name + ".");
        }
        // Access lists are not read back from the row; the property keeps what the constructor
        // gave it.
        if (setter->params[0]->klass == ScriptRuntime::ClassOf<Parse::ParseACL>())
            continue;
        SetProperty(record.Get(), *setter, row->get_Item(column).Get(), name, conversions == Conversions::Lenient);
    }
    return record;
}

std::optional<std::vector<Ref<System::Object>>> DatabaseManager::QueryRecords(const Ref<System::String>& query,
                                                                              const Parameters& parameters,
                                                                              ScriptRuntime::Class* recordClass,
                                                                              Conversions conversions)
{
    try
    {
        Ref<DataTable> table = Run(query, parameters);
        if (!table.Get())
            return std::nullopt;
        std::vector<Ref<System::Object>> records;
        for (const Ref<DataRow>& row : *table->Rows)
            records.push_back(CreateObjectFromRow(recordClass, row, table->Columns, conversions));
        return records;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
        return std::nullopt;
    }
}

Ref<DatabaseManager::Records> DatabaseManager::ExecuteQuery(ScriptRuntime::Class* objType, const Ref<System::String>& query,
                                                            const Parameters& parameters)
{
    std::optional<std::vector<Ref<System::Object>>> rows = QueryRecords(query, parameters, objType, Conversions::Strict);
    // Null means failure; a query that matches no rows gives an empty list instead.
    if (!rows)
        return nullptr;
    auto records = MakeRef<Records>();
    for (Ref<System::Object>& record : *rows)
        records->Add(std::move(record));
    return records;
}

Ref<System::Object> DatabaseManager::CreateObjectFromId(ScriptRuntime::Class* objType, const Ref<System::String>& id)
{
    const std::string text = id.Get() ? id->ToUTF8() : std::string();
    ResolvingChain& chain = s_BeingResolved;
    // A lookup is identified by class and id text. If record x1 refers to x2 and x2 back to x1,
    // looking up x1 by id adds x1 and then x2, and the second request for x1 stops here with null.
    // A record loaded by a plain query is not on the chain, so it is read once more by id before
    // the circle closes.
    for (const auto& [klass, resolving] : chain)
        if (klass == objType && resolving == text)
            return nullptr;  // the chain of references came back to this record
    // The class name goes into the SQL text, where a table name cannot be a bound parameter, so it
    // is checked here. This comes before the chain grows, which keeps pushes and pops paired.
    if (!IsPlainIdentifier(objType->name))
    {
        DivivUvozev::Debug::LogError(System::String::New("SqliteException: " + objType->name + " is not a plain identifier"));
        return nullptr;
    }
    auto values = Parameters::New(2);
    values[0] = id;
    values[1] = id;
    chain.emplace_back(objType, text);
    Ref<Records> found = ExecuteQuery(
        objType, System::String::New("SELECT * FROM " + objType->name + " WHERE ObjectId = ? OR LocalObjectId = ?"), values);
    // ExecuteQuery turns script exceptions into null, so the entry is also removed after a failed
    // query. Left behind, it would make later lookups of the same record give null.
    chain.pop_back();
    // With no ORDER BY, SQLite decides which record comes first when several match.
    return found.Get() && found->Count() > 0 ? (*found)[0] : nullptr;
}

// After this, Run raises until Init is called again, and the mapping methods answer null.
void DatabaseManager::ResetStatics()
{
    s_Database = nullptr;
    s_BeingResolved.clear();
}

void DatabaseManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<DatabaseManager>& b)
{
    b.Name("", "DatabaseManager");
}
