// World-space getters, setters, scale kinds and the matrix cache.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"

namespace
{
const float kPi = 3.14159265f;

// The axis must have unit length, as it is not normalised here. The quaternion holds the half
// angle: 90 degrees about z gives about (0, 0, 0.7071, 0.7071).
Quaternionf AxisAngle(const Vector3f& axis, float radians)
{
    float s = std::sin(radians * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5f));
}

void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Compares element by element with an absolute tolerance. A tolerance of 0 asks for equal values,
// which some tests below use where no rounding is allowed.
void ExpectNear(const Matrix4x4f& expected, const Matrix4x4f& actual, float tolerance = 1e-4f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m_Data[i], actual.m_Data[i], tolerance) << "element " << i;
}

class TransformSpaceTest : public SceneTest
{
protected:
    // Parent at (1, 2, 3), turned 90 degrees about z, scaled 2; child one unit along x.
    void MakePair()
    {
        parent = MakeTransform("Parent");
        child = MakeTransform("Child", parent);
        parent->SetLocalTRS(Vector3f(1, 2, 3), AxisAngle(Vector3f(0, 0, 1), kPi / 2), Vector3f(2, 2, 2));
        child->SetLocalPosition(Vector3f(1, 0, 0));
    }
    // Both stay null until MakePair has run. Tests that build their own chain declare locals of
    // the same names, which hide these.
    Transform* parent = nullptr;
    Transform* child = nullptr;
};
} // namespace

TEST_F(TransformSpaceTest, RootWorldValuesAreItsLocalValues)
{
    Transform* root = MakeTransform("Root");
    root->SetLocalTRS(Vector3f(4, 5, 6), AxisAngle(Vector3f(0, 1, 0), 0.5f), Vector3f(1, 2, 3));
    ExpectNear(Vector3f(4, 5, 6), root->GetPosition());
    // Without a parent nothing is multiplied in, so the rotation is compared exactly and not
    // within a tolerance.
    EXPECT_EQ(root->GetLocalRotation(), root->GetRotation());

    Matrix4x4f local, inverse, product;
    root->CalculateLocalMatrix(local);
    inverse = root->GetWorldToLocalMatrix();
    MultiplyMatrices4x4(&local, &inverse, &product);
    // A default Matrix4x4f serves as the identity, so this checks that the two matrices are
    // inverses of each other.
    ExpectNear(Matrix4x4f(), product);
}

TEST_F(TransformSpaceTest, ChildWorldPositionFollowsParentRotationAndScale)
{
    MakePair();
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved by (1, 2, 3),
    // giving (1, 4, 3).
    ExpectNear(Vector3f(1, 4, 3), child->GetPosition());
    ExpectNear(Vector3f(1, 4, 3), child->GetLocalToWorldMatrix().MultiplyPoint3(Vector3f(0, 0, 0)));
    // The point is (2, 0, 0) in the parent's space, (4, 0, 0) after the scale, (0, 4, 0) after the
    // turn and (1, 6, 3) after the move.
    ExpectNear(Vector3f(1, 6, 3), child->TransformPoint(Vector3f(1, 0, 0)));
    ExpectNear(Vector3f(1, 0, 0), child->InverseTransformPoint(Vector3f(1, 6, 3)));
    // Directions take only the rotation: the result keeps length 1 in spite of the parent's scale
    // of 2.
    ExpectNear(Vector3f(0, 1, 0), child->TransformDirection(Vector3f(1, 0, 0)));
    ExpectNear(Vector3f(1, 0, 0), child->InverseTransformDirection(Vector3f(0, 1, 0)));
    ExpectNear(Vector3f(2, 2, 2), child->GetWorldScaleLossy());
}

// A root without rotation answers its lossy scale without the matrix
// products; the bits must be what the products give, zeros and non-finite
// components included.
TEST_F(TransformSpaceTest, UnrotatedRootLossyScaleHasTheBitsOfTheMatrixProducts)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Besides ordinary values the list holds a denormal, a negative zero, zeros, infinities, a NaN
    // and a value close to the float limit.
    const Vector3f scales[] = {{2, 3, 4},  {-1.5f, 1e-40f, 7}, {-0.0f, 1, 1}, {0, 0, 0},
                               {inf, 1, 1}, {1, -inf, 2},      {nan, 1, 1},   {1, 1, 3e38f}};
    Transform* t = MakeTransform("T");
    // The second rotation equals the identity when compared as floats but differs from it in the
    // sign bit of x. The third really turns, so the test also covers a root that is rotated.
    for (const Vector3f& scale : scales)
        for (const Quaternionf& rotation : {Quaternionf(0, 0, 0, 1), Quaternionf(-0.0f, 0, 0, 1), AxisAngle(Vector3f(0, 1, 0), 0.3f)})
        {
            // The raw store does not normalise, so rotation and scale arrive exactly as listed.
            t->SetLocalValuesRaw(Vector3f(1, 2, 3), rotation, scale);
            const Matrix3x3f m = t->GetWorldScale();
            const Vector3f lossy = t->GetWorldScaleLossy();
            // Elements 0, 4 and 8 are the diagonal of the 3x3 matrix. Bits are compared because a
            // float comparison would accept -0 for 0 and would reject a NaN against itself.
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(std::bit_cast<uint32_t>(lossy[k]), std::bit_cast<uint32_t>(m.m_Data[4 * k]))
                    << "scale " << scale.x << "," << scale.y << "," << scale.z << " axis " << k << " w " << rotation.w;
        }
}

TEST_F(TransformSpaceTest, WorldSettersStoreTheMatchingLocalValues)
{
    MakePair();
    child->SetPosition(Vector3f(1, 2, 7));
    // The target lies (0, 0, 4) from the parent. The turn about z leaves that alone and the scale
    // of 2 halves it to (0, 0, 2).
    ExpectNear(Vector3f(0, 0, 2), child->GetLocalPosition());
    ExpectNear(Vector3f(1, 2, 7), child->GetPosition());

    Quaternionf target = AxisAngle(Vector3f(1, 0, 0), 0.7f);
    child->SetRotation(target);
    Quaternionf world = child->GetRotation();
    // A quaternion and its negation are the same rotation, so the absolute dot product is tested
    // and not the components.
    EXPECT_NEAR(1.0f, std::fabs(Dot(world, target)), 1e-5f);
}

TEST_F(TransformSpaceTest, ZeroScaleAxisInvertsToZeroInsteadOfDividing)
{
    Transform* t = MakeTransform("Flat");
    t->SetLocalScale(Vector3f(2, 0, 1));
    Vector3f local = t->InverseTransformPoint(Vector3f(4, 5, 6));
    // x is 4 / 2 = 2 and z is 6 / 1 = 6, while the flat y axis gives 0 where a division would give
    // infinity.
    ExpectNear(Vector3f(2, 0, 6), local);
    Matrix4x4f w = t->GetWorldToLocalMatrix();
    // The matrix follows the same rule: its whole y row is zero, translation included.
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(0.0f, w.Get(1, column));
}

TEST_F(TransformSpaceTest, DegenerateRotationsBecomeIdentityOrUnit)
{
    Transform* t = MakeTransform("T");
    // A zero quaternion has no direction to normalise and becomes the identity; the second input
    // only has the wrong length.
    t->SetLocalRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), t->GetLocalRotation());
    t->SetLocalRotation(Quaternionf(0, 0, 0, 2));
    EXPECT_EQ(Quaternionf(0, 0, 0, 1), t->GetLocalRotation());
}

TEST_F(TransformSpaceTest, EulerAnglesRoundTripInDegrees)
{
    Transform* t = MakeTransform("T");
    t->SetLocalEulerAngles(Vector3f(30, 90, 0));
    ExpectNear(Vector3f(30, 90, 0), t->GetLocalEulerAngles(), 1e-2f);
}

// The kinds are written as numbers: 0 is None, 1 Uniform, 2 NonUniform, and 6 is NonUniform with
// the OddNegative bit 4 added.
struct ScaleKindCase
{
    Vector3f scale;
    uint8_t kind;
};

class ScaleKindTest : public SceneTest, public ::testing::WithParamInterface<ScaleKindCase>
{
};

TEST_P(ScaleKindTest, LocalScaleIsClassified)
{
    Transform* t = MakeTransform("T");
    t->SetLocalScale(GetParam().scale);
    EXPECT_EQ(GetParam().kind, t->GetScaleKind());
}

// In the second case neighbouring axes differ by 0.00005, which is under the tolerance of 0.0001,
// so it still counts as no scale. (-2, -2, -2) is even on all axes but mirrors, hence 6. (-1, -1,
// 1) has a positive product, so the two flips cancel and leave 2. All zeros are equal and not
// negative, hence 1.
INSTANTIATE_TEST_SUITE_P(Scales, ScaleKindTest,
                         ::testing::Values(ScaleKindCase{{1, 1, 1}, 0}, ScaleKindCase{{1.00005f, 1, 0.99995f}, 0},
                                           ScaleKindCase{{2, 2, 2}, 1}, ScaleKindCase{{-2, -2, -2}, 6},
                                           ScaleKindCase{{1, 2, 1}, 2}, ScaleKindCase{{-1, 1, 1}, 6},
                                           ScaleKindCase{{-1, -1, 1}, 2}, ScaleKindCase{{0, 0, 0}, 1}));

TEST_F(TransformSpaceTest, MirrorFlagIsTheParityAlongTheChain)
{
    Transform* parent = MakeTransform("Parent");
    Transform* child = MakeTransform("Child", parent);
    parent->SetLocalScale(Vector3f(-1, -1, -1));
    Matrix4x4f m;
    // The child itself has no scale, so the 6 comes from its parent.
    EXPECT_EQ(6, child->CalculateTransformMatrix(m));
    child->SetLocalScale(Vector3f(-1, -1, -1));
    // Two mirrors cancel: bit 4 goes away while the NonUniform bit 2 stays.
    EXPECT_EQ(2, child->CalculateTransformMatrix(m));
    Vector3f p;
    Quaternionf q;
    EXPECT_EQ(2, child->GetPositionAndRotationWithScaleKind(p, q));
}

TEST_F(TransformSpaceTest, CachedMatrixIsInvalidatedByAnAncestorMove)
{
    MakePair();
    // Asking for the child's matrix fills the parent's cache on the way, which the next two checks
    // confirm.
    Matrix4x4f before = child->GetLocalToWorldMatrix();
    EXPECT_TRUE(child->IsCacheValid());
    EXPECT_TRUE(parent->IsCacheValid());
    parent->SetLocalPosition(Vector3f(10, 0, 0));
    EXPECT_FALSE(child->IsCacheValid());
    Matrix4x4f after = child->GetLocalToWorldMatrix();
    // The parent keeps its turn and scale, so the child's offset is still (0, 2, 0) and lands at
    // (10, 2, 0).
    ExpectNear(Vector3f(10, 2, 0), after.MultiplyPoint3(Vector3f(0, 0, 0)));
    // Element 12 is the x of the translation, 1 before the move and 10 after it.
    EXPECT_NE(before.m_Data[12], after.m_Data[12]);
}

// Pins how far one matrix request fills caches up a chain longer than its limit, and that the
// result agrees with the paths that do not start from the cached matrix.
TEST_F(TransformSpaceTest, DeepChainCachesThirtyOneTransformsAndTheNextAncestor)
{
    std::vector<Transform*> chain{MakeTransform("T0")};
    for (int i = 1; i < 40; ++i)
    {
        chain.push_back(MakeTransform("T", chain.back()));
        chain.back()->SetLocalTRS(Vector3f(1, 0, 0), AxisAngle(Vector3f(0, 0, 1), 0.05f), Vector3f(1.01f, 1, 1));
    }
    Transform* deepest = chain.back();
    Matrix4x4f cached;
    deepest->CalculateTransformMatrix(cached);
    // One call leaves transforms 8 to 39 valid, 32 in all: the deepest 31 and the ancestor above
    // them. The top eight stay unfilled.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(i >= 8, chain[i]->IsCacheValid()) << "transform " << i;

    Matrix4x4f uncached, scale;
    float uniform;
    deepest->CalculateTransformMatrixAndScale(uncached, scale, uniform);
    Matrix4x4f full;
    // The second path returns scale apart from the rest, so the two are multiplied before
    // comparing. The looser tolerance allows for rounding that differs over 40 levels.
    MultiplyMatrices4x4(&uncached, &scale, &full);
    ExpectNear(full, cached, 1e-3f);
    ExpectNear(deepest->GetPosition(), cached.MultiplyPoint3(Vector3f(0, 0, 0)), 1e-3f);

    Matrix4x4f again;
    deepest->CalculateTransformMatrix(again);
    // A repeated request must give the very same values, hence the tolerance of 0.
    ExpectNear(cached, again, 0.0f);
}

TEST_F(TransformSpaceTest, WorldScaleMatrixOfUnitScalesIsIdentity)
{
    MakePair();
    // Takes away the only scale in the chain; the parent's turn remains and must not leave any
    // rounding in the scale matrix.
    parent->SetLocalScale(Vector3f(1, 1, 1));
    Matrix4x4f m;
    child->GetWorldScaleMatrix(m);
    ExpectNear(Matrix4x4f(), m, 0.0f);
}

TEST_F(TransformSpaceTest, RotateAroundTurnsAboutTheWorldAxisAndIgnoresAZeroAxis)
{
    MakePair();
    Quaternionf before = child->GetLocalRotation();
    SceneEvents().clear();
    child->RotateAround(Vector3f(0, 0, 0), 1.0f);
    EXPECT_EQ(before, child->GetLocalRotation());

    child->RotateAround(Vector3f(0, 1, 0), kPi / 2);
    // World x of the child pointed along world y; turning about world y keeps it there.
    ExpectNear(Vector3f(0, 1, 0), child->TransformDirection(Vector3f(1, 0, 0)));
    // Its z axis turns from world z to world x.
    ExpectNear(Vector3f(1, 0, 0), child->TransformDirection(Vector3f(0, 0, 1)));
    // Only the orientation turns; the position stays, although the axis is given in world space.
    ExpectNear(Vector3f(1, 4, 3), child->GetPosition());
}

TEST_F(TransformSpaceTest, DeferredSettersRecordOnlyRealChanges)
{
    Transform* t = MakeTransform("T");
    t->SetLocalRotation(AxisAngle(Vector3f(0, 1, 0), 0.3f));
    ASSERT_EQ(0, t->GetPendingChangeMask());

    // None of these three is a real change: a negated quaternion is the same rotation, 1e-6 is too
    // small a move to count, and the scale is already 1.
    t->SetLocalRotationDeferred(-t->GetLocalRotation());
    t->SetLocalPositionDeferred(Vector3f(0, 0, 1e-6f));
    t->SetLocalScaleDeferred(Vector3f(1, 1, 1));
    EXPECT_EQ(0, t->GetPendingChangeMask());

    t->SetLocalPositionDeferred(Vector3f(0, 1, 0));
    t->SetLocalScaleDeferred(Vector3f(2, 2, 2));
    EXPECT_EQ(TransformChangeMask::PositionChanged | TransformChangeMask::ScaleChanged, t->GetPendingChangeMask());
    // The scale kind is up to date as soon as the deferred setter returns, even though the change
    // has not been announced.
    EXPECT_EQ(ScaleKind::Uniform, t->GetScaleKind());
}

TEST_F(TransformSpaceTest, WorldPositionStaysKeepsWorldScaleUnderAScaledParent)
{
    Transform* parent = MakeTransform("Parent");
    parent->SetLocalTRS(Vector3f(5, 0, 0), AxisAngle(Vector3f(0, 0, 1), 0.4f), Vector3f(2, 4, 2));
    Transform* t = MakeTransform("T");
    t->SetLocalTRS(Vector3f(1, 2, 3), AxisAngle(Vector3f(0, 0, 1), 1.0f), Vector3f(3, 3, 3));
    ASSERT_TRUE(t->SetParent(parent, kWorldPositionStays));
    ExpectNear(Vector3f(1, 2, 3), t->GetPosition());
    Vector3f lossy = t->GetWorldScaleLossy();
    // The parent's uneven x and y scale, seen at a different angle, cannot be undone exactly by a
    // scale per axis. Only z lies off that plane, where a local 1.5 under the parent's 2 gives 3
    // again.
    EXPECT_NEAR(3.0f, lossy.z, 1e-3f);
    EXPECT_NEAR(1.0f, std::fabs(Dot(t->GetRotation(), AxisAngle(Vector3f(0, 0, 1), 1.0f))), 1e-5f);
}

TEST_F(TransformSpaceTest, PointWithLocalOffsetLandsOnTheTarget)
{
    MakePair();
    // The offset is in the child's own space and spans (0, 2, 0) in the world, so the child itself
    // ends at (0, -2, 0) for the offset point to reach the origin.
    child->SetPositionWithLocalOffset(Vector3f(0, 0, 0), Vector3f(1, 0, 0));
    ExpectNear(Vector3f(0, 0, 0), child->TransformPoint(Vector3f(1, 0, 0)));
}

// Caches of placement rely on the epoch moving for every way a transform's
// local values or parent can change, the quiet ones included.
TEST_F(TransformSpaceTest, EveryChangeOfPlacementMovesThePlacementEpoch)
{
    MakePair();
    Transform* other = MakeTransform("Other");
    struct Case
    {
        const char* change;
        void (*apply)(Transform& child, Transform& other);
    };
    // The cases run in order on the same child, so each has to write something other than what the
    // earlier ones left. The deferred setters in particular ignore a value that is not a real
    // change.
    const Case cases[] = {
        {"silent position", [](Transform& c, Transform&) { c.SetPositionWithoutNotification(Vector3f(7, 0, 0)); }},
        {"silent rotation", [](Transform& c, Transform&) { c.SetRotationWithoutNotification(AxisAngle(Vector3f(1, 0, 0), 1)); }},
        {"world rotation and scale", [](Transform& c, Transform&) { c.SetWorldRotationAndScale(Matrix3x3f()); }},
        {"raw values", [](Transform& c, Transform&) { c.SetLocalValuesRaw(Vector3f(1, 1, 1), Quaternionf(0, 0, 0, 1), Vector3f(3, 3, 3)); }},
        {"deferred position", [](Transform& c, Transform&) { c.SetLocalPositionDeferred(Vector3f(9, 9, 9)); }},
        {"deferred rotation", [](Transform& c, Transform&) { c.SetLocalRotationDeferred(AxisAngle(Vector3f(0, 1, 0), 2)); }},
        {"deferred scale", [](Transform& c, Transform&) { c.SetLocalScaleDeferred(Vector3f(5, 5, 5)); }},
        {"new parent", [](Transform& c, Transform& o) { c.SetParent(&o); }},
    };
    for (const Case& c : cases)
    {
        const uint32_t before = GetTransformPlacementEpoch();
        c.apply(*child, *other);
        // Only a difference is asked for, so a change may move the epoch by more than one step.
        EXPECT_NE(GetTransformPlacementEpoch(), before) << c.change;
    }
}
