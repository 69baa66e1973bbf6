// The SQLite access layer on real database files in the test player's
// folders: the working copy made once from the streaming assets, values by
// storage class, bound parameters, scripts, and the failures with their
// texts and the connection they leave open.
#include <sqlite3.h>
#include <filesystem>
#include <fstream>
#include "Game/Data/DatabaseManager.h"
#include "Game/Data/Level.h"
#include "Game/Data/SqliteDatabase.h"
#include "Game/Data/Testing/DatabaseFiles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Core/Application.h"

namespace
{
using System::String;

// Points the application at the test's bundle for the shipped files, while working copies go to
// the player's persistent folder. A test first writes a shipped database, opens it by its bare
// name, and then checks the result through the access layer or straight in the working file.
class SqliteDatabaseTest : public KitPlayerTest
{
protected:
    // The streaming assets are the test bundle's own "Data/Raw" folder.
    void SetUp() override
    {
        // The old path is read before it is replaced, and the new one is set before the base
        // SetUp, so that whatever starts there already sees the test's bundle.
        m_KeptBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(m_Bundle.Path());
        KitPlayerTest::SetUp();
    }
    void TearDown() override
    {
        KitPlayerTest::TearDown();
        SetApplicationBundlePath(m_KeptBundlePath);
    }
    std::string m_KeptBundlePath;
    std::string Shipped(const char* name) const
    {
        return (std::filesystem::path(DivivUvozev::Application::streamingAssetsPath()->ToUTF8()) / name).string();
    }
    std::string Working(const char* name) const
    {
        return (std::filesystem::path(DivivUvozev::Application::persistentDataPath()->ToUTF8()) / name).string();
    }
    // The file must be written before the database object is made, because the object copies it
    // when there is no working file yet.
    Ref<SqliteDatabase> Shipping(const char* name, const std::string& sql)
    {
        WriteDatabase(Shipped(name), sql);
        return SqliteDatabase::New(String::New(name));
    }
    // Reads a cell as a boxed 32-bit integer, the form in which integer columns come back; a REAL
    // column comes back as a double and needs its own Unbox.
    static int32_t Int(const Ref<System::Object>& value) { return *ScriptRuntime::Unbox<int32_t>(value.Get()); }
    static Ref<String> Text(const char* text) { return String::New(text); }
    // The logged messages that hold this text.
    std::vector<std::string> LinesHolding(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const std::string& line : Messages())
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }
};
} // namespace

TEST_F(SqliteDatabaseTest, TheWorkingCopyIsMadeOnceAndKeepsItsChanges)
{
    Ref<SqliteDatabase> db = Shipping("data.sqlite", "CREATE TABLE t(v INTEGER); INSERT INTO t VALUES (1);");
    EXPECT_TRUE(db->CanExQuery);
    EXPECT_EQ(db->GetDatabasePath()->ToUTF8(), Working("data.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(Working("data.sqlite")));
    db->ExecuteNonQuery(Text("INSERT INTO t VALUES (2)"));
    // A statement that succeeds closes its own connection; the caller has to call Close only after
    // a failure.
    EXPECT_FALSE(db->IsConnectionOpen);
    // A second object for the same name finds the working file and keeps it. Copied afresh, it
    // would hold one row, not two.
    Ref<SqliteDatabase> again = SqliteDatabase::New(Text("data.sqlite"));
    Ref<DataTable> rows = again->ExecuteQuery(Text("SELECT v FROM t ORDER BY v"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Rows->Count(), 2) << "the shipped file did not replace the working one";
    // file_size throws for a missing file, so this also shows that the shipped file was copied and
    // not moved.
    EXPECT_EQ(std::filesystem::file_size(Shipped("data.sqlite")) > 0, true);
}

TEST_F(SqliteDatabaseTest, WithoutAShippedFileEveryStatementIsRefusedWithItsLogLine)
{
    ClearLog();
    Ref<SqliteDatabase> db = SqliteDatabase::New(Text("missing.sqlite"));
    EXPECT_FALSE(db->CanExQuery);
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERROR: the file DB named missing.sqlite doesn't exist in the "
                                                   "StreamingAssets Folder, please copy it there."});
    ClearLog();
    EXPECT_EQ(db->ExecuteQuery(Text("SELECT 1")), nullptr);
    db->ExecuteNonQuery(Text("CREATE TABLE x(a)"));
    // Two refused calls give three lines: ExecuteQuery logs its text before the refusal,
    // ExecuteNonQuery logs only the refusal. Neither raises.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Executing Query: SELECT 1",
                                                    "ERROR: Can't execute the query, verify DB origin file",
                                                    "ERROR: Can't execute the query, verify DB origin file"}));
    // By default SQLite creates a missing file when a table is created in it, so the absent file
    // shows that the refused CREATE TABLE did not run.
    EXPECT_FALSE(std::filesystem::exists(Working("missing.sqlite")));
}

TEST_F(SqliteDatabaseTest, ValuesComeBackByTheirStorageClass)
{
    Ref<SqliteDatabase> db = Shipping("values.sqlite", "CREATE TABLE e(a);");
    // One row holds every storage class, INTEGER, REAL, TEXT, BLOB and NULL, with an empty blob
    // and an integer beyond 32 bits as edge cases.
    Ref<DataTable> rows =
        db->ExecuteQuery(Text("SELECT 5 AS i, 2.5 AS f, 'caf\xc3\xa9' AS t, x'' AS b, x'0102' AS b2, NULL AS n, 4294967297 AS big"));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->Columns->Count(), 7);
    EXPECT_EQ((*rows->Columns)[6]->ToUTF8(), "big");
    ASSERT_EQ(rows->Rows->Count(), 1);
    const Ref<DataRow>& row = (*rows)[0];
    EXPECT_EQ(Int(row->operator[]("i")), 5);
    EXPECT_EQ(*ScriptRuntime::Unbox<double>(row->operator[]("f").Get()), 2.5);
    EXPECT_EQ(static_cast<String*>(row->operator[]("t").Get())->ToUTF8(), "caf\xc3\xa9");
    // SQLite hands out a null pointer for a blob of length zero; it must still come back as an
    // empty array, distinct from the NULL in column n.
    EXPECT_EQ(System::ArrayOf<uint8_t>(static_cast<System::Array*>(row->operator[]("b").Get())).Length(), 0u);
    EXPECT_EQ(System::ArrayOf<uint8_t>(static_cast<System::Array*>(row->operator[]("b2").Get()))[1], 2);
    EXPECT_EQ(row->operator[]("n"), nullptr);
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits leaves 1, and nothing is raised.
    EXPECT_EQ(Int(row->operator[]("big")), 1) << "the low 32 bits";
    // An unknown column name answers null just as a NULL value does, so a caller cannot tell the
    // two apart by the cell.
    EXPECT_EQ(row->operator[]("absent"), nullptr);

    // A query without rows still gives a table with its columns, unlike a refused query, which
    // gives null.
    Ref<DataTable> none = db->ExecuteQuery(Text("SELECT a FROM e"));
    EXPECT_EQ(none->Columns->Count(), 1);
    EXPECT_EQ(none->Rows->Count(), 0);
    EXPECT_EQ(Raised([&] { none->AddRow(System::ArrayOf<Ref<System::Object>>::New(2)); }),
              "System.IndexOutOfRangeException: The number of values in the row must match the number of column");
}

TEST_F(SqliteDatabaseTest, BoundParametersMatchLiterallyAndNeverChangeTheStatement)
{
    Ref<SqliteDatabase> db = Shipping("people.sqlite", "CREATE TABLE p(id TEXT, n INTEGER); INSERT INTO p VALUES ('O''Brien', 3);"
                                                       "INSERT INTO p VALUES ('Ann', 4);");
    auto parameters = [](Ref<System::Object> value) {
        auto array = System::ArrayOf<Ref<System::Object>>::New(1);
        array[0] = std::move(value);
        return array;
    };
    const Ref<String> query = Text("SELECT n FROM p WHERE id = ?");
    Ref<DataTable> obrien = db->ExecuteQuery(query, parameters(Text("O'Brien")));
    ASSERT_EQ(obrien->Rows->Count(), 1);
    EXPECT_EQ(Int((*obrien)[0]->operator[]("n")), 3);
    // Spliced into the text, this value would make the condition id = 'x' OR '1'='1' and match
    // both rows. Bound, it is one odd id that no row has.
    EXPECT_EQ(db->ExecuteQuery(query, parameters(Text("x' OR '1'='1")))->Rows->Count(), 0);
    // The whole value is stored as an id; the count of three afterwards shows that the table is
    // still there.
    db->ExecuteNonQuery(Text("INSERT INTO p VALUES (?, 9)"), parameters(Text("Robert'); DROP TABLE p;--")));
    EXPECT_EQ(db->ExecuteQuery(Text("SELECT id FROM p"))->Rows->Count(), 3);
    EXPECT_EQ(db->ExecuteQuery(Text("SELECT id FROM p WHERE n = ?"), parameters(ScriptRuntime::Box(int64_t(9))))->Rows->Count(), 1);
    EXPECT_TRUE(Raised([&] { db->ExecuteQuery(query, System::ArrayOf<Ref<System::Object>>::New(2)); })
                    .starts_with("SqliteException: The number of parameters"));
    db->Close();
}

TEST_F(SqliteDatabaseTest, FailuresRaiseTheirTextsAndLeaveTheConnectionForTheCallerToClose)
{
    Ref<SqliteDatabase> db = Shipping("fail.sqlite", "CREATE TABLE t(v);");
    EXPECT_EQ(Raised([&] { db->ExecuteNonQuery(Text("SELEC nothing")); }), "SqliteException: near \"SELEC\": syntax error");
    EXPECT_TRUE(db->IsConnectionOpen);
    // The connection left open blocks even a valid statement until Close is called.
    EXPECT_EQ(Raised([&] { db->ExecuteQuery(Text("SELECT 1")); }), "SqliteException: There is already an open connection");
    db->Close();
    // The SQL is valid, but it yields a row, which ExecuteNonQuery treats as a failure.
    EXPECT_EQ(Raised([&] { db->ExecuteNonQuery(Text("SELECT 1")); }), "SqliteException: Could not execute SQL statement.");
    db->Close();

    // A script's blank piece is skipped; two statements without ";" do not compile.
    db->ExecuteScript(Text("INSERT INTO t VALUES (1);  \n ;INSERT INTO t VALUES (2);"));
    EXPECT_EQ(db->ExecuteQuery(Text("SELECT v FROM t"))->Rows->Count(), 2);
    // The script is cut at ";", so both INSERTs reach SQLite as one statement, and it stops at the
    // second INSERT. Compiling fails as a whole, so neither 3 nor 4 is stored.
    EXPECT_TRUE(Raised([&] { db->ExecuteScript(Text("INSERT INTO t VALUES (3) INSERT INTO t VALUES (4)")); })
                    .starts_with("SqliteException: near \"INSERT\""));
    db->Close();

    // A working file that is not a database.
    std::ofstream(Working("junk.sqlite")) << "this is not a database file, only text that is long enough";
    // No junk.sqlite is shipped: a working file alone is enough for CanExQuery, which does not
    // tell whether the file is a database.
    Ref<SqliteDatabase> junk = SqliteDatabase::New(Text("junk.sqlite"));
    EXPECT_TRUE(junk->CanExQuery);
    // Naming a table makes SQLite read the file, and only then does the missing database header
    // show.
    EXPECT_EQ(Raised([&] { junk->ExecuteQuery(Text("SELECT 1 FROM t")); }), "SqliteException: file is not a database");
    junk->Close();
}

TEST_F(SqliteDatabaseTest, MappingQueriesFillRecordsByColumnNameOrAnswerNullAsAWhole)
{
    WriteDatabase(Shipped("data.sqlite"), "CREATE TABLE v(a);");
    DatabaseManager::Init();
    // Column names choose the properties of Level. INDEX is an SQL keyword, hence the quotes, and
    // a UNION takes its names from the first SELECT, so the second needs none. 4294967298 is 2^32
    // + 2 and is cut to 2; 2.9 loses its fraction and gives 2.
    auto levels = DatabaseManager::ExecuteQuery<Level>(
        Text("SELECT 3 AS \"Index\", NULL AS Tries, 4294967298 AS Highscore, 2.9 AS Stars UNION ALL SELECT 4, 1, 1, 0"));
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->Count(), 2);
    EXPECT_EQ((*levels)[0]->Index(), 3);
    EXPECT_EQ((*levels)[0]->Tries(), 0) << "NULL gives the default";
    EXPECT_EQ((*levels)[0]->Highscore(), 2) << "the low 32 bits";
    EXPECT_EQ((*levels)[0]->Stars(), 2);
    EXPECT_EQ((*levels)[1]->Index(), 4);
    // No rows give an empty list, which keeps null for failures.
    EXPECT_EQ(DatabaseManager::ExecuteQuery<Level>(Text("SELECT a FROM v"))->Count(), 0);

    ClearLog();
    // One unknown column drops the whole result, although Index alone would map. Text in a number
    // property and a syntax error end the same way: logged once and answered with null, not
    // raised.
    EXPECT_EQ(DatabaseManager::ExecuteQuery<Level>(Text("SELECT 1 AS \"Index\", 2 AS Nope")), nullptr);
    EXPECT_EQ(DatabaseManager::ExecuteQuery<Level>(Text("SELECT 'x' AS Tries")), nullptr);
    EXPECT_EQ(DatabaseManager::ExecuteQuery<Level>(Text("SELECT FROM")), nullptr);
    EXPECT_EQ(LinesHolding("has no property Nope").size(), 1u);
    EXPECT_EQ(LinesHolding("does not hold a whole number").size(), 1u);
    EXPECT_EQ(LinesHolding("syntax error").size(), 1u);
    EXPECT_FALSE(DatabaseManager::Database()->IsConnectionOpen) << "a failed statement's connection is closed";
    // This would fail if one of the three failures before it had left the connection open.
    EXPECT_NE(DatabaseManager::ExecuteQuery<Level>(Text("SELECT 1 AS \"Index\"")), nullptr);
}

namespace
{
using Rows = std::vector<std::string>;
using PersistencyType = DatabaseManager::PersistencyType;
} // namespace

// SQL parameters stand for values, not for table or column names. Names have to be part of the
// statement's text, so only ASCII letters, digits and underscores pass, with no digit in front.
TEST(DatabaseManagerNames, OnlyPlainIdentifiersNameTablesAndColumns)
{
    const std::pair<const char*, bool> cases[] = {{"Player", true}, {"_a1", true}, {"Max_Level2", true},
                                                  {"", false},      {"1a", false}, {"a b", false},
                                                  {"a;b", false},   {"a'", false}, {"caf\xc3\xa9", false}};
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(DatabaseManager::IsPlainIdentifier(name), plain) << name;
}

TEST_F(SqliteDatabaseTest, RefreshTableRecreatesOneTableAndLeavesTheOthers)
{
    // No Player table is shipped, so the first refresh has nothing to drop. MapPersistentLevel is
    // the bystander whose 7 must stay.
    WriteDatabase(Shipped("data.sqlite"), "CREATE TABLE MapPersistentLevel(Level INTEGER); INSERT INTO MapPersistentLevel VALUES (7);");
    DatabaseManager::Init();
    ClearLog();
    const std::vector<DatabaseManager::Field> fields{{"Name", PersistencyType::Text}, {"Coins", PersistencyType::Integer}};
    DatabaseManager::RefreshTable("Player", fields);
    // sqlite_master keeps the text of the CREATE statement, so this also checks how the fields are
    // joined: by commas without spaces.
    EXPECT_EQ(FileRows(Working("data.sqlite"), "SELECT sql FROM sqlite_master WHERE name = 'Player'"),
              Rows{"CREATE TABLE Player(Name Text,Coins Integer)"});
    EXPECT_EQ(LinesHolding("ERROR").size() + LinesHolding("Exception").size(), 0u) << "the failed first drop is not reported";
    EXPECT_EQ(LinesHolding("Finished Refreshing Player").size(), 1u);

    DatabaseManager::Database()->ExecuteNonQuery(Text("INSERT INTO Player VALUES ('Ann', 3)"));
    DatabaseManager::RefreshTable("Player", fields);
    EXPECT_EQ(FileRows(Working("data.sqlite"), "SELECT count(*) FROM Player"), Rows{"0"}) << "rebuilt empty";
    EXPECT_EQ(FileRows(Working("data.sqlite"), "SELECT Level FROM MapPersistentLevel"), Rows{"7"});

    ClearLog();
    // The names must be checked before the drop: if the refusal came after it, MapPersistentLevel
    // and its 7 would be gone.
    DatabaseManager::RefreshTable("MapPersistentLevel", {{"Level INTEGER); DROP TABLE Player; --", PersistencyType::Text}});
    DatabaseManager::RefreshTable("Player; DROP TABLE MapPersistentLevel", fields);
    EXPECT_EQ(LinesHolding("plain identifiers").size(), 2u);
    EXPECT_EQ(FileRows(Working("data.sqlite"), "SELECT name FROM sqlite_master ORDER BY name"),
              (Rows{"MapPersistentLevel", "Player"}));
    EXPECT_EQ(FileRows(Working("data.sqlite"), "SELECT Level FROM MapPersistentLevel"), Rows{"7"}) << "refused names change nothing";
    EXPECT_FALSE(DatabaseManager::Database()->IsConnectionOpen);
}

TEST_F(SqliteDatabaseTest, AlterAddsAMissingTextColumnOnlyOnce)
{
    WriteDatabase(Shipped("data.sqlite"), "CREATE TABLE Player(Name TEXT); INSERT INTO Player VALUES ('Ann');");
    DatabaseManager::Init();
    ClearLog();
    DatabaseManager::Alter("Player", "Name", 0);
    EXPECT_EQ(LinesHolding("found column object!").size(), 1u);
    DatabaseManager::Alter("Player", "Nickname", 0);
    EXPECT_EQ(LinesHolding("didn't find column object!").size(), 1u);
    EXPECT_EQ(LinesHolding("Updated object").size(), 1u);
    EXPECT_EQ(FileRows(Working("data.sqlite"), "SELECT name, type FROM pragma_table_info('Player')"),
              (Rows{"Name|TEXT", "Nickname|TEXT"}));
    DatabaseManager::Alter("Player", "Nickname", 0);
    EXPECT_EQ(LinesHolding("found column object!").size(), 2u) << "the added column is found the next time";

    DatabaseManager::Alter("Missing", "Name", 0);  // the select fails, then the ALTER does
    EXPECT_EQ(LinesHolding("ERROR UPDATING OBJECT. SqliteException: no such table: Missing").size(), 1u);
    // Put into the statement's text as it stands, this name would end the ALTER at the ";" and
    // bring a DROP behind it.
    DatabaseManager::Alter("Player", "x Text; DROP TABLE Player", 0);
    EXPECT_EQ(LinesHolding("is not a plain identifier").size(), 1u);
    EXPECT_EQ(FileRows(Working("data.sqlite"), "SELECT Name FROM Player"), Rows{"Ann"});
    EXPECT_FALSE(DatabaseManager::Database()->IsConnectionOpen);
}

TEST_F(SqliteDatabaseTest, UpdateRowsFieldRewritesExactlyTheMatchingValues)
{
    // The doubled quote is SQL's escape for one quote: rows 1 and 2 hold O'Brien, and row 4 holds
    // x' OR '1'='1. Row 3 differs from the first two only by the quote.
    WriteDatabase(Shipped("data.sqlite"),
                  "CREATE TABLE MapPersistentLevel(Level INTEGER, MapPlayer TEXT);"
                  "INSERT INTO MapPersistentLevel VALUES (1, 'O''Brien'), (2, 'O''Brien'), (3, 'OBrien'), (4, 'x'' OR ''1''=''1');");
    DatabaseManager::UpdateRowsField("MapPersistentLevel", "MapPlayer", Text("Ann"), Text("O'Brien"));
    EXPECT_EQ(LinesHolding("The object database has not been initialised.").size(), 1u) << "nothing runs before Init";
    DatabaseManager::Init();
    // The new value comes before the old one: rows that hold O'Brien become Ann.
    DatabaseManager::UpdateRowsField("MapPersistentLevel", "MapPlayer", Text("Ann"), Text("O'Brien"));
    // Spliced into the text, the old value would match every row; bound, it matches row 4 only.
    DatabaseManager::UpdateRowsField("MapPersistentLevel", "MapPlayer", Text("hit"), Text("x' OR '1'='1"));
    EXPECT_EQ(FileRows(Working("data.sqlite"), "SELECT Level, MapPlayer FROM MapPersistentLevel ORDER BY Level"),
              (Rows{"1|Ann", "2|Ann", "3|OBrien", "4|hit"}));

    ClearLog();
    DatabaseManager::UpdateRowsField("Missing", "MapPlayer", Text("a"), Text("b"));
    // Here "--" would turn the rest of the statement, its WHERE included, into a comment, and
    // every row would get z. The column name is refused instead.
    DatabaseManager::UpdateRowsField("MapPersistentLevel", "MapPlayer = 'z' --", Text("a"), Text("b"));
    EXPECT_EQ(LinesHolding("ERROR UPDATING OBJECT.").size(), 2u);
    EXPECT_FALSE(DatabaseManager::Database()->IsConnectionOpen) << "a failed statement's connection is closed";
    EXPECT_EQ(FileRows(Working("data.sqlite"), "SELECT count(*) FROM MapPersistentLevel WHERE MapPlayer = 'z'"), Rows{"0"});
}
