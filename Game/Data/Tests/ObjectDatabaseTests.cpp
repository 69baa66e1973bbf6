// The object database over persistent record types: stored-property
// listings from the registered marks, column types and literals, the schema
// rebuilt from the registered types, references by either id (cycles end),
// and the strict and lenient conversions, on real database files.
#include <filesystem>
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/DatabaseManager.h"
#include "Game/Data/IBrenvikPersistentObject.h"
#include "Game/Data/Level.h"
#include "Game/Data/ParseObject.h"
#include "Game/Data/Testing/DatabaseFiles.h"
#include "Game/Data/Util.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Core/Application.h"

namespace ObjectDatabaseRecords
{
using BrenvikSocialServices::IBrenvikPersistentObject;
using Parse::ParseFieldNameAttribute;
using System::String;

// A record others reference, with one stored property of each kind the
// database fills, one the mark leaves out and one it cannot fill.
class Pupil : public Parse::ParseObject, public IBrenvikPersistentObject
{
public:
    // The two ids back the IBrenvikPersistentObject side of the record. Each can be null
    // independently of the other: a row may carry just an object id or just a local one, and a
    // reference matches on whichever it finds.
    Ref<String> ObjectId() const override { return m_ObjectId; }
    void set_ObjectId(Ref<String> v) { m_ObjectId = std::move(v); }
    Ref<String> LocalObjectId() const override { return m_LocalObjectId; }
    void set_LocalObjectId(Ref<String> v) { m_LocalObjectId = std::move(v); }
    Ref<String> Name() const { return m_Name; }
    void set_Name(Ref<String> v) { m_Name = std::move(v); }
    int32_t Coins() const { return m_Coins; }
    void set_Coins(int32_t v) { m_Coins = v; }
    bool Active() const { return m_Active; }
    void set_Active(bool v) { m_Active = v; }
    System::DateTime Joined() const { return m_Joined; }
    void set_Joined(System::DateTime v) { m_Joined = v; }
    Ref<Pupil> Friend() const { return m_Friend; }
    void set_Friend(Ref<Pupil> v) { m_Friend = std::move(v); }
    Ref<Parse::ParseACL> Access() const { return m_Access; }
    void set_Access(Ref<Parse::ParseACL> v) { m_Access = std::move(v); }
    double Ratio() const { return m_Ratio; }
    void set_Ratio(double v) { m_Ratio = v; }
    // Weight has a marked getter and no setter, and a float has no column type. It is therefore
    // listed and gets a column, but there is nothing through which a value could be stored back.
    float Weight() const { return 0; }
    // Registered as a getter without the mark, so it must be absent from the listings and from the
    // rebuilt table.
    Ref<String> Nickname() const { return nullptr; }
    // A plain registered field with no mark. It gives the member-name test a field to resolve
    // beside the properties.
    int32_t Grade = 0;

    // An Attribute call applies to the method registered just before it, so the mark sits on each
    // getter. The order of the calls matters: the listing test and the CREATE TABLE text both
    // expect the properties in exactly this sequence, with "get_" dropped from the names.
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Pupil>& b)
    {
        b.Name("ObjectDatabaseRecords", "Pupil")
            .Base<Parse::ParseObject>()
            .Implements<IBrenvikPersistentObject::Interface>()
            .Field("Grade", &Pupil::Grade)
            .Method<&Pupil::ObjectId>("get_ObjectId").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::set_ObjectId>("set_ObjectId")
            .Method<&Pupil::LocalObjectId>("get_LocalObjectId").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::set_LocalObjectId>("set_LocalObjectId")
            .Method<&Pupil::Name>("get_Name").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::set_Name>("set_Name")
            .Method<&Pupil::Coins>("get_Coins").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::set_Coins>("set_Coins")
            .Method<&Pupil::Active>("get_Active").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::set_Active>("set_Active")
            .Method<&Pupil::Joined>("get_Joined").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::set_Joined>("set_Joined")
            .Method<&Pupil::Friend>("get_Friend").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::set_Friend>("set_Friend")
            .Method<&Pupil::Access>("get_Access").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::set_Access>("set_Access")
            .Method<&Pupil::Ratio>("get_Ratio").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::set_Ratio>("set_Ratio")
            .Method<&Pupil::Weight>("get_Weight").Attribute<ParseFieldNameAttribute>()
            .Method<&Pupil::Nickname>("get_Nickname");
    }

private:
    Ref<String> m_ObjectId, m_LocalObjectId, m_Name;
    int32_t m_Coins = 0;
    bool m_Active = false;
    // A default DateTime is in year 1, which is the year the lenient conversion test expects when
    // no date could be read.
    System::DateTime m_Joined;
    Ref<Pupil> m_Friend;
    Ref<Parse::ParseACL> m_Access;
    double m_Ratio = 0;
};

// A base record whose property carries the mark twice, and a derived record
// that stores only what it inherits.
class Tutor : public Parse::ParseObject
{
public:
    Ref<String> Subject() const { return nullptr; }
    int32_t Room() const { return 0; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Tutor>& b)
    {
        // The second mark on get_Room makes the property come up twice in a listing, and a table
        // built from that listing names the column twice.
        b.Name("ObjectDatabaseRecords", "Tutor")
            .Base<Parse::ParseObject>()
            .Method<&Tutor::Subject>("get_Subject").Attribute<ParseFieldNameAttribute>()
            .Method<&Tutor::Room>("get_Room").Attribute<ParseFieldNameAttribute>().Attribute<ParseFieldNameAttribute>();
    }
};
// Declares no property of its own, which separates the full listing (three names, all from Tutor)
// from the declared one (empty).
class HeadTutor : public Tutor
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HeadTutor>& b)
    {
        b.Name("ObjectDatabaseRecords", "HeadTutor").Base<Tutor>();
    }
};
} // namespace ObjectDatabaseRecords

namespace
{
using namespace ObjectDatabaseRecords;
using BrenvikSocialServices::BrenvikSocial;
using BrenvikSocialServices::Util;
using PersistencyType = DatabaseManager::PersistencyType;
using Rows = std::vector<std::string>;

// Keeps the order and the repeats of the listing, so comparing with a Rows value checks both.
std::vector<std::string> Names(const Util::Properties& properties)
{
    std::vector<std::string> names;
    for (const Util::Property& p : properties)
        names.push_back(p.Name);
    return names;
}

// Runs the database on real files. Ship writes a database into the streaming assets,
// DatabaseManager::Init makes the working copy, and the tests then read that copy back with
// FileRows or count the logged lines.
class ObjectDatabaseTest : public KitPlayerTest
{
protected:
    // The streaming assets are the test bundle's own "Data/Raw" folder.
    void SetUp() override
    {
        // The bundle path is process-wide, so the old one is kept for TearDown. The test bundle is
        // set before the base set-up so that the player already starts against it.
        m_KeptBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(m_Bundle.Path());
        KitPlayerTest::SetUp();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<Pupil>()->registered)
        {
            // Registering happens once per runtime state, since later tests find the first class
            // already registered. Tutor goes in ahead of HeadTutor, which names it as its base.
            ScriptRuntime::Image& image = ScriptRuntime::CreateImage("GameDataTests.dll");
            ScriptRuntime::RegisterClass<Pupil>(image);
            ScriptRuntime::RegisterClass<Tutor>(image);
            ScriptRuntime::RegisterClass<HeadTutor>(image);
        }
    }
    void TearDown() override
    {
        // The reverse of SetUp: the player is taken down while the test bundle is still in place,
        // then the old path returns.
        KitPlayerTest::TearDown();
        SetApplicationBundlePath(m_KeptBundlePath);
    }
    std::string Path(Ref<System::String> folder) const
    {
        // The shipped database and the working copy share one file name and differ in the folder
        // alone.
        return (std::filesystem::path(folder->ToUTF8()) / "data.sqlite").string();
    }
    // Ships the database and initialises the object database over its working copy.
    void Ship(const std::string& sql)
    {
        // The order matters: the file must exist before Init copies it, and the log is cleared
        // last so that the counts in a test cover its own calls and not the start-up.
        WriteDatabase(Path(DivivUvozev::Application::streamingAssetsPath()), sql);
        DatabaseManager::Init();
        ClearLog();
    }
    // The copy that the object database changes. The shipped file stays in the streaming assets.
    std::string Working() const { return Path(DivivUvozev::Application::persistentDataPath()); }
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    size_t LinesHolding(const std::string& text) const
    {
        size_t found = 0;
        for (const std::string& line : Messages())
            found += line.find(text) != std::string::npos;
        return found;
    }
    // The form that takes the class at run time. It answers null when a cell cannot be converted,
    // where the templated form still gives a record.
    Ref<DatabaseManager::Records> Strict(const char* query)
    {
        return DatabaseManager::ExecuteQuery(ScriptRuntime::ClassOf<Pupil>(), System::String::New(query));
    }
    // An unchecked cast, valid just for records created from the Pupil class. A null record stays
    // null.
    static Pupil* AsPupil(const Ref<System::Object>& record) { return static_cast<Pupil*>(record.Get()); }
    std::string m_KeptBundlePath;
};

// Has no Weight column, unlike the table rebuilt from the registered type. Its presence after a
// rebuild therefore shows that the schema came from the marks.
constexpr const char* kPupilTable =
    "CREATE TABLE Pupil(ObjectId Text, LocalObjectId Text, Name Text, Coins Integer, Active Text, Joined Text, "
    "Friend Reference, Access Text, Ratio Real);";
} // namespace

TEST_F(ObjectDatabaseTest, StoredPropertiesComeFromTheMarksOwnTypeFirstInRegistrationOrder)
{
    EXPECT_EQ(Names(Util::GetPersistencyPropertiesForType(ScriptRuntime::ClassOf<Pupil>())),
              (Rows{"ObjectId", "LocalObjectId", "Name", "Coins", "Active", "Joined", "Friend", "Access", "Ratio", "Weight"}))
        << "an unmarked property is left out";
    EXPECT_EQ(Names(Util::GetPersistencyPropertiesForType(ScriptRuntime::ClassOf<HeadTutor>())),
              (Rows{"Subject", "Room", "Room"}))
        << "inherited, once per mark";
    // A record type without properties of its own gives an empty list. The exceptions below are
    // for a type that is no record at all.
    EXPECT_TRUE(Util::GetDeclaredPersistencyPropertiesForType(ScriptRuntime::ClassOf<HeadTutor>()).empty());
    EXPECT_EQ(Names(Util::GetDeclaredPersistencyPropertiesForType(ScriptRuntime::ClassOf<Tutor>())),
              (Rows{"Subject", "Room", "Room"}));
    EXPECT_EQ(Raised([] { Util::GetPersistencyPropertiesForType(ScriptRuntime::ClassOf<Level>()); }),
              "System.ArgumentException: Type Level is not valid for persistency.\nParameter name: t");
    EXPECT_EQ(Raised([] { Util::GetDeclaredPersistencyPropertiesForType(ScriptRuntime::ClassOf<Level>()); }),
              "System.ArgumentException: Type Level is not valid for persistency.\nParameter name: t");
}

TEST_F(ObjectDatabaseTest, PropertyTypesMapOntoColumnTypes)
{
    using ScriptRuntime::TypeOf;
    // Only the signed widths of 16, 32 and 64 bits count as integers here; uint32_t and float fall
    // through to Unidentified. Booleans, dates and access lists are stored as text. Among class
    // types, a persistent record such as Pupil becomes a Reference, while Level has no column
    // type.
    const std::pair<const ScriptRuntime::Type*, PersistencyType> cases[] = {
        {TypeOf<int16_t>(), PersistencyType::Integer},        {TypeOf<int32_t>(), PersistencyType::Integer},
        {TypeOf<int64_t>(), PersistencyType::Integer},        {TypeOf<double>(), PersistencyType::Real},
        {TypeOf<Ref<System::String>>(), PersistencyType::Text}, {TypeOf<char16_t>(), PersistencyType::Text},
        {TypeOf<bool>(), PersistencyType::Text},              {TypeOf<System::DateTime>(), PersistencyType::Text},
        {TypeOf<Ref<Parse::ParseACL>>(), PersistencyType::Text}, {TypeOf<Ref<Pupil>>(), PersistencyType::Reference},
        {TypeOf<float>(), PersistencyType::Unidentified},     {TypeOf<uint32_t>(), PersistencyType::Unidentified},
        {TypeOf<Ref<Level>>(), PersistencyType::Unidentified},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(DatabaseManager::GetFieldType(type), expected) << type->klass->FullName();
}

TEST_F(ObjectDatabaseTest, LiteralsQuoteTextsAndReferencesWithTheirQuotesDoubled)
{
    auto pupil = MakeRef<Pupil>();
    // The id holds a quote to show that references go through the same doubling as texts: p'1
    // becomes p''1 and is then wrapped, giving 'p''1'.
    pupil->set_ObjectId(System::String::New("p'1"));
    EXPECT_EQ(DatabaseManager::GetValue(System::String::New("O'Brien").Get()), "'O''Brien'");
    EXPECT_EQ(DatabaseManager::GetValue(pupil.Get()), "'p''1'");
    // Numbers are written bare, without quotes.
    EXPECT_EQ(DatabaseManager::GetValue(ScriptRuntime::Box<int32_t>(-5).Get()), "-5");
    EXPECT_EQ(DatabaseManager::GetValue(ScriptRuntime::Box<double>(2.5).Get()), "2.5");
    // A boolean is written as quoted text with a capital T, which agrees with its Text column.
    EXPECT_EQ(DatabaseManager::GetValue(ScriptRuntime::BoxedBoolean(true).Get()), "'True'");
    // A null value raises; it is not turned into the SQL word NULL.
    EXPECT_EQ(Raised([] { DatabaseManager::GetValue(nullptr); }), "System.ArgumentNullException: Value cannot be null.\nParameter name: value");
}

TEST_F(ObjectDatabaseTest, ClearAllDataRebuildsTheRegisteredTablesAndLeavesTheLegacyOnes)
{
    // The shipped table has an old schema and one row, so a real rebuild shows twice: the Weight
    // column appears and the row is gone. The second table is not among the registered types.
    Ship(std::string(kPupilTable) + "INSERT INTO Pupil(Name) VALUES ('Ann');"
         "CREATE TABLE MapPersistentLevel(Level INTEGER); INSERT INTO MapPersistentLevel VALUES (7);");
    auto kept = MakeRef<BrenvikSocial::RegistrationInfo>();
    kept->set_AvoidPersistingLocally(true);
    // One entry for each outcome: HeadTutor fails in SQLite on its repeated column, Level is
    // refused as a record type, Tutor is skipped for its AvoidPersistingLocally flag, and Pupil is
    // rebuilt.
    BrenvikSocial::RegisteredObjects() = {{ScriptRuntime::ClassOf<HeadTutor>(), MakeRef<BrenvikSocial::RegistrationInfo>()},
                                          {ScriptRuntime::ClassOf<Level>(), MakeRef<BrenvikSocial::RegistrationInfo>()},
                                          {ScriptRuntime::ClassOf<Tutor>(), kept},
                                          {ScriptRuntime::ClassOf<Pupil>(), MakeRef<BrenvikSocial::RegistrationInfo>()}};
    DatabaseManager::ClearAllData();

    EXPECT_EQ(LinesHolding("*****Clear All Data*****"), 1u);
    EXPECT_EQ(LinesHolding("Type Level is not valid for persistency."), 1u) << "logged, and the rest go on";
    // Asks for both names but expects a single row, because the HeadTutor table was never created.
    // SQLite takes any word as a column type, so "Weight Unidentified" is accepted as it stands.
    EXPECT_EQ(FileRows(Working(), "SELECT sql FROM sqlite_master WHERE name IN ('HeadTutor', 'Pupil') ORDER BY name"),
              (Rows{"CREATE TABLE Pupil(ObjectId Text,LocalObjectId Text,Name Text,Coins Integer,Active Text,Joined Text,"
                    "Friend Reference,Access Text,Ratio Real,Weight Unidentified)"}));
    EXPECT_EQ(LinesHolding("duplicate column name: Room"), 1u) << "a property marked twice is listed twice; the create fails, logged";
    // The finishing line is logged even though the create failed, so it is no sign that the table
    // exists.
    EXPECT_EQ(LinesHolding("Finished Refreshing HeadTutor"), 1u);
    // Ann's row went with the old table; the rebuilt one starts empty.
    EXPECT_EQ(FileRows(Working(), "SELECT count(*) FROM Pupil"), Rows{"0"});
    EXPECT_EQ(FileRows(Working(), "SELECT count(*) FROM sqlite_master WHERE name = 'Tutor'"), Rows{"0"}) << "kept off the device";
    EXPECT_EQ(FileRows(Working(), "SELECT Level FROM MapPersistentLevel"), Rows{"7"});
    EXPECT_EQ(LinesHolding("Refreshing table: Pupil"), 1u);
    // ClearAllData has to leave the connection closed, also after the failures above.
    EXPECT_FALSE(DatabaseManager::Database()->IsConnectionOpen);
}

TEST_F(ObjectDatabaseTest, ReferencesResolveByEitherIdAndACycleEndsInNull)
{
    // Ann points to Ben by his local id, Ben to Obi by an object id with a quote, and Obi back to
    // Ann, which closes a ring of three. Dan, Eve and Fay cover an unknown id, NULL and a number.
    // The Friend column has numeric affinity in SQLite, so 42 stays an integer.
    Ship(std::string(kPupilTable) +
         "INSERT INTO Pupil(ObjectId, LocalObjectId, Name, Friend) VALUES"
         " ('a', NULL, 'Ann', 'local-b'), (NULL, 'local-b', 'Ben', 'O''Brien'), ('O''Brien', NULL, 'Obi', 'a'),"
         " ('d', NULL, 'Dan', 'nobody'), ('e', NULL, 'Eve', NULL), ('f', NULL, 'Fay', 42);");
    // Ordering by name fixes the positions used below: Ann 0, Ben 1, Dan 2, Eve 3, Fay 4, Obi 5.
    Ref<DatabaseManager::Records> pupils = Strict("SELECT ObjectId, Name, Friend FROM Pupil ORDER BY Name");
    ASSERT_NE(pupils, nullptr);
    ASSERT_EQ(pupils->Count(), 6);
    Pupil* ann = AsPupil((*pupils)[0]);
    ASSERT_NE(ann->Friend(), nullptr);
    EXPECT_EQ(ann->Friend()->Name()->ToUTF8(), "Ben") << "found by its local id";
    ASSERT_NE(ann->Friend()->Friend(), nullptr);
    EXPECT_EQ(ann->Friend()->Friend()->Name()->ToUTF8(), "Obi") << "an id with a quote matches exactly";
    ASSERT_NE(ann->Friend()->Friend()->Friend(), nullptr);
    EXPECT_EQ(ann->Friend()->Friend()->Friend()->Name()->ToUTF8(), "Ann");
    // The first Ann came from the query and not from an id lookup, so 'a' is still looked up once.
    // The lookups then nest as 'local-b', 'O'Brien', 'a', and the second Ann asks for 'local-b'
    // again, which is still in progress and gives null.
    EXPECT_EQ(ann->Friend()->Friend()->Friend()->Friend(), nullptr) << "the chain came back to a record being looked up";
    EXPECT_EQ(AsPupil((*pupils)[2])->Friend(), nullptr) << "Dan's friend matches no row";
    EXPECT_EQ(AsPupil((*pupils)[3])->Friend(), nullptr) << "Eve's is NULL";
    EXPECT_EQ(AsPupil((*pupils)[4])->Friend(), nullptr) << "Fay's is a number: an empty id";

    Ref<System::Object> obi = DatabaseManager::CreateObjectFromId(ScriptRuntime::ClassOf<Pupil>(), System::String::New("O'Brien"));
    ASSERT_NE(obi, nullptr);
    EXPECT_EQ(AsPupil(obi)->Name()->ToUTF8(), "Obi");
    // The whole text is compared as one id, quotes included. No row has that id, so the answer is
    // null and not the first pupil.
    EXPECT_EQ(DatabaseManager::CreateObjectFromId(ScriptRuntime::ClassOf<Pupil>(), System::String::New("x' OR '1'='1")), nullptr);
    EXPECT_EQ(DatabaseManager::CreateObjectFromId(ScriptRuntime::ClassOf<Tutor>(), System::String::New("a")), nullptr)
        << "no such table: null, logged";
    EXPECT_EQ(LinesHolding("no such table: Tutor"), 1u);
}

TEST_F(ObjectDatabaseTest, TheStrictFormRefusesWhatTheLenientFormDefaults)
{
    // The table can stay empty because each query selects constants. The column aliases decide
    // which properties are filled.
    Ship(kPupilTable);
    struct Case
    {
        const char* query;
        // Whether the strict form gives a list at all; one refused cell costs the whole result.
        bool strictMaps;
        bool active;        // as the lenient form reads it
        int32_t joinedYear;  // likewise
    };
    // Booleans are read from text in either case, so 'TRUE' and 'false' pass, while the integer 1
    // and 'yes' do not. A NULL date is accepted and leaves year 1, but text that is no date is
    // refused. A column missing from the query keeps the default. In the last case 'nope' does no
    // harm, since Access is skipped and not converted.
    const Case cases[] = {
        {"SELECT 'TRUE' AS Active, '07/03/2015 10:20:30' AS Joined", true, true, 2015},
        {"SELECT 'false' AS Active, NULL AS Joined", true, false, 1},
        {"SELECT 1 AS Active", false, false, 1},
        {"SELECT 'yes' AS Active", false, false, 1},
        {"SELECT '2015-07-03 x' AS Joined", false, false, 1},
        {"SELECT 'nope' AS Access, 3 AS Coins", true, false, 1},
    };
    for (const Case& c : cases)
    {
        Ref<DatabaseManager::Records> strict = Strict(c.query);
        EXPECT_EQ(strict.Get() != nullptr, c.strictMaps) << c.query;
        // The lenient form over the same row.
        auto lenient = DatabaseManager::ExecuteQuery<Pupil>(System::String::New(c.query));
        // A cell that cannot be converted costs neither the list nor the row: the record is there
        // with the default in that property.
        ASSERT_NE(lenient, nullptr) << c.query;
        ASSERT_EQ(lenient->Count(), 1) << c.query;
        EXPECT_EQ((*lenient)[0]->Active(), c.active) << c.query;
        EXPECT_EQ((*lenient)[0]->Joined().Year(), c.joinedYear) << c.query;
        EXPECT_EQ((*lenient)[0]->Access(), nullptr) << "the access list is never filled";
    }
}

TEST_F(ObjectDatabaseTest, MemberNamesAreTheRegisteredFieldAndPropertyNames)
{
    // The name comes from the registration, so a getter registered as "get_Friend" answers
    // "Friend" and a field answers its own name.
    EXPECT_EQ(Util::GetMemberName<&Level::Index>()->ToUTF8(), "Index");
    EXPECT_EQ(Util::GetMemberName<&Pupil::Friend>()->ToUTF8(), "Friend");
    EXPECT_EQ(Util::GetMemberName<&Pupil::Grade>()->ToUTF8(), "Grade");
    EXPECT_EQ(Raised([] { Util::GetMemberName<&Level::ToString>(); }),
              "System.ArgumentException: Expression is not a member access\nParameter name: expression");
    // A setter is refused although its property is registered: the name is reached through the
    // getter or the field.
    EXPECT_EQ(Raised([] { Util::GetMemberName<&Pupil::set_Coins>(); }),
              "System.ArgumentException: Expression is not a member access\nParameter name: expression");
}
