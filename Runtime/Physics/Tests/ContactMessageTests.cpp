// Trigger, collision and joint-break messages of the fixed step: who hears
// what in which order, the collision each side sees, the report groups, and
// handlers that try to destroy during the dispatch.
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/Tests/MessageRecorder.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"

namespace
{
using Lines = std::vector<std::string>;

// Flattens each entry to receiver:message:other and empties the log, so a second call returns only
// what came in between. The collision and the force are left out; tests that need them read the
// log itself.
Lines TakeLog()
{
    Lines out;
    for (const RecordedMessage& entry : MessageRecorder::Log())
        out.push_back(entry.receiver + ":" + entry.message + ":" + entry.other);
    MessageRecorder::Log().clear();
    return out;
}

bool Contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
} // namespace

class ContactMessageTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // The recorder's log, handler and mask outlive a single test, so each test starts from a
        // known state. The mask set here asks for all the collision messages.
        MessageRecorder::Log().clear();
        MessageRecorder::OnMessage() = nullptr;
        MessageRecorder::NextMask() = Ruvov::kHasCollisionStay | Ruvov::kHasCollisionEnterExit;
    }
    void TearDown() override
    {
        // The handler may refer to locals of a test body that has already ended, so it goes before
        // the base class's own teardown.
        MessageRecorder::OnMessage() = nullptr;
        MessageRecorder::Log().clear();
        PhysicsTest::TearDown();
    }
    template<class T> T* Add(Ruvov::GameObject& gameObject)
    {
        std::string error;
        return static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
    }
    // A ball with a recorder, its rigidbody without gravity.
    Rigidbody* Ball(const char* name, Vector3f position, Vector3f velocity, bool trigger = false)
    {
        Ruvov::GameObject* object = MakeObject(name, position);
        Rigidbody* body = AddBody(*object);
        body->SetUseGravity(false);
        SphereCollider* sphere = Add<SphereCollider>(*object);
        sphere->SetRadius(0.5f);
        sphere->SetIsTrigger(trigger);
        Add<MessageRecorder>(*object);
        body->SetVelocity(velocity);
        return body;
    }
    BoxCollider* Ground(const char* name = "Ground")
    {
        // Static, as it gets no rigidbody, with its top at y = 0.
        Ruvov::GameObject* object = MakeObject(name, {0, -0.5f, 0});
        BoxCollider* box = Add<BoxCollider>(*object);
        box->SetSize(Vector3f(20, 1, 20));
        Add<MessageRecorder>(*object);
        return box;
    }
};

TEST_F(ContactMessageTest, TriggerChildOfABodyStruckByAnotherBody)
{
    manager->SetGravity(Vector3f(0, 0, 0));
    Ruvov::GameObject* holder = MakeObject("Holder", {0, 0, 0});
    AddBody(*holder)->SetUseGravity(false);
    Add<MessageRecorder>(*holder);
    Ruvov::GameObject* sensor = MakeObject("Sensor", {0, 0, 0}, holder);
    SphereCollider* sensorShape = Add<SphereCollider>(*sensor);
    sensorShape->SetRadius(1.0f);
    sensorShape->SetIsTrigger(true);
    Add<MessageRecorder>(*sensor);
    // The ball overlaps the trigger from x = -1.5, the sum of the radii 1 and 0.5, to x = 1.5. At
    // speed 10 that lasts about 0.3 seconds.
    Ball("Ball", {-3, 0, 0}, {10, 0, 0});

    std::vector<Lines> steps;
    for (int i = 0; i < 60; ++i)
    {
        Step();
        Lines lines = TakeLog();
        // Steps that say nothing are left out, so the first entry is the step of entering and the
        // last the step of leaving.
        if (!lines.empty())
            steps.push_back(lines);
    }
    // Per record: the trigger's object, the other body's, then the trigger's
    // rigidbody's; the ball passes through the trigger unpushed.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ((Lines{"Sensor:OnTriggerEnter:Ball", "Ball:OnTriggerEnter:Sensor", "Holder:OnTriggerEnter:Ball"}),
              steps.front());
    EXPECT_EQ((Lines{"Sensor:OnTriggerStay:Ball", "Ball:OnTriggerStay:Sensor", "Holder:OnTriggerStay:Ball"}),
              steps[1]);
    EXPECT_EQ((Lines{"Sensor:OnTriggerExit:Ball", "Ball:OnTriggerExit:Sensor", "Holder:OnTriggerExit:Ball"}),
              steps.back());
    for (const Lines& lines : steps)
        for (const std::string& line : lines)
            EXPECT_EQ(std::string::npos, line.find("OnCollision")) << line;
    EXPECT_NEAR(0.0f, holder->GetTransform()->GetPosition().x, 1e-4f);
}

TEST_F(ContactMessageTest, BodyOnStaticColliderSeesEachSideFromTheOther)
{
    manager->SetGravity(Vector3f(0, 0, 0));
    BoxCollider* ground = Ground();
    Rigidbody* ball = Ball("Ball", {0, 1.0f, 0}, {0, -3, 0});
    Collider* ballShape = static_cast<Collider*>(ball->GetGameObjectPtr()->QueryComponent(Collider::kClassID));

    // Both point into the recorder's log and hold only until it is next cleared, so the loop ends
    // as soon as both are found.
    const RecordedMessage* ballHeard = nullptr;
    const RecordedMessage* groundHeard = nullptr;
    Vector3f velocity;
    for (int i = 0; i < 30 && !(ballHeard && groundHeard); ++i)
    {
        MessageRecorder::Log().clear();
        Step();
        velocity = ball->GetVelocity();
        for (const RecordedMessage& entry : MessageRecorder::Log())
            if (entry.message == "OnCollisionEnter")
                (entry.receiver == "Ball" ? ballHeard : groundHeard) = &entry;
        // One side alone is not enough: its pointer would dangle after the next clear, and both
        // views have to come from the same step.
        if (ballHeard == nullptr || groundHeard == nullptr)
            ballHeard = groundHeard = nullptr;
    }
    ASSERT_NE(nullptr, ballHeard);
    ASSERT_NE(nullptr, groundHeard);
    const CollisionView& onBall = ballHeard->collision;
    const CollisionView& onGround = groundHeard->collision;
    EXPECT_EQ(nullptr, onBall.rigidbody);
    EXPECT_EQ(ground, onBall.collider);
    EXPECT_EQ(ball, onGround.rigidbody);
    EXPECT_EQ(ballShape, onGround.collider);
    // Relative velocity is the other side's less one's own: 0 - v for the ball, v - 0 for the
    // ground. v is read after the step that reported the contact.
    EXPECT_NEAR(-velocity.y, onBall.relativeVelocity.y, 1e-5f);
    EXPECT_NEAR(velocity.y, onGround.relativeVelocity.y, 1e-5f);
    ASSERT_FALSE(onBall.contacts.empty());
    ASSERT_EQ(onBall.contacts.size(), onGround.contacts.size());
    for (size_t i = 0; i < onBall.contacts.size(); ++i)
    {
        // Each side gets the normal that points towards itself, up for the ball and down for the
        // ground, and the two colliders change places as well.
        EXPECT_NEAR(1.0f, onBall.contacts[i].normal.y, 1e-4f);
        EXPECT_NEAR(-1.0f, onGround.contacts[i].normal.y, 1e-4f);
        EXPECT_EQ(ballShape, onBall.contacts[i].thisCollider);
        EXPECT_EQ(ground, onBall.contacts[i].otherCollider);
        EXPECT_EQ(ground, onGround.contacts[i].thisCollider);
        EXPECT_EQ(ballShape, onGround.contacts[i].otherCollider);
    }
}

TEST_F(ContactMessageTest, SupportedMessagesChooseTheReportedEvents)
{
    struct Case
    {
        uint32_t mask;
        bool enter, stay, exit;
    };
    // Stay alone also brings enter and exit, while enter and exit without stay leave the lasting
    // contact silent.
    const Case cases[] = {
        {0, false, false, false},
        {Ruvov::kHasCollisionEnterExit, true, false, true},
        {Ruvov::kHasCollisionStay, true, true, true},
    };
    manager->SetGravity(Vector3f(0, 0, 0));
    for (const Case& c : cases)
    {
        // Set before the objects are built, so that their recorders are added with this case's
        // mask in place.
        MessageRecorder::NextMask() = c.mask;
        BoxCollider* ground = Ground();
        Rigidbody* ball = Ball("Ball", {0, 1.0f, 0}, {0, -3, 0});
        Lines heard;
        // The ball's underside starts 0.5 above the ground and comes down at 3, so it has to land
        // within this loop. The change of +6 afterwards outweighs even that full speed.
        for (int i = 0; i < 20; ++i)
        {
            Step();
            for (const std::string& line : TakeLog())
                heard.push_back(line);
        }
        // Lift off again with a velocity change and drift away.
        ball->AddForce(Vector3f(0, 6, 0), kForceModeVelocityChange);
        for (int i = 0; i < 20; ++i)
        {
            Step();
            for (const std::string& line : TakeLog())
                heard.push_back(line);
        }
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(c.enter, Contains(heard, "Ball:OnCollisionEnter:Ground"));
        EXPECT_EQ(c.enter, Contains(heard, "Ground:OnCollisionEnter:Ball"));
        EXPECT_EQ(c.stay, Contains(heard, "Ball:OnCollisionStay:Ground"));
        EXPECT_EQ(c.exit, Contains(heard, "Ball:OnCollisionExit:Ground"));
        EXPECT_EQ(c.exit, Contains(heard, "Ground:OnCollisionExit:Ball"));
        // Without the messages both searches would return the end, and the strict comparison would
        // fail.
        if (c.enter)
        {
            const auto enter = std::find(heard.begin(), heard.end(), "Ball:OnCollisionEnter:Ground");
            const auto exit = std::find(heard.begin(), heard.end(), "Ball:OnCollisionExit:Ground");
            EXPECT_LT(enter, exit);
        }
        // The next case uses the same names and places again, so both objects have to go first.
        DestroyObjectHighLevel(ground->GetGameObjectPtr());
        DestroyObjectHighLevel(ball->GetGameObjectPtr());
    }
}

TEST_F(ContactMessageTest, ImmediateDestructionInsideATriggerHandlerIsRefused)
{
    manager->SetGravity(Vector3f(0, 0, 0));
    Ruvov::GameObject* zone = MakeObject("Zone", {0, 0, 0});
    BoxCollider* box = Add<BoxCollider>(*zone);
    box->SetSize(Vector3f(4, 4, 4));
    box->SetIsTrigger(true);
    Add<MessageRecorder>(*zone);
    // Both balls are inside the zone from the start and at rest, so a single step delivers both
    // enters.
    Rigidbody* first = Ball("First", {-0.5f, 0, 0}, {0, 0, 0});
    Ball("Second", {0.5f, 0, 0}, {0, 0, 0});
    Ruvov::GameObject* victim = first->GetGameObjectPtr();
    // Runs for each enter message, whoever receives it, and tries to destroy First while other
    // messages may still be due.
    MessageRecorder::OnMessage() = [&](const RecordedMessage& entry) {
        if (entry.message == "OnTriggerEnter")
            DestroyObjectHighLevel(victim);
    };

    LogCapture log;
    Step();
    MessageRecorder::OnMessage() = nullptr;
    const Lines heard = TakeLog();
    EXPECT_TRUE(Contains(heard, "Zone:OnTriggerEnter:First"));
    EXPECT_TRUE(Contains(heard, "Zone:OnTriggerEnter:Second"));
    EXPECT_TRUE(Contains(heard, "First:OnTriggerEnter:Zone"));
    EXPECT_TRUE(Contains(heard, "Second:OnTriggerEnter:Zone"));
    bool refused = false;
    for (const CapturedPrint& print : log.Prints())
        refused = refused || print.text.find("Destroying GameObjects immediately is not permitted") != std::string::npos;
    EXPECT_TRUE(refused);
    // The refusal must leave First alive: its id still leads to the same object. After the
    // dispatch the ban on immediate destruction has to be lifted again.
    EXPECT_EQ(victim, Object::IDToPointer(victim->GetInstanceID()));
    EXPECT_FALSE(GetDisableImmediateDestruction());
}

TEST_F(ContactMessageTest, TimeStoppedZeroStepDeliversItsRecords)
{
    Ruvov::GameObject* zone = MakeObject("Zone", {0, 0, 0});
    BoxCollider* box = Add<BoxCollider>(*zone);
    box->SetIsTrigger(true);
    Add<MessageRecorder>(*zone);
    Ball("Ball", {0.2f, 0, 0}, {0, 0, 0});
    // No Step is called: the update itself has to find the overlap and send the messages. The zone
    // has no rigidbody, so there is no third line as there is for Holder.
    manager->TimeStoppedUpdate();
    EXPECT_EQ((Lines{"Zone:OnTriggerEnter:Ball", "Ball:OnTriggerEnter:Zone"}), TakeLog());
    // The pair is remembered between the two calls, so the second gives stay and not another
    // enter.
    manager->TimeStoppedUpdate();
    EXPECT_EQ((Lines{"Zone:OnTriggerStay:Ball", "Ball:OnTriggerStay:Zone"}), TakeLog());
}

TEST_F(ContactMessageTest, JointBreakRecordsReachActiveObjectsAndDestroyTheJoint)
{
    struct Case
    {
        bool active;
        bool heard;
    };
    for (const Case c : {Case{true, true}, Case{false, false}})
    {
        Ruvov::GameObject* object = MakeObject("Jointed");
        Add<MessageRecorder>(*object);
        Ruvov::GameObject* jointObject = MakeObject("JointHolder", {0, 0, 0}, object);
        // A recorder plays the joint: the record holds just a force and an instance id, so no real
        // joint is needed.
        MessageRecorder* joint = Add<MessageRecorder>(*jointObject);
        // Read now, as the processing destroys the joint and its pointer must not be used after
        // that.
        const int id = joint->GetInstanceID();
        if (!c.active)
            jointObject->SetActive(false);
        manager->m_JointBreakRecords.push_back({12.5f, id});
        manager->m_JointBreakRecords.push_back({3.0f, 0}); // a joint without component: skipped
        manager->ProcessRecordedReports();
        SCOPED_TRACE(c.active);
        const std::vector<RecordedMessage> log = MessageRecorder::Log();
        MessageRecorder::Log().clear();
        // Jointed has a recorder too, so a size of 1 also shows that the message does not climb to
        // the parent.
        ASSERT_EQ(c.heard ? 1u : 0u, log.size());
        if (c.heard)
        {
            EXPECT_EQ("JointHolder", log[0].receiver);
            EXPECT_EQ("OnJointBreak", log[0].message);
            EXPECT_FLOAT_EQ(12.5f, log[0].force);
        }
        // Destroyed in both cases: an inactive object misses the message but loses its joint all
        // the same.
        EXPECT_EQ(nullptr, Object::IDToPointer(id));
        EXPECT_TRUE(manager->m_JointBreakRecords.empty());
    }
}
