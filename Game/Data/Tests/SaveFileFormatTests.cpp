// The three save files of a new player, byte for byte, and reading the
// files of earlier releases.
#include "Game/Data/Level.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Platform/ScriptRuntime/List.h"

namespace
{
using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
using System::Runtime::Serialization::Formatters::Binary::DeserializationReport;
using LevelList = System::Collections::Generic::List<Ref<Level>>;

constexpr const char* kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr uint64_t kYear2000Ticks = 630822816000000000;

// Builds expected file contents: each call appends to out and returns the same object, so one
// record reads as one chained expression. A temporary Bytes also serves as a search pattern in the
// tests below.
struct Bytes
{
    std::string out;
    Bytes& U8(int v)
    {
        out.push_back(char(v));
        return *this;
    }
    Bytes& I32(int32_t v)
    {
        // Lowest byte first. The unsigned cast keeps the shift of a negative value well defined:
        // -1 becomes FF FF FF FF, and 1000 (0x3E8) becomes E8 03 00 00.
        for (int i = 0; i < 4; ++i)
            U8(int((uint32_t(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& I64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            U8(int((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& Text(std::string_view text)
    {
        // The length goes in front as a single byte, which works below 128; from there on the
        // format spreads it over several bytes. The longest text here, the list's type name, has
        // 114. A failed check is reported but does not stop the writing.
        EXPECT_LT(text.size(), 128u);
        U8(int(text.size()));
        out += text;
        return *this;
    }
    // Names object 1 as the root, so the record after the library has to carry id 1.
    Bytes& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
    // The library takes id 2. Class records refer back to it with I32(2), and the objects inside a
    // file go on from id 3.
    Bytes& GameLibrary() { return U8(12).I32(2).Text(kGameLibrary); }
};

// The order counts when writing: the type bytes and values in NewPlayerUserFile follow it by
// position. Reading goes by name instead.
const char* const kUserFields[] = {"ServerUpdateDate", "Username", "CreatedDate", "LastLogin", "FacebookId",
                                   "FacebookName", "MaxLevel", "Coins", "Excuses", "SkatesUpgradeLevel",
                                   "FreezeUpgradeLevel", "AbductionUpgradeLevel", "GhostUpgradeLevel",
                                   "CandyUpgradeLevel", "NoAds", "GatePass", "MaxDance"};

std::string BackingField(const char* name) { return std::string("<") + name + ">k__BackingField"; }

// "User.dat" of a new player: one class record, the empty text written once.
std::string NewPlayerUserFile()
{
    Bytes b;
    b.Header().GameLibrary().U8(5).I32(1).Text("UserWrapper").I32(17);
    for (const char* field : kUserFields)
        b.Text("User+" + BackingField(field));
    // One kind per field, 0 for a primitive and 1 for a text. The next list gives a type code to
    // the 15 primitives alone, so it is two shorter than the 17 fields: 13 is a date, 9 a 64-bit
    // integer, 8 a 32-bit integer, 1 a boolean.
    for (int type : {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        b.U8(type);
    for (int primitive : {13, 9, 13, 13, 8, 8, 8, 8, 8, 8, 8, 8, 1, 1, 8})
        b.U8(primitive);
    b.I32(2);
    b.I64(kYear2000Ticks).I64(0).I64(kYear2000Ticks).I64(kYear2000Ticks);
    b.U8(6).I32(3).Text("");  // FacebookId
    b.U8(9).I32(3);           // FacebookName: the same text object
    b.I32(0).I32(1000).I32(0).I32(1).I32(1).I32(1).I32(1).I32(1).U8(0).U8(0).I32(0);
    return b.U8(11).out;
}

// A level list holding one new level: capacity 4 (one real element, a run
// of three nulls), changed once.
std::string OneLevelFile(int32_t index)
{
    Bytes b;
    b.Header().GameLibrary();
    // Record 4 describes a class of the system library and so ends without a library id, unlike
    // record 5. The item type inside the generic name still carries the full library name.
    b.U8(4).I32(1).Text(std::string("System.Collections.Generic.List`1[[Level, ") + kGameLibrary + "]]");
    b.I32(3).Text("_items").Text("_size").Text("_version").U8(4).U8(0).U8(0).Text("Level[]").I32(2).U8(8).U8(8);
    // _items is a reference to object 3, the array record written next; _size and _version are
    // both 1 after a single Add.
    b.U8(9).I32(3).I32(1).I32(1);
    b.U8(7).I32(3).U8(0).I32(1).I32(4).U8(4).Text("Level").I32(2);
    b.U8(9).I32(4).U8(13).U8(3);
    b.U8(5).I32(4).Text("Level").I32(4);
    for (const char* field : {"Index", "Tries", "Highscore", "Stars"})
        b.Text(BackingField(field));
    b.U8(0).U8(0).U8(0).U8(0).U8(8).U8(8).U8(8).U8(8).I32(2);
    b.I32(index).I32(0).I32(0).I32(0);
    return b.U8(11).out;
}

Ref<LevelList> ListOf(std::initializer_list<Ref<Level>> levels)
{
    auto list = MakeRef<LevelList>();
    for (const auto& level : levels)
        list->Add(level);
    return list;
}

class SaveFileFormatTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        ScriptRuntime::ClassOf<LevelList>();
    }
};

TEST_F(SaveFileFormatTest, NewPlayerFilesAreWrittenByteForByte)
{
    EXPECT_EQ(BinaryFormatter::Serialize(MakeRef<UserWrapper>().Get()), NewPlayerUserFile());
    EXPECT_EQ(BinaryFormatter::Serialize(ListOf({MakeRef<Level>(1, 0, 0, 0)}).Get()), OneLevelFile(1));
    EXPECT_EQ(BinaryFormatter::Serialize(ListOf({MakeRef<Level>(101, 0, 0, 0)}).Get()), OneLevelFile(101));
}

TEST_F(SaveFileFormatTest, LaterLevelsReferToTheFirstLevelsMetadata)
{
    const std::string bytes =
        BinaryFormatter::Serialize(ListOf({MakeRef<Level>(1, 2, 3, 0), MakeRef<Level>(2, 1, 0, 0)}).Get());
    // The second level is object 5, written as record 1: it points to object 4 for names and types
    // and goes straight on to its four values 2, 1, 0, 0.
    EXPECT_NE(bytes.find(Bytes().U8(1).I32(5).I32(4).I32(2).I32(1).I32(0).I32(0).out), std::string::npos);
}

TEST_F(SaveFileFormatTest, NewPlayerFilesReadBack)
{
    Ref<System::Object> root = BinaryFormatter::Deserialize(NewPlayerUserFile());
    auto* user = dynamic_cast<UserWrapper*>(root.Get());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Coins(), 1000);
    EXPECT_EQ(user->CreatedDate().ticks, int64_t(kYear2000Ticks));
    // Compares addresses: the reference record has to yield the very object read for FacebookId,
    // not an equal copy.
    EXPECT_EQ(user->FacebookId().Get(), user->FacebookName().Get());
    Ref<System::Object> levels = BinaryFormatter::Deserialize(OneLevelFile(101));
    auto* list = dynamic_cast<LevelList*>(levels.Get());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ((*list)[0]->Index(), 101);
}

// "User.dat" of an earlier release: no MaxDance and GatePass yet, Coins
// before MaxLevel, and a member this release no longer has.
TEST_F(SaveFileFormatTest, AnEarlierUserFileLoadsByMemberName)
{
    Bytes b;
    b.Header().GameLibrary().U8(5).I32(1).Text("UserWrapper").I32(5);
    for (const char* field : {"Username", "Coins", "MaxLevel", "NoAds", "Nickname"})
        b.Text("User+" + BackingField(field));
    b.U8(0).U8(0).U8(0).U8(0).U8(1).U8(9).U8(8).U8(8).U8(1).I32(2);
    b.I64(77).I32(250).I32(12).U8(1).U8(6).I32(3).Text("old name").U8(11);
    DeserializationReport report;
    Ref<System::Object> root = BinaryFormatter::Deserialize(b.out, &report);
    auto* user = dynamic_cast<UserWrapper*>(root.Get());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Username(), 77);
    EXPECT_EQ(user->Coins(), 250);
    EXPECT_EQ(user->MaxLevel(), 12);
    EXPECT_TRUE(user->NoAds());
    // Absent members keep the new player's values.
    EXPECT_EQ(user->SkatesUpgradeLevel(), 1);
    EXPECT_EQ(user->CreatedDate().ticks, int64_t(kYear2000Ticks));
    EXPECT_FALSE(user->GatePass());
    // 17 current fields less the four found in the file (Username, Coins, MaxLevel, NoAds) leave
    // 13; Nickname counts as unknown instead.
    EXPECT_EQ(report.missingMembers.size(), 13u);
    EXPECT_EQ(report.unknownMembers, std::vector<std::string>{"UserWrapper.User+<Nickname>k__BackingField"});
    // The next save writes the current form.
    user->set_Coins(1000);
    user->set_Username(0);
    user->set_MaxLevel(0);
    user->set_NoAds(false);
    EXPECT_EQ(BinaryFormatter::Serialize(user), NewPlayerUserFile());
}

TEST_F(SaveFileFormatTest, ListsOfAnyCapacityAndSizesBeyondTheirStorage)
{
    std::string bytes = OneLevelFile(1);
    // Capacity 1: no null run.
    std::string tight = bytes;
    // The pattern runs on into the array's item type so that it does not match another 4 in the
    // file, but just its first four bytes, the length, are replaced.
    tight.replace(tight.find(Bytes().I32(4).U8(4).Text("Level").out), 4, Bytes().I32(1).out);
    tight.erase(tight.find(Bytes().U8(13).U8(3).out), 2);
    Ref<System::Object> root = BinaryFormatter::Deserialize(tight);
    ASSERT_NE(dynamic_cast<LevelList*>(root.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<LevelList*>(root.Get())->Count(), 1);
    // _size 9 with four slots.
    std::string oversized = bytes;
    // Skips the record byte and the four-byte id of the _items reference, 1 + 4 = 5, to land on
    // _size.
    oversized.replace(oversized.find(Bytes().U8(9).I32(3).I32(1).out) + 5, 4, Bytes().I32(9).out);
    EXPECT_THROW(BinaryFormatter::Deserialize(oversized), ScriptRuntime::ScriptException);
}
} // namespace
