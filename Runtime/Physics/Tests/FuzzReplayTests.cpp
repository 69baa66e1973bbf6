// The fuzz body over systematic damage of each class's valid stored form:
// every input loads, wakes and steps without a crash or a non-finite pose.
#include <cmath>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Physics/Fuzz/PhysicsFuzzBody.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"

using PhysicsFuzzTest = PhysicsTest;

// Every seed is a kind byte followed by an object's written bytes. Each is replayed whole, then
// with single bytes overwritten, then cut short, and the test body checks nothing between replays.
// The fresh body at the end shows whether the scene all replays shared still works.
TEST_F(PhysicsFuzzTest, EveryByteDamagedAndEveryLength)
{
    std::vector<Bytes> seeds;
    auto seedOf = [&](std::uint8_t kind, Object& object, std::size_t skip) {
        Bytes written = WriteObject(object);
        Bytes seed{kind};
        seed.insert(seed.end(), written.begin() + std::ptrdiff_t(skip), written.end());
        seeds.push_back(seed);
    };
    seedOf(0, *manager, 0);
    const int classes[] = {PhysicMaterial::kClassID,   Rigidbody::kClassID,         BoxCollider::kClassID,
                           SphereCollider::kClassID,   CapsuleCollider::kClassID,   CharacterController::kClassID,
                           FixedJoint::kClassID,       HingeJoint::kClassID,        SpringJoint::kClassID,
                           CharacterJoint::kClassID,   ConfigurableJoint::kClassID, WheelCollider::kClassID};
    for (int i = 0; i < int(std::size(classes)); ++i)
    {
        Object* object = Object::Produce(classes[i], 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        // The kind byte follows the position in the table: the manager is 0, PhysicMaterial 1,
        // WheelCollider 12. Reordering the table therefore changes which number each class is fed
        // under. All but the material drop their first 8 written bytes.
        seedOf(std::uint8_t(1 + i), *object, i == 0 ? 0 : 8);
        DestroySingleObject(object);
    }

    LogCapture log;
    for (const Bytes& seed : seeds)
    {
        FuzzPhysicsInput<ByteSource>(seed.data(), seed.size());
        // Starts at 1 so the kind byte survives and the damage stays within one class. A seed of
        // 100 bytes gives 1 whole, 396 damaged and 99 shortened runs.
        for (std::size_t at = 1; at < seed.size(); ++at)
            for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x7F)})
            {
                Bytes damaged = seed;
                damaged[at] = value;
                FuzzPhysicsInput<ByteSource>(damaged.data(), damaged.size());
            }
        for (std::size_t length = 1; length < seed.size(); ++length)
            FuzzPhysicsInput<ByteSource>(seed.data(), length);
    }
    // The shared scene still simulates: a fresh body falls by gravity.
    Ruvov::GameObject* object = MakeObject("After", {0, 5, 0});
    Rigidbody* body = AddBody(*object);
    Step(10);
    // Minus infinity would pass the less-than check below, so finiteness is checked on its own.
    EXPECT_TRUE(std::isfinite(object->GetTransform()->GetPosition().y));
    EXPECT_LT(object->GetTransform()->GetPosition().y, 5.0f);
    EXPECT_NE(nullptr, body->GetActor());
}
