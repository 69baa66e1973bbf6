/*
 * Replaces each SQL script below a folder with the SQLite database it produces. The scripts are
 * listed first, then each is run into a fresh file beside it and deleted once that succeeds. The
 * first failure stops the work by throwing.
 */
#include "Tools/BundleBuilder/StreamingDatabases.h"

#include "Tools/BundleBuilder/ContentReader.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::string ReadScriptText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the script on a new database at `database`; answers SQLite's message
// on failure (the partial file is removed then), empty on success.
std::string RunScriptIntoNewDatabase(const std::string& script, const fs::path& database)
{
    // An existing file would be opened with its old tables, and the script would run on top of
    // them.
    fs::remove(database);
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        error = db ? sqlite3_errmsg(db) : "cannot be created";
    else
    {
        char* message = nullptr;
        if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            error = message ? message : sqlite3_errmsg(db);
        // The message is allocated by SQLite and must go back through sqlite3_free, which accepts
        // null.
        sqlite3_free(message);
    }
    // SQLite can hand out a handle even when opening fails, so both paths close it. The error text
    // was copied beforehand, as sqlite3_errmsg points into the connection.
    sqlite3_close(db);
    if (!error.empty())
        fs::remove(database);
    return error;
}
} // namespace

void MakeStreamingDatabases(const fs::path& raw)
{
    // Collected before any work, because the loop below adds and removes files in the folders
    // being walked.
    std::vector<fs::path> scripts;
    if (fs::is_directory(raw))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(raw))
            if (entry.is_regular_file() && entry.path().extension() == ".sql")
                scripts.push_back(entry.path());

    for (const fs::path& script : scripts)
    {
        fs::path database = script;
        database.replace_extension(".sqlite");
        const std::string error = RunScriptIntoNewDatabase(ReadScriptText(script), database);
        if (!error.empty())
            FailContent("StreamingAssets/" + fs::relative(script, raw).generic_string(), "", "", error);
        fs::remove(script);
    }
}
