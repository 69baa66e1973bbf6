/*
 * Changes one body's pose and its fixture's shape step by step, and after each change compares the
 * cached placement with one computed directly. Every step asks twice, so both the answer just
 * after a change and the repeated one are checked. A second fixture then uses the same proxy
 * number, to show that a slot is tied to its fixture as well.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Physics2D/PlacedShapeCache2D.h"

namespace
{
bool SamePlacement(const PlacedShape2D& a, const PlacedShape2D& b)
{
    return a.shape == b.shape && a.box == b.box && std::memcmp(&a.xf, &b.xf, sizeof a.xf) == 0 &&
           std::memcmp(&a.bounds, &b.bounds, sizeof a.bounds) == 0 && std::memcmp(&a.centre, &b.centre, sizeof a.centre) == 0 &&
           std::memcmp(a.half, b.half, sizeof a.half) == 0 && std::memcmp(a.normal, b.normal, sizeof a.normal) == 0 &&
           std::memcmp(a.reach, b.reach, sizeof a.reach) == 0 && a.deviation == b.deviation && a.size == b.size;
}
} // namespace

// A kept placement is served only while the fixture's shape and pose are
// what it was made from: each change below must give a fresh placement.
TEST(PlacedShapeCache2D, FollowsEveryChangeOfShapeAndPose)
{
    b2World world(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_kinematicBody;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.25f);
    b2Fixture* fixture = body->CreateFixture(&box, 0.0f);
    // The library clones the shape on CreateFixture, so edits must go through this pointer;
    // changing box would not reach the fixture.
    auto* shape = static_cast<b2PolygonShape*>(fixture->GetShape());
    PlacedShapeCache2D cache;
    const int32_t proxy = 3;
    auto expectFresh = [&](const char* step) {
        EXPECT_TRUE(SamePlacement(PlaceShape(*shape, body->GetTransform()), cache.Of(fixture, proxy))) << step;
        EXPECT_TRUE(SamePlacement(PlaceShape(*shape, body->GetTransform()), cache.Of(fixture, proxy))) << step << " again";
    };
    expectFresh("first");
    body->SetTransform(b2Vec2(1.0f, 2.0f), 0.0f);
    expectFresh("moved");
    // The position stays the same, so only the rotation can reveal this change.
    body->SetTransform(b2Vec2(1.0f, 2.0f), 0.3f);
    expectFresh("turned");
    shape->SetAsBox(0.5f, 0.4f, b2Vec2(0.1f, 0.0f), 0.0f);
    expectFresh("reshaped in place");
    // Only the radius differs here; the corners and the pose are as before.
    shape->m_radius = 0.05f;
    expectFresh("new skin");
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2Fixture* round = body->CreateFixture(&circle, 0.0f);
    EXPECT_FALSE(cache.Of(round, proxy).box);
    EXPECT_EQ(round->GetShape(), cache.Of(round, proxy).shape);
    expectFresh("after another fixture used the slot");
}
