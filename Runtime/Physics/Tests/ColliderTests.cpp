// Colliders: where their shapes live, their global sizes, the layer filter,
// triggers, bad input, and boxes falling onto the ground under gravity.
#include <cmath>
#include <limits>

#include "Platform/PhysicsKit/CCDSkeleton.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"

namespace
{
bool Logged(const LogCapture& log, const char* text)
{
    for (const CapturedPrint& print : log.Prints())
        if (print.text.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace

class ColliderTest : public PhysicsTest
{
protected:
    template<class T> T* AddCollider(Ruvov::GameObject& gameObject)
    {
        std::string error;
        return static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
    }
    BoxCollider* Ground()
    {
        // One unit high and centred at -0.5, the slab has its top at y = 0, so a unit box at rest
        // has its centre at 0.5.
        Ruvov::GameObject* ground = MakeObject("Ground", {0, -0.5f, 0});
        BoxCollider* box = AddCollider<BoxCollider>(*ground);
        box->SetSize(Vector3f(20, 1, 20));
        return box;
    }
};

TEST_F(ColliderTest, GlobalSizesFollowTheWorldScale)
{
    Ruvov::GameObject* object = MakeObject("Scaled");
    object->GetTransform()->SetLocalScale(Vector3f(-2, 1, 1));
    BoxCollider* box = AddCollider<BoxCollider>(*object);
    // dimensions holds half sizes: 1 wide under a scale of -2 is 2 across, so half is 1, with the
    // sign dropped.
    const PhysicsKit::Vec3 half = box->GetShape()->GetDesc().dimensions;
    EXPECT_FLOAT_EQ(1.0f, half.x);
    EXPECT_FLOAT_EQ(0.5f, half.y);
    EXPECT_FLOAT_EQ(0.5f, half.z);

    struct SphereCase
    {
        float radius;
        Vector3f scale;
        float global;
    };
    // The largest scale axis sets the radius, 1 * max(1, 3, 2) = 3, and a radius of 0 is raised to
    // 1e-5.
    for (const SphereCase& c : {SphereCase{1, {1, 3, 2}, 3}, SphereCase{0, {1, 1, 1}, 1e-5f}})
    {
        Ruvov::GameObject* ball = MakeObject("Ball");
        ball->GetTransform()->SetLocalScale(c.scale);
        SphereCollider* sphere = AddCollider<SphereCollider>(*ball);
        sphere->SetRadius(c.radius);
        EXPECT_FLOAT_EQ(c.global, sphere->GetGlobalRadius());
    }

    struct CapsuleCase
    {
        float radius, height;
        int direction;
        Vector3f scale;
        float kitRadius, kitHeight;
    };
    // kitHeight is the cylinder between the caps, the scaled height less two radii. The second row
    // gives 3 - 2 * 0.5 = 2 and the third 4 - 2 * 1.5 = 1; the first gives 1 - 1 = 0, which is
    // raised to 1e-5.
    const CapsuleCase capsules[] = {
        {0.5f, 1, 1, {1, 1, 1}, 0.5f, 1e-5f},
        {0.5f, 3, 1, {1, 1, 1}, 0.5f, 2.0f},
        {0.5f, 4, 0, {3, 1, 1}, 1.5f, 1.0f}, // length from the Y scale, radius from max(|x|, |z|)
    };
    for (const CapsuleCase& c : capsules)
    {
        Ruvov::GameObject* pill = MakeObject("Pill");
        pill->GetTransform()->SetLocalScale(c.scale);
        CapsuleCollider* capsule = AddCollider<CapsuleCollider>(*pill);
        // The length does not turn with the direction: in the row with direction 0 the X scale of
        // 3 still goes into the radius.
        capsule->m_Direction = c.direction;
        capsule->SetRadius(c.radius);
        capsule->SetHeight(c.height);
        float radius, height;
        capsule->GetGlobalExtents(radius, height);
        EXPECT_FLOAT_EQ(c.kitRadius, radius);
        EXPECT_FLOAT_EQ(c.kitHeight, height);
        EXPECT_FLOAT_EQ(c.kitHeight, capsule->GetShape()->GetDesc().height);
    }
}

TEST_F(ColliderTest, BoxFallsAndRestsOnTheGround)
{
    Ground();
    Ruvov::GameObject* object = MakeObject("Crate", {0, 3, 0});
    AddCollider<BoxCollider>(*object);
    Rigidbody* body = AddBody(*object);
    // The collider came first, without a body. Adding the rigidbody has to take its shape onto the
    // body's actor, or the crate would not fall as one with the body.
    ASSERT_EQ(body->GetActor(), &static_cast<BoxCollider*>(object->QueryComponent(BoxCollider::kClassID))->GetShape()->GetActor());
    Step(150);
    EXPECT_NEAR(0.5f, object->GetTransform()->GetPosition().y, 0.05f);
    EXPECT_NEAR(0.0f, body->GetVelocity().y, 0.05f);
}

TEST_F(ColliderTest, LayerPairsTheMatrixSeparatesDoNotMeet)
{
    Ground();
    Ruvov::GameObject* ghost = MakeObject("Ghost", {0, 1, 0});
    ghost->SetLayer(9);
    AddCollider<BoxCollider>(*ghost);
    AddBody(*ghost);
    // Just bit 9 in row 0 is cleared and row 9 is not touched, so one side of the pair has to be
    // enough to part the layers. The table is changed in place, hence the call that applies it
    // before stepping.
    manager->m_LayerCollisionMatrix[0] &= ~(1u << 9);
    manager->ApplyLayerCollisionMatrix();
    Step(50);
    // The slab reaches from y = 0 down to -1. A ghost that met it would stop at 0.5, so a position
    // under -1 proves it went through.
    EXPECT_LT(ghost->GetTransform()->GetPosition().y, -1.0f);
}

TEST_F(ColliderTest, ShapeGoesOntoTheNearestRigidbodyWithoutScale)
{
    Ruvov::GameObject* root = MakeObject("Root", {1, 0, 0});
    root->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    Rigidbody* body = AddBody(*root);
    Ruvov::GameObject* middle = MakeObject("Middle", {1, 2, 0}, root);
    Ruvov::GameObject* leaf = MakeObject("Leaf", {1, 4, 0}, middle);
    BoxCollider* box = AddCollider<BoxCollider>(*leaf);
    ASSERT_NE(nullptr, box->GetShape());
    EXPECT_EQ(body, box->GetRigidbody());
    // Root is at (1, 0, 0) and Leaf at (1, 4, 0) in the world, which leaves (0, 4, 0). Divided by
    // the scale of 2, y would read 2.
    const PhysicsKit::Vec3 local = box->GetShape()->GetLocalPose().position;
    EXPECT_NEAR(0.0f, local.x, 1e-5f);
    EXPECT_NEAR(4.0f, local.y, 1e-5f); // world offset, not divided by the root's scale
    // The rigidbody goes away: the collider becomes static where it is.
    DestroyObjectHighLevel(body);
    ASSERT_NE(nullptr, box->GetShape());
    EXPECT_EQ(nullptr, box->GetRigidbody());
    EXPECT_NEAR(4.0f, box->GetShape()->GetGlobalPose().position.y, 1e-5f);
}

TEST_F(ColliderTest, ReparentingMovesTheShapeToTheNewRigidbody)
{
    Ruvov::GameObject* first = MakeObject("First", {0, 0, 0});
    Ruvov::GameObject* second = MakeObject("Second", {5, 0, 0});
    Rigidbody* firstBody = AddBody(*first);
    Rigidbody* secondBody = AddBody(*second);
    Ruvov::GameObject* child = MakeObject("Child", {1, 0, 0}, first);
    SphereCollider* sphere = AddCollider<SphereCollider>(*child);
    EXPECT_EQ(firstBody, sphere->GetRigidbody());
    // SetParent keeps the world position, so Child stays at x = 1 and its offset from Second is 1
    // - 5 = -4. The shape changes bodies at once, with no call to ReCreate.
    child->GetTransform()->SetParent(second->GetTransform());
    EXPECT_EQ(secondBody, sphere->GetRigidbody());
    EXPECT_NEAR(-4.0f, sphere->GetShape()->GetLocalPose().position.x, 1e-5f);
}

TEST_F(ColliderTest, TriggerOnlyBodyGetsThePlainMassAndFallsThrough)
{
    Ground();
    // The object stands at z = 10, off to the side of its box. The wide offset shows whether the
    // box counts towards the mass: the centre of mass is then at z = -10, and otherwise at 0.
    Ruvov::GameObject* object = MakeObject("Sensor", {0, 1, 10});
    BoxCollider* box = AddCollider<BoxCollider>(*object);
    box->SetCenter(Vector3f(0, 0, -10)); // over the ground
    box->SetIsTrigger(true);
    Rigidbody* body = AddBody(*object);
    body->SetMass(3.0f);
    const PhysicsKit::Actor* actor = body->GetActor();
    EXPECT_FLOAT_EQ(3.0f, actor->GetMass());
    EXPECT_FLOAT_EQ(1.0f, actor->GetMassSpaceInertiaTensor().x);
    EXPECT_FLOAT_EQ(0.0f, actor->GetCMassLocalPosition().z);
    Step(50);
    EXPECT_LT(object->GetTransform()->GetPosition().y, -1.0f);
    // Solid again, the box counts: the centre of mass moves under it.
    box->SetIsTrigger(false);
    // The actor is asked for again and the earlier pointer left alone, so the test does not rely
    // on the actor outliving the change of trigger state.
    EXPECT_NEAR(-10.0f, body->GetActor()->GetCMassLocalPosition().z, 1e-4f);
}

TEST_F(ColliderTest, UnawakenedMaterialIsRefusedWithTheIllegalParametersMessage)
{
    PhysicMaterial* material = NewPhysicsObject<PhysicMaterial>();
    material->Reset(); // never woken: index -1
    Ruvov::GameObject* object = MakeObject("Odd");
    BoxCollider* box = AddCollider<BoxCollider>(*object);
    LogCapture log;
    box->SetMaterial(material);
    box->ReCreate();
    EXPECT_EQ(nullptr, box->GetShape());
    EXPECT_TRUE(Logged(log, "This collider has some illegal parameters. Choose 'Reset' in the component popup menu "
                            "to fix it."));
}

TEST_F(ColliderTest, NonFinitePoseUnderARigidbodyMakesNoShape)
{
    Ruvov::GameObject* root = MakeObject("Root");
    AddBody(*root);
    Ruvov::GameObject* child = MakeObject("Child", {0, 0, 0}, root);
    // Infinity is written before the collider exists, because the shape is made as soon as the
    // collider is added. Its pose relative to the body then cannot be finite.
    child->GetTransform()->SetLocalValuesRaw(Vector3f(std::numeric_limits<float>::infinity(), 0, 0),
                                             Quaternionf::identity(), Vector3f(1, 1, 1));
    // Has to be in place before the collider is added, since the message comes out during that
    // call.
    LogCapture log;
    BoxCollider* box = AddCollider<BoxCollider>(*child);
    EXPECT_EQ(nullptr, box->GetShape());
    EXPECT_TRUE(Logged(log, "Invalid parameter because it was infinity or nan."));
}

TEST_F(ColliderTest, EnablingAndBounds)
{
    Ruvov::GameObject* object = MakeObject("Crate", {2, 3, 4});
    BoxCollider* box = AddCollider<BoxCollider>(*object);
    const AABB bounds = box->GetBounds();
    EXPECT_NEAR(3.0f, bounds.m_Center.y, 1e-5f);
    EXPECT_NEAR(0.5f, bounds.m_Extent.x, 1e-4f);
    PhysicsKit::Shape* shape = box->GetShape();
    box->SetEnabled(true); // unchanged: the same shape
    EXPECT_EQ(shape, box->GetShape());
    box->SetEnabled(false);
    EXPECT_EQ(nullptr, box->GetShape());
    // A disabled collider has no shape to measure, so its bounds shrink to a point at the object's
    // position.
    EXPECT_EQ((AABB{Vector3f(2, 3, 4), Vector3f(0, 0, 0)}), box->GetBounds());
    box->SetEnabled(true);
    EXPECT_NE(nullptr, box->GetShape());

    Ruvov::GameObject* pill = MakeObject("Pill", {0, 0, 0});
    CapsuleCollider* capsule = AddCollider<CapsuleCollider>(*pill);
    capsule->SetHeight(3.0f);
    capsule->SetDirection(0); // along X
    const AABB capsuleBounds = capsule->GetBounds();
    EXPECT_NEAR(1.5f, capsuleBounds.m_Extent.x, 1e-4f);
    EXPECT_NEAR(0.5f, capsuleBounds.m_Extent.y, 1e-4f);
    PhysicsKit::Vec3 low, high;
    capsule->GetShape()->GetWorldBounds(low, high);
    EXPECT_NEAR(1.5f, high.x, 1e-3f);
}

TEST_F(ColliderTest, StaticActorGroupFollowsTheCollisionMessages)
{
    Ruvov::GameObject* object = MakeObject("Wall");
    BoxCollider* box = AddCollider<BoxCollider>(*object);
    struct Case
    {
        uint32_t mask;
        uint16_t group;
    };
    // Stay outranks enter and exit: with both flags the group is 2, with enter and exit alone 1,
    // with none 0. The cases share one box, so its group has to come down again as messages are
    // dropped.
    for (const Case& c : {Case{Ruvov::kHasCollisionStay | Ruvov::kHasCollisionEnterExit, 2},
                          Case{Ruvov::kHasCollisionEnterExit, 1}, Case{0, 0}})
    {
        box->SupportedMessagesDidChange(c.mask);
        EXPECT_EQ(c.group, box->GetShape()->GetActor().GetGroup()) << c.mask;
    }
}

TEST_F(ColliderTest, RaycastColliderIsASegmentDownFromItsCenter)
{
    Ruvov::GameObject* object = MakeObject("Probe", {1, 2, 3});
    object->GetTransform()->SetLocalScale(Vector3f(1, 2, 1));
    RaycastCollider* ray = AddCollider<RaycastCollider>(*object);
    ray->SetCenter(Vector3f(0, 1, 0));
    ray->SetLength(1.5f);
    ASSERT_NE(nullptr, ray->GetShape());
    // The segment is built as a capsule with a radius of just 1e-5. This reference is into the
    // present shape, so the checks after each SetIsTrigger call fetch the shape again.
    const PhysicsKit::ShapeDesc& desc = ray->GetShape()->GetDesc();
    EXPECT_EQ(PhysicsKit::kShapeCapsule, desc.type);
    EXPECT_NEAR(3.0f, desc.height, 1e-5f); // the length under the Y scale
    EXPECT_NEAR(1e-5f, desc.radius, 1e-9f);
    // From (1, 4, 3) down to (1, 1, 3): the centred capsule sits halfway.
    const PhysicsKit::Pose pose = ray->GetShape()->GetGlobalPose();
    EXPECT_NEAR(1.0f, pose.position.x, 1e-5f);
    EXPECT_NEAR(2.5f, pose.position.y, 1e-5f);
    EXPECT_NEAR(3.0f, pose.position.z, 1e-5f);
    ray->SetIsTrigger(true);
    // As a trigger the ray gets a thicker capsule, 0.05 in place of 1e-5, and it has to turn thin
    // again when solid.
    EXPECT_NEAR(0.05f, ray->GetShape()->GetDesc().radius, 1e-7f);
    ray->SetIsTrigger(false);
    EXPECT_NEAR(1e-5f, ray->GetShape()->GetDesc().radius, 1e-9f);
}

TEST_F(ColliderTest, ABodyStandsOnItsRayLegWithTheMassItWasGiven)
{
    Ground();
    Ruvov::GameObject* object = MakeObject("Walker", {0, 2, 0});
    Rigidbody* body = AddBody(*object);
    // The mass is set before the leg is added, so a shape that comes later must leave the 3 as it
    // is.
    body->SetMass(3.0f);
    body->SetConstraints(112); // no turning: it stands on one point
    AddCollider<RaycastCollider>(*object);
    EXPECT_NEAR(3.0f, body->GetMass(), 1e-5f);
    Step(150);
    // With the default length of 1, the end of the leg touches the ground at y = 0 when the object
    // is at y = 1.
    EXPECT_NEAR(1.0f, object->GetTransform()->GetPosition().y, 0.05f);
    EXPECT_NEAR(0.0f, body->GetVelocity().y, 0.05f);
}

TEST_F(ColliderTest, AReparentedRaycastColliderStaysOnItsActorUntilRecreated)
{
    Ruvov::GameObject* first = MakeObject("First", {0, 0, 0});
    Ruvov::GameObject* second = MakeObject("Second", {5, 0, 0});
    Rigidbody* firstBody = AddBody(*first);
    Rigidbody* secondBody = AddBody(*second);
    Ruvov::GameObject* child = MakeObject("Child", {1, 0, 0}, first);
    RaycastCollider* ray = AddCollider<RaycastCollider>(*child);
    ASSERT_EQ(firstBody, ray->GetRigidbody());
    // Unlike the sphere in ReparentingMovesTheShapeToTheNewRigidbody, a ray does not follow its
    // new parent by itself. ReCreate looks the body up again and gives the offset 1 - 5 = -4.
    child->GetTransform()->SetParent(second->GetTransform());
    EXPECT_EQ(firstBody, ray->GetRigidbody());
    ray->ReCreate();
    EXPECT_EQ(secondBody, ray->GetRigidbody());
    EXPECT_NEAR(-4.0f, ray->GetShape()->GetLocalPose().position.x, 1e-5f);
}

// Colliders on a continuously colliding body carry a skeleton half their
// size; a size change replaces it and removing the collider releases it.
TEST_F(ColliderTest, ContinuousBodiesGetHalfSizeSkeletonsThatFollowSizeAndGo)
{
    PhysicsKit::SDK& sdk = *GetPhysicsSDK();
    Ruvov::GameObject* plain = MakeObject("Plain");
    AddBody(*plain);
    EXPECT_EQ(nullptr, AddCollider<BoxCollider>(*plain)->GetShape()->GetCCDSkeleton());
    // The count covers the whole SDK, so the numbers below hold only if no skeleton is alive when
    // the test starts.
    EXPECT_EQ(0, sdk.GetCCDSkeletonCount());

    Ruvov::GameObject* fast = MakeObject("Fast");
    // Set before the collider is added, so that the mode is already there when the shape is made.
    AddBody(*fast)->m_CollisionDetection = 1;
    BoxCollider* box = AddCollider<BoxCollider>(*fast);
    box->SetSize(Vector3f(2, 4, 6));
    const PhysicsKit::CCDSkeleton* skeleton = box->GetShape()->GetCCDSkeleton();
    ASSERT_NE(nullptr, skeleton);
    EXPECT_EQ(1, sdk.GetCCDSkeletonCount());
    // Eight corners of three floats make 24, and twelve triangles of three indices make 36.
    ASSERT_EQ(24u, skeleton->points.size());
    EXPECT_EQ(36u, skeleton->triangles.size());
    // Size (2, 4, 6) has half sizes (1, 2, 3), and the skeleton halves them again to (0.5, 1,
    // 1.5). The first and last corners also pin the order of the points.
    EXPECT_EQ((std::vector<float>{0.5f, -1, -1.5f}), std::vector<float>(skeleton->points.begin(), skeleton->points.begin() + 3));
    EXPECT_EQ((std::vector<float>{-0.5f, 1, 1.5f}), std::vector<float>(skeleton->points.end() - 3, skeleton->points.end()));

    struct Case
    {
        const char* name;
        std::size_t points, triangles;
        float top; // the highest point's y
    };
    Ruvov::GameObject* ballBody = MakeObject("FastBall");
    AddBody(*ballBody)->m_CollisionDetection = 2;
    SphereCollider* ball = AddCollider<SphereCollider>(*ballBody);
    ball->SetRadius(2);
    Ruvov::GameObject* pillBody = MakeObject("FastPill");
    AddBody(*pillBody)->m_CollisionDetection = 1;
    CapsuleCollider* pill = AddCollider<CapsuleCollider>(*pillBody);
    pill->SetRadius(1);
    pill->SetHeight(6); // a cylinder of 4 between the caps
    // The sphere's top is 2 / 2 = 1. The capsule's 2.5 is half the cylinder, 4 / 2 = 2, plus half
    // the radius, 0.5: the cylinder keeps its length and just the caps shrink.
    const std::pair<Collider*, Case> cases[] = {{ball, {"sphere", 6, 8, 1.0f}}, {pill, {"capsule", 10, 16, 2.5f}}};
    for (const auto& [collider, c] : cases)
    {
        const PhysicsKit::CCDSkeleton* s = collider->GetShape()->GetCCDSkeleton();
        ASSERT_NE(nullptr, s) << c.name;
        EXPECT_EQ(c.points * 3, s->points.size()) << c.name;
        EXPECT_EQ(c.triangles * 3, s->triangles.size()) << c.name;
        float top = -1e9f;
        for (std::size_t i = 1; i < s->points.size(); i += 3)
            top = std::max(top, s->points[i]);
        EXPECT_FLOAT_EQ(c.top, top) << c.name;
    }
    EXPECT_EQ(3, sdk.GetCCDSkeletonCount());

    // Size 4 gives x = 4 / 4 = 1, and the count stays at 3, so the old skeleton must go when the
    // new one is made. The object scale of 2 then doubles x to 2 in the same way.
    box->SetSize(Vector3f(4, 4, 4));
    EXPECT_EQ(3, sdk.GetCCDSkeletonCount());
    EXPECT_FLOAT_EQ(1.0f, box->GetShape()->GetCCDSkeleton()->points[0]);
    fast->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_FLOAT_EQ(2.0f, box->GetShape()->GetCCDSkeleton()->points[0]);
    EXPECT_EQ(3, sdk.GetCCDSkeletonCount());
    DestroyObjectHighLevel(box);
    // Removing one collider and destroying one whole object both release a skeleton, which leaves
    // the sphere's.
    DestroyObjectHighLevel(pillBody);
    EXPECT_EQ(1, sdk.GetCCDSkeletonCount());
}
