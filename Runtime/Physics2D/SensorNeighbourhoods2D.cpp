#include "Runtime/Physics2D/SensorNeighbourhoods2D.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsFinite(const b2AABB& box)
{
    return std::isfinite(box.lowerBound.x + box.lowerBound.y + box.upperBound.x + box.upperBound.y);
}

bool SameBox(const b2AABB& a, const b2AABB& b)
{
    return a.lowerBound.x == b.lowerBound.x && a.lowerBound.y == b.lowerBound.y && a.upperBound.x == b.upperBound.x &&
           a.upperBound.y == b.upperBound.y;
}

// Surroundings a fifth of the box's larger side wider on each side: a box
// drifting a little each step keeps them for several steps.
b2AABB Around(const b2AABB& box)
{
    const b2Vec2 size = box.upperBound - box.lowerBound;
    const float margin = 0.2f * std::max(size.x, size.y) + 0.01f;
    b2AABB around;
    around.lowerBound = box.lowerBound - b2Vec2(margin, margin);
    around.upperBound = box.upperBound + b2Vec2(margin, margin);
    return around;
}

// More changed leaves times neighbourhoods than this: drop them all.
constexpr size_t kMostChangeTests = 16384;
} // namespace

bool SensorNeighbourhoods2D::Refresh(const b2BroadPhase& broadPhase)
{
    // The walk only numbers the leaves; what each leaf holds is read after it
    // in one pass by proxy id, which goes through memory in order instead of
    // in the tree's.
    struct Walk
    {
        std::vector<int32_t>& ranks;
        int32_t rank = 0;
        bool QueryCallback(int32_t id)
        {
            if (size_t(id) >= ranks.size())
                ranks.resize(size_t(id) + 1, -1);
            ranks[size_t(id)] = rank++;
            return true;
        }
    };
    ++m_Stamp;
    m_Calls = 0;
    m_Changed.clear();
    std::fill(m_Ranks.begin(), m_Ranks.end(), -1);
    Walk walk{m_Ranks};
    b2AABB everything;
    everything.lowerBound.Set(-b2_maxFloat, -b2_maxFloat);
    everything.upperBound.Set(b2_maxFloat, b2_maxFloat);
    broadPhase.Query(&walk, everything);
    m_Leaves.resize(m_Ranks.size()); // both only grow, and are cleared together
    // A gone leaf stays listed where it was and is skipped when read.
    bool finite = true;
    for (size_t id = 0; id < m_Leaves.size(); ++id)
    {
        Leaf& leaf = m_Leaves[id];
        const int32_t rank = m_Ranks[id];
        if (rank < 0)
        {
            leaf.proxy = nullptr;
            continue;
        }
        const b2AABB& box = broadPhase.GetFatAABB(int32_t(id));
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(int32_t(id)));
        finite = finite && IsFinite(box);
        if (leaf.proxy != proxy || !SameBox(leaf.box, box))
        {
            m_Changed.push_back(int32_t(id));
            leaf.box = box;
            leaf.proxy = proxy;
        }
        leaf.rank = rank;
    }

    // A list stays true while every leaf overlapping its surroundings is on
    // it: a leaf that changed and now overlaps them must already be there.
    if (!finite || m_AllInvalid || m_Changed.size() * m_Neighbourhoods.size() > kMostChangeTests)
        for (Neighbourhood& neighbourhood : m_Neighbourhoods)
            neighbourhood.valid = false;
    else
        for (Neighbourhood& neighbourhood : m_Neighbourhoods)
        {
            if (!neighbourhood.valid)
                continue;
            for (int32_t id : m_Changed)
                if (b2TestOverlap(m_Leaves[size_t(id)].box, neighbourhood.around) &&
                    std::find(neighbourhood.ids.begin(), neighbourhood.ids.end(), id) == neighbourhood.ids.end())
                {
                    neighbourhood.valid = false;
                    break;
                }
        }
    m_AllInvalid = !finite;
    DropUnused();
    return finite;
}

const SensorNeighbourhoods2D::Met* SensorNeighbourhoods2D::Meeting(const b2BroadPhase& broadPhase, b2Fixture* sensor,
                                                                  const b2AABB& box)
{
    if (!IsFinite(box))
        return nullptr;
    Neighbourhood& neighbourhood = m_Neighbourhoods[SlotOf(sensor)];
    neighbourhood.used = m_Stamp;
    if (!neighbourhood.valid || !neighbourhood.around.Contains(box))
    {
        struct Gather
        {
            std::vector<int32_t>& ids;
            bool QueryCallback(int32_t id)
            {
                ids.push_back(id);
                return true;
            }
        };
        neighbourhood.around = Around(box);
        neighbourhood.ids.clear();
        Gather gather{neighbourhood.ids};
        broadPhase.Query(&gather, neighbourhood.around);
        neighbourhood.valid = true;
    }
    // A handful each, kept in rank order as they come.
    m_Ranked.clear();
    for (int32_t id : neighbourhood.ids)
    {
        const Leaf& leaf = m_Leaves[size_t(id)];
        if (leaf.proxy == nullptr || !b2TestOverlap(leaf.box, box))
            continue;
        m_Ranked.emplace_back(leaf.rank, leaf.proxy);
        for (size_t j = m_Ranked.size() - 1; j > 0 && m_Ranked[j].first < m_Ranked[j - 1].first; --j)
            std::swap(m_Ranked[j], m_Ranked[j - 1]);
    }
    return &m_Ranked;
}

// Sensors come in the same order step after step: the slot the same call
// found last step is tried before the map.
size_t SensorNeighbourhoods2D::SlotOf(b2Fixture* sensor)
{
    const size_t call = m_Calls++;
    if (call < m_LastCalls.size() && m_LastCalls[call].first == sensor)
        return m_LastCalls[call].second;
    auto [slot, added] = m_BySensor.try_emplace(sensor, m_Neighbourhoods.size());
    if (added)
        m_Neighbourhoods.emplace_back();
    if (call >= m_LastCalls.size())
        m_LastCalls.resize(call + 1);
    m_LastCalls[call] = {sensor, slot->second};
    return slot->second;
}

// Every 64 steps, sensors not seen in the last step leave their slots.
void SensorNeighbourhoods2D::DropUnused()
{
    if (m_Stamp % 64 != 0)
        return;
    std::vector<Neighbourhood> kept;
    for (auto it = m_BySensor.begin(); it != m_BySensor.end();)
    {
        Neighbourhood& neighbourhood = m_Neighbourhoods[it->second];
        if (neighbourhood.used + 1 < m_Stamp)
        {
            it = m_BySensor.erase(it);
            continue;
        }
        it->second = kept.size();
        kept.push_back(std::move(neighbourhood));
        ++it;
    }
    m_Neighbourhoods = std::move(kept);
    m_LastCalls.clear();
}

void SensorNeighbourhoods2D::Clear()
{
    m_Leaves.clear();
    m_Ranks.clear();
    m_Neighbourhoods.clear();
    m_BySensor.clear();
    m_LastCalls.clear();
    m_AllInvalid = true;
}
