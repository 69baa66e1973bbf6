/*
 * Checks the binary serializer against streams written out by hand. Bytes builds the records, and
 * EntryFixture is the reference stream: one test expects Serialize to produce exactly it, another
 * reads it back, and the error tests cut or patch it. A change to the fixture therefore reaches
 * most of the tests, including those that search it for byte patterns. The remaining streams cover
 * list storage and a record whose members differ from the current class.
 */
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

namespace
{
using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
using System::Runtime::Serialization::Formatters::Binary::DeserializationReport;

// Stream bytes spelled out record by record.
struct Bytes
{
    std::string out;
    Bytes& U8(int v)
    {
        out.push_back(char(v));
        return *this;
    }
    // Lowest byte first, so 1 becomes 01 00 00 00. The unsigned cast makes the shifts of a
    // negative value well defined: -1 gives four FF bytes.
    Bytes& I32(int32_t v)
    {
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
    Bytes& Text(std::string_view text)  // one length byte: every text here is short
    {
        U8(int(text.size()));
        out += text;
        return *this;
    }
    // A zero byte, then the id of the root object, here 1. That id sits at offset 1, where the
    // "root missing" case overwrites it.
    Bytes& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
    // Gives the library the id 2, which the class records repeat to say where their class belongs.
    Bytes& Library() { return U8(12).I32(2).Text("Tests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"); }
};

const char* const kSerializationError = "System.Runtime.Serialization.SerializationException";

// An Entry whose successor, a Record, shares its name string.
std::string EntryFixture()
{
    // The entry is object 1 and lists its member names, then their types, then the values in the
    // same order. Its successor is only referred to as object 3 and follows as a record of its
    // own, so a reader has to resolve a reference to something it has not met. The name string is
    // object 4, written in full the first time and by id the second. The date packs its ticks in
    // the low 62 bits and its kind in the top two. The closing 11 ends the stream.
    return Bytes()
        .Header()
        .Library()
        .U8(5).I32(1).Text("Fixture.Entry").I32(4).Text("when").Text("next").Text("Record+name").Text("score")
        .U8(0).U8(4).U8(1).U8(0)
        .U8(13).Text("Fixture.Record").I32(2).U8(8)
        .I32(2)
        .I64(5 | (uint64_t(1) << 62))   // ticks 5, UTC
        .U8(9).I32(3)                   // next: written after this record
        .U8(6).I32(4).Text("hi")        // name, first met here
        .I32(3)                         // score
        .U8(5).I32(3).Text("Fixture.Record").I32(2).Text("name").Text("score").U8(1).U8(0).U8(8).I32(2)
        .U8(9).I32(4)                   // the same string object
        .I32(7)
        .U8(11)
        .out;
}

class BinaryFormatterTest : public ::testing::Test
{
protected:
    void SetUp() override { Fixture::TestImage(); }
};

TEST_F(BinaryFormatterTest, WritesClassRecordsLibrariesSharedStringsAndReferences)
{
    auto entry = MakeRef<Fixture::Entry>();
    auto record = MakeRef<Fixture::Record>();
    entry->name = System::String::New("hi");
    entry->score = 3;
    entry->when = System::DateTime::FromTicks(5, System::DateTimeKind::Utc);
    entry->next = record;
    // Both names must be the same object, not equal texts, for the second to be written as a
    // reference. The record's score is left alone: the 7 in the fixture is the value a new Record
    // starts with.
    record->name = entry->name;
    EXPECT_EQ(BinaryFormatter::Serialize(entry.Get()), EntryFixture());
}

TEST_F(BinaryFormatterTest, ReadsTheFixtureBackWithForwardReferencesAndOneStringObject)
{
    Ref<System::Object> root = BinaryFormatter::Deserialize(EntryFixture());
    auto* entry = dynamic_cast<Fixture::Entry*>(root.Get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->score, 3);
    EXPECT_EQ(entry->when.ticks, 5);
    EXPECT_EQ(entry->when.kind, System::DateTimeKind::Utc);
    ASSERT_TRUE(entry->next.Get());
    EXPECT_EQ(entry->next->score, 7);
    EXPECT_EQ(entry->name->ToUTF8(), "hi");
    // Compares pointers, since equal texts would not show that the sharing survived.
    EXPECT_EQ(entry->next->name.Get(), entry->name.Get());
}

TEST_F(BinaryFormatterTest, ListsKeepTheirSizeAndWriteNullRunsForSpareCapacity)
{
    using RecordList = System::Collections::Generic::List<Ref<Fixture::Record>>;
    auto list = MakeRef<RecordList>();
    for (int i = 0; i < 3; ++i)
        list->Add(MakeRef<Fixture::Record>());
    list->Add(nullptr);
    list->Add((*list)[0]);  // capacity 8: slots 5-7 stay null
    // The pattern searched for below starts at the null in slot 3. The back reference names object
    // 4, the first record, and the run of three covers slots 5 to 7. The final 5 opens the next
    // class record, so nothing else may follow the run.
    const std::string bytes = BinaryFormatter::Serialize(list.Get());
    // The storage array: a reference, two more, one null, a back reference, a run of three nulls.
    EXPECT_NE(bytes.find(Bytes().U8(10).U8(9).I32(4).U8(13).U8(3).U8(5).out), std::string::npos);
    Ref<System::Object> root = BinaryFormatter::Deserialize(bytes);
    auto* back = dynamic_cast<RecordList*>(root.Get());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 5);
    // The spare slots count as well: five elements and three trailing nulls restore a capacity of
    // 8.
    EXPECT_EQ(back->Capacity(), 8);
    EXPECT_FALSE((*back)[3].Get());
    EXPECT_EQ((*back)[4].Get(), (*back)[0].Get());
}

TEST_F(BinaryFormatterTest, OlderRecordsMatchMembersByNameAndReportTheDifferences)
{
    // An untyped class record (values as typed primitive records), members
    // reordered, "score" absent and an unknown "legacy" member.
    const std::string old = Bytes()
                                .Header()
                                .Library()
                                .U8(3).I32(1).Text("Fixture.Record").I32(2).Text("legacy").Text("name").I32(2)
                                .U8(8).U8(8).I32(99)
                                .U8(6).I32(3).Text("old")
                                .U8(11)
                                .out;
    DeserializationReport report;
    Ref<System::Object> root = BinaryFormatter::Deserialize(old, &report);
    auto* record = dynamic_cast<Fixture::Record*>(root.Get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name->ToUTF8(), "old");
    // The stream holds no score, so the member keeps its initial value 7, and the difference shows
    // up only in the report.
    EXPECT_EQ(record->score, 7);
    EXPECT_EQ(report.missingMembers, std::vector<std::string>{"Fixture.Record.score"});
    EXPECT_EQ(report.unknownMembers, std::vector<std::string>{"Fixture.Record.legacy"});
}

TEST_F(BinaryFormatterTest, EveryCutOfAValidStreamIsRefused)
{
    const std::string whole = EntryFixture();
    // Runs from the empty stream to one that lacks just the last byte, so even a missing end
    // marker has to be refused. rfind with position 0 tests for a prefix; a call that raises
    // nothing gives an empty string and fails.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_EQ(Raised([&] { BinaryFormatter::Deserialize(std::string_view(whole).substr(0, length)); })
                      .rfind(kSerializationError, 0),
                  0u)
            << length;
}

TEST_F(BinaryFormatterTest, MalformedStreamsRaiseAClearError)
{
    // Overwrites as many bytes as it is given and never shifts the rest, so the other offsets and
    // length bytes stay valid.
    auto patched = [](size_t at, std::string with) {
        std::string bytes = EntryFixture();
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    // Offset of the entry's reference to its successor, the five bytes that the reference cases
    // replace.
    const size_t nextRef = EntryFixture().find(Bytes().U8(9).I32(3).out);
    // In the member count case, \r is 13, the length byte of "Fixture.Entry"; skipping it and the
    // 13 letters, 14 bytes in all, lands on the count. "Fixture.Xntry" has the same length as the
    // name it replaces, so only the name is wrong. The self reference points the entry's successor
    // at object 1, the entry itself.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"garbage", "not a stream at all", "no stream header"},
        {"dangling reference", patched(nextRef, Bytes().U8(9).I32(9).out), "missing object 9"},
        {"self reference", patched(nextRef, Bytes().U8(9).I32(1).out), "refers to itself"},
        {"root missing", patched(1, Bytes().I32(8).out), "root object 8"},
        {"huge member count", patched(EntryFixture().find("\rFixture.Entry") + 14, Bytes().I32(0x7FFFFFFF).out),
         "end of stream"},
        {"wrong class name", patched(EntryFixture().find("Fixture.Entry"), "Fixture.Xntry"), "Fixture.Xntry"},
        {"string where a record belongs",
         Bytes().Header().Library().U8(5).I32(1).Text("Fixture.Entry").I32(1).Text("next").U8(1).I32(2)
             .U8(6).I32(3).Text("x").U8(11).out,
         "refers to a System.String"},
        {"null run outside an array", patched(nextRef, Bytes().U8(13).U8(2).out), "null run outside"},
    };
    for (const auto& c : cases)
    {
        // Raised puts the class name in front of the message, so the expected text is searched for
        // anywhere in the result.
        const std::string raised = Raised([&] { BinaryFormatter::Deserialize(c.bytes); });
        EXPECT_NE(raised.find(c.message), std::string::npos) << c.name << ": " << raised;
    }
}
} // namespace
