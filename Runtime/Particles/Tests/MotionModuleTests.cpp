// The modules that shape motion after the start values: velocity and force
// over lifetime, the speed limit and the two spin modules, on particle
// ranges outside any system.
#include "Runtime/Particles/ClampVelocityModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleCurveForms.h"
#include "Runtime/Particles/ParticleSpaceConversion.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/RotationModules.h"
#include "Runtime/Particles/SeededRandom01.h"
#include "Runtime/Particles/VelocityModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
constexpr size_t kParticles = 40;

// Particles of varied ages, seeds and velocities; ages cover 0 to 1.
void FillParticles(ParticleBuffer& particles, size_t count = kParticles)
{
    // Enabled before the count is set, and on purpose: tests that need a buffer without this array
    // build one themselves.
    particles.EnableAngularVelocity();
    particles.SetCount(count);
    for (size_t i = 0; i < count; ++i)
    {
        // The count must be at least 2, because one particle would divide 0 by 0. Tests that need
        // a single particle ask for two and update only the range 0 to 1.
        const float f = float(i) / float(count - 1);
        particles.position[i] = Vector3f(f, -f, 2.0f * f);
        // The components rise and fall along the index, so the particles differ in both speed and
        // direction.
        particles.velocity[i] = Vector3f(3.0f * f - 1.0f, 2.0f - 5.0f * f, 0.5f + f * f);
        particles.moduleVelocity[i] = Vector3f(0.25f * f, 0.0f, -0.5f * f);
        particles.rotation[i] = f;
        particles.angularVelocity[i] = 0.125f;
        particles.startLifetime[i] = 1.0f + 3.0f * f;
        // The remaining life is the start lifetime times 1 - f, so the normalized age of a
        // particle equals f. Start lifetimes run from 1 to 4 seconds, and the last particle has no
        // life left.
        particles.lifetime[i] = particles.startLifetime[i] * (1.0f - f);
        // Unsigned multiplication wraps, and with an odd factor different indices still give
        // different seeds.
        particles.randomSeed[i] = 0x9e3779b9u * std::uint32_t(i + 1);
        particles.size[i] = 1.0f;
    }
}

// Replaces the key array directly, so the curve's cache has to be dropped by hand. The polynomial
// forms belong to the enclosing curve object and are not reached from here; callers set the mode
// or rebuild the forms afterwards.
void SetKeys(AnimationCurve& curve, std::vector<Keyframe> keys)
{
    curve.GetKeys().assign(keys.begin(), keys.end());
    curve.InvalidateCache();
}

// One curve per row of the form table: each mode, with and without a valid polynomial form.
enum CurveKind
{
    kScalar,
    kCurveValid,
    kCurveInvalid,
    kTwoCurvesValid,
    kTwoCurvesInvalid,
    kTwoScalars,
};

// Expects a freshly made curve: kinds that use one curve leave the other as it was. The keys go in
// before the scalar and the mode, so the forms match them.
void MakeCurve(MinMaxCurve& curve, CurveKind kind)
{
    // Three keys at 0, 0.5 and 1 are the most the simple polynomial form can take. The slopes make
    // both segments bend, so a mix-up of coefficients changes the values.
    Keyframe a(0.0f, 1.0f), b(0.5f, 3.0f), c(1.0f, -1.0f);
    a.outSlope = 2.0f;
    b.inSlope = b.outSlope = -1.0f;
    switch (kind)
    {
    case kScalar:
        curve.SetScalar(2.5f);
        curve.SetState(kMinMaxScalar);
        break;
    case kCurveValid:
        SetKeys(curve.GetMaxCurve(), {a, b, c});
        curve.SetScalar(1.5f);
        curve.SetState(kMinMaxCurve);
        break;
    case kCurveInvalid: // a first key after 0 has no polynomial form
        SetKeys(curve.GetMaxCurve(), {Keyframe(0.1f, 1.0f), b, c});
        curve.SetScalar(1.5f);
        curve.SetState(kMinMaxCurve);
        break;
    case kTwoCurvesValid:
        SetKeys(curve.GetMinCurve(), {Keyframe(0.0f, -2.0f), Keyframe(1.0f, 1.0f)});
        SetKeys(curve.GetMaxCurve(), {a, b, c});
        curve.SetScalar(2.0f);
        curve.SetState(kMinMaxRandomBetweenCurves);
        break;
    case kTwoCurvesInvalid: // four keys
        SetKeys(curve.GetMinCurve(), {Keyframe(0.0f, -2.0f), Keyframe(1.0f, 1.0f)});
        SetKeys(curve.GetMaxCurve(), {a, Keyframe(0.25f, 0.0f), b, c});
        curve.SetScalar(2.0f);
        curve.SetState(kMinMaxRandomBetweenCurves);
        break;
    case kTwoScalars:
        // The first keys span 1 to 3, but the later ones lead to 7 and -7. Reading the curves at
        // the particle's age, and not at their first keys, would therefore leave the range.
        SetKeys(curve.GetMinCurve(), {Keyframe(0.0f, 1.0f), Keyframe(1.0f, 7.0f)});
        SetKeys(curve.GetMaxCurve(), {Keyframe(0.0f, 3.0f), Keyframe(1.0f, -7.0f)});
        curve.SetScalar(1.0f);
        curve.SetState(kMinMaxRandomBetweenScalars);
        break;
    }
}

// Indexed by the enum above, so both lists must keep the same order.
const char* const kKindNames[] = {"scalar", "curve", "curve without polynomial", "two curves",
                                  "two curves without polynomial", "two scalars"};

// One kind of curve for each axis and the loop the three together must select.
struct FormCase
{
    CurveKind x, y, z;
    CurveForm expected;
};

// The constant form needs three scalars, and the polynomial form needs three curve modes that all
// have valid polynomials, where one and two curves may mix. Any other combination is general, even
// a single scalar among valid curves.
const FormCase kFormCases[] = {
    {kScalar, kScalar, kScalar, CurveForm::kConstant},
    {kCurveValid, kCurveValid, kCurveValid, CurveForm::kPolynomial},
    {kTwoCurvesValid, kTwoCurvesValid, kTwoCurvesValid, CurveForm::kPolynomial},
    {kCurveValid, kTwoCurvesValid, kCurveValid, CurveForm::kPolynomial},
    {kCurveInvalid, kCurveInvalid, kCurveInvalid, CurveForm::kGeneral},
    {kTwoCurvesInvalid, kTwoCurvesInvalid, kTwoCurvesInvalid, CurveForm::kGeneral},
    {kTwoScalars, kTwoScalars, kTwoScalars, CurveForm::kGeneral},
    {kTwoCurvesValid, kCurveValid, kScalar, CurveForm::kGeneral},
    {kTwoScalars, kCurveValid, kCurveInvalid, CurveForm::kGeneral},
    {kScalar, kTwoCurvesInvalid, kTwoScalars, CurveForm::kGeneral},
};

std::string CaseName(const FormCase& c)
{
    return std::string(kKindNames[c.x]) + " / " + kKindNames[c.y] + " / " + kKindNames[c.z];
}

// Normalized age, from 0 at birth to 1 at death. A start lifetime of 0 gives a NaN or infinite
// age, which the bad input test at the end uses.
float Age(const ParticleBuffer& p, size_t i) { return (p.startLifetime[i] - p.lifetime[i]) / p.startLifetime[i]; }

// Draws x, then y, then z from a generator made for this particle. The separate statements fix
// that order, which has to match the modules' own draws.
Vector3f Randoms(std::uint32_t seed)
{
    Rand random(seed);
    const float x = random.GetFloat();
    const float y = random.GetFloat();
    const float z = random.GetFloat();
    return {x, y, z};
}

// Compares for exact equality, so the expected values must be computed with the same operations in
// the same order as in the module.
void ExpectSameVectors(const DynamicArray<Vector3f>& actual, const std::vector<Vector3f>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(actual[i].x, expected[i].x) << what << " particle " << i;
        EXPECT_EQ(actual[i].y, expected[i].y) << what << " particle " << i;
        EXPECT_EQ(actual[i].z, expected[i].z) << what << " particle " << i;
    }
}

// A 90 degree turn about y: local x points along world -z.
Matrix4x4f TurnedAboutY(const Vector3f& position = Vector3f(0, 0, 0))
{
    Matrix4x4f m;
    // The three vectors are the images of the local axes. Local (1, 2, 3) becomes 1 * (0, 0, -1) +
    // 2 * (0, 1, 0) + 3 * (1, 0, 0) = (3, 2, -1).
    m.SetPositionAndOrthoNormalBasis(position, Vector3f(0, 0, -1), Vector3f(0, 1, 0), Vector3f(1, 0, 0));
    return m;
}
} // namespace

TEST(ParticleCurveFormTest, TableOfCurveModesChoosesTheExpectedForm)
{
    for (const FormCase& c : kFormCases)
    {
        MinMaxCurve x, y, z;
        MakeCurve(x, c.x);
        MakeCurve(y, c.y);
        MakeCurve(z, c.z);
        // The enum values are compared as integers so that a failure prints readable numbers.
        EXPECT_EQ(int(ChooseCurveForm(x, y, z)), int(c.expected)) << CaseName(c);
    }
    // Confirms that the kinds named valid and invalid really are so; otherwise the table above
    // could pass without testing the difference.
    MinMaxCurve invalid;
    MakeCurve(invalid, kCurveInvalid);
    EXPECT_FALSE(invalid.IsPolynomialValid());
    MinMaxCurve valid;
    MakeCurve(valid, kTwoCurvesValid);
    EXPECT_TRUE(valid.IsPolynomialValid());
}

// Every specialised loop gives the general rule's result, bit for bit.
TEST(ParticleCurveFormTest, VelocityModuleEveryFormGivesTheGeneralResult)
{
    for (const FormCase& c : kFormCases)
    {
        VelocityModule module;
        MakeCurve(module.GetX(), c.x);
        MakeCurve(module.GetY(), c.y);
        MakeCurve(module.GetZ(), c.z);
        ParticleSystemMainSettings settings;
        ParticleSystemState state;
        ParticleBuffer particles;
        FillParticles(particles);
        // Starts from a copy of the current values, because the module adds to them and does not
        // replace them.
        std::vector<Vector3f> expected(particles.moduleVelocity.begin(), particles.moduleVelocity.end());
        for (size_t i = 0; i < kParticles; ++i)
        {
            const float t = Age(particles, i);
            const Vector3f r = Randoms(particles.randomSeed[i] + 0xE0FBD834u);
            // The constant added to the seed is specific to this module; the other tests here use
            // different ones. A particle therefore gets unrelated random numbers in each module,
            // yet the same ones at each step.
            expected[i] += Vector3f(module.GetX().Evaluate(t, r.x), module.GetY().Evaluate(t, r.y),
                                    module.GetZ().Evaluate(t, r.z));
        }
        // The expected values are worked out before this call because it overwrites the array they
        // start from.
        module.Update(settings, state, particles, 0, kParticles);
        ExpectSameVectors(particles.moduleVelocity, expected, CaseName(c));
    }
}

TEST(ParticleCurveFormTest, ForceModuleEveryFormGivesTheGeneralResult)
{
    const float dt = 0.02f;
    for (const FormCase& c : kFormCases)
    {
        ForceModule module;
        MakeCurve(module.GetX(), c.x);
        MakeCurve(module.GetY(), c.y);
        MakeCurve(module.GetZ(), c.z);
        ParticleSystemMainSettings settings;
        ParticleSystemState state;
        ParticleBuffer particles;
        FillParticles(particles);
        std::vector<Vector3f> expected(particles.velocity.begin(), particles.velocity.end());
        for (size_t i = 0; i < kParticles; ++i)
        {
            const float t = Age(particles, i);
            const Vector3f r = Randoms(particles.randomSeed[i] + 0x12460f3bu);
            // The curve vector is multiplied by the step before it is added. Scaling in another
            // order could round differently and fail the exact comparison.
            expected[i] += Vector3f(module.GetX().Evaluate(t, r.x), module.GetY().Evaluate(t, r.y),
                                    module.GetZ().Evaluate(t, r.z)) * dt;
        }
        module.Update(settings, state, particles, 0, kParticles, dt);
        ExpectSameVectors(particles.velocity, expected, CaseName(c));
    }
}

TEST(ParticleCurveFormTest, ClampMagnitudeEveryFormGivesTheGeneralResult)
{
    // One curve sets the limit, so each kind is tried alone and each particle needs a single
    // random number.
    for (CurveKind kind : {kScalar, kCurveValid, kCurveInvalid, kTwoCurvesValid, kTwoCurvesInvalid, kTwoScalars})
    {
        ClampVelocityModule module;
        MakeCurve(module.GetMagnitude(), kind);
        module.SetDampen(0.75f);
        ParticleSystemMainSettings settings;
        ParticleSystemState state;
        ParticleBuffer particles;
        FillParticles(particles);
        std::vector<Vector3f> expected(kParticles);
        for (size_t i = 0; i < kParticles; ++i)
        {
            const float limit = module.GetMagnitude().Evaluate(Age(particles, i), SeededRandom01(particles.randomSeed[i] + 0x13371337u));
            // The limit applies to the particle's own velocity and the module velocity together.
            const Vector3f total = particles.velocity[i] + particles.moduleVelocity[i];
            float s = Magnitude(total);
            // Below this length no direction can be divided out, so it becomes zero and the total
            // ends at rest.
            const Vector3f d = s > 0.00001f ? total / s : Vector3f(0, 0, 0);
            // Only speeds above the limit change. Dampen is the share of the excess removed: speed
            // 10 with limit 4 and dampen 0.75 gives 10 * 0.25 + 4 * 0.75 = 5.5.
            if (s > limit)
                s = s * (1.0f - 0.75f) + limit * 0.75f;
            // Taking the module velocity off again leaves that array untouched, while the sum of
            // both has the limited speed.
            expected[i] = d * s - particles.moduleVelocity[i];
        }
        module.Update(settings, state, particles, 0, kParticles);
        ExpectSameVectors(particles.velocity, expected, kKindNames[kind]);
    }
}

TEST(ParticleCurveFormTest, RotationModulesEveryFormGivesTheGeneralResult)
{
    for (CurveKind kind : {kScalar, kCurveValid, kCurveInvalid, kTwoCurvesValid, kTwoCurvesInvalid, kTwoScalars})
    {
        RotationModule overAge;
        MakeCurve(overAge.GetCurve(), kind);
        RotationBySpeedModule overSpeed;
        MakeCurve(overSpeed.GetCurve(), kind);
        // A speed of 0.5 reads the curve at 0 and a speed of 4 reads it at 1; 2.25 lies halfway.
        overSpeed.SetRange(Vector2f(0.5f, 4.0f));
        ParticleBuffer particles;
        FillParticles(particles);
        std::vector<float> expected(particles.angularVelocity.begin(), particles.angularVelocity.end());
        for (size_t i = 0; i < kParticles; ++i)
        {
            expected[i] += overAge.GetCurve().Evaluate(Age(particles, i), SeededRandom01(particles.randomSeed[i] + 0x6AED452Eu));
            const float speed = Magnitude(particles.velocity[i] + particles.moduleVelocity[i]);
            const float t = std::clamp((speed - 0.5f) / 3.5f, 0.0f, 1.0f);
            const float scale = 1.0f / 3.5f;
            // The same mapping as above, written as scale and offset. The two round differently,
            // so they agree only closely, and the exact comparison below needs this one.
            const float mapped = std::clamp(speed * scale + -0.5f * scale, 0.0f, 1.0f);
            EXPECT_NEAR(mapped, t, 1e-6f);
            expected[i] += overSpeed.GetCurve().Evaluate(mapped, SeededRandom01(particles.randomSeed[i] + 0xDEC4AEA1u));
        }
        // Both modules add to the same array. They run in the order in which the expected sum was
        // built, since float addition depends on it.
        overAge.Update(particles, 0, kParticles);
        overSpeed.Update(particles, 0, kParticles);
        for (size_t i = 0; i < kParticles; ++i)
            EXPECT_EQ(particles.angularVelocity[i], expected[i]) << kKindNames[kind] << " particle " << i;
    }
}

TEST(ForceModuleTest, ConstantForceAddsExactlyForceTimesStepToVelocityOnly)
{
    ForceModule module;
    module.GetX().SetScalar(0.0f);
    module.GetY().SetScalar(-9.81f);
    module.GetZ().SetScalar(0.0f);
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    FillParticles(particles);
    const std::vector<Vector3f> before(particles.velocity.begin(), particles.velocity.end());
    const std::vector<Vector3f> moduleBefore(particles.moduleVelocity.begin(), particles.moduleVelocity.end());
    const std::vector<Vector3f> positionBefore(particles.position.begin(), particles.position.end());
    // Only part of the range.
    module.Update(settings, state, particles, 5, 30, 0.02f);
    // The range 5 to 30 is half open. Inside it each y gains -9.81 * 0.02 = -0.1962, and all other
    // components must be equal to their old values.
    for (size_t i = 0; i < kParticles; ++i)
    {
        const bool inRange = i >= 5 && i < 30;
        EXPECT_EQ(particles.velocity[i].x, before[i].x);
        EXPECT_EQ(particles.velocity[i].y, inRange ? before[i].y + -9.81f * 0.02f : before[i].y) << i;
        EXPECT_EQ(particles.velocity[i].z, before[i].z);
    }
    ExpectSameVectors(particles.moduleVelocity, moduleBefore, "module velocity");
    ExpectSameVectors(particles.position, positionBefore, "position");
}

// Which space the force lives in against the space the particles live in.
TEST(ForceModuleTest, SpaceConversionFollowsTheTable)
{
    // The two flags give four combinations, and the force is turned only where the two spaces
    // differ.
    struct Case
    {
        bool moveWithTransform, inWorldSpace;
        Vector3f expected; // force (1, 0, 0) under a 90 degree turn about y
    };
    const Case cases[] = {
        {true, false, {1, 0, 0}},  // both local
        {false, true, {1, 0, 0}},  // both world
        {false, false, {0, 0, -1}}, // local force, world particles
        {true, true, {0, 0, 1}},   // world force, local particles
    };
    for (const Case& c : cases)
    {
        ForceModule module;
        module.GetX().SetScalar(1.0f);
        module.GetY().SetScalar(0.0f);
        module.GetZ().SetScalar(0.0f);
        module.SetInWorldSpace(c.inWorldSpace);
        ParticleSystemMainSettings settings;
        settings.moveWithTransform = c.moveWithTransform;
        ParticleSystemState state;
        // The translation is there to be ignored: a force is a direction, and one converted as a
        // point would come out shifted by (5, 6, 7).
        state.localToWorld = TurnedAboutY(Vector3f(5, 6, 7));
        ParticleBuffer particles;
        FillParticles(particles, 2);
        // Starting from rest with a step of 1, the velocity after the update is the converted
        // force itself.
        particles.velocity[0] = Vector3f(0, 0, 0);
        module.Update(settings, state, particles, 0, 1, 1.0f);
        EXPECT_NEAR(particles.velocity[0].x, c.expected.x, 1e-6f) << c.moveWithTransform << c.inWorldSpace;
        EXPECT_NEAR(particles.velocity[0].y, c.expected.y, 1e-6f) << c.moveWithTransform << c.inWorldSpace;
        EXPECT_NEAR(particles.velocity[0].z, c.expected.z, 1e-6f) << c.moveWithTransform << c.inWorldSpace;
    }
}

// In this mode the random numbers come from a generator held by the module and not from the
// particle's seed, so they change from one update to the next.
TEST(ForceModuleTest, RandomizePerFrameDrawsThreeValuesPerParticleFromItsOwnGenerator)
{
    ForceModule module;
    MakeCurve(module.GetX(), kTwoScalars);
    MakeCurve(module.GetY(), kTwoScalars);
    MakeCurve(module.GetZ(), kTwoScalars);
    module.SetRandomizePerFrame(true);
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    FillParticles(particles, 4);
    for (size_t i = 0; i < 4; ++i)
    {
        particles.velocity[i] = Vector3f(0, 0, 0);
        particles.randomSeed[i] = 77; // equal seeds, and yet different forces
        // Each particle has age 0, so only the random numbers can make the forces differ.
        particles.lifetime[i] = particles.startLifetime[i] = 1.0f;
    }
    // Replays the generator of a new module, which starts from seed 0.
    Rand expected(0);
    module.Update(settings, state, particles, 0, 4, 1.0f);
    for (size_t i = 0; i < 4; ++i)
    {
        // Declared in order, so x is drawn before y and y before z, one particle after the other.
        const float rx = expected.GetFloat(), ry = expected.GetFloat(), rz = expected.GetFloat();
        EXPECT_EQ(particles.velocity[i].x, module.GetX().Evaluate(0.0f, rx)) << i;
        EXPECT_EQ(particles.velocity[i].y, module.GetY().Evaluate(0.0f, ry)) << i;
        EXPECT_EQ(particles.velocity[i].z, module.GetZ().Evaluate(0.0f, rz)) << i;
    }
    EXPECT_NE(particles.velocity[0].x, particles.velocity[1].x);
    // After twelve draws, three for each of four particles, both generators hold the same state
    // word. A module that worked on a temporary copy would fail here.
    EXPECT_EQ(module.GetRandom().w, expected.w) << "the state carries over";
}

TEST(ClampVelocityModuleTest, MagnitudeDampenTable)
{
    struct Case
    {
        float dampen, speed, limit, expectedSpeed;
    };
    // The new speed is speed - (speed - limit) * dampen, applied only above the limit: 10 - 6 *
    // 0.5 = 7 in the third row.
    const Case cases[] = {
        {1.0f, 10.0f, 4.0f, 4.0f},    // exactly to the limit
        {0.0f, 10.0f, 4.0f, 10.0f},   // nothing removed
        {0.5f, 10.0f, 4.0f, 7.0f},    // half the excess
        {1.0f, 4.0f, 4.0f, 4.0f},     // at the limit: unchanged
        {1.0f, 3.0f, 4.0f, 3.0f},     // below it: unchanged
    };
    for (const Case& c : cases)
    {
        ClampVelocityModule module;
        module.GetMagnitude().SetScalar(c.limit);
        module.SetDampen(c.dampen);
        ParticleSystemMainSettings settings;
        ParticleSystemState state;
        ParticleBuffer particles;
        FillParticles(particles, 2);
        // velocity (0.6, 0, 0.8) x speed minus a module share: the total has that speed.
        particles.moduleVelocity[0] = Vector3f(1, 0, 0);
        // (0.6, 0, 0.8) has length 1, so the total has exactly the speed of the case. For speed 10
        // the own velocity is (5, 0, 8) beside a module velocity of (1, 0, 0).
        particles.velocity[0] = Vector3f(0.6f * c.speed - 1.0f, 0, 0.8f * c.speed);
        module.Update(settings, state, particles, 0, 1);
        const Vector3f total = particles.velocity[0] + particles.moduleVelocity[0];
        EXPECT_NEAR(Magnitude(total), c.expectedSpeed, 1e-5f) << c.dampen << " " << c.speed;
        // Limiting scales the total, so its direction stays as it was.
        EXPECT_NEAR(total.x / Magnitude(total), 0.6f, 1e-5f);
        EXPECT_EQ(particles.moduleVelocity[0].x, 1.0f) << "module velocity is not written";
    }
}

TEST(ClampVelocityModuleTest, NearlyStillParticleEndsAtRestAndNegativeLimitReverses)
{
    ClampVelocityModule module;
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    FillParticles(particles, 2);
    particles.moduleVelocity[0] = Vector3f(0.5f, 0, 0);
    // The two velocities cancel on x and leave a total of 0.000005, below the 0.00001 needed for a
    // direction. The result is the negated module velocity, (-0.5, 0, 0), and the sum is zero.
    particles.velocity[0] = Vector3f(-0.5f, 0.000005f, 0);
    // A limit curve below zero: flat at -2.
    SetKeys(module.GetMagnitude().GetMaxCurve(), {Keyframe(0.0f, -2.0f), Keyframe(1.0f, -2.0f)});
    // The scalar multiplies the curve, so 1 keeps the limit at -2.
    module.GetMagnitude().SetScalar(1.0f);
    module.GetMagnitude().SetState(kMinMaxCurve);
    particles.moduleVelocity[1] = Vector3f(0, 0, 0);
    particles.velocity[1] = Vector3f(3, 0, 0);
    module.Update(settings, state, particles, 0, 2);
    const Vector3f still = particles.velocity[0] + particles.moduleVelocity[0];
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);
    EXPECT_EQ(particles.velocity[0].x, -0.5f);
    // With a new module's dampen the speed goes all the way to the limit. A speed of -2 along the
    // old direction points backwards, so (3, 0, 0) becomes (-2, 0, 0).
    EXPECT_NEAR(particles.velocity[1].x, -2.0f, 1e-6f) << "every speed exceeds a negative limit";
}

// Each axis has its own limit here. The total is turned into the space of the limits, each
// component is limited by size with its sign kept, and the result is turned back.
TEST(ClampVelocityModuleTest, SeparateAxesInLocalSpaceOfARotatedWorldSystem)
{
    ClampVelocityModule module;
    module.SetSeparateAxis(true);
    // Only x has a limit the test velocities can exceed; the limits of 100 leave y and z free, so
    // a change shows which axis was taken for x.
    module.GetX().SetScalar(1.0f);
    module.GetY().SetScalar(100.0f);
    module.GetZ().SetScalar(100.0f);
    ParticleSystemMainSettings settings;
    settings.moveWithTransform = false; // world simulation, local limits
    ParticleSystemState state;
    state.localToWorld = TurnedAboutY();
    ParticleBuffer particles;
    FillParticles(particles, 3);
    // The module velocity is cleared so that the values set below are the whole speed being
    // limited.
    particles.moduleVelocity[0] = particles.moduleVelocity[1] = particles.moduleVelocity[2] = Vector3f(0, 0, 0);
    particles.velocity[0] = Vector3f(0, 0, -5); // along local +x
    particles.velocity[1] = Vector3f(5, 0, 0);  // along local z: not limited by x
    particles.velocity[2] = Vector3f(0, 0, 5);  // along local -x: the sign stays
    module.Update(settings, state, particles, 0, 3);
    // World (0, 0, -5) is local (5, 0, 0). It is limited to (1, 0, 0), which is (0, 0, -1) back in
    // the world.
    EXPECT_NEAR(particles.velocity[0].z, -1.0f, 1e-6f);
    EXPECT_NEAR(particles.velocity[1].x, 5.0f, 1e-6f);
    EXPECT_NEAR(particles.velocity[2].z, 1.0f, 1e-6f);
    // Limits and particles are now both in world space, so nothing is turned: x falls from -5 to
    // -1 and z stays under its limit of 100.
    module.SetInWorldSpace(true); // now x limits world x
    particles.velocity[0] = Vector3f(-5, 0, 5);
    module.Update(settings, state, particles, 0, 1);
    EXPECT_NEAR(particles.velocity[0].x, -1.0f, 1e-6f);
    EXPECT_NEAR(particles.velocity[0].z, 5.0f, 1e-6f);
}

TEST(ClampVelocityModuleTest, StoredValuesOutsideTheirRangesAreCorrected)
{
    struct Case
    {
        float dampen, expected;
    };
    // Dampen is a share and must end between 0 and 1; NaN ends at 0.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.25f, 0.25f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}})
    {
        ClampVelocityModule module;
        module.SetDampen(c.dampen);
        module.GetMagnitude().SetScalar(-2.0f);
        module.GetX().SetScalar(3.0f);
        module.CheckConsistency();
        EXPECT_EQ(module.GetDampen(), c.expected) << c.dampen;
        // A negative limit is raised to 0 by the check, while the positive x limit below passes
        // unchanged.
        EXPECT_EQ(module.GetMagnitude().GetScalar(), 0.0f);
        EXPECT_EQ(module.GetX().GetScalar(), 3.0f);
    }
}

TEST(VelocityModuleTest, ConstantsAddToModuleVelocityInTheRightSpace)
{
    struct Case
    {
        bool moveWithTransform, inWorldSpace;
        Vector3f expected; // (1, 2, 3) under a 90 degree turn about y
    };
    // Turning to world uses the images of the axes; turning to local uses the dot products with
    // them. World (1, 2, 3) has -3 along local x, which is world -z, and 1 along local z, which is
    // world x.
    const Case cases[] = {
        {true, false, {1, 2, 3}},
        {false, true, {1, 2, 3}},   // world curves, world particles: no conversion
        {true, true, {-3, 2, 1}},   // world (1, 2, 3) in the turned system's axes
        {false, false, {3, 2, -1}}, // local (1, 2, 3) in world axes
    };
    for (const Case& c : cases)
    {
        VelocityModule module;
        module.GetX().SetScalar(1.0f);
        module.GetY().SetScalar(2.0f);
        module.GetZ().SetScalar(3.0f);
        module.SetInWorldSpace(c.inWorldSpace);
        ParticleSystemMainSettings settings;
        settings.moveWithTransform = c.moveWithTransform;
        ParticleSystemState state;
        // Curve velocities are directions, so the translation of (1, 1, 1) must not appear in the
        // results.
        state.localToWorld = TurnedAboutY(Vector3f(1, 1, 1));
        ParticleBuffer particles;
        FillParticles(particles, 2);
        particles.moduleVelocity[0] = Vector3f(0, 0, 0);
        const Vector3f velocity = particles.velocity[0];
        // Called twice without clearing, so the sums must be double the expected vector. The array
        // has to be cleared by whoever runs the steps.
        module.Update(settings, state, particles, 0, 1);
        module.Update(settings, state, particles, 0, 1); // it adds
        EXPECT_NEAR(particles.moduleVelocity[0].x, 2.0f * c.expected.x, 1e-5f) << c.moveWithTransform << c.inWorldSpace;
        EXPECT_NEAR(particles.moduleVelocity[0].y, 2.0f * c.expected.y, 1e-5f) << c.moveWithTransform << c.inWorldSpace;
        EXPECT_NEAR(particles.moduleVelocity[0].z, 2.0f * c.expected.z, 1e-5f) << c.moveWithTransform << c.inWorldSpace;
        EXPECT_EQ(particles.velocity[0].x, velocity.x) << "velocity is never written";
    }
}

// In this mode the value depends on the particle's seed alone, so a particle keeps one velocity
// for life. The y axis is given a curve so that the mixed, general loop is the one tested.
TEST(VelocityModuleTest, TwoScalarAxisStaysWithinItsConstantsForLife)
{
    VelocityModule module;
    MakeCurve(module.GetX(), kTwoScalars); // between 1 and 3
    MakeCurve(module.GetY(), kCurveValid);
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    FillParticles(particles);
    std::fill(particles.moduleVelocity.begin(), particles.moduleVelocity.end(), Vector3f(0, 0, 0));
    module.Update(settings, state, particles, 0, kParticles);
    std::vector<float> first(kParticles);
    for (size_t i = 0; i < kParticles; ++i)
    {
        first[i] = particles.moduleVelocity[i].x;
        particles.moduleVelocity[i] = Vector3f(0, 0, 0);
        // Halving the remaining life moves the normalized age from f to (1 + f) / 2 without
        // touching the seed.
        particles.lifetime[i] *= 0.5f; // older
    }
    module.Update(settings, state, particles, 0, kParticles);
    for (size_t i = 0; i < kParticles; ++i)
    {
        // Both checks use the first keys. Near the end of life the curves themselves reach 7 and
        // -7.
        EXPECT_GE(particles.moduleVelocity[i].x, 1.0f);
        EXPECT_LE(particles.moduleVelocity[i].x, 3.0f);
        EXPECT_EQ(particles.moduleVelocity[i].x, first[i]) << "a particle keeps its random number";
    }
}

TEST(VelocityModuleTest, PositionRangeAndClosedFormWorkedValues)
{
    VelocityModule module;
    MakeCurve(module.GetX(), kTwoScalars); // 1 .. 3 at the first keys, -7 .. 7 over the curves
    SetKeys(module.GetX().GetMinCurve(), {Keyframe(0.0f, -1.0f), Keyframe(1.0f, -1.0f)});
    SetKeys(module.GetX().GetMaxCurve(), {Keyframe(0.0f, 3.0f), Keyframe(1.0f, 3.0f)});
    // The key helper leaves the polynomial forms alone and no mode is set afterwards, so the forms
    // are rebuilt here.
    module.GetX().BuildPolynomialForms();
    Matrix4x4f identity;
    // Constant velocities between -1 and 3 over 5 seconds can move a particle from -5 to 15 along
    // x.
    const MinMaxAABB box = module.GetPositionRange(identity, 5.0f);
    EXPECT_FLOAT_EQ(box.m_Min.x, -5.0f);
    EXPECT_FLOAT_EQ(box.m_Max.x, 15.0f);

    // A constant x of 2, start lifetime 4, normalized age 0.5.
    VelocityModule constant;
    constant.GetX().SetScalar(2.0f);
    constant.GetY().SetScalar(0.0f);
    constant.GetZ().SetScalar(0.0f);
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    FillParticles(particles, 2);
    particles.position[0] = Vector3f(0, 0, 0);
    particles.moduleVelocity[0] = Vector3f(0, 0, 0);
    particles.startLifetime[0] = 4.0f;
    particles.lifetime[0] = 2.0f;
    // Takes no range and handles the whole buffer. It adds the distance covered since birth, 2
    // units per second for 2 seconds, and the velocity at the current age.
    constant.StartProcedural(settings, state, particles);
    EXPECT_FLOAT_EQ(particles.position[0].x, 4.0f);
    EXPECT_FLOAT_EQ(particles.moduleVelocity[0].x, 2.0f);
}

TEST(ForceModuleTest, BoundsAndClosedFormWorkedValues)
{
    ForceModule module;
    Matrix4x4f identity;
    // With no lifetime there is no time to move, so the box shrinks to the origin.
    const MinMaxAABB zero = module.CalculateBounds(identity, 0.0f);
    EXPECT_EQ(zero.m_Min.x, 0.0f);
    EXPECT_EQ(zero.m_Max.z, 0.0f);
    module.GetX().SetScalar(2.0f);
    const MinMaxAABB box = module.CalculateBounds(identity, 3.0f);
    // A constant force of 2 for 3 seconds moves a particle by 2 * 3^2 / 2 = 9. The lower end stays
    // at 0 because the box includes the starting point.
    EXPECT_NEAR(box.m_Max.x, 0.5f * 2.0f * 9.0f, 1e-4f);
    EXPECT_EQ(box.m_Min.x, 0.0f);

    // A flat force f adds f a to the velocity and f a^2 / 2 to the position at age a.
    ForceModule flat;
    flat.GetX().SetScalar(3.0f);
    flat.GetY().SetScalar(0.0f);
    flat.GetZ().SetScalar(-1.0f);
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    FillParticles(particles, 2);
    particles.position[0] = particles.velocity[0] = Vector3f(0, 0, 0);
    particles.startLifetime[0] = 4.0f;
    particles.lifetime[0] = 2.5f; // age 1.5 s
    particles.position[1] = particles.velocity[1] = Vector3f(0, 0, 0);
    particles.lifetime[1] = particles.startLifetime[1]; // age 0: unchanged
    // At 1.5 seconds the force of 3 gives a velocity of 3 * 1.5 = 4.5 and a distance of 3 * 2.25 /
    // 2 = 3.375.
    flat.UpdateProcedural(settings, state, particles);
    EXPECT_NEAR(particles.velocity[0].x, 4.5f, 1e-5f);
    EXPECT_NEAR(particles.position[0].x, 3.0f * 1.5f * 1.5f / 2.0f, 1e-5f);
    EXPECT_NEAR(particles.position[0].z, -1.5f * 1.5f / 2.0f, 1e-5f);
    EXPECT_EQ(particles.velocity[1].x, 0.0f);
    EXPECT_EQ(particles.position[1].x, 0.0f);
}

// The closed forms against stepping the same particles the way the system
// does (module values at the start of each step, then integration). Steps
// of 1 ms over at most 4 s leave an error below 0.02.
TEST(ParticleClosedFormTest, ClosedFormsMatchSteppingTheSameParticles)
{
    constexpr float kStep = 0.001f;
    constexpr float kTolerance = 0.02f;
    for (CurveKind kind : {kScalar, kCurveValid, kCurveInvalid, kTwoCurvesValid, kTwoCurvesInvalid, kTwoScalars})
    {
        VelocityModule velocity;
        ForceModule force;
        RotationModule rotation;
        // All seven curves get the same kind, so each pass of the loop tests one form in all three
        // modules.
        for (MinMaxCurve* curve : {&velocity.GetX(), &velocity.GetY(), &velocity.GetZ(), &force.GetX(), &force.GetY(),
                                   &force.GetZ(), &rotation.GetCurve()})
            MakeCurve(*curve, kind);
        ParticleSystemMainSettings settings;
        ParticleSystemState state;
        ParticleBuffer stepped, closed;
        FillParticles(stepped, 8);
        FillParticles(closed, 8);
        for (ParticleBuffer* p : {&stepped, &closed})
            for (size_t i = 0; i < 8; ++i)
            {
                // Both buffers start at rest, at the origin and at age 0, so any difference at the
                // end comes from the two ways of computing.
                p->position[i] = p->velocity[i] = p->moduleVelocity[i] = Vector3f(0, 0, 0);
                p->rotation[i] = 0.0f;
                p->lifetime[i] = p->startLifetime[i];
            }
        // Step every particle to 70% of its life.
        for (size_t i = 0; i < 8; ++i)
        {
            // The start lifetimes run from 1 to 4 seconds, so the number of steps runs from 700 to
            // 2800 and each particle is stepped on its own.
            const int steps = int(std::lround(0.7f * stepped.startLifetime[i] / kStep));
            for (int s = 0; s < steps; ++s)
            {
                // The modules add to these two arrays, so they are cleared at each step; otherwise
                // the velocities would pile up from step to step. The particle's own velocity is
                // not cleared, since forces build up in it.
                stepped.moduleVelocity[i] = Vector3f(0, 0, 0);
                stepped.angularVelocity[i] = 0.0f;
                rotation.Update(stepped, i, i + 1);
                velocity.Update(settings, state, stepped, i, i + 1);
                force.Update(settings, state, stepped, i, i + 1, kStep);
                // The position moves by both velocities after the force has been added, and the
                // age advances last, so the modules read their curves at the age the step began
                // with.
                stepped.position[i] += (stepped.velocity[i] + stepped.moduleVelocity[i]) * kStep;
                stepped.rotation[i] += stepped.angularVelocity[i] * kStep;
                stepped.lifetime[i] -= kStep;
            }
            // Copies the lifetime reached by subtraction, so both buffers are compared at the same
            // age, rounding included.
            closed.lifetime[i] = stepped.lifetime[i];
        }
        // Force and velocity each add their own distance to the position, and the sum is compared
        // with the stepped path.
        force.UpdateProcedural(settings, state, closed);
        velocity.StartProcedural(settings, state, closed);
        rotation.StartProcedural(closed);
        for (size_t i = 0; i < 8; ++i)
        {
            for (int a = 0; a < 3; ++a)
            {
                // Stepping holds each value constant for a whole step, so the two agree only to
                // within the tolerance.
                EXPECT_NEAR(closed.position[i][a], stepped.position[i][a], kTolerance) << kKindNames[kind] << " " << i;
                EXPECT_NEAR(closed.velocity[i][a], stepped.velocity[i][a], kTolerance) << kKindNames[kind] << " " << i;
            }
            EXPECT_NEAR(closed.rotation[i], stepped.rotation[i], kTolerance) << kKindNames[kind] << " " << i;
        }
    }
}

TEST(RotationModuleTest, ConstantSpinAndBuffersWithoutTheArray)
{
    RotationModule module;
    module.GetCurve().SetScalar(2.0f);
    ParticleBuffer particles;
    FillParticles(particles, 3);
    // The fill helper leaves a spin of 0.125, which would otherwise be part of the sum.
    particles.angularVelocity[0] = particles.angularVelocity[1] = particles.angularVelocity[2] = 0.0f;
    module.Update(particles, 0, 3);
    EXPECT_EQ(particles.angularVelocity[1], 2.0f);

    ParticleBuffer plain; // no angularVelocity array
    plain.SetCount(3);
    plain.startLifetime[0] = plain.lifetime[0] = 1.0f;
    module.Update(plain, 0, 3);
    RotationBySpeedModule bySpeed;
    bySpeed.Update(plain, 0, 3);
    // The modules must skip a buffer that has no spin array, and must not create one.
    EXPECT_TRUE(plain.angularVelocity.empty());
}

TEST(RotationModuleTest, SpeedRangeMapsOntoTheCurveAndIsCorrected)
{
    RotationBySpeedModule module;
    SetKeys(module.GetCurve().GetMaxCurve(), {Keyframe(0.0f, 10.0f), Keyframe(1.0f, 20.0f)});
    module.GetCurve().SetState(kMinMaxCurve);
    // Speed 15 lies past the upper end of 10, so it clamps to 1 and reads the last key, 20; speed
    // 0 reads the first key, 10.
    module.SetRange(Vector2f(0.0f, 10.0f));
    ParticleBuffer particles;
    FillParticles(particles, 2);
    particles.moduleVelocity[0] = particles.moduleVelocity[1] = Vector3f(0, 0, 0);
    particles.velocity[0] = Vector3f(0, 15, 0);
    particles.velocity[1] = Vector3f(0, 0, 0);
    particles.angularVelocity[0] = particles.angularVelocity[1] = 0.0f;
    module.Update(particles, 0, 2);
    EXPECT_FLOAT_EQ(particles.angularVelocity[0], 20.0f) << "read at t = 1";
    EXPECT_FLOAT_EQ(particles.angularVelocity[1], 10.0f) << "read at t = 0";

    struct Case
    {
        Vector2f stored;
        float x, minimumY;
    };
    // An empty or reversed range gets an upper end 0.001 above the lower one, so (5, 2) becomes
    // (5, 5.001). At 1e7 neighbouring floats are 1 apart and adding 0.001 would change nothing, so
    // there the check for a real width decides.
    for (const Case& c : {Case{{5, 5}, 5, 5.001f}, Case{{5, 2}, 5, 5.001f}, Case{{0, 1}, 0, 1.0f},
                          Case{{1e7f, 1e7f}, 1e7f, 1e7f}})
    {
        RotationBySpeedModule stored;
        stored.SetRange(c.stored);
        stored.CheckConsistency();
        EXPECT_EQ(stored.GetRange().x, c.x);
        EXPECT_GE(stored.GetRange().y, c.minimumY);
        EXPECT_GT(stored.GetRange().y, stored.GetRange().x) << "the range keeps a width";
        // The scale divides by the width of the range, so a width of 0 would make it infinite.
        EXPECT_TRUE(std::isfinite(GetRemapScaleOffset(stored.GetRange().x, stored.GetRange().y).scale));
    }
}

// A start lifetime of 0 gives a non-finite age; non-finite curve values go
// through as they are. Nothing crashes and no particle outside the range changes.
TEST(ParticleMotionBadInputTest, NonFiniteAgesAndCurveValuesAreHarmless)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (CurveKind kind : {kScalar, kCurveValid, kCurveInvalid, kTwoCurvesValid, kTwoCurvesInvalid, kTwoScalars})
    {
        VelocityModule velocity;
        ForceModule force;
        ClampVelocityModule clamp;
        RotationModule rotation;
        RotationBySpeedModule bySpeed;
        for (MinMaxCurve* curve : {&velocity.GetX(), &velocity.GetY(), &velocity.GetZ(), &force.GetX(), &force.GetY(),
                                   &force.GetZ(), &clamp.GetMagnitude(), &clamp.GetX(), &rotation.GetCurve(),
                                   &bySpeed.GetCurve()})
            MakeCurve(*curve, kind);
        // The scalar also multiplies the curves, so these values reach the results in the curve
        // modes too.
        velocity.GetY().SetScalar(inf);
        force.GetZ().SetScalar(nan);
        ParticleSystemMainSettings settings;
        ParticleSystemState state;
        ParticleBuffer particles;
        FillParticles(particles, 4);
        particles.startLifetime[1] = particles.lifetime[1] = 0.0f; // 0 / 0
        // The remaining life is still above 0 here, so the age is a negative number divided by 0,
        // minus infinity, while the particle before it gets NaN.
        particles.startLifetime[2] = 0.0f;                          // x / 0
        particles.velocity[3] = Vector3f(nan, inf, 0);
        // Particle 0 lies before the updated range, and its values are kept for comparison.
        const Vector3f outside = particles.velocity[0];
        const float outsideSpin = particles.angularVelocity[0];
        velocity.Update(settings, state, particles, 1, 4);
        force.Update(settings, state, particles, 1, 4, 0.02f);
        clamp.Update(settings, state, particles, 1, 4);
        // Runs the limit a second time so that the loop with separate axes meets the same input.
        clamp.SetSeparateAxis(true);
        clamp.Update(settings, state, particles, 1, 4);
        rotation.Update(particles, 1, 4);
        bySpeed.Update(particles, 1, 4);
        // Checked before the closed forms run, because those take the whole buffer and may change
        // particle 0 as well.
        EXPECT_EQ(particles.velocity[0].x, outside.x) << kKindNames[kind];
        EXPECT_EQ(particles.angularVelocity[0], outsideSpin) << kKindNames[kind];
        velocity.StartProcedural(settings, state, particles);
        force.UpdateProcedural(settings, state, particles);
        rotation.StartProcedural(particles);
        // The values of the other particles are left open; what counts is that all calls return
        // and the buffer keeps its four particles.
        EXPECT_EQ(particles.GetCount(), 4u);
    }
}
