/*
 * Runs SQL on a working copy of a database that ships with the application. New puts the copy in
 * the persistent data folder, and CanExQuery turns false if that fails, after which statements are
 * refused with a log line. Otherwise each statement opens its own connection, is prepared, bound,
 * stepped and finalized, and closes the connection again. A statement that raises after opening
 * leaves the connection open; Close must then come before the next one, because Open refuses a
 * second connection.
 */
#include "Game/Data/SqliteDatabase.h"

#include <sqlite3.h>
#include <filesystem>
#include "Platform/Application/WriteFileAtomically.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/WebClient.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"

namespace
{
void SqliteLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }

[[noreturn]] void RaiseSqlite(const std::string& message) { ScriptRuntime::Raise<SqliteException>(message); }

std::string SqliteText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }

Ref<System::Object> ColumnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column))
    {
    // Integers come back boxed as int32_t, even where the value was bound from an int64_t.
    case SQLITE_INTEGER: return ScriptRuntime::Box(int32_t(sqlite3_column_int(statement, column)));
    case SQLITE_FLOAT: return ScriptRuntime::Box(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        // Copied with an explicit length: SQLite's buffer does not outlive the next step, and zero
        // bytes inside the text are kept.
        return System::String::New(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                               size_t(sqlite3_column_bytes(statement, column))));
    case SQLITE_BLOB:
    {
        const void* blob = sqlite3_column_blob(statement, column);
        const int bytes = sqlite3_column_bytes(statement, column);
        System::ArrayOf<uint8_t> copy = System::ArrayOf<uint8_t>::New(size_t(bytes));
        // An empty blob may come with a null pointer; with a length of 0 the loop never touches
        // it.
        for (int i = 0; i < bytes; ++i)
            copy[size_t(i)] = static_cast<const uint8_t*>(blob)[i];
        return Ref<System::Object>(copy.Get());
    }
    default: return nullptr;
    }
}
} // namespace

void SqliteException::DescribeScriptClass(ScriptRuntime::ClassBuilder<SqliteException>& b)
{
    b.Name("", "SqliteException").Base<System::Exception>().Flags(ScriptRuntime::kClassSerializable);
}

Ref<SqliteDatabase> SqliteDatabase::New(const Ref<System::String>& dbName)
{
    Ref<SqliteDatabase> database = MakeRef<SqliteDatabase>();
    database->PlaceWorkingFile(SqliteText(dbName));
    return database;
}

SqliteDatabase::~SqliteDatabase()
{
    // Catches the connection that a raising statement left open.
    if (_connection)
        sqlite3_close(_connection);
}

void SqliteDatabase::PlaceWorkingFile(const std::string& dbName)
{
    const std::string working = (std::filesystem::path(DivivUvozev::Application::persistentDataPath()->ToUTF8()) / dbName).string();
    pathDB = System::String::New(working);
    // An existing copy is never replaced, so data written earlier survives, and a changed shipped
    // database does not reach a device that already has one.
    if (std::filesystem::exists(working))
        return;
    const std::string source = (std::filesystem::path(DivivUvozev::Application::streamingAssetsPath()->ToUTF8()) / dbName).string();
    if (source.find("://") != std::string::npos)
    {
        // Reached by address: fetched whole, blocking, like the rest of the start-up.
        try
        {
            Ref<System::Net::WebClient> client = MakeRef<System::Net::WebClient>();
            Ref<System::IO::Stream> stream = client->OpenRead(System::String::New(source));
            std::string bytes(size_t(stream->Length()), '\0');
            stream->Read(reinterpret_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()));
            // The write has to be atomic: a half-written file would count as the working copy on
            // the next start and block a new fetch.
            if (!WriteFileAtomically(working, bytes.data(), bytes.size()))
                CanExQuery = false;
        }
        catch (const ScriptRuntime::ScriptException&)
        {
            // The failure is remembered rather than raised, so New still returns an object.
            CanExQuery = false;
        }
        // Returns after a failure too, since the file-system copy below cannot read an address.
        return;
    }
    std::error_code error;
    if (std::filesystem::is_regular_file(source) &&
        std::filesystem::copy_file(source, working, std::filesystem::copy_options::overwrite_existing, error))
        return;
    CanExQuery = false;
    SqliteLog("ERROR: the file DB named " + dbName + " doesn't exist in the StreamingAssets Folder, please copy it there.");
}

void SqliteDatabase::Open(const Ref<System::String>& path)
{
    if (IsConnectionOpen)
        RaiseSqlite("There is already an open connection");
    const std::string file = SqliteText(path);
    if (sqlite3_open(file.c_str(), &_connection) != SQLITE_OK)
    {
        // SQLite usually hands out a handle even when opening fails, so it must be closed here.
        // Clearing the pointer keeps the destructor from closing it twice.
        sqlite3_close(_connection);
        _connection = nullptr;
        RaiseSqlite("Could not open database file: " + file);
    }
    IsConnectionOpen = true;
}

void SqliteDatabase::Close()
{
    // Clearing both fields makes a repeated Close do nothing.
    if (IsConnectionOpen && _connection)
        sqlite3_close(_connection);
    _connection = nullptr;
    IsConnectionOpen = false;
}

sqlite3_stmt* SqliteDatabase::Prepare(const Ref<System::String>& query)
{
    const std::string text = SqliteText(query);
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of the text is compiled and the rest is ignored, which is why
    // ExecuteScript cuts its text into pieces.
    if (sqlite3_prepare_v2(_connection, text.c_str(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        RaiseSqlite(sqlite3_errmsg(_connection));
    return statement;
}

void SqliteDatabase::Finalize(sqlite3_stmt* statement)
{
    // The statement is freed whatever this returns. An error here repeats the one from the last
    // failed step.
    if (sqlite3_finalize(statement) != SQLITE_OK)
        RaiseSqlite("Could not finalize SQL statement.");
}

void SqliteDatabase::Bind(sqlite3_stmt* statement, const Parameters& parameters)
{
    // A null array skips the count check and leaves any placeholders unbound, which SQLite reads
    // as NULL. A given array must match exactly: three values for two placeholders raise.
    if (!parameters.Get())
        return;
    if (parameters.Length() != size_t(sqlite3_bind_parameter_count(statement)))
    {
        // Each failing path here finalizes first, because the callers hold a bare pointer and
        // would not free it once the exception passes them.
        sqlite3_finalize(statement);
        RaiseSqlite("The number of parameters must match the statement's.");
    }
    for (size_t i = 0; i < parameters.Length(); ++i)
    {
        // SQLite numbers its parameters from 1, so parameters[0] goes to slot 1.
        const int slot = int(i) + 1;
        System::Object* value = parameters[i].Get();
        // Classes are compared for equality, with no conversion: a boxed float is not taken as a
        // double and ends in the last branch.
        const ScriptRuntime::Class* c = value ? value->GetClass() : nullptr;
        int result = SQLITE_OK;
        if (!value)
            result = sqlite3_bind_null(statement, slot);
        else if (c == ScriptRuntime::ClassOf<System::String>())
        {
            const std::string text = static_cast<System::String*>(value)->ToUTF8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the local string is
            // gone before the statement is stepped.
            result = sqlite3_bind_text(statement, slot, text.data(), int(text.size()), SQLITE_TRANSIENT);
        }
        else if (c == ScriptRuntime::ClassOf<int32_t>())
            result = sqlite3_bind_int64(statement, slot, *ScriptRuntime::Unbox<int32_t>(value));
        else if (c == ScriptRuntime::ClassOf<int64_t>())
            result = sqlite3_bind_int64(statement, slot, *ScriptRuntime::Unbox<int64_t>(value));
        else if (c == ScriptRuntime::ClassOf<double>())
            result = sqlite3_bind_double(statement, slot, *ScriptRuntime::Unbox<double>(value));
        else if (c == ScriptRuntime::ClassOf<bool>())
            result = sqlite3_bind_int(statement, slot, *ScriptRuntime::Unbox<bool>(value) ? 1 : 0);
        else if (c == ScriptRuntime::ClassOf<System::ArrayOf<uint8_t>>())
        {
            const System::ArrayOf<uint8_t> bytes(static_cast<System::Array*>(value));
            std::string copy;
            for (uint8_t byte : bytes)
                copy.push_back(char(byte));
            result = sqlite3_bind_blob(statement, slot, copy.data(), int(copy.size()), SQLITE_TRANSIENT);
        }
        else
        {
            sqlite3_finalize(statement);
            RaiseSqlite("A parameter of class " + c->FullName() + " cannot be bound.");
        }
        if (result != SQLITE_OK)
        {
            sqlite3_finalize(statement);
            RaiseSqlite(sqlite3_errmsg(_connection));
        }
    }
}

bool SqliteDatabase::OpenForStatement()
{
    if (!CanExQuery)
    {
        SqliteLog("ERROR: Can't execute the query, verify DB origin file");
        return false;
    }
    Open(pathDB);
    if (!IsConnectionOpen)
        RaiseSqlite("SQLite database is not open.");
    return true;
}

void SqliteDatabase::ExecuteNonQuery(const Ref<System::String>& query, const Parameters& parameters)
{
    if (!OpenForStatement())
        return;
    sqlite3_stmt* statement = Prepare(query);
    Bind(statement, parameters);
    // Only SQLITE_DONE counts as success, so a SELECT that yields a row raises here.
    if (sqlite3_step(statement) != SQLITE_DONE)
    {
        sqlite3_finalize(statement);  // the statement goes; the connection stays for the caller to close
        RaiseSqlite("Could not execute SQL statement.");
    }
    Finalize(statement);
    Close();
}

Ref<DataTable> SqliteDatabase::ExecuteQuery(const Ref<System::String>& query, const Parameters& parameters)
{
    SqliteLog("Executing Query: " + SqliteText(query));
    // Null means the query was refused; a query without matches returns a table that has its
    // columns and no rows.
    if (!OpenForStatement())
        return nullptr;
    sqlite3_stmt* statement = Prepare(query);
    Bind(statement, parameters);
    const int columns = sqlite3_column_count(statement);
    Ref<DataTable> table = MakeRef<DataTable>();
    for (int c = 0; c < columns; ++c)
        table->Columns->Add(System::String::New(sqlite3_column_name(statement, c)));
    // An error ends the loop just as the last row does. Finalize then reports it and raises, so a
    // partly filled table is not returned.
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        // A new array for each row keeps rows from sharing their values.
        auto values = System::ArrayOf<Ref<System::Object>>::New(size_t(columns));
        for (int c = 0; c < columns; ++c)
            values[size_t(c)] = ColumnValue(statement, c);
        table->AddRow(values);
    }
    Finalize(statement);
    Close();
    return table;
}

void SqliteDatabase::ExecuteScript(const Ref<System::String>& script)
{
    const std::string text = SqliteText(script);
    size_t start = 0;
    // For "a;b" the pieces are "a" and "b": start goes 0, 2, 4 and passes the size of 3. The split
    // looks at characters alone, so semicolons may only end statements.
    while (start <= text.size())
    {
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string piece = text.substr(start, end - start);
        // Blank pieces, such as the one after a final semicolon, compile to no statement, and
        // stepping that would raise. Each remaining piece runs on its own connection, so a
        // transaction cannot span two pieces.
        if (piece.find_first_not_of(" \t\r\n") != std::string::npos)
            ExecuteNonQuery(System::String::New(piece));
        start = end + 1;
    }
}

void SqliteDatabase::DescribeScriptClass(ScriptRuntime::ClassBuilder<SqliteDatabase>& b)
{
    b.Name("", "SqliteDatabase")
        .Field("CanExQuery", &SqliteDatabase::CanExQuery)
        .Field("pathDB", &SqliteDatabase::pathDB)
        .Field("IsConnectionOpen", &SqliteDatabase::IsConnectionOpen);
}
