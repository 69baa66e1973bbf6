// The cloth fuzz body over systematic damage of each cloth class's valid
// stored form and over random bytes: every input loads, wakes and steps.
#include <gtest/gtest.h>

#include <random>

#include "Runtime/PhysicsModule/Fuzz/ClothFuzzBody.h"
#include "Runtime/PhysicsModule/Tests/ClothTestFixture.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

using ClothFuzzTest = ClothTest;

// Replays each seed whole, then with one byte overwritten at a time, then cut short, and last 200
// runs of noise. Only the undamaged seeds must report success; the other inputs just have to get
// through, so their results go unread.
TEST_F(ClothFuzzTest, DamagedAndRandomStoredFormsLoadAndStep)
{
    std::vector<Bytes> seeds;
    const int classes[] = {InteractiveCloth::kClassID, SkinnedCloth::kClassID, ClothRenderer::kClassID};
    for (int i = 0; i < 3; ++i)
    {
        Object* object = Object::Produce(classes[i], 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        if (auto* cloth = dynamic_cast<InteractiveCloth*>(object))
        {
            // Non-default values and filled arrays put element counts and elements into the seed,
            // so damage reaches them too.
            cloth->m_TearFactor = 0.5f;
            cloth->m_Pressure = 1.0f;
            cloth->m_AttachedColliders.resize(2);
        }
        if (auto* skinned = dynamic_cast<SkinnedCloth*>(object))
            skinned->m_Coefficients.resize(3);
        const Bytes written = WriteObject(*object);
        // The class's index leads the seed. Both loops below start at 1, so it survives in each
        // damaged or shortened copy.
        Bytes seed{std::uint8_t(i)};
        // Drops the first eight written bytes, a cloth component's link to its game object.
        seed.insert(seed.end(), written.begin() + 8, written.end());
        seeds.push_back(seed);
        DestroySingleObject(object);
    }
    LogCapture log;
    for (const Bytes& seed : seeds)
    {
        EXPECT_TRUE(FuzzClothInput<ByteSource>(seed.data(), seed.size())) << int(seed[0]);
        for (std::size_t at = 1; at < seed.size(); ++at)
            for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x7F)})
            {
                Bytes damaged = seed;
                damaged[at] = value;
                FuzzClothInput<ByteSource>(damaged.data(), damaged.size());
            }
        for (std::size_t length = 1; length < seed.size(); ++length)
            FuzzClothInput<ByteSource>(seed.data(), length);
    }
    // The fixed seed repeats the same noise on each run, in lengths of 1 to 96 bytes.
    std::mt19937 random(140);
    for (int round = 0; round < 200; ++round)
    {
        Bytes noise(1 + random() % 96);
        for (std::uint8_t& byte : noise)
            byte = std::uint8_t(random());
        FuzzClothInput<ByteSource>(noise.data(), noise.size());
    }
    // Every cloth made went with its game object.
    EXPECT_EQ(0, GetMainPhysicsScene()->GetClothCount());
}
