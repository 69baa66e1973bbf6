/*
 * Exercises keyframe curves and Perlin noise by comparing results with hand-worked values and with
 * each other. The curve tests run the cached, uncached and clamped evaluators over the same keys,
 * since they must agree wherever wrapping plays no part. Several of them evaluate once before
 * editing a curve, so that a stale cache would show. The noise tests check symmetry and one traced
 * value, then hold the multi-lane forms to the bits of the one-point form.
 */
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/PerlinNoise.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();

AnimationCurve ZeroToOne(int post, int pre = kWrapClamp)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0, 0));
    curve.AddKey(Keyframe(1, 1));
    curve.SetPostInfinity(post);
    curve.SetPreInfinity(pre);
    return curve;
}
} // namespace

TEST(AnimationCurve, EmptyAndSingleKey)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(3), 0.0f);
    EXPECT_EQ(empty.EvaluateWithoutCache(3), 0.0f);
    EXPECT_EQ(empty.EvaluateClamp(3), 0.0f);
    // With no keys the range is inverted, its start above its end, so a caller must not take it
    // for a real interval.
    EXPECT_EQ(empty.GetRange().first, kInf);
    EXPECT_EQ(empty.GetRange().second, -kInf);

    AnimationCurve one;
    one.AddKey(Keyframe(2, 7));
    for (float t : {-100.0f, 2.0f, 2.5f, 1e9f})
    {
        EXPECT_EQ(one.Evaluate(t), 7.0f);
        EXPECT_EQ(one.EvaluateClamp(t), 7.0f);
    }
}

TEST(AnimationCurve, EvaluationAndWrapModes)
{
    struct Case
    {
        int post;
        float time;
        float value;
    };
    // Looping maps 1.25 and 3.25 to 0.25. Ping-pong runs the second period backwards, so 1.25
    // becomes 0.75 and gives 1.6875 - 0.84375 = 0.84375.
    const Case cases[] = {{kWrapClamp, 0.5f, 0.5f},  {kWrapClamp, 0.25f, 0.15625f}, {kWrapLoop, 1.25f, 0.15625f},
                          {kWrapLoop, 3.25f, 0.15625f}, {kWrapPingPong, 1.25f, 0.84375f}, {kWrapClamp, 7.0f, 1.0f},
                          {kWrapClamp, 1.0f, 1.0f},  {17, 1.25f, 0.15625f}}; // unknown modes loop
    for (const Case& c : cases)
    {
        AnimationCurve curve = ZeroToOne(c.post);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << c.post << " " << c.time;
        EXPECT_NEAR(curve.EvaluateWithoutCache(c.time), c.value, 1e-6f) << c.post << " " << c.time;
    }
    AnimationCurve pre = ZeroToOne(kWrapClamp, kWrapLoop);
    // Looping before the first key adds a whole period: -0.75 becomes 0.25.
    EXPECT_NEAR(pre.Evaluate(-0.75f), 0.15625f, 1e-6f);
    AnimationCurve preClamp = ZeroToOne(kWrapClamp, kWrapClamp);
    EXPECT_EQ(preClamp.Evaluate(-5), 0.0f);
}

TEST(AnimationCurve, CacheFollowsTheUnwrappedTimeWhenLooping)
{
    AnimationCurve curve = ZeroToOne(kWrapLoop);
    curve.AddKey(Keyframe(0.5f, 2));
    curve.SetPostInfinity(kWrapLoop);
    // Time 2.2 wraps to 0.2, inside the segment from 0 to 0.5. The cache keeps that segment moved
    // by the two whole periods, 2.0 to 2.5, so a later lookup can compare the unwrapped time
    // directly.
    float first = curve.Evaluate(2.2f);
    const auto& cache = curve.GetEvaluationCache();
    EXPECT_FLOAT_EQ(cache.time, 2.0f);
    EXPECT_FLOAT_EQ(cache.timeEnd, 2.5f);
    EXPECT_EQ(curve.Evaluate(2.2f), first);
    EXPECT_NEAR(curve.EvaluateWithoutCache(2.2f), first, 1e-5f);
    // Cached and uncached agree along the whole looped axis.
    for (float t = -1.0f; t < 4.0f; t += 0.037f)
        EXPECT_NEAR(curve.Evaluate(t), curve.EvaluateWithoutCache(t), 2e-5f) << t;
}

TEST(AnimationCurve, InfiniteSlopeMakesAStep)
{
    AnimationCurve curve;
    Keyframe a(0, 1), b(1, 5), c(2, 0);
    // An infinite slope on the left key holds its value for the whole segment, so 0.9 still gives
    // 1 although the next key is 5.
    a.outSlope = kInf;
    curve.AddKey(a);
    curve.AddKey(b);
    curve.AddKey(c);
    EXPECT_EQ(curve.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(curve.EvaluateWithoutCache(0.9f), 1.0f);
    EXPECT_EQ(curve.EvaluateClamp(0.5f), 1.0f);
    EXPECT_GT(curve.Evaluate(1.5f), 0.0f); // the next segment is smooth again
    EXPECT_LT(curve.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurve, ZeroLengthSegmentsAndSharedTimes)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(1, 3));
    // AddKey refuses a time already present, so the second key is pushed straight into the list
    // and the cache is dropped by hand.
    curve.GetKeys().push_back(Keyframe(1, 8)); // a second key at the same time, as loaded data may have
    curve.InvalidateCache();
    for (int mode : {kWrapLoop, kWrapPingPong, kWrapClamp})
    {
        // The two keys span no time, so the period is zero; a wrap or an interpolation that
        // divided by it would give NaN.
        curve.SetPostInfinity(mode);
        curve.SetPreInfinity(mode);
        for (float t : {0.0f, 1.0f, 2.0f})
        {
            EXPECT_FALSE(std::isnan(curve.Evaluate(t))) << mode << " " << t;
            EXPECT_FALSE(std::isnan(curve.EvaluateWithoutCache(t))) << mode << " " << t;
        }
    }
    EXPECT_EQ(curve.EvaluateWithoutCache(1.0f), 3.0f); // lhs value
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesDuplicates)
{
    AnimationCurve curve = ZeroToOne(kWrapClamp);
    // Fills the cache on purpose: without this call the check after the insertion could not tell
    // whether AddKey invalidates it.
    curve.Evaluate(0.5f);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 10)), 1);
    EXPECT_EQ(curve.Evaluate(0.5f), 10.0f); // the cache was invalidated
    // The refused key leaves the old one as it was. After the key at -1 goes in front, that key
    // sits at index 2 and still holds 10.
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 20)), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(-1, 20)), 0);
    ASSERT_EQ(curve.GetKeyCount(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_LT(curve.GetKey(i - 1).time, curve.GetKey(i).time);
    EXPECT_EQ(curve.GetKey(2).value, 10.0f);
}

TEST(AnimationCurve, ScaleCurveTime)
{
    AnimationCurve curve = ZeroToOne(kWrapClamp);
    // A slope is value per time, so stretching time by 4 must divide it by 4, here 2 to 0.5. Only
    // then does the curve keep its shape, with time 1.0 reading what 0.25 read before.
    curve.GetKey(0).outSlope = 2;
    float before = curve.Evaluate(0.25f);
    ScaleCurveTime(curve, 4);
    EXPECT_EQ(curve.GetKey(1).time, 4.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.5f);
    EXPECT_NEAR(curve.Evaluate(1.0f), before, 1e-6f);
}

TEST(AnimationCurve, SearchHintsAndBinarySearchAgree)
{
    AnimationCurve curve;
    for (int i = 0; i < 20; ++i)
        curve.AddKey(Keyframe(float(i), float(i % 3)));
    AnimationCurve::Cache cache;
    for (float t : {0.0f, 0.5f, 3.5f, 7.0f, 18.99f, 19.0f})
        for (int hint : {-1, 0, 5, 17, 19})
        {
            // The hint may be absent, right, far off or on the last key, and the search must reach
            // the same pair each time. Time 3.5 gives 3 and 4; time 19 has no right neighbour, so
            // both indices are 19.
            cache.index = hint;
            // No key has index -5, so an output the search fails to write is caught.
            int lhs = -5, rhs = -5;
            curve.FindIndexForSampling(cache, t, lhs, rhs);
            EXPECT_EQ(lhs, std::min(int(t), 19)) << t << " hint " << hint;
            EXPECT_EQ(rhs, std::min(int(t) + 1, 19)) << t << " hint " << hint;
        }
}

TEST(AnimationCurveQuaternion, ClampedEvaluationHitsKeysAndNeverWraps)
{
    AnimationCurveQuaternion curve;
    KeyframeTpl<Quaternionf> a(0, Quaternionf(0, 0, 0, 1)), b(2, Quaternionf(0, 0.70710677f, 0, 0.70710677f));
    curve.AddKey(a);
    curve.AddKey(b);
    // Looping is set to show that EvaluateClamp ignores it: time 50 gives the last key rather than
    // a wrapped one.
    curve.SetPostInfinity(kWrapLoop);
    EXPECT_EQ(curve.EvaluateClamp(2), b.value);
    EXPECT_EQ(curve.EvaluateClamp(0), a.value);
    EXPECT_EQ(curve.EvaluateClamp(50), b.value);
    EXPECT_EQ(curve.EvaluateClamp(-50), a.value);
    // One infinite component steps the whole quaternion.
    curve.GetKey(0).outSlope = Quaternionf(0, kInf, 0, 0);
    // The slope was changed through a reference, which the curve cannot notice, and the
    // evaluations above may have left the old segment cached.
    curve.InvalidateCache();
    EXPECT_EQ(curve.EvaluateClamp(1), a.value);
}

TEST(AnimationCurveVec3, StepsPerComponent)
{
    AnimationCurveVec3 curve;
    KeyframeTpl<Vector3f> a(0, Vector3f(0, 0, 0)), b(1, Vector3f(1, 1, 1));
    // Unlike the quaternion curve, which steps as a whole, a vector steps per component: x holds 0
    // while y and z reach the midpoint 0.5.
    a.outSlope = Vector3f(kInf, 0, 0);
    curve.AddKey(a);
    curve.AddKey(b);
    Vector3f v = curve.EvaluateClamp(0.5f);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
    EXPECT_FLOAT_EQ(v.z, 0.5f);
    EXPECT_EQ(curve.GetRange().second, 1.0f);
}

TEST(PerlinNoise2D, IntegerPointsMirrorAndPeriod)
{
    for (float x : {0.0f, 1.0f, 17.0f, 255.0f})
        for (float y : {0.0f, 3.0f, 100.0f})
            EXPECT_EQ(PerlinNoise2D(x, y), 0.0f);
    // Fractions exact in binary, so that adding 256 keeps them exact.
    const std::pair<float, float> points[] = {{0.25f, 0.75f}, {12.25f, 3.5f}, {100.125f, 0.875f}, {5.5f, 200.75f}};
    // Noise that returned zero everywhere would pass the mirror and period checks, so at least one
    // point has to differ from zero.
    bool anyNonZero = false;
    for (auto [x, y] : points)
    {
        float v = PerlinNoise2D(x, y);
        anyNonZero |= v != 0.0f;
        EXPECT_LE(std::fabs(v), 1.5f);
        EXPECT_EQ(PerlinNoise2D(-x, y), v);
        EXPECT_EQ(PerlinNoise2D(x, -y), v);
        EXPECT_EQ(PerlinNoise2D(x + 256.0f, y), v);
        EXPECT_EQ(PerlinNoise2D(x, y + 256.0f), v);
    }
    EXPECT_TRUE(anyNonZero);
}

TEST(PerlinNoise2D, KnownValueAndBadInput)
{
    // At (0.5, 0.5): X = Y = 0, A = p[0] = 151, B = p[1] = 160, and the fade
    // weights are 0.5, so the value is the mean of the four corner gradients.
    auto grad = [](int h, float a, float b) {
        // The low four bits of the hash pick the gradient: bit 3 and the special cases choose the
        // coordinates, bits 0 and 1 their signs.
        int k = h & 15;
        float s = k < 8 ? a : b;
        float t = k < 4 ? b : (k == 12 || k == 14 ? a : 0.0f);
        return ((k & 1) ? -s : s) + ((k & 2) ? -t : t);
    };
    // p[p[151]], p[p[160]], p[p[152]], p[p[161]] of the published table.
    const int h00 = 36, h10 = 86, h01 = 108, h11 = 128;
    // The corner gradients are 0.5, -0.5, 0 and -1. The first pair cancels and the second averages
    // to -0.5, so half of that, -0.25, is the expected value.
    float expected = 0.5f * (grad(h00, 0.5f, 0.5f) + grad(h10, -0.5f, 0.5f)) * 0.5f +
                     0.5f * (grad(h01, 0.5f, -0.5f) + grad(h11, -0.5f, -0.5f)) * 0.5f;
    EXPECT_FLOAT_EQ(PerlinNoise2D(0.5f, 0.5f), expected);
    EXPECT_EQ(PerlinNoise2D(std::nanf(""), 1), 0.0f);
    EXPECT_EQ(PerlinNoise2D(kInf, 1), 0.0f);
    EXPECT_FALSE(std::isnan(PerlinNoise2D(3e9f, 1.5f)));
}

// The four- and eight-lane forms answer the one-point form's bits for
// ordinary points and for those at the edges: whole numbers, past 2^23 and
// 2^31, negative zero, infinities and NaN.
TEST(PerlinNoise2D, FourAndEightLanesGiveTheOnePointBits)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f, -0.0f, 0.3f, -0.7f, 1.0f, 0.999999f, 17.25f, 255.5f, 256.75f, -1000.1f,
                            8388607.5f, 8388609.0f, 16777217.0f, 2147483520.0f, 2147483648.0f, 3.0e9f, -5.0e12f,
                            1.0e-40f, kInf, -kInf, kNaN};
    const int count = int(std::size(values));
    for (int first = 0; first < count * count; first += 8)
    {
        float xs[8], ys[8], four[8], eight[8], portable[8];
        for (int k = 0; k < 8; ++k)
        {
            // The 21 values make 441 pairs, not a multiple of 8, so the last batch wraps round to
            // the first pairs to fill its lanes.
            const int i = (first + k) % (count * count);
            xs[k] = values[i % count];
            // Neighbouring lanes would mostly share one y; shifting by three places per lane mixes
            // them, so that swapped lanes show up.
            ys[k] = values[(i / count + 3 * k) % count];
        }
        PerlinNoise2D4(xs, ys, four);
        PerlinNoise2D4(xs + 4, ys + 4, four + 4);
        PerlinNoise2D8(xs, ys, eight);
        PerlinNoise2D4LaneByLane(xs, ys, portable);
        PerlinNoise2D4LaneByLane(xs + 4, ys + 4, portable + 4);
        for (int k = 0; k < 8; ++k)
        {
            // Comparing bits tells -0 from 0 and lets equal NaNs match, neither of which a float
            // comparison does.
            const uint32_t one = std::bit_cast<uint32_t>(PerlinNoise2D(xs[k], ys[k]));
            EXPECT_EQ(std::bit_cast<uint32_t>(four[k]), one) << xs[k] << ", " << ys[k];
            EXPECT_EQ(std::bit_cast<uint32_t>(eight[k]), one) << xs[k] << ", " << ys[k];
            EXPECT_EQ(std::bit_cast<uint32_t>(portable[k]), one) << xs[k] << ", " << ys[k];
        }
    }
}
