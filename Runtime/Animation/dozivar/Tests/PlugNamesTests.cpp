/*
 * Checks the table of plug names by row: chosen rows must hold the expected name, and each row's
 * stored ID must be the CRC-32 of its name. Collecting the names in a set shows that no two rows
 * share one. A second call must return the same table, so pointers into it stay usable.
 */
#include "Runtime/Animation/dozivar/generic/PlugNames.h"
#include "Runtime/Base/CRC32.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace dozivar;

TEST(PlugNames, RowsCarryTheirNamesAndCRCs)
{
    const PlugNameEntry* table = GetPlugNameTable();
    struct Case
    {
        std::uint32_t row;
        const char* name;
    };
    for (const Case& c : {Case{0, "T"}, Case{12, "Result"}, Case{kGravityWeightPlug, "GravityWeight"}, Case{66, "RootX"},
                          Case{67, "LeftFoot.WeightT"}, Case{102, "DynamicCurve"}})
    {
        EXPECT_STREQ(table[c.row].m_Name, c.name) << c.row;
        EXPECT_EQ(GetPlugNameID(c.row), ComputeCRC32(c.name)) << c.row;
    }
    // The parameter hash of "GravityWeight" (standard CRC-32).
    EXPECT_EQ(GetPlugNameID(kGravityWeightPlug), ComputeCRC32("GravityWeight"));
    std::set<std::string> names;
    for (std::uint32_t i = 0; i < kPlugNameCount; ++i)
    {
        EXPECT_EQ(table[i].m_ID, ComputeCRC32(table[i].m_Name)) << i;
        names.insert(table[i].m_Name);
    }
    EXPECT_EQ(names.size(), kPlugNameCount);
    EXPECT_EQ(GetPlugNameTable(), table);
}
