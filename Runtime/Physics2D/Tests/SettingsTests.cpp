// Stored forms, clamps and application of the 2D settings and materials.
#include <cmath>
#include <limits>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"

namespace
{

// The initial values must equal those of fresh settings, because the test of the defaults compares
// the two byte for byte. Other tests change single fields and keep the rest.
struct SettingsValues
{
    int velocityIterations = 8, positionIterations = 3;
    // The order is the stored order, and the clamp test relies on it when it pairs values by
    // index.
    float floats[11] = {1, 0.2f, 8, 100, 360, 0.01f, 0.2f, 0.75f, 0.5f, 0.01f, 2};
    bool flags[3] = {true, true, false};
    int matrixEntries = 32;
};

// The stored form, byte by byte: gravity, material, iterations, floats,
// flags, padding, the matrix.
Bytes SettingsBytes(const SettingsValues& v)
{
    Bytes b;
    Float(b, 0.0f);
    Float(b, -9.81f);
    // The material takes two 32-bit words, both zero here.
    Le32(b, 0);
    Le32(b, 0);
    Le32(b, std::uint32_t(v.velocityIterations));
    Le32(b, std::uint32_t(v.positionIterations));
    for (float f : v.floats)
        Float(b, f);
    for (bool flag : v.flags)
        Byte(b, flag ? 1 : 0);
    // Three flag bytes and this one make four, so the matrix count starts on a multiple of 4
    // again.
    Byte(b, 0);
    Le32(b, std::uint32_t(v.matrixEntries));
    // The matrix is a count followed by one word for each layer; a set bit means that the two
    // layers collide.
    for (int i = 0; i < v.matrixEntries; ++i)
        Le32(b, 0xFFFFFFFFu);
    return b;
}
} // namespace

using Physics2DSettingsTest = Physics2DTest;

TEST_F(Physics2DSettingsTest, DefaultsWriteTheStoredFormByteForByte)
{
    // The empty braces build a SettingsValues with all its initial values.
    EXPECT_EQ(SettingsBytes({}), WriteObject(*settings));
}

TEST_F(Physics2DSettingsTest, ReadingAndCheckingClampsEveryValue)
{
    SettingsValues stored;
    stored.velocityIterations = 0;
    stored.positionIterations = -3;
    // Each input lies outside its range and the row below holds the limit it must land on: 2e6
    // becomes 1e6 and -5 becomes 0.0001. The sixth value has an upper limit of 1, so 5 becomes 1.
    const float in[11] = {0, 2e6f, 0, 1e7f, -5, 5, 0.00001f, 3e6f, 0, 1e9f, -1};
    const float out[11] = {0.0001f, 1e6f, 0.0001f, 1e6f, 0.0001f, 1, 0.0001f, 1e6f, 0.0001f, 1e6f, 0.0001f};
    std::copy(std::begin(in), std::end(in), stored.floats);
    // This flag is false by default, so finding it true at the end shows that it came from the
    // stored bytes.
    stored.flags[2] = true;
    ASSERT_FALSE(ReadObject(*settings, SettingsBytes(stored)).outOfBounds);
    settings->CheckConsistency();
    EXPECT_EQ(1, settings->m_VelocityIterations);
    EXPECT_EQ(1, settings->m_PositionIterations);
    // The members are listed in stored order, so one index picks the same value in all three
    // arrays. Neighbouring expected values differ, so two neighbours read in swapped order would
    // show up.
    const float* read[11] = {&settings->m_VelocityThreshold, &settings->m_MaxLinearCorrection,
                             &settings->m_MaxAngularCorrection, &settings->m_MaxTranslationSpeed,
                             &settings->m_MaxRotationSpeed, &settings->m_MinPenetrationForPenalty,
                             &settings->m_BaumgarteScale, &settings->m_BaumgarteTimeOfImpactScale,
                             &settings->m_TimeToSleep, &settings->m_LinearSleepTolerance,
                             &settings->m_AngularSleepTolerance};
    for (int i = 0; i < 11; ++i)
        EXPECT_FLOAT_EQ(out[i], *read[i]) << "float " << i;
    EXPECT_TRUE(settings->m_ChangeStopsCallbacks);
}

TEST_F(Physics2DSettingsTest, ShortStoredMatrixIsPaddedWithCollidingLayers)
{
    SettingsValues stored;
    // Only entries 0 to 2 are stored, so entry 31 checked below must come from the padding.
    stored.matrixEntries = 3;
    ASSERT_FALSE(ReadObject(*settings, SettingsBytes(stored)).outOfBounds);
    ASSERT_EQ(32u, settings->m_LayerCollisionMatrix.size());
    EXPECT_EQ(0xFFFFFFFFu, settings->m_LayerCollisionMatrix[31]);
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(31, 31));
}

TEST_F(Physics2DSettingsTest, LayerMatrixReadsOneEntryAndRefusesOutOfRangeLayers)
{
    // Clears one direction only. The query for (3, 5) reads bit 5 of entry 3, while (5, 3) reads
    // bit 3 of entry 5, which is still set. Code that wants the pair ignored both ways has to
    // change both entries.
    settings->m_LayerCollisionMatrix[3] &= ~(1u << 5);
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(3, 5));
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(5, 3));

    // The capture lives for one call, so the text returned belongs to that pair alone. A refused
    // query answers false, the same as for layers that collide.
    auto capture = [&](int layerA, int layerB) {
        LogCapture log;
        EXPECT_FALSE(settings->GetIgnoreLayerCollision(layerA, layerB));
        return log.Text();
    };
    // The pairs cover a layer below the range, one just above it, and both above it.
    for (auto [a, b] : {std::pair{-1, 0}, {0, 32}, {32, 32}})
        EXPECT_NE(std::string::npos,
                  capture(a, b).find("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"));
}

TEST_F(Physics2DSettingsTest, TunablesRecordTheRequestBesideTheLibraryValues)
{
    settings->m_MinPenetrationForPenalty = 0.02f;
    settings->m_VelocityThreshold = 3.0f;
    settings->m_MaxRotationSpeed = 90.0f;
    settings->ApplySolverTunables();
    // The request is kept apart from what the solver uses: a slop of 0.02 is recorded here, while
    // the value in force below stays 0.005.
    const SolverTunables& asked = GetRequestedSolverTunables();
    EXPECT_FLOAT_EQ(0.02f, asked.linearSlop);
    EXPECT_FLOAT_EQ(90.0f * 0.017453292f, asked.maxRotation);
    // The square is stored beside the limit and has to change with it.
    EXPECT_FLOAT_EQ(asked.maxRotation * asked.maxRotation, asked.maxRotationSquared);
    const SolverTunables inForce = GetSolverTunablesInForce();
    EXPECT_FLOAT_EQ(0.005f, inForce.linearSlop);
    EXPECT_FLOAT_EQ(2.0f, inForce.maxTranslation);
    EXPECT_FLOAT_EQ(0.5f * b2_pi, inForce.maxRotation);
    // Unlike the three limits above, the velocity threshold does take effect. The skin radius
    // follows the request too, at twice the slop: 2 * 0.02 = 0.04.
    EXPECT_FLOAT_EQ(3.0f, inForce.velocityThreshold);
    EXPECT_FLOAT_EQ(0.04f, GetShapeSkinRadius());
}

TEST_F(Physics2DSettingsTest, TheSolverRequestEndsWithTheModule)
{
    // Copied before anything is applied, because the checks after the cleanup need the starting
    // values.
    const SolverTunables initial = GetInitialSolverTunables();
    settings->m_VelocityThreshold = 3.0f;
    settings->ApplySolverTunables();
    // Without this check the test could pass on a threshold that had never changed.
    ASSERT_FLOAT_EQ(3.0f, GetFixtureVelocityThreshold());
    CleanupPhysics2DModule();
    EXPECT_FLOAT_EQ(initial.velocityThreshold, GetFixtureVelocityThreshold());
    // Starting the module again must not bring the old request back, so both the threshold and the
    // skin radius are expected at their initial values.
    InitializePhysics2DModule();
    EXPECT_FLOAT_EQ(initial.velocityThreshold, GetRequestedSolverTunables().velocityThreshold);
    EXPECT_FLOAT_EQ(2.0f * initial.linearSlop, GetShapeSkinRadius());
}

TEST_F(Physics2DSettingsTest, GravityWakesSleepingBodiesOnlyWhenNotZero)
{
    Rigidbody2D* falling = Add<Rigidbody2D>(*MakeObject("Falling"));
    Rigidbody2D* floating = Add<Rigidbody2D>(*MakeObject("Floating"));
    // With a scale of zero, gravity has no effect on this body, so a change of gravity gives no
    // reason to wake it.
    floating->SetGravityScale(0.0f);
    for (Rigidbody2D* body : {falling, floating})
        body->GetBody()->SetAwake(false);

    // Zero gravity is applied first, while both bodies sleep, so the later wake-up can only come
    // from the second call.
    settings->m_Gravity = Vector2f(0.0f, 0.0f);
    settings->ApplyGravity();
    EXPECT_TRUE(falling->IsSleeping());

    settings->m_Gravity = Vector2f(0.0f, -20.0f);
    settings->ApplyGravity();
    EXPECT_FALSE(falling->IsSleeping());
    EXPECT_TRUE(floating->IsSleeping());
    EXPECT_FLOAT_EQ(-20.0f, GetPhysics2DWorld()->GetGravity().y);
}

TEST(PhysicsMaterial2DTest, StoredFormAndClamps)
{
    // No world is needed here: the material is made, written and read on its own.
    PhysicsMaterial2D* material = NewObject<PhysicsMaterial2D>();
    material->Reset();
    Bytes expected;
    Le32(expected, 0); // empty name
    Float(expected, 0.4f);
    Float(expected, 0.0f);
    EXPECT_EQ(expected, WriteObject(*material));

    Bytes stored;
    Le32(stored, 0);
    // Both values lie outside their range: -1 is raised to 0 and 200000 is lowered to 100000.
    Float(stored, -1.0f);
    Float(stored, 200000.0f);
    ASSERT_FALSE(ReadObject(*material, stored).outOfBounds);
    material->CheckConsistency();
    EXPECT_EQ(0.0f, material->friction);
    EXPECT_EQ(100000.0f, material->bounciness);
}
