// A collider on its own object's rigidbody keeps its fixtures when a move
// would make them again exactly as they are, and is rebuilt otherwise;
// either way its shapes are those of a collider made at the new pose.
#include <functional>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"

namespace
{
constexpr float kBodyMoveRadiansPerDegree = 0.017453292f;

Quaternionf TurnedBy(float degrees) { return EulerToQuaternion(Vector3f(0, 0, degrees * kBodyMoveRadiansPerDegree)); }

std::vector<float> CornerBits(const Collider2D& collider)
{
    std::vector<float> out;
    for (const b2Fixture* fixture : collider.GetFixtures())
    {
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        for (int i = 0; i < shape->m_count; ++i)
            out.insert(out.end(), {shape->m_vertices[i].x, shape->m_vertices[i].y});
    }
    return out;
}

struct BodyMoveCase
{
    const char* name;
    float startDegrees;
    bool onChild;
    std::function<void(Transform& moved, Rigidbody2D& body)> change;
    bool keepsFixture;
};
} // namespace

class BodyMove2DTest : public Physics2DTest
{
protected:
    void SetUp() override
    {
        Physics2DTest::SetUp();
        GetPhysics2DWorld()->SetGravity(b2Vec2(0.0f, 0.0f));
    }
    // A rigidbody's object turned by `degrees`, its box on it or on a child.
    BoxCollider2D* MakeBody(Vector3f position, float degrees, bool onChild)
    {
        Ruvov::GameObject* object = MakeObject("Body", position);
        object->GetTransform()->SetRotation(TurnedBy(degrees));
        Add<Rigidbody2D>(*object);
        Ruvov::GameObject* holder = onChild ? MakeObject("Child", position + Vector3f(0.5f, 0, 0), object) : object;
        BoxCollider2D* box = Add<BoxCollider2D>(*holder);
        box->SetSize(Vector2f(1.3f, 0.7f));
        return box;
    }
};

TEST_F(BodyMove2DTest, MovedBodiesKeepFixturesOnlyWhenTheirShapesCannotChange)
{
    const BodyMoveCase cases[] = {
        {"moved", 0, false, [](Transform& t, Rigidbody2D&) { t.SetPosition(Vector3f(3.25f, -1.5f, 0)); }, true},
        {"turned, then moved", 37, false, [](Transform& t, Rigidbody2D&) { t.SetPosition(Vector3f(3.25f, -1.5f, 0)); }, true},
        {"turned", 0, false, [](Transform& t, Rigidbody2D&) { t.SetRotation(TurnedBy(20)); }, false},
        {"scaled", 0, false, [](Transform& t, Rigidbody2D&) { t.SetLocalScale(Vector3f(2, 1, 1)); }, false},
        {"its parent moved", 0, true,
         [](Transform& t, Rigidbody2D&) { t.GetParent()->SetPosition(Vector3f(3.25f, -1.5f, 0)); }, false},
        // The step turns the body and writes the rotation back without a
        // rebuild, so the next move finds its space changed.
        {"spun by a step, then moved", 0, false,
         [this](Transform& t, Rigidbody2D& body) {
             body.SetAngularVelocity(90.0f);
             Step();
             t.SetPosition(Vector3f(3.25f, -1.5f, 0));
         },
         false},
    };
    for (const BodyMoveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoxCollider2D* box = MakeBody(Vector3f(1, 2, 0), c.startDegrees, c.onChild);
        Transform& transform = *box->GetGameObjectPtr()->GetTransform();
        Transform& bodyTransform = c.onChild ? *transform.GetParent() : transform;
        auto* body = static_cast<Rigidbody2D*>(bodyTransform.GetGameObjectPtr()->QueryComponent(Rigidbody2D::kClassID));
        // A mark a rebuilt fixture does not carry (its memory may be reused).
        box->GetFixtures().front()->SetFriction(0.123f);
        c.change(transform, *body);
        ASSERT_EQ(1u, box->GetFixtures().size());
        EXPECT_EQ(c.keepsFixture, box->GetFixtures().front()->GetFriction() == 0.123f);

        // A collider made at the pose the moved one has now.
        Vector3f position;
        Quaternionf rotation;
        bodyTransform.GetPositionAndRotation(position, rotation);
        Ruvov::GameObject* twin = MakeObject("Twin", position);
        twin->GetTransform()->SetRotation(rotation);
        twin->GetTransform()->SetLocalScale(bodyTransform.GetLocalScale());
        Add<Rigidbody2D>(*twin);
        Ruvov::GameObject* twinHolder = twin;
        if (c.onChild)
        {
            twinHolder = MakeObject("TwinChild", Vector3f(0, 0, 0), twin);
            twinHolder->GetTransform()->SetLocalPosition(transform.GetLocalPosition());
        }
        BoxCollider2D* fresh = Add<BoxCollider2D>(*twinHolder);
        fresh->SetSize(Vector2f(1.3f, 0.7f));
        EXPECT_EQ(CornerBits(*fresh), CornerBits(*box));
        DestroyObjectHighLevel(twin);
        DestroyObjectHighLevel(bodyTransform.GetGameObjectPtr());
    }
}
