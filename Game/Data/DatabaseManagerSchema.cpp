// DatabaseManager's schema operations: rebuilding the registered tables or
// one table, adding a missing column and rewriting one field in many rows,
// with the column types and literals of values. Their errors are logged and
// the caller goes on.
#include "Game/Data/DatabaseManager.h"

#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/IBrenvikPersistentObject.h"
#include "Game/Data/ParseObject.h"
#include "Game/Data/Util.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Core/Debug.h"

#include <cctype>

namespace
{
void SchemaWarning(const std::string& text) { DivivUvozev::Debug::LogWarning(System::String::New(text)); }
void SchemaError(const std::string& text) { DivivUvozev::Debug::LogError(System::String::New(text)); }

// Joins class name and message, as in "SqliteException: no such table". A null message leaves the
// part after the colon empty.
std::string ErrorText(const ScriptRuntime::ScriptException& e)
{
    const Ref<System::Exception>& exception = e.GetException();
    const std::string message = exception->Message().Get() ? exception->Message()->ToUTF8() : std::string();
    return exception->GetClass()->name + ": " + message;
}

bool IsSqliteError(const ScriptRuntime::ScriptException& e)
{
    return e.GetException()->GetClass()->IsSubclassOf(ScriptRuntime::ClassOf<SqliteException>());
}

const char* ColumnTypeName(DatabaseManager::PersistencyType type)
{
    using T = DatabaseManager::PersistencyType;
    // SQLite accepts arbitrary words as a column type, so Reference and Unidentified can stand in
    // a table definition.
    switch (type)
    {
    case T::Integer: return "Integer";
    case T::Real: return "Real";
    case T::Text: return "Text";
    case T::Blob: return "Blob";
    case T::Reference: return "Reference";
    case T::Unidentified: break;
    }
    return "Unidentified";
}

constexpr const char* kNotInitialised = "The object database has not been initialised.";

Ref<System::String> SchemaStatement(const std::string& text) { return System::String::New(text); }

// The text between single quotes, each quote inside doubled.
std::string QuotedLiteral(const std::string& text)
{
    // The text O'Neil becomes 'O''Neil', which SQL reads back as the single value O'Neil. An empty
    // text gives ''.
    std::string literal = "'";
    for (char ch : text)
        literal += ch == '\'' ? std::string("''") : std::string(1, ch);
    return literal + "'";
}
} // namespace

// Guards the names that are joined into SQL text, where a bound parameter cannot stand. Dance_2
// passes; an empty name, 2Dance and a-b do not. The casts to unsigned char matter because the
// character tests are undefined for negative values, which a plain char can hold for non-ASCII
// bytes.
bool DatabaseManager::IsPlainIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_')
            return false;
    return true;
}

void DatabaseManager::RefreshTable(const std::string& name, const std::vector<Field>& fields)
{
    const Ref<SqliteDatabase>& db = Database();
    if (!db.Get())
        return SchemaError(kNotInitialised);
    std::string columns;
    // The flag is collected over the whole loop, so a refusal can show the full definition. It is
    // tested before the drop, so a refused definition leaves the existing table as it was.
    bool plain = IsPlainIdentifier(name);
    for (const Field& field : fields)
    {
        plain = plain && IsPlainIdentifier(field.Name);
        // Fields Id (Text) and Score (Integer) give "Id Text,Score Integer"; the comma is left out
        // while the list is still empty.
        columns += (columns.empty() ? "" : ",") + field.Name + " " + ColumnTypeName(field.Type);
    }
    if (!plain)
        return SchemaError("SqliteException: refused table definition " + name + "(" + columns + "): names must be plain identifiers");

    // The cause of a failed drop is not examined. If the table is in fact still there, CREATE
    // TABLE below fails and that error is logged.
    try
    {
        db->ExecuteNonQuery(SchemaStatement("DROP TABLE " + name));
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // Expected when the table does not exist yet.
    }
    db->Close();
    try
    {
        db->ExecuteNonQuery(SchemaStatement("CREATE TABLE " + name + "(" + columns + ")"));
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        db->Close();
        DivivUvozev::Debug::LogException(e.GetException());
    }
    db->Close();
    // Logged after a failed create too, so it marks the end of the attempt rather than success.
    DivivUvozev::Debug::Log(System::String::New("Finished Refreshing " + name));
}

void DatabaseManager::Alter(const std::string& table, const std::string& column, int /*n*/)
{
    const Ref<SqliteDatabase>& db = Database();
    if (!db.Get())
        return SchemaError(kNotInitialised);
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(column))
        return SchemaError("ERROR UPDATING OBJECT. SqliteException: " + table + "." + column + " is not a plain identifier");
    try
    {
        // Probes for the column: the rows are ignored, and what counts is whether SQLite raises an
        // error.
        db->ExecuteQuery(SchemaStatement("SELECT " + column + " FROM " + table));
        SchemaWarning("found column object!");
        db->Close();
        return;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        // Another kind of error says nothing about the column, so the table is left unchanged.
        if (!IsSqliteError(e))
            return SchemaError("ERROR UPDATING OBJECT. " + ErrorText(e));
    }
    // A missing table also leads here; ALTER TABLE then fails as well and its error is logged.
    SchemaWarning("didn't find column object!");
    db->Close();
    try
    {
        db->ExecuteNonQuery(SchemaStatement("ALTER TABLE " + table + " ADD COLUMN " + column + " Text"));
        SchemaWarning("Updated object");
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        db->Close();
        SchemaError("ERROR UPDATING OBJECT. " + ErrorText(e));
    }
}

void DatabaseManager::UpdateRowsField(const std::string& table, const std::string& field,
                                      const Ref<System::String>& newValue, const Ref<System::String>& oldValue)
{
    const Ref<SqliteDatabase>& db = Database();
    if (!db.Get())
        return SchemaError(kNotInitialised);
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(field))
        return SchemaError("ERROR UPDATING OBJECT.");
    auto values = Parameters::New(2);
    // The order follows the placeholders: first the SET value, then the WHERE value. Swapped, the
    // statement would turn new values back into old ones.
    values[0] = newValue;
    values[1] = oldValue;
    try
    {
        db->ExecuteNonQuery(SchemaStatement("UPDATE " + table + " SET " + field + " = ? WHERE " + field + " = ?"), values);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        db->Close();
        SchemaError("ERROR UPDATING OBJECT.");
    }
}

DatabaseManager::PersistencyType DatabaseManager::GetFieldType(const ScriptRuntime::Type* t)
{
    using T = PersistencyType;
    // Built-in types are told apart by their code, while dates, access lists and records need the
    // class comparisons below. Boolean goes to Text, which suits BooleanValue, since that reads
    // the words true and false.
    switch (t->code)
    {
    case ScriptRuntime::kTypeInt16:
    case ScriptRuntime::kTypeInt32:
    case ScriptRuntime::kTypeInt64: return T::Integer;
    case ScriptRuntime::kTypeDouble: return T::Real;
    case ScriptRuntime::kTypeString:
    case ScriptRuntime::kTypeChar:
    case ScriptRuntime::kTypeBoolean: return T::Text;
    default: break;
    }
    if (t->klass == ScriptRuntime::ClassOf<System::DateTime>() || t->klass == ScriptRuntime::ClassOf<Parse::ParseACL>())
        return T::Text;
    if (t->klass && t->klass->IsSubclassOf(ScriptRuntime::ClassOf<BrenvikSocialServices::IBrenvikPersistentObject::Interface>()))
        return T::Reference;
    return T::Unidentified;
}

std::string DatabaseManager::GetValue(System::Object* value)
{
    if (!value)
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: value");
    // The value's own class decides, not the declared type of the property it came from. The
    // string abc gives 'abc', while an int32_t 5 gives 5 without quotes.
    switch (GetFieldType(&value->GetClass()->type))
    {
    case PersistencyType::Text: return QuotedLiteral(ScriptRuntime::ObjectToText(value, ""));
    case PersistencyType::Reference:
    {
        Ref<System::String> id = dynamic_cast<BrenvikSocialServices::IBrenvikPersistentObject&>(*value).ObjectId();
        // A record without an ObjectId gives the empty literal ''.
        return QuotedLiteral(id.Get() ? id->ToUTF8() : std::string());
    }
    default: return ScriptRuntime::ObjectToText(value, "");
    }
}

void DatabaseManager::RefreshSchema()
{
    for (const auto& [type, registration] : BrenvikSocialServices::BrenvikSocial::RegisteredObjects())
    {
        // A type with no registration object counts as kept locally.
        if (registration.Get() && registration->AvoidPersistingLocally())
            continue;
        std::vector<Field> fields;
        try
        {
            for (const BrenvikSocialServices::Util::Property& p : BrenvikSocialServices::Util::GetPersistencyPropertiesForType(type))
                fields.push_back({p.Name, GetFieldType(p.PropertyType)});
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            DivivUvozev::Debug::LogException(e.GetException());
            // The type is skipped before RefreshTable runs, so its old table and rows stay.
            continue;
        }
        DivivUvozev::Debug::Log(System::String::New("Refreshing table: " + type->name));
        RefreshTable(type->name, fields);
    }
}

// Works by dropping and recreating tables, so it also brings their columns up to date. Tables of
// types that avoid local storage or are not registered keep their rows.
void DatabaseManager::ClearAllData()
{
    DivivUvozev::Debug::Log(System::String::New("*****Clear All Data*****"));
    RefreshSchema();
}
