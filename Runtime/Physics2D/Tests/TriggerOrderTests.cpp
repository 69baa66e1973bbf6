// The trigger pairs of kinematic and static bodies, among a crowd of
// drifting, turning triggers, walls, circles, an edge line and each other:
// which messages each step sends (pinned as one hash of each step's sorted
// lines), and the order the pairs' changes are handed on in, which orders
// the messages: sensor by sensor in the world's fixture order, and for each
// sensor in the order the broad phase's query of its box reports fixtures.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Tests/MessageRecorder2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/Physics2D/Tests/RecordedContactTest.h"

namespace
{
uint64_t Fold(uint64_t hash, const std::string& text)
{
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return (hash ^ 0xFFu) * 1099511628211ull;
}

struct QueryOrder : b2QueryCallback
{
    std::vector<b2Fixture*> reported;
    bool ReportFixture(b2Fixture* fixture) override
    {
        reported.push_back(fixture);
        return true;
    }
};

b2AABB BoxOf(b2Fixture* fixture)
{
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    return box;
}

// The world's fixture order, and what the broad phase reports for each
// fixture's box: taken before a step, as the supplement looks at the world.
struct WorldOrder
{
    std::vector<b2Fixture*> fixtures;
    std::vector<std::vector<b2Fixture*>> reported; // by place in `fixtures`

    explicit WorldOrder(b2World& world)
    {
        for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
            {
                fixtures.push_back(fixture);
                QueryOrder query;
                world.QueryAABB(&query, BoxOf(fixture));
                reported.push_back(query.reported);
            }
    }
    static ptrdiff_t PlaceOf(const std::vector<b2Fixture*>& list, b2Fixture* fixture)
    {
        return std::find(list.begin(), list.end(), fixture) - list.begin();
    }
};

// Fails the test at the first pair out of the world's order.
void ExpectPairsInOrder(const WorldOrder& order, const std::vector<std::pair<b2Fixture*, b2Fixture*>>& pairs)
{
    for (size_t i = 1; i < pairs.size(); ++i)
    {
        const ptrdiff_t sensor = WorldOrder::PlaceOf(order.fixtures, pairs[i].first);
        const ptrdiff_t previous = WorldOrder::PlaceOf(order.fixtures, pairs[i - 1].first);
        ASSERT_LE(previous, sensor) << "pair " << i;
        if (sensor != previous)
            continue;
        const std::vector<b2Fixture*>& reported = order.reported[size_t(sensor)];
        ASSERT_LT(WorldOrder::PlaceOf(reported, pairs[i - 1].second), WorldOrder::PlaceOf(reported, pairs[i].second))
            << "pair " << i;
    }
}
} // namespace

class TriggerOrder2DTest : public RecordedContact2DTest
{
protected:
    Ruvov::GameObject* Place(const std::string& name, Vector3f position)
    {
        Ruvov::GameObject* object = MakeObject(name.c_str(), position);
        Add<MessageRecorder2D>(*object);
        return object;
    }
    Rigidbody2D* Kinematic(Ruvov::GameObject& object, Vector2f velocity, float degreesPerSecond)
    {
        Rigidbody2D* rigidbody = Add<Rigidbody2D>(object);
        rigidbody->SetIsKinematic(true);
        rigidbody->SetVelocity(velocity);
        rigidbody->SetAngularVelocity(degreesPerSecond);
        return rigidbody;
    }
};

TEST_F(TriggerOrder2DTest, MessageSequenceOfACrowdOfTriggers)
{
    std::vector<Ruvov::GameObject*> walls;
    for (int i = 0; i < 60; ++i)
    {
        Ruvov::GameObject* wall = Place("Wall" + std::to_string(i), {float(i % 12) * 1.3f - 7.0f, float(i / 12) * 1.4f, 0});
        if (i % 5 == 3)
        {
            auto* circle = Add<CircleCollider2D>(*wall);
            circle->m_Radius = 0.45f;
            circle->ReCreate(true, nullptr);
        }
        else
            Add<BoxCollider2D>(*wall)->SetIsTrigger(i % 7 == 0); // a few static triggers
        walls.push_back(wall);
    }
    Ruvov::GameObject* line = Place("Line", {0, 0, 0});
    const Vector2f points[] = {{-8, 2.1f}, {-3, 2.9f}, {1, 1.9f}, {5, 3.1f}, {9, 2.5f}};
    Add<EdgeCollider2D>(*line)->SetPoints(points, 5);

    std::vector<Ruvov::GameObject*> movers;
    for (int i = 0; i < 30; ++i)
    {
        Ruvov::GameObject* mover = Place("Mover" + std::to_string(i),
                                         {float(i % 10) * 1.5f - 7.3f, float(i / 10) * 1.9f + 0.35f, 0});
        const float sign = i % 2 ? 1.0f : -1.0f;
        Kinematic(*mover, Vector2f(sign * (0.6f + 0.1f * float(i % 4)), 0.25f * float(i % 3) - 0.25f),
                  float(i % 5) * 20.0f - 30.0f);
        if (i % 6 == 5)
        {
            auto* circle = Add<CircleCollider2D>(*mover);
            circle->m_Radius = 0.4f;
            circle->SetIsTrigger(true);
            circle->ReCreate(true, nullptr);
        }
        else
        {
            auto* box = Add<BoxCollider2D>(*mover);
            box->SetSize(Vector2f(0.8f + 0.1f * float(i % 3), 0.6f));
            box->SetIsTrigger(i % 4 != 1); // a few plain kinematic colliders meet the triggers
        }
        movers.push_back(mover);
    }

    uint64_t hash = 14695981039346656037ull;
    size_t count = 0, mostPairs = 0;
    for (int step = 0; step < 300; ++step)
    {
        // Colliders come and go and jump about under the drifting triggers.
        if (step == 90)
            for (int i = 0; i < 60; i += 9)
                DestroyObjectHighLevel(walls[size_t(i)]);
        if (step == 120)
            for (int i = 0; i < 5; ++i)
                Add<BoxCollider2D>(*Place("Late" + std::to_string(i), {float(i) * 2.3f - 5.0f, 1.2f, 0}));
        if (step == 150)
            for (int i = 0; i < 30; i += 7)
                movers[size_t(i)]->GetTransform()->SetPosition({float(i) * 0.4f - 6.0f, 2.5f, 0});
        if (step == 180)
            movers[3]->SetActive(false);
        if (step == 200)
            movers[3]->SetActive(true);
        const WorldOrder order(*GetPhysics2DWorld());
        Step();
        std::vector<std::string> lines;
        for (const RecordedMessage2D& entry : MessageRecorder2D::Log())
            lines.push_back(entry.receiver + ":" + entry.message + ":" + entry.other);
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines)
            hash = Fold(hash, line);
        count += lines.size();
        MessageRecorder2D::Log().clear();
        const auto& pairs = GetCollisionListener2D()->GetTriggerSupplementPairs();
        mostPairs = std::max(mostPairs, pairs.size());
        ExpectPairsInOrder(order, pairs);
    }
    EXPECT_GT(mostPairs, 20u);
    EXPECT_EQ(31100u, count);
    EXPECT_EQ(16760110857990267013ull, hash);
}
