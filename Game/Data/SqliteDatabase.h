#pragma once
// SqliteDatabase: the game's thin layer over the SQLite library. The
// constructor puts the working file in place once, from the streaming
// assets into the persistent data folder (an existing working file is never
// replaced); every statement opens the connection, runs and closes it.
// Values from outside enter statements only as bound parameters (the forms
// that take parameters: a text, a boxed 32- or 64-bit integer, a double, a
// byte array or null per "?"). Failures raise SqliteException; after a
// failed compile or step the connection stays open and the caller closes
// it. Result codes and column types are the library's own (sqlite3.h).
// Main thread only.
#include "Game/Data/DataTable.h"
#include "Platform/ScriptRuntime/Exception.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteException : public System::Exception
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SqliteException>& b);
};

class SqliteDatabase : public System::Object
{
public:
    using Parameters = System::ArrayOf<Ref<System::Object>>;

    bool CanExQuery = true;
    Ref<System::String> pathDB;
    bool IsConnectionOpen = false;

    static Ref<SqliteDatabase> New(const Ref<System::String>& dbName);
    ~SqliteDatabase() override;

    void Open() { Open(pathDB); }
    void Open(const Ref<System::String>& path);
    void Close();
    void ExecuteNonQuery(const Ref<System::String>& query) { ExecuteNonQuery(query, nullptr); }
    void ExecuteNonQuery(const Ref<System::String>& query, const Parameters& parameters);
    // Null when no statement may run.
    Ref<DataTable> ExecuteQuery(const Ref<System::String>& query) { return ExecuteQuery(query, nullptr); }
    Ref<DataTable> ExecuteQuery(const Ref<System::String>& query, const Parameters& parameters);
    // The statements between ";" in order; blank pieces are skipped.
    void ExecuteScript(const Ref<System::String>& script);
    sqlite3_stmt* Prepare(const Ref<System::String>& query);
    void Finalize(sqlite3_stmt* statement);
    Ref<System::String> GetDatabasePath() const { return pathDB; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SqliteDatabase>& b);

private:
    void PlaceWorkingFile(const std::string& dbName);
    // Logs and answers false when statements are refused; else opens.
    bool OpenForStatement();
    void Bind(sqlite3_stmt* statement, const Parameters& parameters);

    sqlite3* _connection = nullptr;
};
