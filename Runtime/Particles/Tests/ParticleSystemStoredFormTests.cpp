// The stored form of a whole particle system, byte by byte, and the clamps
// a read applies.
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Particles/ParticleSystemTransfer.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace
{
// Builds by hand the byte stream a particle system should be stored as and holds the real transfer
// code to it in both directions. StoredBytes appends values, curves and gradients to one buffer,
// and SystemBytes chains them in stored order from the plain values of a StoredSystem. One test
// compares a new system's written bytes with that stream and reads them back. The other edits a
// StoredSystem, reads the resulting bytes into a new system and asks its getters for the clamped
// values. The stream carries no field names, so the order of the appends is the format.
struct StoredBytes
{
    Bytes b;

    StoredBytes& U8(std::uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    // Low byte first, whatever the machine's own order: 0x1234 goes out as 0x34, 0x12. U32 and F32
    // build on this, so they are little-endian too.
    StoredBytes& U16(std::uint16_t v) { return U8(std::uint8_t(v)).U8(std::uint8_t(v >> 8)); }
    StoredBytes& U32(std::uint32_t v) { return U16(std::uint16_t(v)).U16(std::uint16_t(v >> 16)); }
    StoredBytes& F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
    StoredBytes& Pad(int n)
    {
        b.insert(b.end(), size_t(n), 0);
        return *this;
    }
    // "enabled" and the alignment after it.
    StoredBytes& Enabled(bool on) { return U8(on ? 1 : 0).Pad(3); }
    // A reference takes eight bytes, all zero here because the systems under test are made without
    // a game object and refer to nothing.
    StoredBytes& PPtr() { return Pad(8); }
    // A constant curve: scalar, the curve from 1 to 1, the curve from 0 to 0, state 0.
    StoredBytes& Curve(float scalar)
    {
        // One curve is 4 + 2 x 16 + 8 = 44 bytes: the key count, two keys of four floats and two
        // wrap modes. The whole takes 4 + 2 x 44 + 4 = 96 bytes. A test value goes into the
        // scalar, and the keys stay as they are.
        F32(scalar);
        for (float value : {1.0f, 0.0f})
        {
            U32(2);
            for (float time : {0.0f, 1.0f})
                F32(time).F32(value).F32(0).F32(0);
            U32(kWrapClamp).U32(kWrapClamp);
        }
        return U16(0).Pad(2);
    }
    // Two white keys at 0 and 65535 for colour and alpha.
    StoredBytes& Gradient()
    {
        // Eight key slots are stored however many are in use: 8 x 4 bytes of colours, two runs of
        // 8 x 2 bytes of times, then the two counts of 2 and padding, 68 bytes in total.
        for (int i = 0; i < 8; ++i)
            U32(i < 2 ? 0xffffffffu : 0u);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 8; ++i)
                U16(i == 1 ? 65535 : 0);
        return U8(2).U8(2).Pad(2);
    }
    StoredBytes& MinMaxGradient() { return Gradient().Gradient().U32(0xffffffffu).U32(0xffffffffu).U16(0).Pad(2); }
};

// The values the clamp cases change; the defaults are a new system's.
struct StoredSystem
{
    float lengthInSec = 5, startDelay = 0, speed = 1;
    float lifetime = 1;
    // Signed, so that a case can store a negative value. SystemBytes casts it to unsigned, which
    // keeps the bits: -3 is stored as 0xfffffffd.
    std::int32_t maxParticles = 1000;
    std::int32_t shapeType = 4;
    float radius = 1, angle = 25, coneLength = 5, boxX = 1;
    std::int32_t placementMode = 0;
    float emissionRate = 1;
    std::uint8_t burstCount = 0;
    std::int32_t tilesX = 1, tilesY = 1, animationType = 0, rowIndex = 0;
    float cycles = 1, frameScalar = 1;
    float clampDampen = 1;
    float sizeRangeX = 0, sizeRangeY = 1;
    float rotationRangeX = 0, rotationRangeY = 1;
    float collisionDampen = 0, bounce = 1, energyLoss = 0, particleRadius = 0.01f;
};

// Lays out the modules in the order the transfer visits them. An append added, dropped or moved
// here shifts the bytes after it, so a change to the stored form has to be made at the same place
// in this function.
Bytes SystemBytes(const StoredSystem& s)
{
    StoredBytes o;
    o.PPtr(); // m_GameObject
    // Three floats, one 32-bit value and four one-byte flags come to 20 bytes, so the next module
    // starts aligned without padding.
    o.F32(s.lengthInSec).F32(s.startDelay).F32(s.speed).U32(0).U8(1).U8(0).U8(1).U8(1);
    // InitialModule
    o.Enabled(true).Curve(s.lifetime).Curve(1).MinMaxGradient().Curve(1).Curve(1).F32(0).F32(0).U32(std::uint32_t(s.maxParticles));
    // ShapeModule
    o.Enabled(true).U32(std::uint32_t(s.shapeType)).F32(s.radius).F32(s.angle).F32(s.coneLength).F32(s.boxX).F32(1).F32(1);
    o.U32(std::uint32_t(s.placementMode)).PPtr().U8(0).Pad(3);
    // EmissionModule
    o.Enabled(true).U32(0).Curve(s.emissionRate);
    // The four burst slots are stored in full whatever burstCount says, so a count of 9 leaves the
    // stream the same length.
    for (int i = 0; i < 4; ++i)
        o.U16(30);
    for (int i = 0; i < 4; ++i)
        o.F32(0);
    o.U8(s.burstCount).Pad(3);
    o.Enabled(false).Curve(1);                   // SizeModule
    o.Enabled(false).Curve(1);                   // RotationModule
    o.Enabled(false).MinMaxGradient();           // ColorModule
    o.Enabled(false).Curve(s.frameScalar);       // UVModule
    o.U32(std::uint32_t(s.tilesX)).U32(std::uint32_t(s.tilesY)).U32(std::uint32_t(s.animationType));
    o.U32(std::uint32_t(s.rowIndex)).F32(s.cycles).U8(1).Pad(3);
    o.Enabled(false).Curve(1).Curve(1).Curve(1).U8(0).Pad(3);          // VelocityModule
    o.Enabled(false).Curve(1).Curve(1).Curve(1).U8(0).U8(0).Pad(2);    // ForceModule
    o.Enabled(false).F32(1);                                             // ExternalForcesModule
    o.Enabled(false).Curve(1).Curve(1).Curve(1).Curve(1).U8(0).U8(0).Pad(2).F32(s.clampDampen);
    o.Enabled(false).Curve(1).F32(s.sizeRangeX).F32(s.sizeRangeY);         // SizeBySpeedModule
    o.Enabled(false).Curve(1).F32(s.rotationRangeX).F32(s.rotationRangeY); // RotationBySpeedModule
    o.Enabled(false).MinMaxGradient().F32(0).F32(1);                       // ColorBySpeedModule
    // CollisionModule: no alignment after its last bool
    o.Enabled(false).U32(0);
    for (int i = 0; i < 6; ++i)
        o.PPtr();
    o.F32(s.collisionDampen).F32(s.bounce).F32(s.energyLoss).F32(0).F32(s.particleRadius);
    o.U32(0xffffffffu).U32(0).F32(0.5f).U8(0);
    // SubModule: its "enabled" follows directly, then aligns
    o.U8(0).Pad(2);
    for (int i = 0; i < 6; ++i)
        o.PPtr();
    return o.b;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST(ParticleSystemStoredForm, DefaultsWriteTheFixture)
{
    ParticleSystem* system = NewParticleTestObject<ParticleSystem>();
    const Bytes written = WriteToBytes(*system);
    const Bytes expected = SystemBytes({});
    // Sizes are compared first, so the loop below can index both buffers with one counter.
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(written[i], expected[i]) << "first difference at byte " << i;

    ParticleSystem* read = NewParticleTestObject<ParticleSystem>();
    EXPECT_EQ(ReadFromBytes(*read, expected), expected.size());
    EXPECT_EQ(WriteToBytes(*read), expected) << "a read and a write keep every byte";
}

TEST(ParticleSystemStoredForm, ReadClamps)
{
    struct Case
    {
        const char* name;
        void (*edit)(StoredSystem&);
        bool (*holds)(ParticleSystem&);
    };
    // NaN has its own cases because comparisons with it are false, so a clamp made of plain
    // comparisons can let it through. Speed, delay, angle and energy loss come back as 0, cycles
    // as 1. In the upside-down range the upper end stays at 1 and the lower end drops from 2 to
    // 0.999.
    const Case cases[] = {
        {"cycle of 0 s", [](StoredSystem& s) { s.lengthInSec = 0; },
         [](ParticleSystem& p) { return p.GetSettings().lengthInSec == 0.1f; }},
        {"NaN speed and delay", [](StoredSystem& s) { s.speed = s.startDelay = kNaN; },
         [](ParticleSystem& p) { return p.GetSettings().speed == 0 && p.GetSettings().startDelay == 0; }},
        {"lifetime below 0.05", [](StoredSystem& s) { s.lifetime = 0; },
         [](ParticleSystem& p) { return p.GetInitialModule().GetStartLifetime().Evaluate(0, 0) == 0.05f; }},
        {"negative particle cap", [](StoredSystem& s) { s.maxParticles = -3; },
         [](ParticleSystem& p) { return p.GetInitialModule().GetMaxNumParticles() == 0; }},
        {"shape 12", [](StoredSystem& s) { s.shapeType = 12; },
         [](ParticleSystem& p) { return p.GetShapeModule().GetType() == 9; }},
        {"shape -3", [](StoredSystem& s) { s.shapeType = -3; },
         [](ParticleSystem& p) { return p.GetShapeModule().GetType() == 0; }},
        {"placement 5", [](StoredSystem& s) { s.placementMode = 5; },
         [](ParticleSystem& p) { return p.GetShapeModule().GetPlacementMode() == 2; }},
        {"angle 120", [](StoredSystem& s) { s.angle = 120; },
         [](ParticleSystem& p) { return p.GetShapeModule().GetAngle() == 90; }},
        {"angle -10", [](StoredSystem& s) { s.angle = -10; },
         [](ParticleSystem& p) { return p.GetShapeModule().GetAngle() == 0; }},
        {"radius 0", [](StoredSystem& s) { s.radius = 0; },
         [](ParticleSystem& p) { return p.GetShapeModule().GetRadius() == 0.01f; }},
        {"NaN angle", [](StoredSystem& s) { s.angle = kNaN; },
         [](ParticleSystem& p) { return p.GetShapeModule().GetAngle() == 0; }},
        {"negative rate", [](StoredSystem& s) { s.emissionRate = -5; },
         [](ParticleSystem& p) { return p.GetEmissionModule().GetRate().GetScalar() == 0; }},
        {"nine bursts", [](StoredSystem& s) { s.burstCount = 9; },
         [](ParticleSystem& p) { return p.GetEmissionModule().GetBurstCount() == 4; }},
        {"sheet of 0 x 0 tiles, type 7", [](StoredSystem& s) { s.tilesX = s.tilesY = 0, s.animationType = 7; },
         [](ParticleSystem& p) {
             int x = 0, y = 0;
             p.GetUVModule().GetTileCounts(x, y);
             return x == 1 && y == 1 && p.GetUVModule().GetAnimationType() == 1;
         }},
        {"row 5 of 2, 2.7 cycles, progress 3", [](StoredSystem& s) { s.tilesY = 2, s.rowIndex = 5, s.cycles = 2.7f, s.frameScalar = 3; },
         [](ParticleSystem& p) {
             UVModule& uv = p.GetUVModule();
             // With two rows the last index is 1, so row 5 becomes 1. The 2.7 cycles lose their
             // fraction, and a progress of 3 is held to 1.
             return uv.GetRowIndex() == 1 && uv.GetCycles() == 2 && uv.GetFrameOverTime().GetScalar() == 1;
         }},
        {"NaN cycles", [](StoredSystem& s) { s.cycles = kNaN; },
         [](ParticleSystem& p) { return p.GetUVModule().GetCycles() == 1; }},
        {"clamp dampen 2", [](StoredSystem& s) { s.clampDampen = 2; },
         [](ParticleSystem& p) { return p.GetClampVelocityModule().GetDampen() == 1; }},
        {"size range upside down", [](StoredSystem& s) { s.sizeRangeX = 2, s.sizeRangeY = 1; },
         [](ParticleSystem& p) { return p.GetSizeBySpeedModule().GetRange().x == 1 - 0.001f && p.GetSizeBySpeedModule().GetRange().y == 1; }},
        {"collision values out of range", [](StoredSystem& s) { s.collisionDampen = 3, s.bounce = -1, s.energyLoss = kNaN, s.particleRadius = 0; },
         [](ParticleSystem& p) {
             CollisionModule& c = p.GetCollisionModule();
             return c.GetDampen() == 1 && c.GetBounce() == 0 && c.GetEnergyLoss() == 0 && c.GetParticleRadius() == 0.01f;
         }},
    };
    for (const Case& c : cases)
    {
        StoredSystem stored;
        c.edit(stored);
        const Bytes bytes = SystemBytes(stored);
        ParticleSystem* read = NewParticleTestObject<ParticleSystem>();
        // The whole stream must be consumed even when a value in it is out of range: a clamp
        // changes what is kept, not how many bytes are read.
        ASSERT_EQ(ReadFromBytes(*read, bytes), bytes.size()) << c.name;
        EXPECT_TRUE(c.holds(*read)) << c.name;
    }
}
