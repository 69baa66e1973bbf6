// The stored forms of the five legacy classes, byte by byte, their type
// trees' names and flags, and the clamps a read applies.
#include "Runtime/Core/Serialize/Tests/TypeTreeText.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Particles/Legacy/Tests/LegacyStoredBytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
// Compares what newly made legacy objects write with fixtures built by hand, then reads changed
// fixtures back into an object and checks its settings. NewLegacyObject supplies an object after
// Reset, ExpectSameBytes reports the first byte that differs, and TreeText turns an object's
// transfer into type-tree text that is searched for expected lines. Fixture values under test
// mostly differ from the defaults, so a field read from a wrong offset shows up as a wrong value.
// No scene, frame or particle is involved.
template<class T> T* NewLegacyObject()
{
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// Sizes are compared first, so one counter can index both runs. The ASSERT macros return from this
// helper alone; a calling test goes on after a mismatch.
void ExpectSameBytes(const Bytes& written, const Bytes& expected)
{
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(written[i], expected[i]) << "first difference at byte " << i;
}

// The tree is filled by the object's own VirtualTransfer, not from a separate description, so a
// field added there changes this text as well.
template<class T> std::string TreeText(T& object)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    object.VirtualTransfer(transfer);
    return TypeTreeText(tree);
}

// The base takes 99 bytes with the game object reference. One padding byte brings the offset to
// 100, then the ellipsoid takes twelve and the range four, 116 in all.
Bytes EllipsoidBytes(const StoredEmitter& e, float ex, float ey, float ez, float minRange)
{
    // The base ends on a bool: the ellipsoid aligns before its own fields.
    return LegacyStoredBytes().Append(EmitterBaseBytes(e)).Pad(1).V3(ex, ey, ez).F32(minRange).b;
}

TEST(LegacyStoredForm, EllipsoidEmitterDefaultsAndARead)
{
    auto* emitter = NewLegacyObject<EllipsoidParticleEmitter>();
    // The {} keeps StoredEmitter's member defaults, so those have to match what Reset gives the
    // emitter.
    ExpectSameBytes(WriteToBytes(*emitter), EllipsoidBytes({}, 1, 1, 1, 0));

    StoredEmitter stored;
    stored.enabled = false;
    stored.minEmission = 5;
    stored.maxEmission = 7;
    // The three neighbouring velocity vectors are filled along different axes, world in y, local
    // in z and random in x, so exchanging two of them would fail.
    stored.worldVelocityY = 2;
    stored.localVelocityZ = -1;
    stored.rndVelocityX = 0.5f;
    stored.tangentX = 3;
    stored.angularVelocity = 90;
    stored.rndRotation = true;
    stored.worldSpace = false;
    stored.oneShot = true;
    const Bytes bytes = EllipsoidBytes(stored, 2, 0, 4, 0.25f);
    auto* read = NewLegacyObject<EllipsoidParticleEmitter>();
    // The count must equal the fixture's size, which shows that the read neither stopped early nor
    // ran past the last field.
    ASSERT_EQ(ReadFromBytes(*read, bytes), bytes.size());
    const ParticleEmitter::Settings& s = read->GetSettings();
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.minEmission, 5);
    EXPECT_EQ(s.maxEmission, 7);
    EXPECT_EQ(s.worldVelocity, Vector3f(0, 2, 0));
    EXPECT_EQ(s.localVelocity, Vector3f(0, 0, -1));
    EXPECT_EQ(s.rndVelocity, Vector3f(0.5f, 0, 0));
    EXPECT_EQ(s.tangentVelocity, Vector3f(3, 0, 0));
    EXPECT_EQ(s.angularVelocity, 90);
    EXPECT_TRUE(s.rndRotation);
    EXPECT_FALSE(s.simulateInWorldSpace);
    EXPECT_TRUE(s.oneShot);
    EXPECT_EQ(read->GetEllipsoid(), Vector3f(2, 0, 4));
    EXPECT_EQ(read->GetMinEmitterRange(), 0.25f);
    // Writing back also covers fields that the checks above leave out, such as minSize and
    // emitterVelocityScale.
    EXPECT_EQ(WriteToBytes(*read), bytes) << "a read and a write keep every byte";
}

TEST(LegacyStoredForm, EmitterTypeTreeCarriesItsVersionAndFlags)
{
    // Vectors add the engine's vector-node flag (0x200000), which their children share.
    auto* emitter = NewLegacyObject<EllipsoidParticleEmitter>();
    const std::string text = TreeText(*emitter);
    // The base line counts 113 bytes, the field sizes alone. The stored form has 116, with two
    // padding bytes after m_Emit and one after m_OneShot, the two fields here whose flags include
    // 0x4000. The newline at the end of a line matters: a field expected without flags, such as
    // emitterVelocityScale, fails if a meta value follows its size.
    for (const char* line : {"EllipsoidParticleEmitter Base 113 meta 0x8000 v 2\n", "  bool m_Enabled 1 meta 0x1\n",
                             "  bool m_Emit 1 meta 0x4800\n", "  float minSize 4 meta 0x800\n",
                             "  Vector3f rndVelocity 12 meta 0x200800\n", "  float emitterVelocityScale 4\n",
                             "  Vector3f tangentVelocity 12 meta 0x200000\n", "  bool rndRotation 1 meta 0x800\n",
                             "  bool Simulate in Worldspace? 1\n", "  bool m_OneShot 1 meta 0x4000\n",
                             "  Vector3f m_Ellipsoid 12 meta 0x200800\n", "    float x 4 meta 0x200800\n",
                             "  float m_MinEmitterRange 4\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
}

// The first bool of the mesh emitter sits directly at offset 99, where the ellipsoid emitter has
// its padding byte. The two bools lead to offset 101, three padding bytes to 104, and the two
// velocities and eight zero bytes to 120.
TEST(LegacyStoredForm, MeshEmitterFollowsTheBaseWithoutAlignment)
{
    auto* emitter = NewLegacyObject<MeshParticleEmitter>();
    const Bytes defaults = LegacyStoredBytes().Append(EmitterBaseBytes({})).U8(0).U8(0).Pad(3).F32(0).F32(0).Pad(8).b;
    ExpectSameBytes(WriteToBytes(*emitter), defaults);

    const Bytes bytes =
        LegacyStoredBytes().Append(EmitterBaseBytes({})).U8(1).U8(1).Pad(3).F32(0.5f).F32(2).U32(0).U32(0).b;
    auto* read = NewLegacyObject<MeshParticleEmitter>();
    ASSERT_EQ(ReadFromBytes(*read, bytes), bytes.size());
    EXPECT_TRUE(read->GetInterpolateTriangles());
    EXPECT_TRUE(read->GetSystematic());
    EXPECT_EQ(read->GetMinNormalVelocity(), 0.5f);
    EXPECT_EQ(read->GetMaxNormalVelocity(), 2.0f);
}

// Lays out 90 bytes: the colour keys start at offset 12, behind a bool padded to four bytes, and
// force starts at 72. The keys, white with alpha rising from 10 to 255 and falling again, must
// equal the animator's defaults, because one test compares them with an object whose colours were
// not set.
Bytes AnimatorBytes(bool animateColor, float sizeGrow, float damping, bool stop, bool autodestruct)
{
    LegacyStoredBytes o;
    o.NoGameObject().U8(animateColor).Pad(3);
    for (std::uint8_t alpha : {10, 180, 255, 180, 10})
        o.U8(255).U8(255).U8(255).U8(alpha);
    o.V3(0, 0, 0).V3(0, 0, 0).F32(sizeGrow).V3(0, 0, 0).V3(0, -9, 0).F32(damping).U8(stop).U8(autodestruct);
    return o.b;
}

TEST(LegacyStoredForm, AnimatorBytesAndTheDampingClamp)
{
    auto* animator = NewLegacyObject<ParticleAnimator>();
    // AnimatorBytes writes this force into its fixtures. Being nonzero, it also tells force from
    // the zero vector stored just before it.
    animator->GetSettings().force = {0, -9, 0};
    ExpectSameBytes(WriteToBytes(*animator), AnimatorBytes(true, 0, 1, false, false));

    struct Case
    {
        float stored, read;
    };
    // Values outside 0 to 1 go to the nearer end, so 1.5 reads as 1 and -1 as 0, while 0.25 passes
    // unchanged. NaN compares false with both limits and could slip through a plain clamp; it must
    // read as 0.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.25f, 0.25f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}})
    {
        // A new object for each case keeps the damping of one case from passing as the result of
        // the next.
        auto* read = NewLegacyObject<ParticleAnimator>();
        const Bytes bytes = AnimatorBytes(false, 1, c.stored, true, true);
        ASSERT_EQ(ReadFromBytes(*read, bytes), bytes.size());
        EXPECT_EQ(read->GetSettings().damping, c.read) << c.stored;
        EXPECT_FALSE(read->GetSettings().doesAnimateColor);
        EXPECT_TRUE(read->GetSettings().stopSimulation);
        EXPECT_EQ(read->GetSettings().sizeGrow, 1.0f);
        EXPECT_EQ(read->GetAutodestructState(), ParticleAnimator::kAutodestructArmed);
    }
}

// Reading a set flag twice leaves the state armed, and a stored false takes it back to off.
TEST(LegacyStoredForm, AutodestructReadKeepsAnArmedState)
{
    auto* animator = NewLegacyObject<ParticleAnimator>();
    const Bytes on = AnimatorBytes(true, 0, 1, false, true);
    ReadFromBytes(*animator, on);
    ASSERT_EQ(animator->GetAutodestructState(), ParticleAnimator::kAutodestructArmed);
    ReadFromBytes(*animator, on);
    EXPECT_EQ(animator->GetAutodestructState(), ParticleAnimator::kAutodestructArmed);
    ReadFromBytes(*animator, AnimatorBytes(true, 0, 1, false, false));
    EXPECT_EQ(animator->GetAutodestructState(), ParticleAnimator::kAutodestructOff);
}

// The colour keys are separate fields with the index in their names, not elements under an array
// node.
TEST(LegacyStoredForm, AnimatorTypeTree)
{
    auto* animator = NewLegacyObject<ParticleAnimator>();
    const std::string text = TreeText(*animator);
    for (const char* line : {"  bool Does Animate Color? 1 meta 0x4000\n", "  ColorRGBA colorAnimation[0] 4 meta 0x800\n",
                             "  ColorRGBA colorAnimation[4] 4 meta 0x800\n", "  Vector3f worldRotationAxis 12 meta 0x200000\n",
                             "  float sizeGrow 4 meta 0x800\n", "  Vector3f force 12 meta 0x200800\n",
                             "  bool stopSimulation 1 meta 0x1\n", "  bool autodestruct 1\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
}

// A collider takes 28 bytes, with the message flag stored ahead of minKillVelocity and padded to
// four bytes. The default collision mask has all 32 bits set.
TEST(LegacyStoredForm, ColliderStoresItsFieldsInItsOwnOrder)
{
    auto* collider = NewLegacyObject<WorldParticleCollider>();
    const Bytes defaults = LegacyStoredBytes().NoGameObject().F32(0.5f).F32(0).U32(0xffffffffu).U8(0).Pad(3).F32(0).b;
    ExpectSameBytes(WriteToBytes(*collider), defaults);

    // All five values differ from the defaults checked above, so a field the read skipped would
    // keep its default and fail.
    const Bytes bytes = LegacyStoredBytes().NoGameObject().F32(0.8f).F32(1.5f).U32(0x11u).U8(1).Pad(3).F32(6).b;
    ASSERT_EQ(ReadFromBytes(*collider, bytes), bytes.size());
    const WorldParticleCollider::Settings& s = collider->GetSettings();
    EXPECT_EQ(s.bounceFactor, 0.8f);
    EXPECT_EQ(s.collisionEnergyLoss, 1.5f);
    EXPECT_EQ(s.collidesWith.m_Bits, 0x11u);
    EXPECT_TRUE(s.sendCollisionMessage);
    EXPECT_EQ(s.minKillVelocity, 6.0f);
}

// The renderer's own fields after the renderer part.
Bytes RendererTail(float cameraScale, std::int32_t mode, float lengthScale, float velocityScale, float maxSize,
                   std::int32_t x, std::int32_t y, float cycles)
{
    return LegacyStoredBytes()
        .F32(cameraScale)
        .U32(std::uint32_t(mode))
        .F32(lengthScale)
        .F32(velocityScale)
        .F32(maxSize)
        .U32(std::uint32_t(x))
        .U32(std::uint32_t(y))
        .F32(cycles)
        .b;
}

TEST(LegacyStoredForm, RendererTailAndTheConsistencyClamps)
{
    auto* renderer = NewLegacyObject<ParticleRenderer>();
    const Bytes written = WriteToBytes(*renderer);
    const Bytes tail = RendererTail(0, 0, 2, 0, 0.25f, 1, 1, 1);
    // A shorter write would make the iterator arithmetic below start before the beginning of the
    // buffer.
    ASSERT_GE(written.size(), tail.size());
    // What precedes the 32-byte tail belongs to the renderer part and is not checked here. It is
    // cut from a real write and reused as the head of the second fixture.
    const Bytes head(written.begin(), written.end() - std::ptrdiff_t(tail.size()));
    ExpectSameBytes(Bytes(written.end() - std::ptrdiff_t(tail.size()), written.end()), tail);

    // Stored mode 3 is kLegacyStretched. The size of -1, the tiles 0 and -3 and the cycles of -2
    // lie below their ranges, and CheckConsistency must raise them to 0, 1, 1 and 0.
    const Bytes bytes = LegacyStoredBytes().Append(head).Append(RendererTail(0.5f, 3, 1, 0.25f, -1, 0, -3, -2)).b;
    auto* read = NewLegacyObject<ParticleRenderer>();
    ASSERT_EQ(ReadFromBytes(*read, bytes), bytes.size());
    const ParticleRenderer::Settings& s = read->GetSettings();
    EXPECT_EQ(s.cameraVelocityScale, 0.5f);
    EXPECT_EQ(s.stretchParticles, kLegacyStretched);
    EXPECT_EQ(s.lengthScale, 1.0f);
    EXPECT_EQ(s.velocityScale, 0.25f);
    // The reference s points at the settings inside the object, so the checks below see the
    // clamped values without fetching them again.
    read->CheckConsistency();
    EXPECT_EQ(s.maxParticleSize, 0.0f);
    EXPECT_EQ(s.uvAnimation.xTile, 1);
    EXPECT_EQ(s.uvAnimation.yTile, 1);
    EXPECT_EQ(s.uvAnimation.cycles, 0.0f);
}

TEST(LegacyStoredForm, RendererTypeTree)
{
    auto* renderer = NewLegacyObject<ParticleRenderer>();
    const std::string text = TreeText(*renderer);
    // The base line shows -1 where the ellipsoid emitter's has a byte count. UVAnimation's 12
    // bytes are two ints and a float.
    for (const char* line : {"ParticleRenderer Base -1 meta 0x8000 v 2\n", "  float m_CameraVelocityScale 4\n",
                             "  int m_StretchParticles 4 meta 0x800\n", "  float m_LengthScale 4 meta 0x800\n",
                             "  float m_MaxParticleSize 4\n", "  UVAnimation UV Animation 12\n",
                             "    int x Tile 4 meta 0x800\n", "    float cycles 4 meta 0x800\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
}
} // namespace
