// Joint axes (rotations to muscle values and back) and the two-bone limb
// operations: stretch toward a far target and the weighted solve.
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/SkeletonBuilder.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dozivar;
using namespace dozivar_testing;
using dozivar::testing::Near;
using dozivar::testing::SameRotation;

namespace
{
// The axis must have length 1, or the quaternion is not a unit one. The angle is in radians and is
// halved: a turn of 180 degrees about x gives (1, 0, 0, 0) up to rounding.
float4 AxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle / 2);
    return float4(x * s, y * s, z * s, std::cos(angle / 2));
}

// A local rotation whose joint-frame rotation is jointRotation.
float4 InFrame(const Axes& axes, const float4& jointRotation)
{
    return QuaternionNormalize(QuaternionMul(QuaternionMul(axes.m_PreQ, jointRotation), QuaternionConjugate(axes.m_PostQ)));
}

bool IsFinite(const float4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// Get and Set both go through node 1 of the one shared pose, so each call overwrites the rotation
// left by the call before. Get stores the rotation and reads its values; Set applies the values
// and returns the rotation that came out.
struct AxesRig
{
    memory::ChainedAllocator blobs;
    Skeleton* skeleton = nullptr;
    SkeletonPose* pose = nullptr;

    // Node 0 has no axes, node 1 has the given ones.
    explicit AxesRig(const Axes& axes)
    {
        // One parent per node, then the axes, then each node's index into the axes, where -1 means
        // none.
        skeleton = BuildSkeleton({-1, 0}, {axes}, {-1, 0}, blobs);
        pose = Skeleton::CreateSkeletonPose(*skeleton, blobs);
    }
    float4 Get(const float4& rotation)
    {
        pose->m_X[1].q = rotation;
        float4 values;
        Skeleton::GetAxisValues(values, *skeleton, *pose, 1);
        return values;
    }
    float4 Set(const float4& values)
    {
        Skeleton::SetAxisValues(*skeleton, *pose, values, 1);
        return pose->m_X[1].q;
    }
};

// Uses pre and post rotations that are neither the identity nor alike, so leaving one out or
// swapping them changes the result.
Axes FramedAxes(std::uint32_t type, float min, float max)
{
    Axes axes = MakeAxes(type, min, max);
    axes.m_PreQ = QuaternionNormalize(float4(0.1f, 0.7f, -0.2f, 0.6f));
    axes.m_PostQ = QuaternionNormalize(float4(-0.3f, 0.2f, 0.5f, 0.8f));
    return axes;
}
} // namespace

TEST(SkeletonAxes, NodeWithoutAxesUsesTheRotationsTangentForm)
{
    AxesRig rig(MakeAxes(0, -1, 1));
    float4 values;
    Skeleton::GetAxisValues(values, *rig.skeleton, *rig.pose, 0);
    EXPECT_EQ(values, float4(0, 0, 0, 0));

    // The values are xyz / w: (1, 2, 3) / 4. Going back, the values with w = 1 are normalized,
    // which gives the same rotation; all zeros give exactly the identity.
    rig.pose->m_X[0].q = QuaternionNormalize(float4(1, 2, 3, 4));
    Skeleton::GetAxisValues(values, *rig.skeleton, *rig.pose, 0);
    EXPECT_TRUE(Near(values, float4(0.25f, 0.5f, 0.75f, 0)));

    rig.pose->m_X[0].q = float4(1, 0, 0, 0); // w 0 divides by 1e-6, no infinity
    Skeleton::GetAxisValues(values, *rig.skeleton, *rig.pose, 0);
    EXPECT_FLOAT_EQ(values.x, 1e6f);

    Skeleton::SetAxisValues(*rig.skeleton, *rig.pose, float4(0, 0, 0, 0), 0);
    EXPECT_EQ(rig.pose->m_X[0].q, float4(0, 0, 0, 1));
    Skeleton::SetAxisValues(*rig.skeleton, *rig.pose, float4(0.25f, 0.5f, 0.75f, 0), 0);
    EXPECT_TRUE(Near(rig.pose->m_X[0].q, QuaternionNormalize(float4(1, 2, 3, 4))));
}

TEST(SkeletonAxes, LimitsMapAnglesToMuscleValuesOnEveryAxisAndType)
{
    const float4 axisOf[] = {float4(1, 0, 0, 0), float4(0, 1, 0, 0), float4(0, 0, 1, 0)};
    for (std::uint32_t type : {0u, 1u, 2u})
    {
        Axes axes = FramedAxes(type, Radians(-40), Radians(60));
        AxesRig rig(axes);
        for (int axis = 0; axis < 3; ++axis)
        {
            SCOPED_TRACE(::testing::Message() << "type " << type << " axis " << axis);
            const float4& a = axisOf[axis];
            struct Case
            {
                float degrees, value;
            };
            // Angles below 0 are divided by the 40 of the lower limit, angles above 0 by the 60 of
            // the upper one: -20 / 40 = -0.5 and 30 / 60 = 0.5. Nothing is clamped, so 90 degrees
            // gives 1.5. The other two lanes must stay 0.
            for (const Case& c : {Case{-20, -0.5f}, Case{30, 0.5f}, Case{-40, -1}, Case{60, 1}, Case{90, 1.5f}})
            {
                const float4 rotation = InFrame(axes, AxisAngle(a.x, a.y, a.z, Radians(c.degrees)));
                const float4 values = rig.Get(rotation);
                EXPECT_TRUE(Near(values, a * c.value, 1e-5f)) << c.degrees;
                // Back again, to within the tangent approximation.
                EXPECT_TRUE(SameRotation(rig.Set(values), rotation, 1e-6f)) << c.degrees;
            }
        }
    }
}

TEST(SkeletonAxes, NegativeSignTurnsAnAxisAround)
{
    Axes axes = MakeAxes(0, Radians(-40), Radians(60));
    // Just the sign of the -2 counts. 20 degrees become -20, and -20 / 40 = -0.5; using the size
    // as well would give -1.
    axes.m_Sgn = float4(1, -2, 1, 1);
    AxesRig rig(axes);
    EXPECT_TRUE(Near(rig.Get(AxisAngle(0, 1, 0, Radians(20))), float4(0, -0.5f, 0, 0)));
    EXPECT_TRUE(SameRotation(rig.Set(float4(0, -0.5f, 0, 0)), AxisAngle(0, 1, 0, Radians(20)), 1e-6f));
}

TEST(SkeletonAxes, LimitsOfZeroOrOnTheWrongSide)
{
    struct Case
    {
        float min, max, degrees, value;
    };
    // A limit of 0 cannot be a divisor, so that side gives 0. A limit with the wrong sign is not
    // used as one either, and the raw angle in radians comes out, such as -20 degrees as about
    // -0.349.
    const Case cases[] = {
        {0, Radians(60), -20, 0},                     // no room below: 0
        {Radians(-40), 0, 30, 0},                     // no room above: 0
        {Radians(10), Radians(60), -20, Radians(-20)}, // min above 0 passes the angle
        {Radians(-40), Radians(-10), 30, Radians(30)}, // max below 0 passes the angle
    };
    for (const Case& c : cases)
    {
        AxesRig rig(MakeAxes(0, c.min, c.max));
        EXPECT_NEAR(rig.Get(AxisAngle(0, 0, 1, Radians(c.degrees))).z, c.value, 1e-5f) << c.degrees;
    }
}

TEST(SkeletonAxes, SwingAndTwistOrdersRoundTripAllThreeValues)
{
    for (std::uint32_t type : {1u, 2u, 0u})
    {
        AxesRig rig(FramedAxes(type, Radians(-80), Radians(70)));
        // All three axes turn at once, here by 21, -36 and 42 degrees. Rotations do not commute,
        // so reading has to undo the parts in the order in which setting combined them.
        const float4 values(0.3f, -0.45f, 0.6f, 0);
        EXPECT_TRUE(Near(rig.Get(rig.Set(values)), values, 1e-5f)) << "type " << type;
    }
    // The two orders give different rotations for the same values.
    AxesRig swingTwist(MakeAxes(1, -1, 1)), twistSwing(MakeAxes(2, -1, 1));
    EXPECT_FALSE(SameRotation(swingTwist.Set(float4(0.5f, 0.5f, 0, 0)), twistSwing.Set(float4(0.5f, 0.5f, 0, 0))));
}

TEST(SkeletonAxes, EulerAxesReadRadiansAndGiveLimitMappedValues)
{
    // For this type the two directions use different units: Set takes radians and ignores the
    // limits, while Get divides by them. They are inverses here because the limits are -1 and 1.
    AxesRig unit(FramedAxes(3, -1, 1));
    const float4 radians(0.3f, -0.2f, 0.4f, 0);
    const float4 rotation = unit.Set(radians);
    EXPECT_TRUE(Near(unit.Get(rotation), radians));
    // z then y then x.
    const float4 composed = QuaternionMul(QuaternionMul(AxisAngle(0, 0, 1, 0.4f), AxisAngle(0, 1, 0, -0.2f)),
                                          AxisAngle(1, 0, 0, 0.3f));
    EXPECT_TRUE(SameRotation(rotation, InFrame(unit.skeleton->m_AxesArray[0], composed)));

    // With limits of 2 the same radians come back halved, so feeding the values of Get into Set
    // would not restore the rotation.
    AxesRig wide(FramedAxes(3, -2, 2));
    EXPECT_TRUE(Near(wide.Get(wide.Set(radians)), radians * 0.5f));
    // At the poles the pitch is pinned at a quarter turn and z folds into x.
    for (float pitch : {1.5707963f, -1.5707963f})
    {
        // At a quarter turn of pitch, x and z turn about the same line and cannot be told apart.
        // One of them has to be fixed, and z must be exactly 0.
        const float4 pole = unit.Get(InFrame(unit.skeleton->m_AxesArray[0], AxisAngle(0, 1, 0, pitch)));
        EXPECT_NEAR(pole.y, pitch, 1e-5f);
        EXPECT_EQ(pole.z, 0);
    }
}

TEST(SkeletonAxes, TwistAxisFollowsTheReferenceAndKeepsTheTwist)
{
    Axes axes = MakeAxes(1, -1, 1);
    axes.m_PostQ = AxisAngle(0, 0, 1, 0.3f);
    memory::ChainedAllocator blobs;
    const Skeleton* skeleton = BuildSkeleton({-1, 0}, {axes}, {-1, 0}, blobs);
    // The direction in which the joint's x axis points once the post rotation and then the node's
    // rotation are applied. Aligning changes this direction and nothing else.
    const auto twistAxis = [&](const float4& q) {
        return QuaternionRotate(QuaternionMul(q, axes.m_PostQ), float4(1, 0, 0, 0));
    };

    const float4 reference = QuaternionNormalize(float4(0.2f, -0.5f, 0.3f, 0.8f));
    const float4 start = QuaternionNormalize(float4(0.6f, 0.1f, -0.1f, 0.7f));
    float4 rotation = start;
    Skeleton::AlignTwistAxis(*skeleton, reference, rotation, 1);
    EXPECT_TRUE(Near(twistAxis(rotation), twistAxis(reference)));
    // Only the pointing changed: the turn between them is about an axis
    // perpendicular to the old twist axis.
    const float4 turn = QuaternionMul(rotation, QuaternionConjugate(start));
    // The vector part of a quaternion lies along its axis. A zero dot product with the old twist
    // axis means the turn added no twist.
    EXPECT_NEAR(Dot3(turn, twistAxis(start)), 0, 1e-5f);

    rotation = start;
    Skeleton::AlignTwistAxis(*skeleton, reference, rotation, 0); // no axes
    EXPECT_EQ(rotation, start);

    // A reference pointing the opposite way has no shortest turn.
    const float4 flipped = QuaternionMul(AxisAngle(0, 1, 0, 3.14159265f), start);
    Skeleton::AlignTwistAxis(*skeleton, flipped, rotation, 1);
    EXPECT_TRUE(IsFinite(rotation));
}

namespace
{
// Root 0 at the origin; an arm 1-2-3 of two unit bones along x, the elbow
// bent 40 degrees about z.
struct LimbRig
{
    memory::ChainedAllocator blobs;
    Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;

    LimbRig()
    {
        // Just the elbow, node 2, has axes. The limb functions take the nodes 1, 2 and 3 as root,
        // middle and end of the chain.
        skeleton = BuildSkeleton({-1, 0, 1, 2}, {MakeAxes(1, -1.5f, 1.5f)}, {-1, -1, 0, -1}, blobs);
        local = Skeleton::CreateSkeletonPose(*skeleton, blobs);
        global = Skeleton::CreateSkeletonPose(*skeleton, blobs);
        local->m_X[1].t = float4(0.5f, 1, 0, 0);
        local->m_X[1].q = AxisAngle(0, 1, 0, 0.2f);
        local->m_X[2].t = float4(1, 0, 0, 0);
        local->m_X[2].q = AxisAngle(0, 0, 1, Radians(40));
        local->m_X[3].t = float4(1, 0, 0, 0);
        Update();
    }
    // Has to run after each change to the local pose. Position and Reach read the global pose, and
    // the limb functions are given both and need them to agree.
    void Update() { Skeleton::ComputeGlobalPose(*skeleton, *local, *global); }
    float4 Position(int node) const { return global->m_X[std::size_t(node)].t; }
    // The length of the chain when fully straightened, not the present distance from root to end.
    // Here it is 1 + 1 = 2, whatever the bend.
    float Reach() const
    {
        return Length3(Position(3) - Position(2)) + Length3(Position(2) - Position(1));
    }
};
} // namespace

TEST(SkeletonLimbs, StretchGrowsTheLimbOnlyTowardAFarTarget)
{
    struct Case
    {
        float distance, factor;
    };
    // s = 0.1: from 0.9 of the chain the factor rises to 1.1 at 1.1.
    const Case cases[] = {{0.85f, 1}, {0.9f, 1}, {1.0f, 1.025f}, {1.1f, 1.1f}, {2.0f, 1.1f}};
    for (const Case& c : cases)
    {
        LimbRig rig;
        const float4 b = rig.local->m_X[2].t, cT = rig.local->m_X[3].t;
        // The target lies along z from the limb's root, so its distance is exactly the wanted
        // share of the reach.
        const float4 target = rig.Position(1) + float4(0, 0, rig.Reach() * c.distance, 0);
        Skeleton::StretchTwoBoneChain(*rig.skeleton, 1, 2, 3, target, float4::Splat(0.1f), *rig.local, *rig.global);
        // Both bones grow by the same factor, which keeps their proportion. The local pose is
        // compared, so no Update is needed here.
        EXPECT_TRUE(Near(rig.local->m_X[2].t, b * c.factor)) << c.distance;
        EXPECT_TRUE(Near(rig.local->m_X[3].t, cT * c.factor)) << c.distance;
    }
}

TEST(SkeletonLimbs, StretchOfAChainOfLengthZeroChangesNothing)
{
    LimbRig rig;
    rig.local->m_X[2].t = rig.local->m_X[3].t = float4(0, 0, 0, 0);
    // Makes the global lengths zero as well. The distance relative to the chain length would then
    // be a division by 0, and the translations must come through without NaN.
    rig.Update();
    Skeleton::StretchTwoBoneChain(*rig.skeleton, 1, 2, 3, float4(5, 5, 5, 0), float4::Splat(0.1f), *rig.local,
                                  *rig.global);
    EXPECT_EQ(rig.local->m_X[2].t, float4(0, 0, 0, 0));
    EXPECT_EQ(rig.local->m_X[3].t, float4(0, 0, 0, 0));
}

TEST(SkeletonLimbs, FullWeightReachesATargetWithinReach)
{
    // Measured from the limb's root at (0.5, 1, 0), the targets are about 1.45, 1.37 and 1.43
    // away, all below the reach of 2.
    const float4 targets[] = {float4(1.6f, 1.9f, 0.3f, 0), float4(0.2f, 0.4f, 1.2f, 0), float4(1.8f, 1.0f, -0.6f, 0)};
    for (const float4& target : targets)
    {
        LimbRig rig;
        Skeleton::SolveTwoBoneIK(*rig.skeleton, 1, 2, 3, target, 1, *rig.local, *rig.global);
        // The solve changes local rotations, so the global pose is rebuilt before the positions
        // are read.
        rig.Update();
        EXPECT_TRUE(Near(rig.Position(3), target, 1e-4f)) << target;
        EXPECT_TRUE(Near(rig.Position(1), float4(0.5f, 1, 0, 0))) << "the limb's root stays";
    }
}

TEST(SkeletonLimbs, WeightZeroLeavesTheLimbsRotations)
{
    LimbRig rig;
    const float4 a = rig.local->m_X[1].q, b = rig.local->m_X[2].q;
    Skeleton::SolveTwoBoneIK(*rig.skeleton, 1, 2, 3, float4(0.2f, 0.4f, 1.2f, 0), 0, *rig.local, *rig.global);
    // Compared as rotations, not value by value, so an opposite sign or small rounding from the
    // weighting is accepted.
    EXPECT_TRUE(SameRotation(rig.local->m_X[1].q, a));
    EXPECT_TRUE(SameRotation(rig.local->m_X[2].q, b));
}

TEST(SkeletonLimbs, DegenerateLimbsAreLeftAsTheyWere)
{
    struct Case
    {
        const char* name;
        void (*shape)(LimbRig&);
        float4 target;
    };
    // Each case takes away something the solve needs: a straight limb has no plane to bend in, a
    // bone of length 0 has no angle at the elbow, and a target at the root gives no direction to
    // aim at.
    const Case cases[] = {
        {"straight", [](LimbRig& r) { r.local->m_X[2].q = float4(0, 0, 0, 1); }, float4(1, 1.5f, 0, 0)},
        {"zero bone", [](LimbRig& r) { r.local->m_X[3].t = float4(0, 0, 0, 0); }, float4(1, 1.5f, 0, 0)},
        {"target at root", [](LimbRig&) {}, float4(0.5f, 1, 0, 0)},
    };
    for (const Case& c : cases)
    {
        LimbRig rig;
        c.shape(rig);
        rig.Update();
        const float4 a = rig.local->m_X[1].q, b = rig.local->m_X[2].q;
        Skeleton::SolveTwoBoneIK(*rig.skeleton, 1, 2, 3, c.target, 1, *rig.local, *rig.global);
        // Exact equality, even at full weight: the limb has to be left before anything is written,
        // since a write and a renormalization could change the last digits.
        EXPECT_EQ(rig.local->m_X[1].q, a) << c.name;
        EXPECT_EQ(rig.local->m_X[2].q, b) << c.name;
        // There is no Update after the solve, so this looks at the global pose just as the solve
        // left it.
        for (int node = 0; node < 4; ++node)
        {
            EXPECT_TRUE(IsFinite(rig.global->m_X[std::size_t(node)].q)) << c.name;
            EXPECT_TRUE(IsFinite(rig.global->m_X[std::size_t(node)].t)) << c.name;
        }
    }
}
