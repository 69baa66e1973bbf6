/*
 * Tests the matrix types and the rotation conversions built on them. Most cases compare a result
 * with hand-worked numbers, or undo an operation and expect the identity back. Outputs are often
 * filled with marker values first, to show whether a failing call clears them or leaves them
 * alone. The last two tests are stricter: they feed awkward or random entries and demand the exact
 * bits of a plainly written definition, so a reordered sum or a skipped product fails them.
 */
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Tests/MathExpectations.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>

namespace
{
constexpr float kPi = 3.14159265358979f;

Matrix4x4f Diagonal(float a, float b, float c)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(a, b, c));
    return m;
}

// Compares exactly: negative zero passes and NaN does not. It serves to check what a failed
// inverse leaves behind.
bool AllZero(const Matrix4x4f& m)
{
    for (int i = 0; i < 16; ++i)
        if (m[i] != 0.0f)
            return false;
    return true;
}
} // namespace

TEST(Matrix4x4, ColumnMajorLayoutAndTranslation)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    // Element i is row i % 4 of column i / 4, so the translation in column 3 starts at index 12.
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], 2.0f);
    EXPECT_EQ(m[14], 3.0f);
    ExpectNear(m.MultiplyPoint3(Vector3f(1, 1, 1)), Vector3f(2, 3, 4));
    ExpectNear(m.MultiplyVector3(Vector3f(1, 1, 1)), Vector3f(1, 1, 1));
    Matrix4x4f s = Diagonal(2, 3, 4);
    s.Translate(Vector3f(1, 1, 1)); // s·T: translation scaled
    ExpectNear(s.GetPosition(), Vector3f(2, 3, 4));
}

TEST(Matrix4x4, ProductMatchesDefinition)
{
    Matrix4x4f a, b;
    for (int i = 0; i < 16; ++i)
    {
        a[i] = float(i + 1);
        // Small whole numbers, here from -2 to 2, keep each sum exact in a float, which is why the
        // comparison below can use equality.
        b[i] = float((i * 7) % 5 - 2);
    }
    Matrix4x4f product = a;
    // Multiplies in place, so the old entries of the left matrix must not be overwritten while
    // they are still needed.
    product *= b;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float expected = 0;
            for (int k = 0; k < 4; ++k)
                expected += a.Get(r, k) * b.Get(k, c);
            EXPECT_EQ(product.Get(r, c), expected) << r << "," << c;
        }
}

TEST(Matrix4x4, AffineProductMatchesFullProductOnAffineInputs)
{
    Matrix4x4f a, b, full, affine;
    // Both inputs have the bottom row 0, 0, 0, 1, the precondition under which the shorter 3x4
    // product equals the full one.
    a.SetTRS(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.7f), Vector3f(2, 2, 2));
    b.SetTRS(Vector3f(-4, 0.5f, 9), AxisAngleToQuaternion(Vector3f(1, 0, 0), -1.1f), Vector3f(1, 3, 0.5f));
    MultiplyMatrices4x4(&a, &b, &full);
    MultiplyMatrices3x4(a, b, affine);
    EXPECT_TRUE(CompareApproximately(full, affine, 1e-5f));
    EXPECT_EQ(affine.Get(3, 3), 1.0f);
}

TEST(Matrix4x4, FullInverseOfGeneralAndSingularMatrices)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(3, -2, 5), AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.3f), Vector3f(1, 2, 3));
    m.Get(3, 0) = 0.25f; // make it projective
    Matrix4x4f inverse, product;
    ASSERT_TRUE(InvertMatrix4x4Full(m.GetPtr(), inverse.GetPtr()));
    MultiplyMatrices4x4(&m, &inverse, &product);
    EXPECT_TRUE(product.IsIdentity(1e-5f));

    Matrix4x4f zeroRow;
    for (int c = 0; c < 4; ++c)
        zeroRow.Get(2, c) = 0;
    Matrix4x4f out;
    // Marks the output, so the check for zeros proves that the failing call cleared it.
    out[5] = 7;
    EXPECT_FALSE(InvertMatrix4x4Full(zeroRow.GetPtr(), out.GetPtr()));
    EXPECT_TRUE(AllZero(out));

    Matrix4x4f nan;
    nan[0] = std::nanf("");
    EXPECT_FALSE(InvertMatrix4x4Full(nan.GetPtr(), out.GetPtr()));
}

TEST(Matrix4x4, AffineInverseThreshold)
{
    Matrix4x4f out;
    // The cut-off lies between these two scales: a determinant of 1e-13 counts as singular, while
    // 1e-12 is still inverted.
    EXPECT_FALSE(InvertAffineMatrix(Diagonal(1e-13f, 1, 1), out));
    EXPECT_TRUE(AllZero(out));
    ASSERT_TRUE(InvertAffineMatrix(Diagonal(1e-12f, 1, 1), out));
    // The tolerance is one millionth of the expected 1e12, so it is relative to the size of the
    // result.
    EXPECT_NEAR(out.Get(0, 0), 1e12f, 1e6f);

    Matrix4x4f m, product;
    m.SetTRS(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.0f), Vector3f(2, 0.5f, 4));
    ASSERT_TRUE(InvertAffineMatrix(m, out));
    MultiplyMatrices4x4(&m, &out, &product);
    EXPECT_TRUE(product.IsIdentity(1e-5f));
}

TEST(Matrix4x4, DeterminantInDoublePrecision)
{
    EXPECT_DOUBLE_EQ(Diagonal(2, 3, 4).GetDeterminant(), 24.0);
    Matrix4x4f m;
    // Rotation and translation leave the determinant alone, and the one mirrored axis makes it 1 *
    // 1 * -1 = -1.
    m.SetTRS(Vector3f(5, 5, 5), AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.5f), Vector3f(1, 1, -1));
    EXPECT_NEAR(m.GetDeterminant(), -1.0, 1e-6);
}

TEST(Matrix4x4, TransformTypeClassification)
{
    struct Case
    {
        Matrix4x4f m;
        TransformType type;
        float scale;
    };
    Matrix4x4f rotation;
    rotation.SetTR(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.2f));
    Matrix4x4f zeroColumn = Diagonal(0, 3, 3);
    const Case cases[] = {{rotation, kNoScaleTransform, 1},
                          {Diagonal(2, 2, 2), kUniformScaleTransform, 2},
                          {Diagonal(1, 2, 1), kNonUniformScaleTransform, 1},
                          {zeroColumn, kNonUniformScaleTransform, 1}};
    for (const Case& c : cases)
    {
        // No case expects -5, so the function has to write the scale each time, including the 1 it
        // reports for non-uniform matrices.
        float scale = -5;
        EXPECT_EQ(ComputeTransformType(c.m, scale), c.type);
        EXPECT_EQ(scale, c.scale);
    }
}

TEST(Matrix4x4, ProjectionBuilders)
{
    Matrix4x4f p;
    // Half of 90 degrees has cotangent 1, divided by the aspect 2 for x. The depth terms are (101
    // + 1) / (1 - 101) = -1.02 and 2 * 101 * 1 / (1 - 101) = -2.02.
    p.SetPerspective(90, 2, 1, 101);
    EXPECT_NEAR(p.Get(0, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(p.Get(1, 1), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.Get(2, 2), -1.02f);
    EXPECT_FLOAT_EQ(p.Get(2, 3), -2.02f);
    EXPECT_EQ(p.Get(3, 2), -1.0f);
    EXPECT_EQ(p.Get(3, 3), 0.0f);

    Matrix4x4f o;
    o.SetOrtho(-2, 2, -1, 1, 0.5f, 10.5f);
    // The view looks along negative z, so the right, top, far corner has z = -10.5 and lands on
    // (1, 1, 1).
    ExpectNear(o.MultiplyPoint3(Vector3f(2, 1, -10.5f)), Vector3f(1, 1, 1));

    Matrix4x4f f;
    f.SetFrustum(-1, 1, -1, 1, 1, 3);
    EXPECT_EQ(f.Get(1, 1), -1.0f); // bottom - top
    // Depth offset: -2 * 3 * 1 / (3 - 1) = -3.
    EXPECT_EQ(f.Get(2, 3), -3.0f);
}

TEST(Matrix4x4, TRInverseUndoesTR)
{
    // The squared length of these components is 0.85. They are normalized first because the
    // rotation formula and the conjugate as inverse hold for unit quaternions only.
    Quaternionf q = NormalizeSafe(Quaternionf(0.2f, -0.4f, 0.1f, 0.8f));
    Matrix4x4f tr, inverse, product;
    tr.SetTR(Vector3f(4, -1, 2), q);
    inverse.SetTRInverse(Vector3f(4, -1, 2), q);
    MultiplyMatrices4x4(&inverse, &tr, &product);
    EXPECT_TRUE(product.IsIdentity(1e-5f));
}

TEST(Matrix4x4, StridedTransforms)
{
    struct Vertex
    {
        Vector3f position;
        float extra;
    };
    Vertex in[2] = {{{1, 0, 0}, 9}, {{0, 1, 0}, 8}};
    // Zeroed, so that extra still being 0 afterwards shows that the transforms write the position
    // and skip the rest of each element.
    Vertex out[2] = {};
    Matrix4x4f m;
    m.SetTranslate(Vector3f(0, 0, 5));
    TransformPointsStrided3x4(m, in, sizeof(Vertex), out, sizeof(Vertex), 2);
    ExpectNear(out[1].position, Vector3f(0, 1, 5));
    // The 3x3 form leaves out the translation, so the first point stays at z = 0 instead of moving
    // to 5.
    TransformPointsStrided3x3(m, in, sizeof(Vertex), out, sizeof(Vertex), 2);
    ExpectNear(out[0].position, Vector3f(1, 0, 0));
    EXPECT_EQ(out[0].extra, 0.0f);
    // A count of zero must return without touching the null pointers.
    TransformPoints3x4(m, nullptr, nullptr, 0);
}

TEST(Matrix3x3, InvertAndSingular)
{
    Matrix3x3f m;
    m.SetAxisAngle(Vector3f(0, 0, 1), kPi / 2);
    ExpectNear(m.MultiplyPoint3(Vector3f(1, 0, 0)), Vector3f(0, 1, 0)); // x turns towards y
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    ExpectNear(inverse.MultiplyPoint3(Vector3f(0, 1, 0)), Vector3f(1, 0, 0));

    Matrix3x3f singular;
    // A zero scale on y makes the determinant 0. The inversion works in place, so on failure the
    // matrix itself ends up all zero.
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.InvertTranspose());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(singular[i], 0.0f);
}

TEST(Matrix3x3, FromToRotation)
{
    // Covers a right angle, equal directions and opposite ones. For the last two the cross product
    // vanishes and gives no axis to turn about.
    const std::pair<Vector3f, Vector3f> cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -1, 0}},
        {Normalize(Vector3f(1, 2, 3)), Normalize(Vector3f(-3, 1, 0.5f))}};
    for (auto [from, to] : cases)
    {
        Matrix3x3f m;
        m.SetFromToRotation(from, to);
        ExpectNear(m.MultiplyPoint3(from), to);
        Matrix4x4f wide(m);
        // A determinant of +1 rules out a reflection, which could also carry one vector onto the
        // other. The matrix is widened because the 4x4 type has GetDeterminant.
        EXPECT_NEAR(wide.GetDeterminant(), 1.0, 1e-5);
    }
}

TEST(EulerAngles, ConversionsAndPoles)
{
    Vector3f euler;
    EXPECT_TRUE(MatrixToEuler(Matrix3x3f(), euler));
    EXPECT_EQ(euler, Vector3f(0, 0, 0));

    Matrix3x3f m;
    m.SetAxisAngle(Vector3f(1, 0, 0), -10.0f * kPi / 180.0f);
    EXPECT_TRUE(MatrixToEuler(m, euler));
    // Angles come back in the range from 0 to 2π: -10 degrees reads as 350 degrees, or 6.1086524.
    EXPECT_NEAR(euler.x, 6.1086524f, 1e-5f);

    // Each x stays below π/2 and the other angles lie within one turn; outside that, the same
    // rotation would come back as a different triple.
    const Vector3f inputs[] = {{0.3f, 1.2f, 2.0f}, {0.1f, 5.0f, 0.2f}, {1.0f, 0.0f, 6.0f}};
    for (const Vector3f& in : inputs)
        ExpectNear(QuaternionToEuler(EulerToQuaternion(in)), in, 1e-4f);

    // Straight up and straight down: false, z folded into y, x wrapped.
    Matrix3x3f down;
    down.SetAxisAngle(Vector3f(1, 0, 0), kPi / 2);
    EXPECT_FALSE(MatrixToEuler(down, euler));
    EXPECT_NEAR(euler.x, 1.5707964f, 1e-6f);
    EXPECT_EQ(euler.z, 0.0f);
    Matrix3x3f up;
    up.SetAxisAngle(Vector3f(1, 0, 0), -kPi / 2);
    EXPECT_FALSE(MatrixToEuler(up, euler));
    EXPECT_NEAR(euler.x, 4.712389f, 1e-5f);
}

TEST(LookRotation, DegenerateDirections)
{
    // Not a unit quaternion, so no successful conversion could produce it, and finding it again
    // shows that the output was left untouched.
    Quaternionf q(1, 2, 3, 4);
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 1, 0), Vector3f(0, 1, 0), &q));
    EXPECT_EQ(q, Quaternionf(1, 2, 3, 4));
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 0, 0), Vector3f(0, 1, 0), &q));
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(std::nanf(""), 0, 1), Vector3f(0, 1, 0), &q));
    EXPECT_EQ(q, Quaternionf(1, 2, 3, 4));

    Matrix3x3f m;
    // The matrix form differs from the quaternion form on failure: it overwrites its output with
    // the identity, which the marker 5 makes visible.
    m[0] = 5;
    EXPECT_FALSE(LookRotationToMatrix(Vector3f(0, 0, 0), Vector3f(0, 1, 0), &m));
    EXPECT_EQ(m[0], 1.0f); // identity

    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f(0, 1, 0), &q));
    // The rotation carries the z axis onto the view direction.
    ExpectNear(RotateVectorByQuat(q, Vector3f(0, 0, 1)), Vector3f(1, 0, 0));
}

namespace
{
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Entries that make a product's order show: signed zeros, infinities, NaN,
// values far apart in size and ordinary ones.
float AwkwardEntry(std::mt19937& random)
{
    static const float kAwkward[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e30f, -1e-30f, 3.0e-39f,
                                     std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    std::uniform_int_distribution<int> pick(0, 15);
    // Nine of the sixteen picks give a special value, and the other seven an ordinary number up to
    // 1000 in size.
    const int which = pick(random);
    if (which < int(std::size(kAwkward)))
        return kAwkward[which];
    return std::uniform_real_distribution<float>(-1000.0f, 1000.0f)(random);
}

Matrix4x4f AwkwardMatrix(std::mt19937& random)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = AwkwardEntry(random);
    return m;
}

// The product by its definition: column c is a's columns weighted by b's, summed left to right.
float DefinitionEntry(const Matrix4x4f& a, const Matrix4x4f& b, int r, int c)
{
    // The order of the additions is part of the contract: (1e30 - 1e30) + 1 is 1, but 1e30 +
    // (-1e30 + 1) is 0.
    return a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c) + a.Get(r, 3) * b.Get(3, c);
}

void ExpectSameBits(const Matrix4x4f& got, const Matrix4x4f& want, int round)
{
    for (int i = 0; i < 16; ++i)
    {
        // Two NaNs match whatever their bits, because the payload and sign can depend on how the
        // operation was carried out. Other values must match bit for bit, so -0 and 0 differ.
        if (std::isnan(want[i]) && std::isnan(got[i]))
            continue;
        EXPECT_EQ(Bits(got[i]), Bits(want[i])) << "round " << round << " [" << i << "] " << got[i] << " " << want[i];
    }
}
} // namespace

// The product, one column of it, and a translation give the bits of their
// definitions on any entries: the sums keep their order and no product with
// a zero or a one is skipped.
TEST(Matrix4x4, ProductsAndTranslationKeepTheDefinitionsBits)
{
    // A fixed seed repeats the same generator sequence on each run, so a reported round can be
    // reproduced.
    std::mt19937 random(4096);
    for (int round = 0; round < 2000; ++round)
    {
        const Matrix4x4f a = AwkwardMatrix(random), b = AwkwardMatrix(random);
        Matrix4x4f want;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                want.Get(r, c) = DefinitionEntry(a, b, r, c);
        Matrix4x4f product;
        MultiplyMatrices4x4(&a, &b, &product);
        ExpectSameBits(product, want, round);

        const int column = round % 4;
        // Starts as a copy of a, and so does the expected matrix, which also checks that the other
        // three columns stay as they were.
        Matrix4x4f oneColumn = a;
        MultiplyMatrices4x4Column(a, b, column, oneColumn);
        Matrix4x4f wantColumn = a;
        for (int r = 0; r < 4; ++r)
            wantColumn.Get(r, column) = want.Get(r, column);
        ExpectSameBits(oneColumn, wantColumn, round);

        const Vector3f t{AwkwardEntry(random), AwkwardEntry(random), AwkwardEntry(random)};
        Matrix4x4f translated = a;
        translated.Translate(t);
        Matrix4x4f wantTranslated = a;
        // The three products are summed before the old column is added; adding them to it one by
        // one could round differently.
        for (int r = 0; r < 4; ++r)
            wantTranslated.Get(r, 3) = a.Get(r, 3) + (a.Get(r, 0) * t.x + a.Get(r, 1) * t.y + a.Get(r, 2) * t.z);
        ExpectSameBits(translated, wantTranslated, round);
        // Stops after the first bad round, so that one fault does not print thousands of
        // mismatches.
        if (::testing::Test::HasFailure())
            return;
    }
}

// The 4x4 rotation is the 3x3 one bordered by zeros and a one; the inverse
// pose's translation remade over a kept rotation block is the whole inverse's.
TEST(Matrix4x4, RotationAndInversePoseAgreeWithTheirOtherForms)
{
    std::mt19937 random(77);
    std::uniform_real_distribution<float> angle(-4.0f, 4.0f), coordinate(-500.0f, 500.0f);
    for (int round = 0; round < 500; ++round)
    {
        // Every fifth round uses the identity with negative zeros, where a formula that handles
        // signs differently would show in the bits.
        const Quaternionf q = round % 5 == 0 ? Quaternionf(-0.0f, 0.0f, -0.0f, 1.0f)
                                             : EulerToQuaternion(Vector3f(angle(random), angle(random), angle(random)));
        Matrix3x3f small;
        QuaternionToMatrix(q, small);
        Matrix4x4f big;
        // Leaves a translation in the target, so the conversion has to clear the last column as
        // well as write the rotation.
        big.SetTranslate(Vector3f(9, 9, 9));
        QuaternionToMatrix(q, big);
        ExpectSameBits(big, Matrix4x4f(small), round);

        const Vector3f before{coordinate(random), coordinate(random), coordinate(random)};
        const Vector3f after{coordinate(random), round % 3 == 0 ? -0.0f : coordinate(random), coordinate(random)};
        Matrix4x4f kept;
        kept.SetTRInverse(before, q);
        // Replaces only the translation. The result must match a pose built directly from the
        // second position, so nothing of the first may remain.
        kept.SetTRInverseTranslation(after);
        Matrix4x4f whole;
        whole.SetTRInverse(after, q);
        ExpectSameBits(kept, whole, round);
        if (::testing::Test::HasFailure())
            return;
    }
}
