// Script code reaching the 2D world through the script API and its natives.
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/ScriptBindings/Physics2D/Tests/Physics2DBindingsTestSupport.h"
#include "ScriptAPI/Physics2D/Joint2D.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"
#include <box2d/box2d.h>

namespace Physics2DBindingsTests
{
namespace
{
namespace S = DivivUvozev;
// Stands for an unlimited ray where a test has to spell out the distance in order to reach the
// layer mask after it.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The swap leaves the shared log empty, so each check sees only the messages sent since the
// previous one.
std::vector<std::string> TakeHeard()
{
    std::vector<std::string> taken;
    taken.swap(Watcher::heard);
    return taken;
}
} // namespace

TEST_F(Physics2DBindingsTest, EveryScriptSlotFindsItsNative)
{
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // entries that the check returned.
    EXPECT_EQ(std::vector<std::string>{}, S::CheckPhysics2DInternalCalls());
}

TEST_F(Physics2DBindingsTest, ATapIsAZeroLengthRayThatFindsTheColliderUnderIt)
{
    // The box is centred on (1, 1) with size 2, so it covers 0 to 2 on both axes and contains the
    // tapped point (1.5, 0.5).
    Ruvov::GameObject& button = MakeObject("Button", {1, 1, 0});
    BoxCollider2D& box = AddBox(button, {2, 2});
    Rigidbody2D& body = AddBody(button, true);
    // A second collider far away shows that the query selects by position and does not simply
    // return whatever exists.
    AddBox(MakeObject("Elsewhere", {10, 0, 0}), {1, 1});

    const S::RaycastHit2D hit = S::Physics2D::Raycast({1.5f, 0.5f}, {0, 0});
    ASSERT_TRUE(static_cast<bool>(hit));
    EXPECT_EQ(Wrap<S::Collider2D>(box).Get(), hit.collider().Get());
    // The ray has no length and starts inside the box, so the hit lies at its origin: fraction 0
    // and the tapped point itself.
    EXPECT_EQ(0.0f, hit.fraction());
    EXPECT_EQ(1.5f, hit.point().x);
    EXPECT_EQ(0.5f, hit.point().y);
    EXPECT_EQ(Wrap<S::Rigidbody2D>(body).Get(), hit.rigidbody().Get());
    EXPECT_EQ(Wrap(button)->transform().Get(), hit.transform().Get());
    EXPECT_EQ(Wrap<S::Collider2D>(box).Get(), S::Physics2D::OverlapPoint({1.5f, 0.5f}).Get());

    // A miss leaves the zeroed record: no collider, false.
    const S::RaycastHit2D miss = S::Physics2D::Raycast({5, 5}, {0, 0});
    EXPECT_FALSE(static_cast<bool>(miss));
    EXPECT_EQ(nullptr, miss.collider().Get());
    EXPECT_EQ(nullptr, miss.rigidbody().Get());
    EXPECT_EQ(nullptr, miss.transform().Get());
    EXPECT_EQ(nullptr, S::Physics2D::OverlapPoint({5, 5}).Get());
}

TEST_F(Physics2DBindingsTest, RaysFromInsideAndAlongGiveOneHitPerColliderByFraction)
{
    // Along x the boxes cover -0.5 to 0.5, 3 to 4 and 4.5 to 5.5, so a ray from the origin starts
    // inside the first and meets the other two in order.
    BoxCollider2D& start = AddBox(MakeObject("Start", {0, 0, 0}), {1, 1});
    BoxCollider2D& near = AddBox(MakeObject("Near", {3.5f, 0, 0}), {1, 1});
    Ruvov::GameObject& ignored = MakeObject("Ignored", {5, 0, 0});
    ignored.SetLayer(2);
    AddBox(ignored, {1, 1});

    const S::RaycastHit2D first = S::Physics2D::Raycast({0, 0}, {1, 0});
    EXPECT_EQ(Wrap<S::Collider2D>(start).Get(), first.collider().Get());
    EXPECT_EQ(0.0f, first.fraction());

    System::ArrayOf<S::RaycastHit2D> all = S::Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(2, all.Count()); // the layer "Ignore Raycast" is left out by default
    EXPECT_EQ(Wrap<S::Collider2D>(start).Get(), all[0].collider().Get());
    EXPECT_EQ(Wrap<S::Collider2D>(near).Get(), all[1].collider().Get());
    // The face of Near that the ray meets is at 3.5 - 0.5 = 3. The direction has length 1 and the
    // ray is unlimited, so the fraction here equals the distance and may exceed 1.
    EXPECT_NEAR(3.0f, all[1].fraction(), 1e-3f);
    EXPECT_NEAR(-1.0f, all[1].normal().x, 1e-5f);
    // A mask of -1 has every layer bit set, which brings the third box back in.
    EXPECT_EQ(3, S::Physics2D::RaycastAll({0, 0}, {1, 0}, kInf, -1).Count());

    // The boxes reach up to y = 0.5, so a ray at y = 5 passes over them. A mask of 0 selects no
    // layer, and an origin that is not a number has to give an empty result as well.
    EXPECT_EQ(0, S::Physics2D::RaycastAll({0, 5}, {1, 0}).Count());
    EXPECT_EQ(0, S::Physics2D::RaycastAll({0, 0}, {1, 0}, kInf, 0).Count());
    EXPECT_EQ(0, S::Physics2D::RaycastAll({std::numeric_limits<float>::quiet_NaN(), 0}, {1, 0}).Count());
}

TEST_F(Physics2DBindingsTest, RayIntersectionFillsAtMostTheCallersArray)
{
    std::vector<BoxCollider2D*> boxes;
    // The boxes sit at depths 1 to 5 on the same spot, so the ray along z crosses all five and
    // only their order tells them apart.
    for (int i = 0; i < 5; ++i)
        boxes.push_back(&AddBox(MakeObject("Layer", {0, 0, float(i + 1)}), {1, 1}));
    const S::Ray ray({0, 0, -10}, {0, 0, 1});

    // Two slots for five boxes: the array must receive the nearest two, and the return value
    // counts what was written, not what was crossed.
    System::ArrayOf<S::RaycastHit2D> two = System::ArrayOf<S::RaycastHit2D>::New(2);
    EXPECT_EQ(2, S::Physics2D::GetRayIntersectionNonAlloc(ray, two));
    EXPECT_EQ(Wrap<S::Collider2D>(*boxes[0]).Get(), two[0].collider().Get());
    EXPECT_EQ(Wrap<S::Collider2D>(*boxes[1]).Get(), two[1].collider().Get());
    // From z = -10 to the first box at z = 1 is 11.
    EXPECT_NEAR(11.0f, two[0].m_Distance, 1e-4f);

    EXPECT_EQ(0, S::Physics2D::GetRayIntersectionNonAlloc(ray, System::ArrayOf<S::RaycastHit2D>::New(0)));
    EXPECT_EQ(0, S::Physics2D::GetRayIntersectionNonAlloc(ray, nullptr));
    // Refers to the array filled above. The miss returns 0 without clearing it, so the count alone
    // tells how much of it is current.
    System::ArrayOf<S::RaycastHit2D> reused = two;
    EXPECT_EQ(0, S::Physics2D::GetRayIntersectionNonAlloc(S::Ray({5, 5, -10}, {0, 0, 1}), reused));
}

TEST_F(Physics2DBindingsTest, ComponentMembersReachTheEngine)
{
    Ruvov::GameObject& crate = MakeObject("Crate", {0, 0, 0});
    BoxCollider2D& box = AddBox(crate, {1, 1});
    Rigidbody2D& body = AddBody(crate, false);
    Ref<S::Rigidbody2D> script = Wrap<S::Rigidbody2D>(body);

    script->set_velocity({2, -3});
    EXPECT_EQ(Vector2f(2, -3), body.GetVelocity());
    // Box2D keeps angular velocity in radians, so 90 degrees goes through a conversion and is
    // compared with a tolerance.
    script->set_angularVelocity(90);
    EXPECT_NEAR(90.0f, body.GetAngularVelocity(), 1e-3f);
    Wrap<S::Collider2D>(box)->set_isTrigger(true);
    EXPECT_TRUE(box.GetIsTrigger());
    // Wrapped as a Collider2D, the object is still of the script class of the engine component,
    // which the downcast to BoxCollider2D relies on.
    S::BoxCollider2D* scriptBox = static_cast<S::BoxCollider2D*>(Wrap<S::Collider2D>(box).Get());
    scriptBox->set_size({3, 4});
    EXPECT_EQ(Vector2f(3, 4), box.m_Size);
    EXPECT_EQ(script.Get(), Wrap<S::Collider2D>(box)->attachedRigidbody().Get());

    // The velocity was (2, -3), so it is zeroed first; a positive y afterwards can only come from
    // the impulse. No step is run, since an impulse changes the velocity at once.
    script->set_velocity({0, 0});
    script->AddForce({0, 5}, S::ForceMode2D::Impulse);
    EXPECT_GT(body.GetVelocity().y, 0.0f);

    Ruvov::GameObject& loose = MakeObject("Loose", {5, 0, 0});
    EXPECT_EQ(nullptr, Wrap<S::Collider2D>(AddBox(loose, {1, 1}))->attachedRigidbody().Get());
}

TEST_F(Physics2DBindingsTest, ADestroyedComponentRaisesNullReference)
{
    Ruvov::GameObject& crate = MakeObject("Crate", {0, 0, 0});
    BoxCollider2D& box = AddBox(crate, {1, 1});
    Rigidbody2D& rigidbody = AddBody(crate, false);
    // The wrappers are taken while the components exist and outlive them, which is the state a
    // script is in when it holds on to a destroyed component.
    Ref<S::Collider2D> collider = Wrap<S::Collider2D>(box);
    Ref<S::Rigidbody2D> body = Wrap<S::Rigidbody2D>(rigidbody);
    DestroyObjectHighLevel(&rigidbody);
    DestroyObjectHighLevel(&box);

    const std::string nullReference = "System.NullReferenceException";
    // The four calls cover setters, a getter and a method on both classes; each native has to
    // check its object before using it.
    EXPECT_EQ(nullReference, RaisedClass([&] { collider->set_isTrigger(true); }));
    EXPECT_EQ(nullReference, RaisedClass([&] { collider->attachedRigidbody(); }));
    EXPECT_EQ(nullReference, RaisedClass([&] { body->set_velocity({1, 1}); }));
    EXPECT_EQ(nullReference, RaisedClass([&] { body->AddForce({1, 1}); }));

    // A collision with neither party has no game object.
    Ref<S::Collision2D> empty = MakeRef<S::Collision2D>();
    EXPECT_EQ(nullReference, RaisedClass([&] { empty->gameObject(); }));
}

TEST_F(Physics2DBindingsTest, ATriggerPairReachesTheScriptWithTheOtherCollider)
{
    // A kinematic trigger beam sweeping over a static hero.
    Ruvov::GameObject& beam = MakeObject("Beam", {-5, 0, 0});
    BoxCollider2D& beamBox = AddBox(beam, {1, 1}, true);
    AddBody(beam, true);
    Ruvov::GameObject& hero = MakeObject("Hero", {0, 0, 0});
    AddBox(hero, {1, 1});
    // Both sides listen, so each event is logged twice, each entry naming the other party.
    Watch(beam);
    Watch(hero);

    // The beam covers -5.5 to -4.5 and the hero -0.5 to 0.5, so the first step finds no overlap.
    Step();
    EXPECT_EQ(std::vector<std::string>{}, TakeHeard());

    // The beam now covers -0.3 to 0.7 and overlaps the hero. The first step in this position gives
    // the enter messages, the next one, without movement, the stay messages.
    beam.GetTransform()->SetPosition({0.2f, 0, 0});
    Step();
    EXPECT_EQ((std::vector<std::string>{"TriggerEnter:Hero", "TriggerEnter:Beam"}), TakeHeard());
    Step();
    EXPECT_EQ((std::vector<std::string>{"TriggerStay:Hero", "TriggerStay:Beam"}), TakeHeard());
    // The hero's handler ran last and was handed the beam's collider.
    EXPECT_EQ(Wrap<S::Collider2D>(beamBox).Get(), Watcher::lastTrigger.Get());

    // At 4.5 to 5.5 the beam has left the hero, which gives one exit per side and then silence.
    beam.GetTransform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ((std::vector<std::string>{"TriggerExit:Hero", "TriggerExit:Beam"}), TakeHeard());
    Step();
    EXPECT_EQ(std::vector<std::string>{}, TakeHeard());
}

TEST_F(Physics2DBindingsTest, AScriptDisablingTheOtherPartyStopsTheRestWhenAsked)
{
    for (bool stops : {false, true})
    {
        SCOPED_TRACE(stops);
        // SetUp installs new settings for each test, so the changed value does not carry over.
        GetPhysics2DSettings().m_ChangeStopsCallbacks = stops;
        // Left covers -0.5 to 0.5 and Right 0 to 1, so they overlap from the start and the first
        // step already sends the enter message. Whichever handler runs first disables the other
        // party's collider.
        Ruvov::GameObject& left = MakeObject("Left", {0, 0, 0});
        AddBox(left, {1, 1}, true);
        AddBody(left, true);
        Ruvov::GameObject& right = MakeObject("Right", {0.5f, 0, 0});
        AddBox(right, {1, 1});
        AddBody(right, true);
        Wrap(left)->AddComponent<Disabler>();
        Wrap(right)->AddComponent<Disabler>();

        Step();
        const std::vector<std::string> first = TakeHeard();
        // Without the stop rule the second party still gets the enter message.
        EXPECT_EQ(stops ? 1u : 2u, first.size());
        // With the colliders disabled the pair is over, and neither stay nor exit messages may
        // follow.
        Step(2);
        EXPECT_EQ(std::vector<std::string>{}, TakeHeard());
        DestroyObjectHighLevel(&left);
        DestroyObjectHighLevel(&right);
        // The pointers in the list are now stale. Clearing it keeps TearDown from destroying the
        // objects again, and the step after it runs the world once without the pair before the
        // next round.
        made.clear();
        Step();
    }
}

TEST_F(Physics2DBindingsTest, ACollisionHandsEachSideTheOtherPartyAndItsContacts)
{
    // The floor's top is at 0.5 and the crate's underside at 1.2 - 0.5 = 0.7, so the crate starts
    // clear of the floor and falls 0.2 before they touch.
    Ruvov::GameObject& floor = MakeObject("Floor", {0, 0, 0});
    BoxCollider2D& floorBox = AddBox(floor, {10, 1});
    Ruvov::GameObject& crate = MakeObject("Crate", {0, 1.2f, 0});
    BoxCollider2D& crateBox = AddBox(crate, {1, 1});
    Rigidbody2D& crateBody = AddBody(crate, false);
    Watch(crate);

    // Stops at the first message. The limit of 60 steps turns a collision that never comes into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 60 && Watcher::heard.empty(); ++i)
        Step();
    ASSERT_EQ((std::vector<std::string>{"CollisionEnter:Floor"}), TakeHeard());

    Ref<S::Collision2D> collision = Watcher::lastCollision;
    ASSERT_TRUE(collision.Get() != nullptr);
    EXPECT_EQ(Wrap<S::Collider2D>(floorBox).Get(), collision->collider().Get());
    EXPECT_EQ(nullptr, collision->rigidbody().Get()); // the floor has no body
    EXPECT_EQ(Wrap(floor).Get(), collision->gameObject().Get());
    // The crate falls onto the floor: its velocity minus the floor's points down.
    EXPECT_LT(collision->relativeVelocity().y, 0.0f);

    System::ArrayOf<S::ContactPoint2D> contacts = collision->contacts();
    // The crate lands flat and lies wholly within the floor's width, so the contact has two
    // points.
    ASSERT_EQ(2, contacts.Count());
    for (const S::ContactPoint2D& contact : contacts)
    {
        EXPECT_EQ(Wrap<S::Collider2D>(floorBox).Get(), contact.collider().Get());
        EXPECT_EQ(Wrap<S::Collider2D>(crateBox).Get(), contact.otherCollider().Get());
        // From the floor towards the crate.
        EXPECT_NEAR(1.0f, contact.normal().y, 1e-4f);
        // The points lie at the floor's top, y = 0.5; the tolerance allows for the small overlap
        // or gap of a fresh contact.
        EXPECT_NEAR(0.5f, contact.point().y, 0.05f);
    }
    (void)crateBody;
}
TEST_F(Physics2DBindingsTest, AScriptMovingAnAnchorRebuildsTheJoint)
{
    Ruvov::GameObject& door = MakeObject("Door", {0, 0, 0});
    AddBody(door, false);
    std::string error;
    auto* hinge = static_cast<HingeJoint2D*>(AddComponent(door, HingeJoint2D::kClassID, nullptr, &error));
    ASSERT_NE(nullptr, hinge);
    ASSERT_NE(nullptr, hinge->GetJoint());
    Ref<S::Component> wrapper = Wrap<S::Component>(*hinge);
    auto* script = static_cast<S::HingeJoint2D*>(wrapper.Get());
    // Confirms that the wrapper really is a HingeJoint2D, on which the static cast above depends.
    ASSERT_NE(nullptr, S::ScriptAs<S::HingeJoint2D>(wrapper.Get()));

    script->set_anchor({0.5f, 0});
    script->set_connectedAnchor({1, 2});
    // The joint is fetched after both setters, because moving an anchor may replace it and an
    // earlier pointer could be stale.
    auto* joint = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(nullptr, joint);
    // One coordinate from each anchor, 0.5 from (0.5, 0) and 2 from (1, 2), shows that the two
    // setters do not reach the same anchor.
    EXPECT_FLOAT_EQ(0.5f, joint->GetLocalAnchorA().x);
    EXPECT_FLOAT_EQ(2.0f, joint->GetLocalAnchorB().y);

    // The wrapper reference is still held, so the script pointer stays valid while the engine
    // joint behind it is gone.
    DestroyObjectHighLevel(hinge);
    EXPECT_EQ("System.NullReferenceException", RaisedClass([&] { script->set_anchor({1, 1}); }));
}
} // namespace Physics2DBindingsTests
