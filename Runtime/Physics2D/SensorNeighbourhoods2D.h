#pragma once
// The fixtures a sensor's box meets in the broad phase, in the order the
// broad phase's own query of that box reports them, without a tree query
// per sensor each step. One walk over the whole tree gives every leaf's
// place in that order (any query reports the leaves it meets in the order
// of a walk over all of them) and shows which leaves changed; each sensor
// keeps the leaves around its box until another leaf comes into them or
// the box leaves them.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

class SensorNeighbourhoods2D
{
public:
    // Once per step, before any Meeting; false when a leaf's box is not
    // finite (the walk's order then says nothing about smaller queries).
    bool Refresh(const b2BroadPhase& broadPhase);
    // The leaves whose fat boxes overlap `box`, by their place in the
    // query's order; null when `box` is not finite. Valid until the next call.
    using Met = std::vector<std::pair<int, b2FixtureProxy*>>;
    const Met* Meeting(const b2BroadPhase& broadPhase, b2Fixture* sensor, const b2AABB& box);
    void Clear();

private:
    struct Leaf
    {
        b2AABB box;
        b2FixtureProxy* proxy = nullptr; // null: no leaf with this id
        int rank = 0;
    };
    struct Neighbourhood
    {
        b2AABB around;
        std::vector<int32_t> ids; // every leaf whose box overlaps `around`, and maybe some more
        bool valid = false;
        uint32_t used = 0;
    };
    size_t SlotOf(b2Fixture* sensor);
    void DropUnused();

    std::vector<Leaf> m_Leaves; // by proxy id
    std::vector<int32_t> m_Ranks; // by proxy id: the place in the last walk, or -1 when not met
    std::vector<int32_t> m_Changed; // leaves new or changed since the last walk
    std::vector<Neighbourhood> m_Neighbourhoods;
    std::unordered_map<b2Fixture*, size_t> m_BySensor; // the key only finds a slot; any slot holds a true list
    std::vector<std::pair<b2Fixture*, size_t>> m_LastCalls; // by call within a step: sensor and slot
    size_t m_Calls = 0;
    Met m_Ranked;
    uint32_t m_Stamp = 0;
    bool m_AllInvalid = true;
};
