// The sensor pairs the installed library never forms: its body-pair test
// refuses every pair without a dynamic body before the contact filter runs,
// so kinematic-static and kinematic-kinematic triggers are found here, at
// the start of each step, and handed to the listener's own begin and end.
// The library's contacts test the poses a step starts from too, so a body
// moved by its velocity enters and leaves in the same step whatever its type.
#include <algorithm>
#include <utility>
#include <vector>

#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/ShapeOverlap2D.h"

namespace
{
using FixturePair = std::pair<b2Fixture*, b2Fixture*>;

bool IsSupplementSensor(b2Fixture* fixture)
{
    b2Body* body = fixture->GetBody();
    return fixture->IsSensor() && body->GetType() != b2_dynamicBody && body->IsEnabled();
}

PlacedShape2D Placed(b2Fixture* fixture) { return PlaceShape(*fixture->GetShape(), fixture->GetBody()->GetTransform()); }

// Supplement sensors by address, with their place in the visiting order.
using SensorOrder = std::vector<std::pair<b2Fixture*, int>>;

// Decides the fixtures one sensor's box meets, in the order the broad
// phase reports them, and appends the touching pairs.
class SensorCandidates
{
public:
    SensorCandidates(b2Fixture* sensor, const SensorOrder& order, int ordinal, std::vector<FixturePair>& touching,
                     PlacedShapeCache2D& placedShapes)
        : m_Sensor(sensor), m_Placed(Placed(sensor)), m_PlacedShapes(placedShapes), m_Order(order), m_Ordinal(ordinal),
          m_Touching(touching),
          m_Start(std::ptrdiff_t(touching.size())) {}

    // The sensor's tight box, as the library computes it.
    b2AABB Box() const
    {
        if (m_Placed.box)
            return m_Placed.bounds;
        const b2Shape* shape = m_Sensor->GetShape();
        b2AABB box;
        shape->ComputeAABB(&box, m_Placed.xf, 0);
        for (int i = 1; i < shape->GetChildCount(); ++i)
        {
            b2AABB child;
            shape->ComputeAABB(&child, m_Placed.xf, i);
            box.Combine(child);
        }
        return box;
    }

    // `proxyId` is the broad-phase leaf `other` was met as, or -1.
    void Consider(b2Fixture* other, int32_t proxyId)
    {
        b2Body* own = m_Sensor->GetBody();
        b2Body* body = other->GetBody();
        if (body == own || body->GetType() == b2_dynamicBody) // the library's own pairs
            return;
        if (own->GetType() == b2_staticBody && body->GetType() == b2_staticBody)
            return;
        // Two supplement sensors: the pair belongs to the one visited first.
        if (IsSupplementSensor(other) && OrdinalOf(other) < m_Ordinal)
            return;
        if (std::find(m_Touching.begin() + m_Start, m_Touching.end(), FixturePair(m_Sensor, other)) != m_Touching.end())
            return; // a fixture with several children is reported once per child
        ContactFilter2D filter;
        if (filter.ShouldCollide(m_Sensor, other) && ShapesOverlap(m_Placed, m_PlacedShapes.Of(other, proxyId)))
            m_Touching.emplace_back(m_Sensor, other);
    }

private:
    int OrdinalOf(b2Fixture* sensor) const
    {
        auto it = std::lower_bound(m_Order.begin(), m_Order.end(), std::pair<b2Fixture*, int>(sensor, 0));
        return it != m_Order.end() && it->first == sensor ? it->second : m_Ordinal;
    }

    b2Fixture* m_Sensor;
    PlacedShape2D m_Placed;
    PlacedShapeCache2D& m_PlacedShapes;
    const SensorOrder& m_Order;
    int m_Ordinal;
    std::vector<FixturePair>& m_Touching;
    std::ptrdiff_t m_Start;
};

class CandidateQuery : public b2QueryCallback
{
public:
    explicit CandidateQuery(SensorCandidates& candidates) : m_Candidates(candidates) {}
    bool ReportFixture(b2Fixture* other) override
    {
        m_Candidates.Consider(other, -1);
        return true;
    }

private:
    SensorCandidates& m_Candidates;
};

} // namespace

void CollisionListener2D::UpdateTriggerSupplement(b2World& world)
{
    // Sensors in the world's fixture order, which is what orders the pairs.
    // The lists are kept between steps so that a step allocates nothing.
    SupplementScratch& scratch = m_SupplementScratch;
    std::swap(scratch.sensors, scratch.previousSensors);
    scratch.sensors.clear();
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
            if (IsSupplementSensor(fixture))
                scratch.sensors.push_back(fixture);
    if (scratch.sensors != scratch.previousSensors) // the same sensors keep their sorted places
    {
        scratch.order.clear();
        for (size_t i = 0; i < scratch.sensors.size(); ++i)
            scratch.order.emplace_back(scratch.sensors[i], int(i));
        std::sort(scratch.order.begin(), scratch.order.end());
    }

    std::vector<FixturePair>& touching = scratch.touching;
    touching.clear();
    // The fixtures each sensor's box meets, in the broad phase's order; boxes
    // that are not finite take the broad phase's own query.
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    const bool walked = !scratch.sensors.empty() && m_SensorNeighbourhoods.Refresh(broadPhase);
    for (size_t i = 0; i < scratch.sensors.size(); ++i)
    {
        SensorCandidates candidates(scratch.sensors[i], scratch.order, int(i), touching, scratch.placed);
        const b2AABB box = candidates.Box();
        if (const SensorNeighbourhoods2D::Met* met =
                walked ? m_SensorNeighbourhoods.Meeting(broadPhase, scratch.sensors[i], box) : nullptr)
            for (const auto& [rank, other] : *met)
                candidates.Consider(other->fixture, other->proxyId);
        else
        {
            CandidateQuery query(candidates);
            world.QueryAABB(&query, box);
        }
    }
    std::swap(m_SupplementPairs, touching); // `touching` now holds the previous step's pairs
    const std::vector<FixturePair>& now = m_SupplementPairs;
    const std::vector<FixturePair>& previous = touching;
    if (now == previous)
        return; // nothing began or ended

    // Membership through sorted copies; the calls keep the fixture order.
    auto sortedCopy = [](const std::vector<FixturePair>& list, std::vector<FixturePair>& copy) {
        copy.assign(list.begin(), list.end());
        std::sort(copy.begin(), copy.end());
    };
    auto contains = [](const std::vector<FixturePair>& list, const FixturePair& pair) {
        return std::binary_search(list.begin(), list.end(), pair);
    };
    sortedCopy(previous, scratch.previousSorted);
    sortedCopy(now, scratch.nowSorted);
    for (const FixturePair& pair : previous)
        if (!contains(scratch.nowSorted, pair))
            End(pair.first, pair.second);
    for (const FixturePair& pair : now)
        if (!contains(scratch.previousSorted, pair))
            Begin(pair.first, pair.second);
}

void CollisionListener2D::FixtureDestroyed(b2Fixture* fixture)
{
    for (size_t i = 0; i < m_SupplementPairs.size();)
    {
        const FixturePair pair = m_SupplementPairs[i];
        if (pair.first != fixture && pair.second != fixture)
        {
            ++i;
            continue;
        }
        m_SupplementPairs.erase(m_SupplementPairs.begin() + std::ptrdiff_t(i));
        End(pair.first, pair.second);
    }
}
