// The pointer records of an input module: found by id whether the ids run
// on from the first or leave gaps, walked in id order, replaced and erased.
#include "ScriptAPI/EventSystems/PointerRecords.h"
#include "ScriptAPI/EventSystems/Tests/EventTestFixture.h"

#include <algorithm>
#include <vector>

namespace UITesting
{
namespace
{
using DivivUvozev::EventSystems::PointerEventData;
using DivivUvozev::EventSystems::PointerRecords;

// Collects the ids in the order the records are walked, so comparing with a sorted list checks the
// order as well as the content.
std::vector<int32_t> IdsOf(const PointerRecords& records)
{
    std::vector<int32_t> ids;
    for (const auto& [id, record] : records)
        ids.push_back(id);
    return ids;
}
} // namespace

class PointerRecordsTest : public EventTest
{
protected:
    // Stamps the id into the record, so a lookup can be checked to return the record stored under
    // that id and not a neighbour's.
    Ref<PointerEventData> Record(int32_t id)
    {
        Ref<PointerEventData> record = MakeRef<PointerEventData>();
        record->pointerId = id;
        return record;
    }
};

TEST_F(PointerRecordsTest, FindsEachIdAddedInAnyOrderAndNoOther)
{
    struct Case
    {
        std::vector<int32_t> added;
        std::vector<int32_t> absent;
    };
    // The rows are an unbroken run from 0, a shuffled set with gaps and negative ids, a run of
    // negative ids, a single id and no ids. The absent ids lie in the gaps and just outside the
    // ends.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {-1, 10, 11}},
        {{9, 3, -1, 0, -4, 7}, {-3, -2, 1, 2, 4, 8, 10}},
        {{-3, -2, -1}, {-4, 0}},
        {{5}, {0, 4, 6}},
        {{}, {0, -1}},
    };
    for (const Case& c : cases)
    {
        PointerRecords records;
        std::vector<int32_t> sorted = c.added;
        for (int32_t id : c.added)
            records.Set(id, Record(id));
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(IdsOf(records), sorted);
        for (int32_t id : c.added)
        {
            const Ref<PointerEventData>* found = records.Find(id);
            ASSERT_NE(found, nullptr) << id;
            EXPECT_EQ((*found)->pointerId, id);
        }
        for (int32_t id : c.absent)
            EXPECT_EQ(records.Find(id), nullptr) << id;
    }
}

TEST_F(PointerRecordsTest, SetReplacesAndEraseLeavesTheOthersFindable)
{
    PointerRecords records;
    for (int32_t id : {0, 1, 2, 3})
        records.Set(id, Record(id));
    Ref<PointerEventData> replacement = Record(2);
    // Setting an id that is already present swaps the record and adds no second entry.
    records.Set(2, replacement);
    EXPECT_EQ(records.Find(2)->Get(), replacement.Get());
    EXPECT_EQ(IdsOf(records), (std::vector<int32_t>{0, 1, 2, 3}));

    // Erasing the first shifts every id away from its guessed place.
    records.Erase(0);
    // Erasing an id that was never added changes nothing.
    records.Erase(7);
    EXPECT_EQ(IdsOf(records), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(records.Find(0), nullptr);
    // Id 1 is now first, id 2 second and id 3 third, so a lookup that took the id as the position
    // would return the wrong record or run past the end.
    for (int32_t id : {1, 2, 3})
        EXPECT_EQ((*records.Find(id))->pointerId, id);

    records.Clear();
    EXPECT_EQ(records.Find(1), nullptr);
    EXPECT_TRUE(IdsOf(records).empty());
}
} // namespace UITesting
