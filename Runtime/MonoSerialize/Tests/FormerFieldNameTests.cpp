/*
 * Checks from two sides that data saved before a field was renamed still reaches it. One test
 * reads old bytes straight into the renamed class, which works by position because the binary
 * stream holds no field names. The other describes both classes as type trees, where names do
 * matter, and resolves each stored name through the rename registry.
 */
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/MonoSerialize/Tests/FieldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace FieldFixture;

namespace
{
class FormerFieldNameTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(); }
};

// Gives an empty vector when the registry has no entry, so callers can loop over or compare the
// result without a null check.
std::vector<std::string> OldNamesOf(const char* className, const char* fieldName)
{
    std::vector<std::string> names;
    if (const FieldRenameSet* old = FindOldFieldNames(className, fieldName))
        names.assign(old->begin(), old->end());
    return names;
}
} // namespace

// Bytes written while the field had its old name, golden and from the old
// class, load into the renamed field.
TEST_F(FormerFieldNameTest, DataStoredUnderTheOldNameLoadsIntoTheRenamedField)
{
    Bytes stored;
    PutWord(stored, 4);      // m_Alignment: MiddleCenter
    PutFloat(stored, 2.5f);  // m_Spacing
    PutWord(stored, 7);      // m_Unmarked

    Ref<BeforeRename> before = MakeRef<BeforeRename>();
    before->m_Alignment = 4;
    before->m_Spacing = 2.5f;
    Bytes written = Write(before.Get());
    // The old class has no m_Unmarked, so it writes 4 + 4 = 8 bytes. std::equal runs over the
    // length of written and so compares just the first 8 of the 12 stored bytes.
    ASSERT_EQ(written.size(), 8u);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), stored.begin()));

    Ref<AfterRename> after = MakeRef<AfterRename>();
    EXPECT_EQ(Read(after.Get(), stored), stored.size());
    EXPECT_EQ(after->m_ChildAlignment, 4);
    EXPECT_EQ(after->m_Spacing, 2.5f);
    EXPECT_EQ(after->m_Unmarked, 7);
}

// The stored layout names the old field; the renamed class answers for it
// through the field-rename registry, as engine classes do.
TEST_F(FormerFieldNameTest, TheOldNamesOfAStoredLayoutResolveToTheRenamedFields)
{
    TypeTree stored = Describe(MakeRef<BeforeRename>().Get());
    TypeTree current = Describe(MakeRef<AfterRename>().Get());
    EXPECT_EQ(ChildSummary(current),
              (std::vector<std::string>{"m_ChildAlignment:int", "m_Spacing:float", "m_Unmarked:int"}));

    EXPECT_EQ(OldNamesOf("AfterRename", "m_ChildAlignment"), (std::vector<std::string>{"alignment", "m_Alignment"}));
    EXPECT_TRUE(OldNamesOf("AfterRename", "m_Spacing").empty());
    EXPECT_TRUE(OldNamesOf("AfterRename", "m_Unmarked").empty()) << "a marker without a name records nothing";
    EXPECT_TRUE(OldNamesOf("BeforeRename", "m_Alignment").empty());

    for (const std::string& storedField : ChildSummary(stored))
    {
        std::string name = storedField.substr(0, storedField.find(':'));
        // A stored field is found under its current name or an old one: m_Spacing matches here at
        // once, m_Alignment only through the old names of m_ChildAlignment.
        bool found = Child(current, name.c_str()) != nullptr;
        for (const char* field : {"m_ChildAlignment", "m_Spacing", "m_Unmarked"})
            for (const std::string& old : OldNamesOf("AfterRename", field))
                found = found || old == name;
        EXPECT_TRUE(found) << name;
    }
}
