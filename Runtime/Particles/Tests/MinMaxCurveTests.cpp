/*
 * Checks a curve that yields a constant, a scaled curve or a random blend of two, together with
 * the polynomial forms derived from it. Expected values come from hand-made curves simple enough
 * to integrate on paper, or from fine numeric sums over the curve's own evaluation. The simple
 * form holds at most two segments and needs keys that span 0 to 1, while the piecewise form adds
 * constant runs at the ends and holds up to eight segments. Changing keys, scalar or mode affects
 * the derived forms, so the helpers set the keys first and the mode last. The final test builds
 * the stored bytes by hand and checks that reading them rebuilds the forms.
 */
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/PiecewisePolynomialCurve.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace
{
struct Key
{
    float time, value, inSlope, outSlope;
};

// The key constructor takes only time and value, so both slopes are set afterwards and before the
// key is added.
AnimationCurve MakeCurve(std::initializer_list<Key> keys)
{
    AnimationCurve curve;
    for (const Key& k : keys)
    {
        Keyframe key(k.time, k.value);
        key.inSlope = k.inSlope;
        key.outSlope = k.outSlope;
        curve.AddKey(key);
    }
    return curve;
}

// Keys go in before the scalar and the mode, so that the forms and their validity belong to these
// keys and not to the defaults. The min curve is flat zero unless given.
MinMaxCurve MakeMinMax(std::int16_t state, float scalar, const AnimationCurve& maxCurve,
                       const AnimationCurve& minCurve = MakeCurve({{0, 0, 0, 0}, {1, 0, 0, 0}}))
{
    MinMaxCurve curve;
    curve.GetMaxCurve() = maxCurve;
    curve.GetMinCurve() = minCurve;
    curve.SetScalar(scalar);
    curve.SetState(state);
    return curve;
}

// A rising line 0 -> 2, a hump 0 -> 1 -> 0 peaking at 0.5, a falling line 1 -> -1.
const AnimationCurve kRamp = MakeCurve({{0, 0, 2, 2}, {1, 2, 2, 2}});
// These slopes make the segment exactly 4t - 4t^2, which is 1 at t = 0.5.
const AnimationCurve kHump = MakeCurve({{0, 0, 4, 4}, {1, 0, -4, -4}});
const AnimationCurve kFall = MakeCurve({{0, 1, -2, -2}, {1, -1, -2, -2}});
const AnimationCurve kThreeKeys = MakeCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.25f, 0, 0}});

// Trapezoid sums of the curve's own evaluation: the integral and double integral at t.
std::pair<double, double> NumericIntegrals(const AnimationCurve& curve, float scale, float t)
{
    // Many steps keep the trapezoid error far below the 1e-4 tolerance used by the callers.
    constexpr int kSteps = 20000;
    double integral = 0, doubleIntegral = 0;
    const double h = double(t) / kSteps;
    double previous = curve.EvaluateClamp(0) * scale;
    for (int i = 1; i <= kSteps; ++i)
    {
        const double value = curve.EvaluateClamp(float(i * h)) * scale;
        // The double integral is a trapezoid sum over the integral itself, so it needs that value
        // from both ends of the step.
        const double before = integral;
        integral += 0.5 * h * (previous + value);
        doubleIntegral += 0.5 * h * (before + integral);
        previous = value;
    }
    return {integral, doubleIntegral};
}
} // namespace

TEST(MinMaxCurve, DefaultsAreTheConstantOne)
{
    // A new curve is in scalar mode and still has usable keys and forms: a flat max curve at 1 and
    // a flat min curve at 0.
    MinMaxCurve curve;
    EXPECT_EQ(curve.GetScalar(), 1.0f);
    EXPECT_EQ(curve.GetState(), kMinMaxScalar);
    EXPECT_TRUE(curve.IsPolynomialValid());
    EXPECT_EQ(curve.GetMaxCurve().GetKeyCount(), 2);
    EXPECT_EQ(curve.GetMaxCurve().GetKey(1).value, 1.0f);
    EXPECT_EQ(curve.GetMinCurve().GetKey(0).value, 0.0f);
    EXPECT_EQ(curve.GetMaxCurve().GetPostInfinity(), kWrapClamp);
    EXPECT_EQ(curve.Evaluate(0.3f, 0.7f), 1.0f);
}

TEST(MinMaxCurve, EvaluatesEachMode)
{
    const AnimationCurve two = MakeCurve({{0, 2, 0, 0}, {1, 2, 0, 0}});
    const AnimationCurve four = MakeCurve({{0, 4, 0, 0}, {1, 4, 0, 0}});
    // A line of slope 1 whose first key lies after 0, so it has no polynomial form. At t = 0.55 it
    // is 1 + 0.45 = 1.45, or 2.9 with the scalar 2.
    const AnimationCurve offZero = MakeCurve({{0.1f, 1, 1, 1}, {1, 1.9f, 1, 1}});
    struct Case
    {
        const char* name;
        MinMaxCurve curve;
        float t, r, expected;
    };
    // The scalar multiplies both curves, and r runs from the min curve at 0 to the max curve at 1.
    // Between curves at t = 0.5 and r = 0.25 this is 0.75 * (2 * 4) + 0.25 * (2 * 1) = 6.5.
    const Case cases[] = {
        {"constant ignores t and r", MakeMinMax(kMinMaxScalar, 3, kRamp), 0.5f, 0.2f, 3.0f},
        {"two constants at r=0", MakeMinMax(kMinMaxRandomBetweenScalars, 0.5f, four, two), 0.9f, 0.0f, 1.0f},
        {"two constants at r=1", MakeMinMax(kMinMaxRandomBetweenScalars, 0.5f, four, two), 0.9f, 1.0f, 2.0f},
        {"two constants halfway", MakeMinMax(kMinMaxRandomBetweenScalars, 0.5f, four, two), 0.1f, 0.5f, 1.5f},
        {"curve scaled", MakeMinMax(kMinMaxCurve, 3, kRamp), 0.25f, 0.0f, 1.5f},
        {"curve ignores r", MakeMinMax(kMinMaxCurve, 3, kRamp), 0.25f, 1.0f, 1.5f},
        {"between curves", MakeMinMax(kMinMaxRandomBetweenCurves, 2, kRamp, four), 0.5f, 0.25f, 0.75f * 8 + 0.25f * 2},
        {"curve without polynomial", MakeMinMax(kMinMaxCurve, 2, offZero), 0.55f, 0.0f, 2.9f},
        {"between curves without polynomial", MakeMinMax(kMinMaxRandomBetweenCurves, 2, offZero, four), 0.55f, 0.5f,
         0.5f * 2.9f + 0.5f * 8},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.t, c.r), c.expected, 1e-5f) << c.name;
}

TEST(MinMaxCurve, PolynomialFormOnlyForCurvesSpanningTheUnitRange)
{
    PolynomialCurve polynomial;
    // The scale is folded into the coefficients here, so Evaluate gives scaled values.
    ASSERT_TRUE(polynomial.Build(kThreeKeys, 2.0f));
    // The split is the middle key's time. The sample times 0.5 and 0.51 below fall on it and just
    // after it.
    EXPECT_EQ(polynomial.split, 0.5f);
    for (float t : {0.0f, 0.2f, 0.5f, 0.51f, 0.8f, 1.0f})
        EXPECT_NEAR(polynomial.Evaluate(t), 2.0f * kThreeKeys.EvaluateClamp(t), 1e-5f) << t;

    PolynomialCurve twoKeys;
    ASSERT_TRUE(twoKeys.Build(kHump, 1.0f));
    // With two keys the first segment reaches to the end of the range, so the split sits at 1.
    EXPECT_EQ(twoKeys.split, 1.0f);
    EXPECT_NEAR(twoKeys.Evaluate(0.5f), 1.0f, 1e-6f);

    PolynomialCurve single;
    // One key is a constant wherever it lies: 5 * 2 = 10 at any time, although the key is at 0.3.
    ASSERT_TRUE(single.Build(MakeCurve({{0.3f, 5, 0, 0}}), 2.0f));
    EXPECT_EQ(single.Evaluate(0.9f), 10.0f);

    // Incompatible curves fail and leave the form as it was.
    PolynomialCurve kept = polynomial;
    // The first curve starts after time 0, and the second needs three segments where the form has
    // two.
    EXPECT_FALSE(kept.Build(MakeCurve({{0.1f, 1, 0, 0}, {1, 1, 0, 0}}), 1.0f));
    EXPECT_FALSE(kept.Build(MakeCurve({{0, 0, 0, 0}, {0.3f, 1, 0, 0}, {0.6f, 1, 0, 0}, {1, 0, 0, 0}}), 1.0f));
    EXPECT_EQ(kept.split, 0.5f);
    EXPECT_EQ(kept.segments[1].c0, polynomial.segments[1].c0);

    MinMaxCurve offZero = MakeMinMax(kMinMaxCurve, 1, MakeCurve({{0.1f, 1, 0, 0}, {1, 1, 0, 0}}));
    EXPECT_FALSE(offZero.IsPolynomialValid());
    // A simple max curve with an unusable min curve has no form in the random mode only.
    MinMaxCurve mixed = MakeMinMax(kMinMaxCurve, 1, kRamp, MakeCurve({{0.1f, 1, 0, 0}, {1, 1, 0, 0}}));
    EXPECT_TRUE(mixed.IsPolynomialValid());
    mixed.SetState(kMinMaxRandomBetweenCurves);
    EXPECT_FALSE(mixed.IsPolynomialValid());
}

TEST(MinMaxCurve, PiecewiseFormAddsConstantRunsAtTheEnds)
{
    // Two inner keys give three segments: constant up to 0.2, the curve up to 0.8, and a constant
    // from there on.
    const AnimationCurve inner = MakeCurve({{0.2f, 1, 0, 0}, {0.8f, 3, 0, 0}});
    PiecewisePolynomialCurve form;
    ASSERT_TRUE(form.Build(inner, 2.0f));
    ASSERT_EQ(form.segmentCount, 3);
    EXPECT_EQ(form.segmentEnds[0], 0.2f);
    EXPECT_EQ(form.segmentEnds[1], 0.8f);
    // The last end lies a little past 1, so a time of exactly 1 still falls inside a segment.
    EXPECT_EQ(form.segmentEnds[2], 1.01f);
    EXPECT_EQ(form.segments[0].c0, 2.0f);
    EXPECT_EQ(form.segments[0].c1, 0.0f);
    EXPECT_EQ(form.segments[2].c0, 6.0f);
    // A segment counts time from its own start, so 0.3 here means 0.2 + 0.3 = 0.5 on the curve.
    EXPECT_NEAR(form.segments[1].Evaluate(0.3f), 2.0f * inner.EvaluateClamp(0.5f), 1e-5f);

    struct Case
    {
        int keys;
        float first, last;
        int segments;
        bool fits;
    };
    // The count is keys minus one, plus one if the first key is after 0 and one if the last is
    // before 1. Eight keys from 0.1 to 1 make 7 + 1 = 8 and fit; from 0.1 to 0.9 they make 9 and
    // do not. One key or none counts as a single constant segment.
    const Case cases[] = {
        {9, 0.0f, 1.0f, 8, true},   {10, 0.0f, 1.0f, 9, false}, {8, 0.1f, 1.0f, 8, true},
        {8, 0.1f, 0.9f, 9, false},  {1, 0.5f, 0.5f, 1, true},   {0, 0, 0, 1, true},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve;
        // A single key takes the first time directly, since spacing by keys minus one would divide
        // by zero.
        for (int i = 0; i < c.keys; ++i)
            curve.AddKey(Keyframe(c.keys == 1 ? c.first : c.first + (c.last - c.first) * float(i) / float(c.keys - 1), float(i)));
        EXPECT_EQ(PiecewisePolynomialCurve::CountSegments(curve), c.segments) << c.keys << " keys";
        PiecewisePolynomialCurve built;
        EXPECT_EQ(built.Build(curve, 1.0f), c.fits) << c.keys << " keys";
        // Checked for curves that do not fit as well: the count stays within the limit and the
        // last segment still closes the range.
        EXPECT_LE(built.segmentCount, PiecewisePolynomialCurve::kMaxSegments);
        EXPECT_EQ(built.segmentEnds[built.segmentCount - 1], 1.01f);
        EXPECT_EQ(MakeMinMax(kMinMaxCurve, 1, curve).IsClosedFormCompatible(), c.fits) << c.keys << " keys";
    }
    // In the random modes both curves must fit.
    AnimationCurve tooMany;
    // Ten keys make nine segments, one too many. As the min curve they matter only in a mode that
    // uses both curves.
    for (int i = 0; i < 10; ++i)
        tooMany.AddKey(Keyframe(float(i) / 9.0f, 0));
    EXPECT_TRUE(MakeMinMax(kMinMaxCurve, 1, kRamp, tooMany).IsClosedFormCompatible());
    EXPECT_FALSE(MakeMinMax(kMinMaxRandomBetweenCurves, 1, kRamp, tooMany).IsClosedFormCompatible());
}

TEST(MinMaxCurve, IntegralsOfBothFormsMatchTheCurve)
{
    struct Case
    {
        const char* name;
        AnimationCurve curve;
    };
    const Case cases[] = {
        {"ramp", kRamp},
        {"hump", kHump},
        {"three keys", kThreeKeys},
    };
    for (const Case& c : cases)
    {
        PolynomialCurve once, twice;
        ASSERT_TRUE(once.Build(c.curve, 1.5f));
        // Integrating rewrites the coefficients in place, so the single and the double integral
        // each need their own copy of the built form.
        twice = once;
        once.Integrate();
        twice.DoubleIntegrate();
        PiecewisePolynomialCurve pieceOnce, pieceTwice;
        ASSERT_TRUE(pieceOnce.Build(c.curve, 1.5f));
        pieceTwice = pieceOnce;
        pieceOnce.Integrate();
        pieceTwice.DoubleIntegrate();
        for (float t : {0.1f, 0.5f, 0.7f, 1.0f})
        {
            const auto [integral, doubleIntegral] = NumericIntegrals(c.curve, 1.5f, t);
            EXPECT_NEAR(once.EvaluateIntegral(t), integral, 1e-4) << c.name << " at " << t;
            EXPECT_NEAR(twice.EvaluateDoubleIntegral(t), doubleIntegral, 1e-4) << c.name << " at " << t;
            EXPECT_NEAR(pieceOnce.EvaluateIntegral(t), integral, 1e-4) << c.name << " at " << t;
            EXPECT_NEAR(pieceTwice.EvaluateDoubleIntegral(t), doubleIntegral, 1e-4) << c.name << " at " << t;
        }
    }
    // Constant runs before and after the keys integrate too.
    const AnimationCurve inner = MakeCurve({{0.25f, 1, -4, -4}, {0.75f, -1, -4, -4}});
    PiecewisePolynomialCurve form;
    ASSERT_TRUE(form.Build(inner, 1.0f));
    PiecewisePolynomialCurve doubled = form;
    form.Integrate();
    doubled.DoubleIntegrate();
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f, 1.0f})
    {
        const auto [integral, doubleIntegral] = NumericIntegrals(inner, 1.0f, t);
        EXPECT_NEAR(form.EvaluateIntegral(t), integral, 1e-4) << t;
        EXPECT_NEAR(doubled.EvaluateDoubleIntegral(t), doubleIntegral, 1e-4) << t;
    }
    // The true integral at t = 1 is 0.25 + 0 - 0.25 = 0, so the 1 here is a fixed answer for times
    // past the last segment and does not continue the curve.
    EXPECT_EQ(form.EvaluateIntegral(1.5f), 1.0f) << "beyond every segment";
}

TEST(MinMaxCurve, RangesOfValueAndIntegrals)
{
    // Constant 1 up to 0.25, a line down to -1 at 0.75, then constant. The integral peaks at t =
    // 0.5 with 0.25 + 0.125 = 0.375, and is back at 0 at t = 1. It reaches -0.01 because the last
    // segment runs on to 1.01.
    const AnimationCurve inner = MakeCurve({{0.25f, 1, -4, -4}, {0.75f, -1, -4, -4}});
    struct Case
    {
        const char* name;
        MinMaxCurve curve;
        std::pair<float, float> range, integral, doubleIntegral;
    };
    // The hump integrates to 2t^2 - 4t^3/3, which is 2/3 at t = 1, and its double integral is 1/3
    // there; the scalar 2 doubles both. Ranges of integrals include 0, their value at t = 0.
    const Case cases[] = {
        {"default constant", MakeMinMax(kMinMaxScalar, 2.5f, MakeCurve({{0, 1, 0, 0}, {1, 1, 0, 0}})), {2.5f, 2.5f}, {0, 2.5f}, {0, 1.25f}},
        {"hump peaks inside its segment", MakeMinMax(kMinMaxCurve, 2, kHump), {0, 2}, {0, 4.0f / 3.0f}, {0, 2.0f / 3.0f}},
        {"falling line turns its integral", MakeMinMax(kMinMaxCurve, 1, kFall), {-1, 1}, {0, 0.25f}, {0, 1.0f / 6.0f}},
        {"min curve joins in random mode", MakeMinMax(kMinMaxRandomBetweenCurves, 1, kHump, kFall), {-1, 1}, {0, 2.0f / 3.0f}, {0, 1.0f / 3.0f}},
        {"piecewise form when there is no polynomial", MakeMinMax(kMinMaxCurve, 1, inner), {-1, 1}, {-0.01f, 0.375f}, {0, 11.0f / 48.0f}},
    };
    for (const Case& c : cases)
    {
        const auto range = c.curve.GetRange();
        EXPECT_NEAR(range.first, c.range.first, 1e-5f) << c.name;
        EXPECT_NEAR(range.second, c.range.second, 1e-5f) << c.name;
        const auto integral = c.curve.GetIntegralRange();
        EXPECT_NEAR(integral.first, c.integral.first, 1e-4f) << c.name;
        EXPECT_NEAR(integral.second, c.integral.second, 1e-4f) << c.name;
        const auto doubleIntegral = c.curve.GetDoubleIntegralRange();
        EXPECT_NEAR(doubleIntegral.first, c.doubleIntegral.first, 1e-4f) << c.name;
        EXPECT_NEAR(doubleIntegral.second, c.doubleIntegral.second, 1e-3f) << c.name;
    }
}

namespace
{
// Copies the bit pattern and emits the low byte first by shifting, so the order does not depend on
// the host.
void PutFloat(Bytes& b, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(u >> (8 * i)));
}

// The cast to unsigned makes the shift of a negative value well defined.
void PutInt(Bytes& b, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
}

// A curve as stored: key count, keys {time, value, inSlope, outSlope}, the two wrap modes.
void PutCurve(Bytes& b, std::initializer_list<Key> keys)
{
    PutInt(b, std::int32_t(keys.size()));
    for (const Key& k : keys)
        for (float f : {k.time, k.value, k.inSlope, k.outSlope})
            PutFloat(b, f);
    PutInt(b, kWrapClamp);
    PutInt(b, kWrapClamp);
}

// Scalar, max curve, min curve, then the mode in two bytes, low byte first, and two zero bytes
// that fill it up to four. With two keys per curve that is 4 + 44 + 44 + 4 = 96 bytes.
Bytes MinMaxCurveBytes(float scalar, std::initializer_list<Key> maxKeys, std::initializer_list<Key> minKeys, std::int16_t state)
{
    Bytes b;
    PutFloat(b, scalar);
    PutCurve(b, maxKeys);
    PutCurve(b, minKeys);
    b.push_back(std::uint8_t(state));
    b.push_back(std::uint8_t(std::uint16_t(state) >> 8));
    b.push_back(0);
    b.push_back(0);
    return b;
}
} // namespace

TEST(MinMaxCurve, StoredFormAndReadRebuildsTheForms)
{
    MinMaxCurve defaults;
    EXPECT_EQ(WriteToBytes(defaults), MinMaxCurveBytes(1, {{0, 1, 0, 0}, {1, 1, 0, 0}}, {{0, 0, 0, 0}, {1, 0, 0, 0}}, 0));

    MinMaxCurve read;
    const Bytes constants = MinMaxCurveBytes(0.5f, {{0, 4, 0, 0}, {1, 4, 0, 0}}, {{0, 2, 0, 0}, {1, 2, 0, 0}}, 3);
    ASSERT_EQ(ReadFromBytes(read, constants), constants.size());
    // 0.5 * 2 from the min curve at r = 0, and 0.5 * 4 from the max curve at r = 1 in the next
    // line.
    EXPECT_EQ(read.Evaluate(0.5f, 0.0f), 1.0f);
    EXPECT_EQ(read.Evaluate(0.5f, 1.0f), 2.0f);

    // The polynomial form follows the curve read, not the one before.
    const Bytes curve = MinMaxCurveBytes(2, {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.25f, 0, 0}}, {{0, 0, 0, 0}}, 1);
    // Reads into the same object again, so a form left over from the two flat keys would show as a
    // wrong split.
    ASSERT_EQ(ReadFromBytes(read, curve), curve.size());
    EXPECT_TRUE(read.IsPolynomialValid());
    EXPECT_EQ(read.GetMaxPolynomial().split, 0.5f);
    EXPECT_NEAR(read.Evaluate(0.5f, 0.3f), 2.0f, 1e-6f);

    // Keyless curves from a file evaluate without reading past them.
    const Bytes empty = MinMaxCurveBytes(3, {}, {}, 3);
    ASSERT_EQ(ReadFromBytes(read, empty), empty.size());
    EXPECT_EQ(read.Evaluate(0.5f, 0.5f), 0.0f);
    // With no keys to visit, the minimum is still infinity, the value a search for a minimum
    // starts from.
    EXPECT_EQ(read.GetRange().first, std::numeric_limits<float>::infinity());
    MinMaxCurve keyless = read;
    keyless.SetState(kMinMaxCurve);
    EXPECT_EQ(keyless.Evaluate(0.5f, 0.5f), 0.0f);
}
