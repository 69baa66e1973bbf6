// The fuzz body over systematic damage of each class's valid stored form.
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Physics2D/Fuzz/Physics2DFuzzBody.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"

using Physics2DFuzzTest = Physics2DTest;

TEST_F(Physics2DFuzzTest, EveryByteDamagedAndEveryLength)
{
    std::vector<Bytes> seeds;
    // Puts the kind byte in front of the object's stored form, leaving out the first `skip` bytes
    // of that form.
    auto seedOf = [&](std::uint8_t kind, Object& object, std::size_t skip) {
        Bytes written = WriteObject(object);
        Bytes seed{kind};
        seed.insert(seed.end(), written.begin() + std::ptrdiff_t(skip), written.end());
        seeds.push_back(seed);
    };
    seedOf(0, *settings, 0);
    PhysicsMaterial2D* material = NewObject<PhysicsMaterial2D>();
    seedOf(1, *material, 0);
    const int components[] = {Rigidbody2D::kClassID, BoxCollider2D::kClassID, CircleCollider2D::kClassID,
                              EdgeCollider2D::kClassID};
    for (int i = 0; i < 4; ++i)
    {
        Object* object = Object::Produce(components[i], 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        // Kinds 2 to 5 follow the order of `components`. Their first eight bytes, the width of a
        // game object link, are left out.
        seedOf(std::uint8_t(2 + i), *object, 8);
        DestroySingleObject(object);
    }

    LogCapture log;
    for (const Bytes& seed : seeds)
    {
        FuzzPhysics2DInput<ByteSource>(seed.data(), seed.size());
        // Starts behind the kind byte, so the damaged bytes are still read as the same class. A
        // seed of n bytes gives 1 + 4(n - 1) + (n - 1) runs, 246 for n = 50.
        for (std::size_t at = 1; at < seed.size(); ++at)
            for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x7F)})
            {
                Bytes damaged = seed;
                damaged[at] = value;
                FuzzPhysics2DInput<ByteSource>(damaged.data(), damaged.size());
            }
        for (std::size_t length = 1; length < seed.size(); ++length)
            FuzzPhysics2DInput<ByteSource>(seed.data(), length);
    }
    // The inputs have no expected results of their own; the test asks that every run returns and
    // the world outlives them.
    EXPECT_NE(nullptr, GetPhysics2DWorld());
}
