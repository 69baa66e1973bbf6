// The script math types over the registered natives: exact values where the
// formulas give them, stated tolerances where libm trigonometry enters.
#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/ScriptBindings/Math/MathBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/RuvovString.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/MathInternalCalls.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/ValueHash.h"
#include <functional>

using namespace DivivUvozev;
using ScriptRuntime::Box;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Starts the script runtime once for the whole test program. The installed registration covers the
// math natives and, through it, Random.
class MathEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The registration is installed before the runtime is initialised, so that it is in place
        // by the time the runtime starts.
        SetInternalCallRegistration(&RegisterMathBindings);
        InitializeScriptingRuntime();
        RegisterEngineImage();
    }
};
// Runs during static initialisation, before the tests start. The test framework takes ownership of
// the environment, so nothing here deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new MathEnvironment);

std::string Text(const Ref<System::String>& s) { return s->ToUTF8(); }

// Compares bit patterns instead of values, so 0 and -0 count as different and a NaN matches a NaN
// of the same bits.
void ExpectBits(float expected, float actual) { EXPECT_EQ(std::bit_cast<uint32_t>(expected), std::bit_cast<uint32_t>(actual)) << expected << " vs " << actual; }
void ExpectBits(Vector3 e, Vector3 a) { ExpectBits(e.x, a.x); ExpectBits(e.y, a.y); ExpectBits(e.z, a.z); }
void ExpectNear(Vector3 e, Vector3 a, float tol)
{
    EXPECT_NEAR(e.x, a.x, tol);
    EXPECT_NEAR(e.y, a.y, tol);
    EXPECT_NEAR(e.z, a.z, tol);
}
// Compares components, not rotations: q and -q turn a vector the same way but fail here.
void ExpectNear(Quaternion e, Quaternion a, float tol)
{
    EXPECT_NEAR(e.x, a.x, tol);
    EXPECT_NEAR(e.y, a.y, tol);
    EXPECT_NEAR(e.z, a.z, tol);
    EXPECT_NEAR(e.w, a.w, tol);
}
} // namespace

// Comparing with an empty list, and not just testing for emptiness, makes a failure print the
// messages of the calls that did not resolve.
TEST(MathSelfTest, EverySlotResolves) { EXPECT_EQ(CheckMathInternalCalls(), std::vector<std::string>{}); }

TEST(CompositeFormat, PlaceholdersBracesAndFloats)
{
    struct Case { const char* format; float value; const char* expected; };
    const Case cases[] = {
        {"{0:F1}", 2.5f, "2.5"},      {"{0:F1}", -3.0f, "-3.0"},   {"{0:F1}", 0.05f, "0.1"},
        {"{0:F1}", -0.04f, "0.0"},    {"{0:F3}", 1.0f / 3, "0.333"}, {"{0:F5}", 1e10f, "10000000000.00000"},
        {"{0:F2}", 0.999f, "1.00"},   {"{0}", 0.1f, "0.1"},        {"{0}", 1e-5f, "1E-05"},
        {"{0}", 123456789.0f, "1.234568E+08"}, {"{0}", kNaN, "NaN"}, {"{0:F1}", -kInf, "-Infinity"},
        {"{{{0}}}", 1.0f, "{1}"},    {"a}}b{0:F0}", 1.5f, "a}b2"},
    };
    for (const Case& c : cases)
    {
        Ref<System::Object> box = Box(c.value);
        // Holds a raw pointer, so the box above must stay alive until the formatting is done.
        System::Object* args[] = {box.Get()};
        EXPECT_EQ(ScriptRuntime::FormatComposite(c.format, args), c.expected) << c.format << " " << c.value;
    }
}

TEST(CompositeFormat, MalformedFormatsRaise)
{
    Ref<System::Object> box = Box(1.0f);
    System::Object* args[] = {box.Get()};
    // In turn: an index past the last argument, an opening brace with nothing after it, a lone
    // closing brace, an index that is no number, and a placeholder left open.
    for (const char* bad : {"{1}", "{", "}", "{x}", "{0"})
        EXPECT_EQ(Raised([&] { ScriptRuntime::FormatComposite(bad, args); }), "System.ArgumentException: Format string is invalid") << bad;
}

TEST(Vector3Test, EqualityIsApproximateEqualsIsExact)
{
    // The two vectors differ by 0.000005 in x, close enough for == but not for Equals.
    Vector3 a{0, 0, 0}, b{0.000005f, 0, 0};
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a.Equals(Box(b).Get()));
    EXPECT_TRUE(a.Equals(Box(a).Get()));
    EXPECT_FALSE(a.Equals(nullptr));
    // All components are zero on both sides, so it is the type alone that makes them unequal.
    EXPECT_FALSE(a.Equals(Box(Vector4{}).Get()));

    // NaN turns the two comparisons round: == denies that the vector equals itself while Equals
    // accepts it. A hashed container needs the second, and copies must also share a hash.
    Vector3 n{kNaN, 1, 2};
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n != n);
    EXPECT_TRUE(n.Equals(Box(n).Get()));
    EXPECT_EQ(n.GetHashCode(), Vector3(n).GetHashCode());
}

TEST(Vector3Test, HashUsesSignedShiftsOfTheBitPatterns)
{
    // h(x) ^ (h(y) << 2) ^ (h(z) >> 2), with the shift of z sign-extending.
    Vector3 v{1, -2, -0.0f};
    int32_t hx = 0x3f800000, hy = static_cast<int32_t>(0xc0000000u), hz = static_cast<int32_t>(0x80000000u);
    // Worked out: shifting 0xc0000000 left by two pushes both set bits out and leaves 0, so the
    // hash is 0x3f800000 ^ 0xe0000000 = 0xdf800000. An unsigned shift of z would give 0x20000000
    // instead.
    int32_t expected = hx ^ static_cast<int32_t>(static_cast<uint32_t>(hy) << 2) ^ static_cast<int32_t>(0xe0000000u);
    (void)hz;
    EXPECT_EQ(v.GetHashCode(), expected);
    // The two zeros have different bits and so different hashes, although they are numerically
    // equal.
    EXPECT_NE(Vector3(0, 0, 0).GetHashCode(), Vector3(0, 0, -0.0f).GetHashCode());
    EXPECT_EQ(Vector2(1, -2).GetHashCode(), hx ^ static_cast<int32_t>(static_cast<uint32_t>(hy) << 2));
}

TEST(Vector3Test, NormalizeLerpMinMax)
{
    // The length is 5, which gives 3 / 5 and 4 / 5.
    ExpectBits(Vector3(0, 0.6f, 0.8f), Vector3::Normalize({0, 3, 4}));
    // A vector this short becomes zero and is not scaled up. The next check shows that a length of
    // 1e-5 itself still counts as too short.
    ExpectBits(Vector3(0, 0, 0), Vector3::Normalize({0.000005f, 0, 0}));
    ExpectBits(Vector3(0, 0, 0), Vector3(1e-5f, 0, 0).normalized());
    Vector3 a{1, 2, 3}, b{5, -6, 7};
    // The factor is clamped, so 2 gives b and -1 gives a exactly, not points beyond them.
    ExpectBits(b, Vector3::Lerp(a, b, 2));
    ExpectBits(a, Vector3::Lerp(a, b, -1));
    ExpectBits(Vector3(3, -2, 5), Vector3::Lerp(a, b, 0.5f));
    ExpectBits(Vector3(1, -6, 3), Vector3::Min(a, b));
    ExpectBits(Vector3(5, 2, 7), Vector3::Max(a, b));
    // By components: 2 * 7 + 3 * 6 = 32, 3 * 5 - 1 * 7 = 8 and -6 - 10 = -16.
    ExpectBits(Vector3(32, 8, -16), Vector3::Cross(a, b));
    EXPECT_EQ(Vector3::Dot(a, b), 14.0f);
    // Division by zero raises nothing and follows the floating-point rules: infinity with the sign
    // of the component, and NaN for zero by zero.
    ExpectBits(Vector3(kInf, -kInf, kInf), Vector3(1, -1, 2) / 0.0f);
    EXPECT_TRUE(std::isnan((Vector3(0, 0, 0) / 0.0f).x));
}

TEST(VectorTest, IndexersRaiseAndKeepTheValue)
{
    struct Case { std::function<void()> call; const char* message; };
    Vector2 v2{1, 2};
    Vector3 v3{1, 2, 3};
    Vector4 v4{1, 2, 3, 4};
    // The lambdas capture by reference, so they would change the vectors checked afterwards if an
    // index error did not stop the write.
    const Case cases[] = {
        {[&] { v2[2] = 9; }, "Invalid Vector2 index!"},
        {[&] { v3[-1] = 9; }, "Invalid Vector3 index!"},
        {[&] { v3[3] = 9; }, "Invalid Vector3 index!"},
        {[&] { v4[4] = 9; }, "Invalid Vector4 index!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Raised(c.call), std::string("System.IndexOutOfRangeException: ") + c.message);
    ExpectBits(Vector3(1, 2, 3), v3);
    EXPECT_EQ(v2[1], 2.0f);
    v4[3] = 8;
    EXPECT_EQ(v4.w, 8.0f);
    // The conversions between the two sizes are implicit: going down drops z, and coming back
    // fills in 0 instead of the lost 3.
    Vector3 fromV2 = Vector2(Vector3(1, 2, 3));
    EXPECT_EQ(fromV2.z, 0.0f);
}

TEST(VectorTest, TextForms)
{
    EXPECT_EQ(Text(Vector3(1, 2.5f, -3).ToString()), "(1.0, 2.5, -3.0)");
    EXPECT_EQ(Text(Vector3(1, 2.5f, -3).ToString(System::String::New("F2").Get())), "(1.00, 2.50, -3.00)");
    // An exact half rounds away from zero: 0.25 prints as 0.3, where rounding to even would print
    // 0.2.
    EXPECT_EQ(Text(Vector2(0.25f, 1).ToString()), "(0.3, 1.0)");
    EXPECT_EQ(Text(Vector4(1, 2, 3, 4).ToString()), "(1.0, 2.0, 3.0, 4.0)");
    EXPECT_EQ(Text(Color::yellow().ToString()), "RGBA(1.000, 0.922, 0.016, 1.000)");
    EXPECT_EQ(Text(Color32(255, 128, 0, 64).ToString()), "RGBA(255, 128, 0, 64)");
    EXPECT_EQ(Text(Quaternion::identity().ToString()), "(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(Text(Rect(1, 2, 3.5f, -4).ToString()), "(x:1.00, y:2.00, width:3.50, height:-4.00)");
    // The constructor takes the full size, the text shows the extents, which are half of it.
    EXPECT_EQ(Text(Bounds({1, 2, 3}, {2, 4, 6}).ToString()), "Center: (1.0, 2.0, 3.0), Extents: (1.0, 2.0, 3.0)");
    // The ray brings its direction to unit length on construction, so the 5 is printed as 1.
    EXPECT_EQ(Text(Ray({0, 0, 0}, {0, 0, 5}).ToString()), "Origin: (0.0, 0.0, 0.0), Dir: (0.0, 0.0, 1.0)");
}

TEST(ColorTest, ConstantsAndConversions)
{
    Color y = Color::yellow();
    // These are the floats for 235 / 255 and 4 / 255, so yellow is not the plain (1, 1, 0).
    ExpectBits(0.921568632f, y.g);
    ExpectBits(0.0156862754f, y.b);
    // Channels are clamped, scaled by 255 and cut off, not rounded: 0.5 gives 127.5 and then 127.
    Color32 c = Color(0.5f, 1.2f, -0.1f, 1);
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{127, 255, 0, 255}));
    // NaN becomes 0, and 0.999 gives 254.745 and then 254, so only a full 1 reaches 255.
    Color32 n = Color(kNaN, 0.999f, 1, 0);
    EXPECT_EQ((std::vector<int>{n.r, n.g, n.b, n.a}), (std::vector<int>{0, 254, 255, 0}));
    // Because the conversion cuts off, a byte divided by 255 and scaled back could land just below
    // itself and lose one. All 256 values are tried to show that none does.
    for (int i = 0; i < 256; ++i)
    {
        Color32 back = Color(Color32(uint8_t(i), 0, 0, 0));
        EXPECT_EQ(back.r, i);
    }
    // Leaving out alpha in the three-value form means opaque, while the default colour is fully
    // transparent.
    EXPECT_EQ(Color(1, 2, 3).a, 1.0f);
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_TRUE(Color(kNaN, 0, 0, 0).Equals(Box(Color(kNaN, 0, 0, 0)).Get()));
}

TEST(QuaternionTest, ProductsAndRotation)
{
    Quaternion a{1, 2, 3, 4}, b{5, 6, 7, 8};
    Quaternion p = a * b;
    // For instance w = 4 * 8 - 1 * 5 - 2 * 6 - 3 * 7 = -6 and x = 4 * 5 + 1 * 8 + 2 * 7 - 3 * 6 =
    // 24. Swapping the operands would change the vector part.
    EXPECT_EQ((std::vector<float>{p.x, p.y, p.z, p.w}), (std::vector<float>{24, 48, 48, -6}));
    Quaternion x90 = Quaternion::Euler(90, 0, 0);
    // Fixes the direction of turning: a positive quarter turn about x takes forward to down, and
    // one about y takes forward to right.
    ExpectNear(Vector3(0, -1, 0), x90 * Vector3(0, 0, 1), 1e-6f);
    ExpectNear(Vector3(1, 0, 0), Quaternion::Euler(0, 90, 0) * Vector3(0, 0, 1), 1e-6f);
    Quaternion e = Quaternion::Euler(30, 60, 90);
    // Spells out the order of Euler angles: read from the right, a vector is turned about z first,
    // then x, then y.
    Quaternion composed = Quaternion::AngleAxis(60, {0, 1, 0}) * Quaternion::AngleAxis(30, {1, 0, 0}) *
                          Quaternion::AngleAxis(90, {0, 0, 1});
    ExpectNear(composed, e, 1e-6f);
    // Both sides stand for the same rotation up to scale, yet they compare as different, since
    // opposite signs are not treated as equal.
    EXPECT_TRUE(a != Quaternion(-1, -2, -3, -4));
    EXPECT_FALSE(Quaternion::identity() != Quaternion::identity());
}

TEST(QuaternionTest, BindingsKeepTheirFallbacks)
{
    // The inverse is the conjugate alone, so w stays 2; dividing by the squared length would have
    // made it 0.5.
    Quaternion inv = Quaternion::Inverse({0, 0, 0, 2});
    EXPECT_EQ((std::vector<float>{inv.x, inv.y, inv.z, inv.w}), (std::vector<float>{0, 0, 0, 2}));
    Quaternion id = Quaternion::AngleAxis(90, {0, 0, 0});
    EXPECT_EQ((std::vector<float>{id.x, id.y, id.z, id.w}), (std::vector<float>{0, 0, 0, 1}));
    // The axis has length 2 on purpose: z comes out as exactly 1 only if the binding divides by
    // that length.
    Quaternion half = Quaternion::AngleAxis(180, {0, 0, 2});
    ExpectBits(1.0f, half.z);
    // The float nearest to pi / 2 is not pi / 2 itself, so its cosine is tiny but not zero. The
    // expected value is therefore computed and not written as 0.
    ExpectBits(std::cos(1.57079637f), half.w);
    ExpectNear(Quaternion::identity(), Quaternion::LookRotation({0, 0, 1}), 1e-7f);
    // A forward along y must still carry (0, 0, 1) onto it, whichever branch of
    // LookRotationOrShortestArc supplies the rotation.
    ExpectNear(Vector3(0, 1, 0), Quaternion::LookRotation({0, 1, 0}) * Vector3(0, 0, 1), 1e-6f);
    {
        // The capture is confined to this block, so it sees the message of the zero forward and
        // nothing from the calls around it.
        LogCapture log;
        Quaternion zero = Quaternion::LookRotation({0, 0, 0});
        EXPECT_EQ((std::vector<float>{zero.x, zero.y, zero.z, zero.w}), (std::vector<float>{0, 0, 0, 1}));
        // Asserted, not just expected: the next line reads the first entry and needs it to exist.
        ASSERT_EQ(log.Prints().size(), 1u);
        EXPECT_NE(log.Prints()[0].text.find("Look rotation viewing vector is zero"), std::string::npos);
    }
    Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, {0, 1, 0});
    // A tolerance of 0 demands equal values, which holds because 1.5 is clamped to 1 before the
    // interpolation.
    ExpectNear(Quaternion::Slerp(a, b, 1), Quaternion::Slerp(a, b, 1.5f), 0);
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 1), Vector3::Slerp({1, 0, 0}, {0, 1, 0}, 1.5f), 0);
    ExpectNear(Vector3(1, 0, 0), Vector3::Slerp({1, 0, 0}, {0, 1, 0}, -2), 1e-6f);
}

TEST(QuaternionTest, EulerAnglesComeBackInZeroToThreeSixty)
{
    // Angles are reported from 0 up to 360, so -10 comes back as 350.
    ExpectNear(Vector3(350, 0, 0), Quaternion::Euler(-10, 0, 0).eulerAngles(), 1e-3f);
    ExpectNear(Vector3(30, 60, 90), Quaternion::Euler(30, 60, 90).eulerAngles(), 1e-3f);
    // Unnormalised and near-zero quaternions are normalised or replaced by the identity first.
    ExpectNear(Quaternion::Euler(20, 0, 0).eulerAngles(), (Quaternion::Euler(20, 0, 0) * Quaternion(0, 0, 0, 3)).eulerAngles(), 1e-3f);
    // A quaternion of length 0 cannot be normalised; it is read as the identity, whose angles are
    // zero.
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).eulerAngles() == Vector3::zero());
}

TEST(Matrix4x4Test, IndexersAndRows)
{
    // Giving each element its own index as value makes the storage order visible: elements run
    // down the columns, so row 1, column 2 is 1 + 2 * 4 = 9.
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i)
        m[i] = float(i);
    EXPECT_EQ(m(1, 2), m.m12);
    // Only the combined index is checked, not row and column by themselves: 5 + 1 * 4 is also 9.
    // In the next case 4 + 3 * 4 = 16 is past the end and raises.
    EXPECT_EQ(m(5, 1), m(1, 2));
    EXPECT_EQ(m.m12, 9.0f);
    EXPECT_EQ(Raised([&] { m(4, 3); }), "System.IndexOutOfRangeException: Invalid matrix index!");
    EXPECT_EQ(Raised([&] { m[-1] = 1; }), "System.IndexOutOfRangeException: Invalid matrix index!");
    Vector4 row = m.GetRow(1);
    // A row takes every fourth element, a column four neighbours.
    EXPECT_EQ((std::vector<float>{row.x, row.y, row.z, row.w}), (std::vector<float>{1, 5, 9, 13}));
    Vector4 col = m.GetColumn(2);
    EXPECT_EQ((std::vector<float>{col.x, col.y, col.z, col.w}), (std::vector<float>{8, 9, 10, 11}));
    // Row 13 writes index 13 before index 17 raises.
    EXPECT_NE(Raised([&] { m.SetRow(13, {-1, -2, -3, -4}); }), "");
    // The write made before the exception stays: nothing is rolled back.
    EXPECT_EQ(m[13], -1.0f);
    EXPECT_EQ(m[12], 12.0f);
}

TEST(Matrix4x4Test, ProductsAndTransforms)
{
    Matrix4x4 a, b;
    for (int i = 0; i < 16; ++i)
    {
        a[i] = float(i + 1);
        // Halves running down from 8 to 0.5. Products and sums of these small multiples of 0.5 are
        // exact in a float, so the comparison by bits does not depend on the order of additions.
        b[i] = float(16 - i) * 0.5f;
    }
    Matrix4x4 p = a * b;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
            ExpectBits(sum, p(r, c));
        }
    Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::AngleAxis(90, {0, 0, 1}), {2, 2, 2});
    Vector3 v{1, 0, 0};
    // Scale comes first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
    // 0), then (1, 4, 3).
    ExpectNear(Vector3(1, 4, 3), trs.MultiplyPoint(v), 1e-5f);
    ExpectBits(trs.MultiplyPoint3x4(v), trs.MultiplyPoint3x4(v));
    ExpectNear(trs.MultiplyPoint(v), trs.MultiplyPoint3x4(v), 1e-6f);
    // A direction is scaled and turned but not moved, so the translation (1, 2, 3) does not show
    // up.
    ExpectNear(Vector3(0, 2, 0), trs.MultiplyVector(v), 1e-5f);
    Vector4 mv = a * Vector4(1, 0, 0, 1);
    // Ones in x and w add the first and last columns: 1 + 13, 2 + 14, 3 + 15, 4 + 16.
    EXPECT_EQ((std::vector<float>{mv.x, mv.y, mv.z, mv.w}), (std::vector<float>{14, 16, 18, 20}));
}

TEST(Matrix4x4Test, InverseProjectionsAndEquality)
{
    // Powers of two have exact reciprocals, so the result can be checked with the exact Equals.
    Matrix4x4 inv = Matrix4x4::Inverse(Matrix4x4::Scale({2, 4, 8}));
    EXPECT_TRUE(inv.Equals(Box(Matrix4x4::Scale({0.5f, 0.25f, 0.125f})).Get()));
    Matrix4x4 zeroInverse = Matrix4x4::zero().inverse();
    EXPECT_TRUE(zeroInverse.Equals(Box(Matrix4x4::zero()).Get()));
    // Starts as the identity so that the zeros written by the failing call can be told from an
    // untouched matrix.
    Matrix4x4 dest = Matrix4x4::identity();
    EXPECT_FALSE(Matrix4x4::Invert(Matrix4x4::zero(), dest));
    EXPECT_TRUE(dest == Matrix4x4::zero());
    EXPECT_TRUE(Matrix4x4::Invert(Matrix4x4::Scale({2, 2, 2}), dest));
    EXPECT_EQ(dest.m00, 0.5f);

    // With near 1 and far 101, m22 = -(101 + 1) / 100 = -1.02 and m23 = -2 * 101 * 1 / 100 =
    // -2.02. Half of 90 degrees has tangent 1, hence the scale of 1.
    Matrix4x4 persp = Matrix4x4::Perspective(90, 1, 1, 101);
    EXPECT_NEAR(persp.m00, 1, 1e-6f);
    EXPECT_NEAR(persp.m11, 1, 1e-6f);
    EXPECT_FLOAT_EQ(persp.m22, -1.02f);
    EXPECT_FLOAT_EQ(persp.m23, -2.02f);
    EXPECT_EQ(persp.m32, -1.0f);
    EXPECT_EQ(persp.m33, 0.0f);
    // The depth range 0 to 2 gives m22 = -2 / 2 = -1 and m23 = -(2 + 0) / 2 = -1.
    Matrix4x4 ortho = Matrix4x4::Ortho(-1, 1, -1, 1, 0, 2);
    EXPECT_EQ((std::vector<float>{ortho.m00, ortho.m11, ortho.m22, ortho.m23, ortho.m33}), (std::vector<float>{1, 1, -1, -1, 1}));

    Matrix4x4 t = Matrix4x4::Transpose(Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 1, 1}));
    // The translation moves from the last column to the bottom row, and its old place holds zeros.
    EXPECT_EQ((std::vector<float>{t.m30, t.m31, t.m32, t.m03}), (std::vector<float>{1, 2, 3, 0}));
    Matrix4x4 near = Matrix4x4::identity();
    // Just inside the tolerance, so the approximate checks pass while Equals sees the difference.
    near.m01 = 0.000009f;
    EXPECT_TRUE(near.isIdentity());
    EXPECT_TRUE(near == Matrix4x4::identity());
    EXPECT_FALSE(near.Equals(Box(Matrix4x4::identity()).Get()));
    // A difference of the tolerance itself is already too much: the limit is exclusive.
    near.m01 = 0.00001f;
    EXPECT_FALSE(near.isIdentity());
    EXPECT_FALSE(near == Matrix4x4::identity());
    Matrix4x4 n = Matrix4x4::identity();
    n.m22 = kNaN;
    EXPECT_TRUE(n != n);
    EXPECT_TRUE(n.Equals(Box(n).Get()));
    EXPECT_EQ(n.GetHashCode(), Matrix4x4(n).GetHashCode());
}

TEST(Matrix4x4Test, TextIsRowByRow)
{
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 1, 1});
    // The elements are stored by column but printed by row, so the translation ends the first
    // three lines. Tabs separate the numbers, and the last row ends in a newline as well.
    EXPECT_EQ(Text(m.ToString()), "1.00000\t0.00000\t0.00000\t1.00000\n0.00000\t1.00000\t0.00000\t2.00000\n"
                                  "0.00000\t0.00000\t1.00000\t3.00000\n0.00000\t0.00000\t0.00000\t1.00000\n");
    EXPECT_EQ(Text(m.ToString(System::String::New("F0").Get())), "1\t0\t0\t1\n0\t1\t0\t2\n0\t0\t1\t3\n0\t0\t0\t1\n");
}

TEST(RectTest, EdgesAndEquality)
{
    Rect r = Rect::MinMaxRect(0, 0, 2, 1);
    struct Case { Vector2 p; bool inside; };
    // The lower edges belong to the rectangle and the upper ones do not, so rectangles set side by
    // side do not share a point: x = 2 and y = 1 are both outside.
    const Case cases[] = {{{0, 0}, true}, {{1.999f, 0.5f}, true}, {{2, 0.5f}, false}, {{1, 1}, false}, {{-0.001f, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(r.Contains(Vector3(1, 0.5f, 99)));
    Vector2 center = r.center();
    EXPECT_EQ(center.x, 1.0f);
    // Setting x moves the rectangle and keeps its width, so the right edge goes to 5 + 2 = 7.
    r.set_x(5);
    EXPECT_EQ(r.xMax(), 7.0f);
    Rect n(kNaN, 0, 1, 1);
    EXPECT_FALSE(n == n);
    EXPECT_TRUE(n.Equals(Box(n).Get()));
    // The hash takes the width before y, hence the arguments 1, 3, 2, 4.
    EXPECT_EQ(Rect(1, 2, 3, 4).GetHashCode(), Hash4(1, 3, 2, 4));
}

TEST(BoundsTest, ScriptSideAndBoxQueries)
{
    // The second argument is the full size, so the box reaches from -1 to 1. Taking in the point
    // at x = 3 moves only that side.
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectBits(Vector3(-1, -1, -1), b.min());
    ExpectBits(Vector3(3, 1, 1), b.max());
    // The amount is added to the size, so the extents (2, 1, 1) grow by half of it to (3, 2, 2).
    b.Expand(2);
    ExpectBits(Vector3(3, 2, 2), b.extents());
    // Boxes that merely touch, here at x = 1, count as intersecting; a gap of 0.01 does not.
    EXPECT_TRUE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));

    Bounds unit({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(unit.Contains({1, 1, 1}));
    EXPECT_FALSE(unit.Contains({1.0001f, 0, 0}));
    // The point lies 2 beyond the box in x and 1 in z, so 4 + 1 = 5; y is inside and adds nothing.
    EXPECT_EQ(unit.SqrDistance({3, 0, -2}), 5.0f);
    EXPECT_EQ(unit.SqrDistance({0.5f, 0, 0}), 0.0f);
    float d = 99;
    EXPECT_TRUE(unit.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    // From x = -5 the near face at -1 is 4 away.
    EXPECT_EQ(d, 4.0f);
    EXPECT_TRUE(unit.IntersectRay(Ray({0, 0, 0}, {0, 1, 0}), d));
    // The ray starts inside, so it crossed the face at y = -1 one unit behind its origin, and the
    // result is a hit with a negative distance.
    EXPECT_EQ(d, -1.0f);
    // This ray runs past above the box, and the next one has the box wholly behind it.
    EXPECT_FALSE(unit.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0})));
    EXPECT_FALSE(unit.IntersectRay(Ray({5, 0, 0}, {1, 0, 0})));

    EXPECT_TRUE(Bounds({0, 0, 0}, {1, 1, 1}) == Bounds({0.000001f, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(Bounds({0, 0, 0}, {1, 1, 1}).Equals(Box(Bounds({0.000001f, 0, 0}, {1, 1, 1})).Get()));
}

TEST(PlaneTest, Raycast)
{
    Plane ground({0, 5, 0}, {0, 2, 0});
    // The normal is brought to unit length first, and the distance is minus its product with the
    // point: -(1 * 2) = -2.
    EXPECT_EQ(ground.distance(), -2.0f);
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
    EXPECT_EQ(enter, 8.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    // A plane behind the ray is no hit, yet the signed distance is still written: from y = 10
    // going up, the plane at y = 2 lies at -8.
    EXPECT_EQ(enter, -8.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    Plane degenerate({0, 0, 0}, {1, 2, 3});
    // A zero normal gives no plane to hit; like the parallel ray above, it ends in false and 0
    // rather than a division by zero.
    EXPECT_FALSE(degenerate.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    // A zero direction cannot be normalised and stays zero instead of turning into NaN.
    EXPECT_EQ(Ray({1, 1, 1}, {0, 0, 0}).direction().z, 0.0f);
}

TEST(MathfTest, IntegerConversionsClamp)
{
    struct Case { float f; int32_t floor, ceil, round; };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Values beyond the integer
    // range stop at its ends and NaN gives 0. 2147483520 is the largest float that still fits.
    const Case cases[] = {
        {2.5f, 2, 3, 3},      {-2.5f, -3, -2, -3},    {0.5f, 0, 1, 1},   {-0.5f, -1, 0, -1},
        {3e9f, INT32_MAX, INT32_MAX, INT32_MAX},      {-3e9f, INT32_MIN, INT32_MIN, INT32_MIN},
        {kInf, INT32_MAX, INT32_MAX, INT32_MAX},      {kNaN, 0, 0, 0},   {2147483520.0f, 2147483520, 2147483520, 2147483520},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor) << c.f;
        EXPECT_EQ(Mathf::CeilToInt(c.f), c.ceil) << c.f;
        EXPECT_EQ(Mathf::RoundToInt(c.f), c.round) << c.f;
    }
    // The lowest integer has no positive counterpart in 32 bits, so it comes back unchanged.
    EXPECT_EQ(Mathf::Abs(INT32_MIN), INT32_MIN);
    EXPECT_EQ(Mathf::Round(-2.5f), -3.0f);
}

TEST(MathfTest, InterpolationAndComparison)
{
    struct Case { float from, to, value, expected; };
    // The range may run downwards: from 10 to 0, the value 2 lies 8 / 10 of the way. Values
    // outside are clamped, and an empty range gives 0 without dividing by zero.
    const Case inverse[] = {{0, 10, 5, 0.5f}, {0, 10, -1, 0}, {0, 10, 11, 1}, {3, 3, 3, 0}, {10, 0, 2, 0.8f}, {10, 0, 11, 0}, {10, 0, -1, 1}};
    for (const Case& c : inverse)
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.from, c.to, c.value), c.expected) << c.from << " " << c.to << " " << c.value;
    // At 0.5 the curve 3t^2 - 2t^3 gives 0.75 - 0.25 = 0.5, the middle of the range.
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 3), 4.0f);
    // The result stays in the range from 0 to the length, also for a negative input: -1 is 2 past
    // -3.
    EXPECT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    // The permitted difference lies between 5e-7 and 3e-6 near 1 and shrinks to almost nothing
    // near 0, where 1e-37 already counts as different.
    EXPECT_TRUE(Mathf::Approximately(1, 1 + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1, 1 + 3e-6f));
    EXPECT_FALSE(Mathf::Approximately(0, 1e-37f));
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::Clamp(2, 3, 1), 3);  // min above max: below min gives min
    EXPECT_EQ(Mathf::Clamp(5, 3, 1), 1);
    // Compared by bits so that a negative zero would fail.
    EXPECT_EQ(std::bit_cast<uint32_t>(Mathf::Log(1, 10)), 0u);

    auto values = System::ArrayOf<float>::New(3);
    values[0] = -5;
    values[1] = kNaN;
    values[2] = -2;
    // The NaN in the middle is passed over instead of spoiling the result, so the larger of -5 and
    // -2 remains.
    EXPECT_EQ(Mathf::Max(values), -2.0f);
    EXPECT_EQ(Mathf::Max(System::ArrayOf<float>::New(0)), 0.0f);
    // An empty array gives 0, but a null one raises. The search anchored at position 0 checks how
    // the message begins and leaves its ending open.
    EXPECT_EQ(Raised([] { Mathf::Max(System::ArrayOf<float>()); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST(MathfTest, SmoothDampSettlesOnTheGoal)
{
    float velocity = 0;
    float first = Mathf::SmoothDamp(0, 10, velocity, 0.5f, kInf, 0.1f);
    // omega 4, x 0.4, e = 1 / (1 + 0.4 + 0.0768 + 0.01504).
    float e = 1.0f / (1.0f + 0.4f + 0.48f * 0.4f * 0.4f + 0.235f * 0.4f * 0.4f * 0.4f);
    // The step is -4, so the position is 10 - 14 * 0.6703, about 0.616, and the velocity 16 *
    // 0.6703, about 10.7. Both are compared by bits, so the operations here must keep the order of
    // the tested function.
    float temp = (0 + 4.0f * -10.0f) * 0.1f;
    ExpectBits(10 + (-10 + temp) * e, first);
    ExpectBits((0 - 4.0f * temp) * e, velocity);
    // So fast that the step would pass the goal: the result then stops exactly on it and the
    // velocity is cleared, which prevents swinging back.
    float overshoot = 9.99f, v = 100;
    EXPECT_EQ(Mathf::SmoothDamp(overshoot, 10, v, 0.5f, kInf, 0.1f), 10.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(RuvovStringTest, FormatsBoxedValuesByTheirOwnText)
{
    auto args = System::ArrayOf<Ref<System::Object>>::New(3);
    args[0] = Box(Vector3(1, 2.5f, -3));
    args[1] = Box(0.125f);
    args[2] = System::String::New("x");
    // A boxed vector prints its own text, and 0.125 rounds its exact half away from zero to 0.13.
    // Of the three braces around 2, the outer two become one literal brace and the inner one opens
    // the placeholder.
    EXPECT_EQ(Text(RuvovString::Format(System::String::New("{0} {1:F2} {{{2}}}").Get(), args)), "(1.0, 2.5, -3.0) 0.13 {x}");
    EXPECT_EQ(Raised([&] { RuvovString::Format(System::String::New("{3}").Get(), args); }),
              "System.ArgumentException: Format string is invalid");
}
