/*
 * Sets up small scenes of overlapping colliders, runs physics steps and checks which enter, stay
 * and exit messages arrive, at whom and in which step. Recorder components on the objects write
 * what they hear into one shared log, which most tests drain as sorted text lines. Since reading
 * empties the log, setup steps have to be followed by a drain, or their lines turn up in the next
 * comparison. Some tests install a callback that changes the scene while messages are being sent,
 * and others ask the collision listener directly whether a pair still has a record.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Tests/MessageRecorder2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"
#include "Runtime/Physics2D/Tests/RecordedContactTest.h"

namespace
{
// Ground stands for a collider without any rigidbody, which therefore sits on the shared ground
// body. The other two values give the object a Rigidbody2D of its own.
enum class ContactBody
{
    Ground,
    Kinematic,
    Dynamic
};

// "receiver:message:other" per message since the last call, sorted: which
// side of a record is heard first follows the library's fixture order.
std::vector<std::string> TakeContactLog()
{
    std::vector<std::string> out;
    for (const RecordedMessage2D& entry : MessageRecorder2D::Log())
        out.push_back(entry.receiver + ":" + entry.message + ":" + entry.other);
    MessageRecorder2D::Log().clear();
    // Sorting keeps duplicates, so a pair that stays for two steps gives two equal lines per
    // receiver, and an expected list has to repeat them.
    std::sort(out.begin(), out.end());
    return out;
}

using Lines = std::vector<std::string>;
} // namespace

class Contact2DTest : public RecordedContact2DTest
{
protected:
    // Builds an object with a 1 by 1 box and a recorder. Boxes placed 0.5 apart therefore overlap
    // by half their width, which is the usual touching position in these tests. Nothing is
    // reported until the next Step(), so messages can be expected from that step on.
    BoxCollider2D* MakeBox(const char* name, Vector3f position, ContactBody kind, bool trigger,
                           Ruvov::GameObject* parent = nullptr)
    {
        Ruvov::GameObject* object = MakeObject(name, position, parent);
        // The rigidbody goes on before the collider, so the box is created on its final body and
        // does not have to move over from the ground body.
        if (kind != ContactBody::Ground)
        {
            Rigidbody2D* rigidbody = Add<Rigidbody2D>(*object);
            rigidbody->SetIsKinematic(kind == ContactBody::Kinematic);
        }
        BoxCollider2D* box = Add<BoxCollider2D>(*object);
        box->SetSize(Vector2f(1.0f, 1.0f));
        box->SetIsTrigger(trigger);
        Add<MessageRecorder2D>(*object);
        return box;
    }
};

// One row of the pair table: the body and trigger flag of both sides, and whether the pair is
// expected to send messages.
struct PairKindCase
{
    ContactBody a;
    bool triggerA;
    ContactBody b;
    bool triggerB;
    bool messages;
};

// Box2D itself makes no contact between two bodies of which neither is dynamic, so most of these
// pairs have to be found by other means. The table fixes which of them count: at least one side
// has a rigidbody and at least one is a trigger. Two ground colliders stay silent even when both
// are triggers, and so do solid kinematic pairs.
TEST_F(Contact2DTest, WhichBodyPairsExchangeMessages)
{
    const PairKindCase cases[] = {
        {ContactBody::Ground, true, ContactBody::Kinematic, false, true},
        {ContactBody::Kinematic, true, ContactBody::Ground, false, true},
        {ContactBody::Kinematic, true, ContactBody::Kinematic, false, true},
        {ContactBody::Kinematic, true, ContactBody::Kinematic, true, true},
        {ContactBody::Dynamic, false, ContactBody::Ground, true, true},
        {ContactBody::Ground, true, ContactBody::Ground, false, false},
        {ContactBody::Ground, true, ContactBody::Ground, true, false},
        {ContactBody::Kinematic, false, ContactBody::Kinematic, false, false},
        {ContactBody::Kinematic, false, ContactBody::Ground, false, false},
    };
    for (const PairKindCase& c : cases)
    {
        // The index of the row comes from pointer arithmetic, which works because c is a reference
        // into the array. A copy in the loop would give a meaningless number.
        SCOPED_TRACE(int(&c - cases));
        BoxCollider2D* a = MakeBox("A", {0, 0, 0}, c.a, c.triggerA);
        BoxCollider2D* b = MakeBox("B", {0.5f, 0, 0}, c.b, c.triggerB);
        Step();
        const Lines enter = TakeContactLog();
        Step();
        const Lines stay = TakeContactLog();
        if (c.messages)
        {
            // The first step after the overlap gives the enter and the following one the stay, so
            // the two logs are taken separately. Both sides hear about the other.
            EXPECT_EQ((Lines{"A:OnTriggerEnter2D:B", "B:OnTriggerEnter2D:A"}), enter);
            EXPECT_EQ((Lines{"A:OnTriggerStay2D:B", "B:OnTriggerStay2D:A"}), stay);
        }
        else
            EXPECT_EQ(Lines{}, enter);
        DestroyObjectHighLevel(a->GetGameObjectPtr());
        DestroyObjectHighLevel(b->GetGameObjectPtr());
        // One more step lets the removal of both objects run through, and the drain discards
        // whatever it logged. The next row reuses the names A and B, so leftovers would be
        // mistaken for its own messages.
        Step();
        TakeContactLog();
    }
}

TEST_F(Contact2DTest, KinematicEntersTriggerStaysAndLeavesOnce)
{
    MakeBox("Zone", {0, 0, 0}, ContactBody::Ground, true);
    BoxCollider2D* mover = MakeBox("Mover", {5, 0, 0}, ContactBody::Kinematic, false);
    // At x = 5 the boxes are far apart, so this step shows that mere presence in the world sends
    // nothing.
    Step();
    EXPECT_EQ(Lines{}, TakeContactLog());
    mover->GetGameObjectPtr()->GetTransform()->SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ((Lines{"Mover:OnTriggerEnter2D:Zone", "Zone:OnTriggerEnter2D:Mover"}), TakeContactLog());
    // Two steps give two stays on each side, which is why the expected list holds each line twice.
    Step(2);
    EXPECT_EQ((Lines{"Mover:OnTriggerStay2D:Zone", "Mover:OnTriggerStay2D:Zone", "Zone:OnTriggerStay2D:Mover",
                     "Zone:OnTriggerStay2D:Mover"}),
              TakeContactLog());
    mover->GetGameObjectPtr()->GetTransform()->SetPosition({5, 0, 0});
    // The exit comes once although two steps run, so the record is gone after it was reported.
    Step(2);
    EXPECT_EQ((Lines{"Mover:OnTriggerExit2D:Zone", "Zone:OnTriggerExit2D:Mover"}), TakeContactLog());
}

// Records are made and dropped many times over (enter, leave, a pair that
// begins and ends between two reports); a rebuild of either collider while
// touching still carries its record over, and a collider no record names
// rebuilds without any message.
TEST_F(Contact2DTest, RebuildsAfterRecordsCameAndWentStillCarryTheirContactOver)
{
    MakeBox("Zone", {0, 0, 0}, ContactBody::Ground, true);
    BoxCollider2D* mover = MakeBox("Mover", {5, 0, 0}, ContactBody::Kinematic, false);
    BoxCollider2D* far = MakeBox("Far", {40, 0, 0}, ContactBody::Kinematic, false);
    Transform* moving = mover->GetGameObjectPtr()->GetTransform();
    // Three rounds of entering and leaving create and drop the record repeatedly, so the steps
    // below run on bookkeeping that has already been used and emptied.
    for (int round = 0; round < 3; ++round)
    {
        moving->SetPosition({0.5f, 0, 0});
        Step();
        moving->SetPosition({5, 0, 0});
        Step(2);
    }
    // Both moves happen without a step between them. The drain after the step discards what was
    // logged so far, and the entry that follows has to be reported as a new enter.
    moving->SetPosition({0.5f, 0, 0}); // in and out again before any report
    moving->SetPosition({5, 0, 0});
    Step();
    TakeContactLog();
    moving->SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ((Lines{"Mover:OnTriggerEnter2D:Zone", "Zone:OnTriggerEnter2D:Mover"}), TakeContactLog());
    // A move by 0.05 keeps the boxes overlapping and must read as a stay. Far moves in the same
    // step, and since no record names it, it adds no line.
    moving->SetPosition({0.45f, 0, 0});
    far->GetGameObjectPtr()->GetTransform()->SetPosition({41, 0, 0});
    Step();
    EXPECT_EQ((Lines{"Mover:OnTriggerStay2D:Zone", "Zone:OnTriggerStay2D:Mover"}), TakeContactLog());
    // Changing the size replaces the fixtures of a touching collider. The record has to be handed
    // to the new fixtures, or this step would report an enter in place of the stay.
    mover->SetSize(Vector2f(1.2f, 1.0f));
    Step();
    EXPECT_EQ((Lines{"Mover:OnTriggerStay2D:Zone", "Zone:OnTriggerStay2D:Mover"}), TakeContactLog());
}

TEST_F(Contact2DTest, KinematicTriggerMovedEveryFrameOnlyStays)
{
    MakeBox("Hero", {0, 0, 0}, ContactBody::Kinematic, false);
    BoxCollider2D* beam = MakeBox("Beam", {0.5f, 0, 0}, ContactBody::Kinematic, true);
    Step();
    EXPECT_EQ((Lines{"Beam:OnTriggerEnter2D:Hero", "Hero:OnTriggerEnter2D:Beam"}), TakeContactLog());
    for (int frame = 1; frame <= 4; ++frame)
    {
        // The beam goes from x = 0.45 in the first frame to 0.5 - 0.05 * 4 = 0.3 in the last,
        // overlapping the hero throughout. Setting the position by hand every frame must not end
        // the pair and begin it again.
        beam->GetGameObjectPtr()->GetTransform()->SetPosition({0.5f - 0.05f * float(frame), 0, 0});
        Step();
        EXPECT_EQ((Lines{"Beam:OnTriggerStay2D:Hero", "Hero:OnTriggerStay2D:Beam"}), TakeContactLog()) << frame;
    }
}

TEST_F(Contact2DTest, RigidbodyAndColliderOnOneObjectGetEachMessageOnceAChildGetsItToo)
{
    MakeBox("Zone", {0, 0, 0}, ContactBody::Ground, true);
    Ruvov::GameObject* parent = MakeObject("Parent", {0.5f, 0, 0});
    // The parent carries the rigidbody but no collider, the child the collider but no rigidbody.
    // The contact is found through the child, and the parent hears of it as the owner of the body.
    Add<Rigidbody2D>(*parent)->SetIsKinematic(true);
    Add<MessageRecorder2D>(*parent);
    Ruvov::GameObject* child = MakeObject("Child", {0.5f, 0, 0}, parent);
    Add<BoxCollider2D>(*child)->SetSize(Vector2f(1.0f, 1.0f));
    Add<MessageRecorder2D>(*child);
    Step();
    const Lines log = TakeContactLog();
    // The zone is side A or B depending on instance IDs; each party hears it once.
    ASSERT_EQ(3u, log.size());
    // The other party is named after the collider's object, so the zone hears "Child" and not
    // "Parent". With the parent and the child that makes three messages in total.
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "Zone:OnTriggerEnter2D:Child"));
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "Parent:OnTriggerEnter2D:Zone"));
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "Child:OnTriggerEnter2D:Zone"));
}

TEST_F(Contact2DTest, DisablingAColliderWhileTouchingSendsNoExit)
{
    MakeBox("Zone", {0, 0, 0}, ContactBody::Ground, true);
    BoxCollider2D* mover = MakeBox("Mover", {0.5f, 0, 0}, ContactBody::Kinematic, false);
    Step();
    TakeContactLog();
    // Disabling removes the fixtures and drops the record without a message. Two steps run so that
    // an exit sent late would show up too.
    mover->SetEnabled(false);
    Step(2);
    EXPECT_EQ(Lines{}, TakeContactLog());
    mover->SetEnabled(true);
    Step();
    // The old record did not survive the disabling, so the same overlap counts as a new one and
    // starts with an enter.
    EXPECT_EQ((Lines{"Mover:OnTriggerEnter2D:Zone", "Zone:OnTriggerEnter2D:Mover"}), TakeContactLog());
    // Deactivating the whole object has to behave like disabling its collider: the pair ends and
    // nobody is told.
    mover->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    Step(2);
    EXPECT_EQ(Lines{}, TakeContactLog());
}

TEST_F(Contact2DTest, RebuildingFixturesWhileTouchingKeepsStaying)
{
    BoxCollider2D* floor = MakeBox("Floor", {0, 0, 0}, ContactBody::Ground, false);
    floor->SetSize(Vector2f(10.0f, 1.0f));
    BoxCollider2D* box = MakeBox("Box", {0, 0.95f, 0}, ContactBody::Dynamic, false);
    // The box starts with its underside at 0.45 against a floor top at 0.5, so they touch from the
    // first step, and gravity holds them together while the fixtures are replaced.
    GetPhysics2DWorld()->SetGravity(b2Vec2(0.0f, -10.0f));
    Step();
    TakeContactLog();
    // First the dynamic side is rebuilt, then the static one, because the record has to be carried
    // over whichever of its two colliders gets new fixtures.
    box->SetSize(Vector2f(1.2f, 1.0f));
    Step();
    EXPECT_EQ((Lines{"Box:OnCollisionStay2D:Floor", "Floor:OnCollisionStay2D:Box"}), TakeContactLog());
    floor->SetSize(Vector2f(12.0f, 1.0f));
    Step();
    EXPECT_EQ((Lines{"Box:OnCollisionStay2D:Floor", "Floor:OnCollisionStay2D:Box"}), TakeContactLog());

    // A trigger flag change on a supplement pair carries over the same way.
    BoxCollider2D* zone = MakeBox("Zone", {20, 0, 0}, ContactBody::Ground, true);
    MakeBox("Mover", {20.5f, 0, 0}, ContactBody::Kinematic, true);
    Step();
    TakeContactLog();
    // The mover is a trigger as well, so the pair remains a trigger pair after the zone turns
    // solid. That is why the stays go on and keep their trigger name.
    zone->SetIsTrigger(false);
    Step();
    EXPECT_EQ((Lines{"Box:OnCollisionStay2D:Floor", "Floor:OnCollisionStay2D:Box", "Mover:OnTriggerStay2D:Zone",
                     "Zone:OnTriggerStay2D:Mover"}),
              TakeContactLog());
}

TEST_F(Contact2DTest, FallingBodySeesNormalAndRelativeVelocityFromItsOwnSide)
{
    BoxCollider2D* floor = MakeBox("Floor", {0, 0, 0}, ContactBody::Ground, false);
    floor->SetSize(Vector2f(10.0f, 1.0f));
    Ruvov::GameObject* ball = MakeObject("Ball", {0, 1.3f, 0}); // radius 0.5, 0.3 above the floor
    Rigidbody2D* rigidbody = Add<Rigidbody2D>(*ball);
    Add<CircleCollider2D>(*ball);
    Add<MessageRecorder2D>(*ball);
    Add<CircleCollider2D>(*ball)->SetEnabled(false); // a second, idle collider changes nothing
    rigidbody->SetVelocity(Vector2f(0.0f, -5.0f));
    std::vector<RecordedMessage2D> enter;
    // The number of steps until impact is left open, up to 20. The log is not cleared between
    // steps, but the loop ends with the first step that logs an enter, so no entry is collected
    // twice.
    for (int i = 0; i < 20 && enter.empty(); ++i)
    {
        Step();
        for (const RecordedMessage2D& entry : MessageRecorder2D::Log())
            if (entry.message == "OnCollisionEnter2D")
                enter.push_back(entry);
    }
    ASSERT_EQ(2u, enter.size());
    for (const RecordedMessage2D& entry : enter)
    {
        // Both receivers get the same contact seen from their own side. For the ball the normal
        // points up and the relative velocity is -5; for the floor both signs are reversed.
        const float up = entry.receiver == "Ball" ? 1.0f : -1.0f;
        SCOPED_TRACE(entry.receiver);
        EXPECT_NEAR(0.0f, entry.collision.normal.x, 1e-4f);
        EXPECT_NEAR(up, entry.collision.normal.y, 1e-4f);
        EXPECT_NEAR(0.0f, entry.collision.relativeVelocity.x, 1e-3f);
        EXPECT_NEAR(-5.0f * up, entry.collision.relativeVelocity.y, 1e-3f);
        EXPECT_GE(entry.collision.pointCount, 1);
    }
    // Either party may be told first, so the ball's entry is looked up before its other side is
    // checked.
    EXPECT_EQ("Floor", enter[0].receiver == "Ball" ? enter[0].other : enter[1].other);
}

TEST_F(Contact2DTest, HandlerThatDisablesTheOtherColliderStopsTheRestWhenAsked)
{
    // Runs the same scene with and without the setting, which is written at the start of each pass
    // so the result does not depend on what the previous pass left behind.
    for (bool stops : {false, true})
    {
        SCOPED_TRACE(stops);
        settings->m_ChangeStopsCallbacks = stops;
        BoxCollider2D* a = MakeBox("A", {0, 0, 0}, ContactBody::Kinematic, true);
        BoxCollider2D* b = MakeBox("B", {0.5f, 0, 0}, ContactBody::Kinematic, false);
        // Whoever hears a message disables the opposite collider, which ends the pair in the
        // middle of its own delivery. The callback holds references to a and b, so it is cleared
        // before those objects are destroyed.
        MessageRecorder2D::OnMessage() = [&](const RecordedMessage2D& entry) {
            (entry.receiver == "A" ? b : a)->SetEnabled(false);
        };
        Step();
        MessageRecorder2D::OnMessage() = nullptr;
        // With the setting on, the change made by the first receiver keeps the second from hearing
        // the enter, which leaves one line. With it off, both hear it.
        EXPECT_EQ(stops ? 1u : 2u, TakeContactLog().size());
        Step(2);
        EXPECT_EQ(Lines{}, TakeContactLog());
        DestroyObjectHighLevel(a->GetGameObjectPtr());
        DestroyObjectHighLevel(b->GetGameObjectPtr());
        Step();
    }
}

TEST_F(Contact2DTest, StaysStopWhileBothBodiesSleep)
{
    // The floor gets a kinematic rigidbody of its own here, so the pair consists of two bodies
    // that each have their own sleep state.
    Ruvov::GameObject* floorObject = MakeObject("Floor", {0, 0, 0});
    Add<Rigidbody2D>(*floorObject)->SetIsKinematic(true);
    Add<BoxCollider2D>(*floorObject)->SetSize(Vector2f(10.0f, 1.0f));
    Add<MessageRecorder2D>(*floorObject);
    Rigidbody2D* box = MakeBox("Box", {0, 0.99f, 0}, ContactBody::Dynamic, false)->GetAttachedRigidbody();
    GetPhysics2DWorld()->SetGravity(b2Vec2(0.0f, -10.0f));
    Step();
    EXPECT_EQ((Lines{"Box:OnCollisionEnter2D:Floor", "Floor:OnCollisionEnter2D:Box"}), TakeContactLog());
    // Box2D lets a body sleep only after it has rested for a while, hence the long run. The ASSERT
    // matters, because the silence checked below would prove nothing if the box were still awake.
    Step(200);
    ASSERT_TRUE(box->IsSleeping());
    TakeContactLog();
    Step(3);
    EXPECT_EQ(Lines{}, TakeContactLog());
    box->SetVelocity(Vector2f(0.0f, 0.0f)); // wakes it
    box->GetBody()->SetAwake(true);
    Step();
    // The record outlived the sleep, so the pair goes on with a stay and does not enter a second
    // time.
    EXPECT_EQ((Lines{"Box:OnCollisionStay2D:Floor", "Floor:OnCollisionStay2D:Box"}), TakeContactLog());
}

// Works out the expected hash step by step for two null colliders, whose instance IDs count as 0.
// A change to the mixing or its constants therefore shows up here.
TEST(ContactPairKeyHash, MixesBothInstanceIDs)
{
    // a = i + (i << 12) + 0x7ED55D16 ... for i = j = 0: a = 0x7ED55D16.
    const uint32_t a = 0x7ED55D16u;
    // a >> 19 is 0xFDA, so b comes to 0xB9B490F0. The values are kept in 32 bits on purpose, so
    // sums wrap and left shifts lose their high bits.
    const uint32_t b = a ^ (a >> 19) ^ 0xC761C23Cu;
    const uint32_t c = b + (b << 5);
    // The cast to size_t comes last. Widening earlier would keep the bits shifted out on a 64-bit
    // platform and give another value.
    EXPECT_EQ(size_t((c + 0xE9F8CC1Du) ^ ((c + 0x165667B1u) << 9)), ContactPairKeyHash()({nullptr, nullptr}));
}

TEST_F(Contact2DTest, SupplementPairsObeyTheLayerMatrixAndDisabledColliders)
{
    BoxCollider2D* zone = MakeBox("Zone", {0, 0, 0}, ContactBody::Ground, true);
    BoxCollider2D* mover = MakeBox("Mover", {0.5f, 0, 0}, ContactBody::Kinematic, false);
    mover->GetGameObjectPtr()->SetLayer(8);
    // Each layer has a row of bits, one for each layer it may meet. The pair of layers 0 and 8 is
    // switched off in both rows, so the answer is the same whichever side is looked up first.
    settings->m_LayerCollisionMatrix[0] &= ~(1u << 8);
    settings->m_LayerCollisionMatrix[8] &= ~1u;
    Step(2);
    EXPECT_EQ(Lines{}, TakeContactLog());
    settings->m_LayerCollisionMatrix[0] |= 1u << 8;
    settings->m_LayerCollisionMatrix[8] |= 1u;
    // The layers may meet again from here on, so the silence in the next step is owed to the
    // disabled zone alone.
    zone->SetEnabled(false);
    Step();
    EXPECT_EQ(Lines{}, TakeContactLog());
    zone->SetEnabled(true);
    Step();
    // The enter comes in the first step in which nothing holds the pair back, so the refused
    // overlaps before did not use it up.
    EXPECT_EQ((Lines{"Mover:OnTriggerEnter2D:Zone", "Zone:OnTriggerEnter2D:Mover"}), TakeContactLog());
}

TEST_F(Contact2DTest, DestroyingATouchingColliderEndsItsPairsWithoutAMessage)
{
    // The trigger side and the solid side are destroyed in turn, because the pair has to end
    // silently whichever of its colliders goes.
    for (bool destroyTrigger : {false, true})
    {
        SCOPED_TRACE(destroyTrigger);
        BoxCollider2D* zone = MakeBox("Zone", {0, 0, 0}, ContactBody::Kinematic, true);
        BoxCollider2D* mover = MakeBox("Mover", {0.5f, 0, 0}, ContactBody::Kinematic, false);
        Step();
        TakeContactLog();
        BoxCollider2D* gone = destroyTrigger ? zone : mover;
        BoxCollider2D* kept = destroyTrigger ? mover : zone;
        DestroyObjectHighLevel(gone->GetGameObjectPtr());
        // The second step would catch an exit that is sent one step late, as well as a record that
        // still refers to the destroyed collider.
        Step(2);
        EXPECT_EQ(Lines{}, TakeContactLog());
        EXPECT_EQ(nullptr, GetCollisionListener2D()->FindContactPair(kept, kept));
        DestroyObjectHighLevel(kept->GetGameObjectPtr());
        Step();
    }
}

// A touching collider torn down with its object, newest first as a scene's
// unload goes, has lost its instance ID when its fixtures go, and with it
// the hash of its records: they are still found and dropped, and the other
// collider hears nothing.
TEST_F(Contact2DTest, AColliderTornDownWhileTouchingStillFindsItsRecords)
{
    BoxCollider2D* zone = MakeBox("Zone", {0, 0, 0}, ContactBody::Ground, true);
    BoxCollider2D* mover = MakeBox("Mover", {0.5f, 0, 0}, ContactBody::Kinematic, false);
    Step();
    TakeContactLog();
    Ruvov::GameObject& object = *mover->GetGameObjectPtr();
    // The IDs are gathered before anything is destroyed, since the component list cannot be walked
    // once its object is gone. Ascending order then puts the newest object first.
    std::vector<int> ids = {object.GetInstanceID()};
    for (int i = 0; i < object.GetComponentCount(); ++i)
        ids.push_back(object.GetComponentAt(i)->GetInstanceID());
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        DestroySingleObject(Object::IDToPointer(id));
    zone->GetGameObjectPtr()->GetTransform()->SetPosition({0.1f, 0, 0});  // a ground move marks its records
    Step(2);
    EXPECT_EQ(Lines{}, TakeContactLog());
}

TEST_F(Contact2DTest, ADestroyingHandlerDuringDispatchLeavesNoStaleRecord)
{
    settings->m_ChangeStopsCallbacks = true;
    BoxCollider2D* zone = MakeBox("Zone", {0, 0, 0}, ContactBody::Ground, true);
    MakeBox("A", {0.4f, 0, 0}, ContactBody::Kinematic, false);
    MakeBox("B", {-0.4f, 0, 0}, ContactBody::Kinematic, false);
    // The zone overlaps A and B and so has two records in one report. The callback deactivates it
    // on the first message and then nulls the local pointer, which makes later calls do nothing.
    MessageRecorder2D::OnMessage() = [&](const RecordedMessage2D&) {
        if (zone != nullptr)
        {
            zone->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
            zone = nullptr;
        }
    };
    Step();
    // The first message deactivated the zone: its other record is dropped.
    EXPECT_EQ(1u, TakeContactLog().size());
    Step(2);
    EXPECT_EQ(Lines{}, TakeContactLog());
}

TEST_F(Contact2DTest, PreSolveAndEndWithoutARecordAreIgnored)
{
    BoxCollider2D* floor = MakeBox("Floor", {0, 0, 0}, ContactBody::Ground, false);
    floor->SetSize(Vector2f(10.0f, 1.0f));
    BoxCollider2D* box = MakeBox("Box", {0, 0.99f, 0}, ContactBody::Dynamic, false);
    GetPhysics2DWorld()->SetGravity(b2Vec2(0.0f, -10.0f));
    Step();
    TakeContactLog();
    // Takes the record away by hand while Box2D still holds the contact. From here on the library
    // reports on a pair the listener does not know, and those reports must neither fail nor create
    // a new record.
    GetCollisionListener2D()->RemoveColliderContacts(box);
    Step(2); // still touching: pre-solve finds no record
    EXPECT_EQ(Lines{}, TakeContactLog());
    EXPECT_EQ(nullptr, GetCollisionListener2D()->FindContactPair(box, floor));
    // The box is thrown upwards with gravity off, so it leaves the floor within the next steps and
    // the library's contact ends.
    box->GetAttachedRigidbody()->SetVelocity(Vector2f(0.0f, 50.0f));
    GetPhysics2DWorld()->SetGravity(b2Vec2(0.0f, 0.0f));
    Step(5); // the library ends the contact: no record, no exit
    EXPECT_EQ(Lines{}, TakeContactLog());
}

TEST_F(Contact2DTest, ARecordEndedByAnEarlierHandlerStillReachesItsFirstReceiver)
{
    for (bool stops : {false, true})
    {
        SCOPED_TRACE(stops);
        settings->m_ChangeStopsCallbacks = stops;
        // Two records share the trigger X; the first message disables it,
        // which ends the other record before its turn.
        BoxCollider2D* x = MakeBox("X", {0, 0, 0}, ContactBody::Kinematic, true);
        BoxCollider2D* y = MakeBox("Y", {0.5f, 0, 0}, ContactBody::Kinematic, false);
        BoxCollider2D* z = MakeBox("Z", {-0.5f, 0, 0}, ContactBody::Kinematic, false);
        // Disables X on every message; after the first one it is already disabled, so the repeats
        // change nothing. Y and Z are both solid and kinematic and form no pair with each other,
        // which leaves exactly two records.
        MessageRecorder2D::OnMessage() = [&](const RecordedMessage2D&) { x->SetEnabled(false); };
        Step();
        MessageRecorder2D::OnMessage() = nullptr;
        int enters = 0, stays = 0;
        for (const RecordedMessage2D& entry : MessageRecorder2D::Log())
        {
            // Adds the comparison as 0 or 1, so the loop counts both kinds in a single pass. The
            // raw log is used because the names differ with the order of delivery.
            enters += entry.message == "OnTriggerEnter2D";
            stays += entry.message == "OnTriggerStay2D";
        }
        MessageRecorder2D::Log().clear();
        // The first record: its first receiver, then the stop. The ended one:
        // chosen from its state at its turn (no longer Enter), heard by its
        // first receiver before the stop point, by all without the stop rule.
        EXPECT_EQ(stops ? 1 : 2, enters);
        EXPECT_EQ(stops ? 1 : 2, stays);
        Step(2);
        EXPECT_EQ(Lines{}, TakeContactLog());
        for (BoxCollider2D* box : {x, y, z})
            DestroyObjectHighLevel(box->GetGameObjectPtr());
        Step();
    }
}

// A body moved by its velocity hears the enter in the step after the one
// whose move made the overlap, and the exit likewise, whatever its type and
// whichever side holds the trigger.
TEST_F(Contact2DTest, BodiesMovedByVelocityEnterAndLeaveTriggersInTheSameSteps)
{
    struct Case
    {
        const char* name;
        ContactBody mover;
        bool moverTrigger;
        ContactBody zone;
        bool zoneTrigger;
    };
    const Case cases[] = {
        {"kinematic into a static trigger", ContactBody::Kinematic, false, ContactBody::Ground, true},
        {"dynamic into a static trigger", ContactBody::Dynamic, false, ContactBody::Ground, true},
        {"kinematic trigger over a static collider", ContactBody::Kinematic, true, ContactBody::Ground, false},
        {"dynamic trigger over a static collider", ContactBody::Dynamic, true, ContactBody::Ground, false},
        {"kinematic trigger over a kinematic body", ContactBody::Kinematic, true, ContactBody::Kinematic, false},
        {"dynamic into a kinematic trigger", ContactBody::Dynamic, false, ContactBody::Kinematic, true},
    };
    const float dt = time->GetFixedDeltaTime();
    // 0.2 units a step from x = -2.1: the boxes (1 wide) overlap from the
    // move of step 6 (x = -0.9) and part with the move of step 16 (x = 1.1).
    const float speed = 0.2f / dt;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoxCollider2D* zone = MakeBox("Zone", {0, 0, 0}, c.zone, c.zoneTrigger);
        BoxCollider2D* mover = MakeBox("Mover", {-2.1f, 0, 0}, c.mover, c.moverTrigger);
        mover->GetAttachedRigidbody()->SetVelocity(Vector2f(speed, 0.0f));
        int enterStep = 0, exitStep = 0, stays = 0;
        for (int step = 1; step <= 20; ++step)
        {
            Step();
            // The log is drained after every step, which ties a line to the step that sent it.
            // Lines heard by the zone are passed over, because the mover's own lines are enough to
            // fix the timing.
            for (const std::string& line : TakeContactLog())
            {
                if (line == "Mover:OnTriggerEnter2D:Zone")
                    enterStep = step;
                else if (line == "Mover:OnTriggerExit2D:Zone")
                    exitStep = step;
                else if (line == "Mover:OnTriggerStay2D:Zone")
                    ++stays;
            }
        }
        EXPECT_EQ(7, enterStep);
        EXPECT_EQ(17, exitStep);
        // The stays fill the steps between enter and exit: 8 to 16, which is 9 of them. A missed
        // or doubled report changes the count.
        EXPECT_EQ(9, stays);
        // Twenty steps of 0.2 lead from -2.1 to 1.9. A push from the zone along the way would
        // leave the mover somewhere else.
        EXPECT_NEAR(-2.1f + 20 * 0.2f, mover->GetGameObjectPtr()->GetTransform()->GetPosition().x, 1e-3f)
            << "moved by its velocity alone";
        DestroyObjectHighLevel(zone->GetGameObjectPtr());
        DestroyObjectHighLevel(mover->GetGameObjectPtr());
        Step();
        TakeContactLog();
    }
}

namespace
{
// The expected lines below are put together from names chosen at run time, so they cannot be
// written in sorted order by hand and have to be sorted like the log.
Lines Sorted(Lines lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Looks the recorder up by its class ID and destroys just that component, so the object stays in
// its contacts but no longer handles their messages. The object must have a recorder when this is
// called.
void RemoveRecorder(Ruvov::GameObject& object)
{
    DestroyObjectHighLevel(object.QueryComponent(MessageRecorder2D::kClassID));
}
} // namespace

// A stay that reached no handler is passed over only while nothing it
// depends on changed: a receiver gaining a handler between steps, or from
// another record's handler in the same report, hears the very next stay, and
// so does one whose class's support comes back.
TEST_F(Contact2DTest, QuietStaysAreHeardOnceAReceiverHandlesThem)
{
    BoxCollider2D* zone = MakeBox("Zone", {0, 0, 0}, ContactBody::Ground, true);
    BoxCollider2D* mover = MakeBox("Mover", {0.5f, 0, 0}, ContactBody::Kinematic, false);
    BoxCollider2D* farZone = MakeBox("FarZone", {20, 0, 0}, ContactBody::Ground, true);
    BoxCollider2D* farMover = MakeBox("FarMover", {20.5f, 0, 0}, ContactBody::Kinematic, false);
    // The first step gives the enters and the second the stays, and the loop below needs a stay to
    // see the order.
    Step(2);
    // Which pair's stays come first in a report.
    std::string first;
    // Reads the raw log in order of arrival. TakeContactLog would sort the lines and lose the
    // order that is being looked for.
    for (const RecordedMessage2D& entry : MessageRecorder2D::Log())
        if (entry.message == "OnTriggerStay2D" && first.empty())
            first = entry.receiver;
    ASSERT_FALSE(first.empty());
    // Which pair is served first is not fixed, so the test names them early and late by what it
    // observed. The rest then reads the same in both cases.
    const bool nearFirst = first == "Zone" || first == "Mover";
    Ruvov::GameObject& early = *(nearFirst ? zone : farZone)->GetGameObjectPtr();
    Ruvov::GameObject& late = *(nearFirst ? farZone : zone)->GetGameObjectPtr();
    // Both recorders of the late pair are removed, so its stays reach nobody during the next two
    // steps. That is the state in which a stay may be passed over.
    RemoveRecorder(*(nearFirst ? farMover : mover)->GetGameObjectPtr());
    RemoveRecorder(late);
    TakeContactLog();
    Step(2);
    const std::string earlyStay = std::string(early.GetName()) + ":OnTriggerStay2D:" +
                                  (nearFirst ? mover : farMover)->GetGameObjectPtr()->GetName();
    const std::string lateStay = std::string(late.GetName()) + ":OnTriggerStay2D:" +
                                 (nearFirst ? farMover : mover)->GetGameObjectPtr()->GetName();
    const std::string earlyMoverStay = std::string((nearFirst ? mover : farMover)->GetGameObjectPtr()->GetName()) +
                                       ":OnTriggerStay2D:" + early.GetName();
    EXPECT_EQ(Sorted({earlyMoverStay, earlyMoverStay, earlyStay, earlyStay}), TakeContactLog());

    // Added by the earlier pair's handler, within the report.
    bool added = false;
    MessageRecorder2D::OnMessage() = [&](const RecordedMessage2D& entry) {
        // Acts on the message to the early zone, while the late pair's turn is still to come in
        // the same report. The flag keeps later messages from adding a second recorder.
        if (!added && entry.receiver == early.GetName())
        {
            added = true;
            Add<MessageRecorder2D>(late);
        }
    };
    Step();
    MessageRecorder2D::OnMessage() = nullptr;
    // The late zone already hears this step's stay. Its mover has no recorder any more, so the
    // late pair adds one line and not two.
    EXPECT_EQ(Sorted({earlyMoverStay, earlyStay, lateStay}), TakeContactLog());

    // Taken away and given back between steps.
    RemoveRecorder(late);
    Step();
    EXPECT_EQ(Sorted({earlyMoverStay, earlyStay}), TakeContactLog());
    Add<MessageRecorder2D>(late);
    Step();
    EXPECT_EQ(Sorted({earlyMoverStay, earlyStay, lateStay}), TakeContactLog());

    // The class's support switched off and on again.
    MessageHandler& handler = Ruvov::GameObject::GetMessageHandler();
    // Support is switched for the whole recorder class, so the early pair falls silent as well and
    // the log is empty. The message handler is shared by all game objects, which makes switching
    // it on again below necessary for later tests too.
    handler.SetMessageSupported(MessageRecorder2D::kClassID, kOnTriggerStay2D.messageID, false);
    Step();
    EXPECT_EQ(Lines{}, TakeContactLog());
    handler.SetMessageSupported(MessageRecorder2D::kClassID, kOnTriggerStay2D.messageID, true);
    Step();
    EXPECT_EQ(Sorted({earlyMoverStay, earlyStay, lateStay}), TakeContactLog());
}

// A zone touched by more movers than the per-collider index keeps keys for,
// then by fewer, then by none and again by a few: every rebuild of its
// fixtures carries each of its pairs over as a stay, and deactivating it
// drops every record it is in.
TEST_F(Contact2DTest, RebuildsCarryEveryPairOverHoweverManyTouchTheCollider)
{
    BoxCollider2D* zone = MakeBox("Zone", {0, 0, 0}, ContactBody::Ground, true);
    zone->SetSize(Vector2f(12.0f, 1.0f));
    std::vector<BoxCollider2D*> movers;
    // The movers stand at x = -5, -3, -1, 1, 3 and 5, under a zone that reaches from -6 to 6. At y
    // = 40 they are out of its reach, and at y = 0 they overlap it.
    for (int i = 0; i < 6; ++i)
        movers.push_back(MakeBox(("M" + std::to_string(i)).c_str(), {float(2 * i - 5), 40, 0}, ContactBody::Kinematic,
                                 false));
    auto place = [&](int i, bool inside) {
        movers[size_t(i)]->GetGameObjectPtr()->GetTransform()->SetPosition({float(2 * i - 5), inside ? 0.0f : 40.0f, 0});
    };
    // Builds the lines expected for one step: two for each touching mover, one from either side,
    // sorted to match the drained log.
    auto lines = [](const std::vector<int>& touching, const char* message) {
        Lines out;
        for (int i : touching)
        {
            const std::string mover = "M" + std::to_string(i);
            out.push_back(mover + ":" + message + ":Zone");
            out.push_back("Zone:" + std::string(message) + ":" + mover);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    float width = 12.0f;
    auto rebuildZone = [&] {
        // The width grows by 0.1 each time, so every call is a real change of size and makes new
        // fixtures. After the five rounds it is 12.5, still over all six positions.
        width += 0.1f;
        zone->SetSize(Vector2f(width, 1.0f));
        Step();
    };
    struct Round
    {
        std::vector<int> in, out, touching;
    };
    // Each row lists the movers put in, those taken out, and those that touch afterwards. A row
    // builds on the one before, so the order of the rows matters.
    const Round rounds[] = {
        {{0, 1, 2, 3, 4, 5}, {}, {0, 1, 2, 3, 4, 5}}, // more than the index keeps
        {{}, {0, 1, 2, 3}, {4, 5}},                   // fewer, found by the walk
        {{}, {4, 5}, {}},                             // none
        {{0, 1, 2}, {}, {0, 1, 2}},                   // a few again, kept
        {{}, {0}, {1, 2}},                            // one taken out of the kept keys
    };
    for (const Round& round : rounds)
    {
        SCOPED_TRACE(round.touching.size());
        for (int i : round.in)
            place(i, true);
        for (int i : round.out)
            place(i, false);
        Step();
        // Discards the enters and exits caused by placing the movers, so the comparison that
        // follows sees the rebuild alone.
        TakeContactLog();
        rebuildZone();
        EXPECT_EQ(lines(round.touching, "OnTriggerStay2D"), TakeContactLog());
        // Now a mover is rebuilt, so the record is also looked up from the other side. When
        // nothing touches, the first mover is resized out of reach and must cause no message.
        movers[size_t(round.touching.empty() ? 0 : round.touching.back())]->SetSize(Vector2f(1.1f, 1.0f));
        Step();
        EXPECT_EQ(lines(round.touching, "OnTriggerStay2D"), TakeContactLog());
    }
    // Movers 1 and 2 still touch the zone at this point, so there are live records to drop. The
    // loop below asks for all six, which also covers those that left in earlier rounds.
    zone->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    Step();
    EXPECT_EQ(Lines{}, TakeContactLog());
    for (BoxCollider2D* mover : movers)
        EXPECT_EQ(nullptr, GetCollisionListener2D()->FindContactPair(zone, mover));
}
