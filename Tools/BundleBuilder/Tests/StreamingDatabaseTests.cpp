// SQL scripts among the streaming assets become SQLite files in the bundle;
// a script SQLite rejects stops the build.
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/ContentError.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Each row of `query` on the database at `path` as "a|b|c".
std::vector<std::string> Rows(const std::string& path, const char* query)
{
    // The checks in here are EXPECT, since a fatal assertion cannot be used in a function that
    // returns a value. After a failure the statement stays null, the loop is skipped and the
    // result is empty.
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    // Opening read-only keeps SQLite from creating a missing file, so an absent database is
    // reported instead of looking like an empty one.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, query, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
    {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
        {
            // SQLite hands back a null pointer for an SQL NULL; it is shown as the word NULL,
            // since a std::string cannot be built from a null pointer.
            const unsigned char* text = sqlite3_column_text(statement, column);
            row += (column ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        rows.push_back(row);
    }
    // The statement has to go before the connection: sqlite3_close refuses to close while one is
    // still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

TEST(StreamingDatabases, AScriptBecomesADatabaseBesideTheCopiedFiles)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    const std::string bundle = folder / "Bundle";
    WriteTestContent(content);
    // The doubled quote is SQL's way to write one quote inside a text, so the first row must come
    // back as O'Brien. The second row covers a NULL column.
    WriteContentFile(content, "StreamingAssets/Saved/progress.sql",
                     "CREATE TABLE p(id TEXT, n INTEGER);\nINSERT INTO p VALUES ('O''Brien', 3), ('Ann', NULL);\n");
    WriteContentFile(content, "StreamingAssets/notes.txt", "kept");
    BuildBundle(content, bundle);

    // The subfolder is kept under Data/Raw and only the extension changes. Ordering by rowid gives
    // the rows in the order they were inserted.
    EXPECT_EQ(Rows(bundle + "/Data/Raw/Saved/progress.sqlite", "SELECT id, n FROM p ORDER BY rowid"),
              (std::vector<std::string>{"O'Brien|3", "Ann|NULL"}));
    EXPECT_FALSE(std::filesystem::exists(bundle + "/Data/Raw/Saved/progress.sql")) << "the script is not shipped";
    EXPECT_TRUE(std::filesystem::exists(bundle + "/Data/Raw/notes.txt"));

    // A rebuild makes the database afresh rather than running the script twice.
    BuildBundle(content, bundle);
    // Run against the existing file, the script would fail at CREATE TABLE; two rows show that it
    // ran once on an empty database.
    EXPECT_EQ(Rows(bundle + "/Data/Raw/Saved/progress.sqlite", "SELECT count(*) FROM p"), (std::vector<std::string>{"2"}));
}

TEST(StreamingDatabases, AScriptSqliteRejectsStopsTheBuild)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    WriteTestContent(content);
    // The first statement is valid and the second is not, so the script fails after it has already
    // created a table.
    WriteContentFile(content, "StreamingAssets/bad.sql", "CREATE TABLE t(a);\nINSERT INTO missing VALUES (1);\n");
    try
    {
        BuildBundle(content, folder / "Bundle");
        // FAIL returns from the test, so the check after the handler is reached only when the
        // build threw.
        FAIL() << "the build went through";
    }
    catch (const ContentError& error)
    {
        // The location names the script relative to the content folder.
        EXPECT_EQ(error.GetLocation().file, "StreamingAssets/bad.sql");
        EXPECT_NE(std::string(error.what()).find("no such table: missing"), std::string::npos) << error.what();
    }
    // The failed build must leave no bundle folder behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(folder / "Bundle"));
}

TEST(StreamingDatabases, TheDefaultContentShipsTheEmptyLegacyDatabase)
{
    TempFolder folder;
    BuildBundle(RUVOV_CONTENT_DIR, folder / "Bundle");
    const std::string database = folder / "Bundle/Data/Raw/data.sqlite";
    EXPECT_EQ(Rows(database, "SELECT name FROM pragma_table_info('BrenvikUser')"),
              (std::vector<std::string>{"ObjectID", "FacebookID", "MaxOpenNoneFinishedLevel"}));
    EXPECT_EQ(Rows(database, "SELECT name FROM pragma_table_info('MapPersistentLevel')"),
              (std::vector<std::string>{"Level", "Score", "Visited", "MapPlayer"}));
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(Rows(database, "SELECT (SELECT count(*) FROM BrenvikUser) + (SELECT count(*) FROM MapPersistentLevel)"),
              (std::vector<std::string>{"0"}));
}
} // namespace
