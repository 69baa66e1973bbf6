// Joint axes (rotations to muscle values and back) and the two-bone limb
// operations the human IK builds on.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace dozivar
{
namespace
{
// A negative axes ID means the node has no axes; null is returned, and the callers each take their
// own path for it.
const Axes* NodeAxes(const Skeleton& skeleton, std::int32_t node)
{
    const std::int32_t axes = skeleton.m_Node[std::size_t(node)].m_AxesId;
    return axes < 0 ? nullptr : &skeleton.m_AxesArray[std::size_t(axes)];
}

float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }
float4 AxisSigns(const Axes& axes) { return float4(SignOf(axes.m_Sgn.x), SignOf(axes.m_Sgn.y), SignOf(axes.m_Sgn.z), 0); }
// Replaces w before a division, so that a half turn (w = 0) gives a huge but finite tangent, whose
// arctangent is close to pi/2.
float NonZeroW(float w) { return w == 0 ? 1e-6f : w; }

// The limit mapping: min maps to -1 and max to +1; a limit on the wrong
// side of 0 passes the value through, a limit of 0 gives 0.
float AngleToMuscle(float angle, float min, float max)
{
    // Each side of 0 is scaled by its own limit: with min -0.5 and max 2, an angle of -0.25 gives
    // -0.5 and an angle of 1 gives 0.5. Nothing is clamped, so an angle beyond its limit gives a
    // value beyond -1 or +1.
    if (angle < 0)
        return min < 0 ? angle / -min : (min > 0 ? angle : 0.0f);
    return max > 0 ? angle / max : (max < 0 ? angle : 0.0f);
}

// Inverse of AngleToMuscle, side by side: with min -0.5, a value of -0.5 gives 0.5 * -0.5 = -0.25.
float MuscleToAngle(float value, float min, float max)
{
    if (value < 0)
        return min < 0 ? -value * min : (min > 0 ? value : 0.0f);
    return max > 0 ? value * max : (max < 0 ? value : 0.0f);
}

// tan(h) by a rational approximation, h clamped just inside +-pi/2.
float HalfAngleTangent(float h)
{
    constexpr float c1 = -0.0957823023f, c2 = -0.429116189f, c3 = 0.00970993657f;
    // The denominator below is only about 0.0003 at pi/2 and changes sign soon after, so h has to
    // be bounded first.
    h = std::clamp(h, -1.57079542f, 1.57079732f);
    const float h2 = h * h;
    return (h + c1 * h2 * h) / (1.0f + c2 * h2 + c3 * h2 * h2);
}

// Inverse of JointRotationFromEuler for a unit quaternion. d is minus half the sine of the second
// angle: a turn of 0.6 about y alone gives d = -0.282 and the answer 0.6. The atan2 arguments
// leave out a common factor 2, and their 0.5 terms rely on y having length 1.
float4 EulerAnglesOf(const float4& y)
{
    const float d = y.x * y.z - y.w * y.y;
    const float halfPi = std::numbers::pi_v<float> / 2;
    // Near a second angle of -pi/2 or +pi/2 the first and third turn about the same axis and can't
    // be told apart, so the first takes the whole turn and the third is 0. Both branches also keep
    // 2 * d within the range of asin.
    if (d >= 0.49999899f)
        return float4(std::atan2(y.w * y.x - y.y * y.z, -y.x * y.z - y.w * y.y), -halfPi, 0, 0);
    if (d <= -0.49999899f)
        return float4(std::atan2(y.x * y.y - y.z * y.w, y.y * y.y + y.w * y.w - 0.5f), halfPi, 0, 0);
    return float4(std::atan2(y.w * y.x + y.y * y.z, y.z * y.z + y.w * y.w - 0.5f), float(-std::asin(2.0 * double(d))),
                  std::atan2(y.x * y.y + y.z * y.w, y.x * y.x + y.w * y.w - 0.5f), 0);
}

float4 SwingTwistAnglesOf(const float4& y, const Axes& axes)
{
    const float w = NonZeroW(y.w);
    const float a = y.x / w, b = y.y / w, c = y.z / w;
    const float4 sgn = AxisSigns(axes);
    const float twist = 2 * std::atan(sgn.x * a);
    const float denominator = 1 + a * a;
    switch (axes.m_Type)
    {
    case 1:
        // Undoes the coupling in JointRotationFromMuscles. Tangents 1, 0.5 and 0.2 (signs
        // positive) become b = 0.5 + 0.2 = 0.7 and c = 0.2 - 0.5 = -0.3 there; here b - a * c = 1,
        // divided by 1 + a * a = 2, gives 0.5 back.
        return float4(twist, 2 * std::atan(sgn.y * (b - a * c) / denominator),
                      2 * std::atan(sgn.z * (c + a * b) / denominator), 0);
    case 2:
        return float4(twist, 2 * std::atan(sgn.y * (b + a * c) / denominator),
                      2 * std::atan(sgn.z * (c - a * b) / denominator), 0);
    default:
        return float4(twist, 2 * std::atan(sgn.y * b), 2 * std::atan(sgn.z * c), 0);
    }
}

float4 JointRotationFromEuler(const float4& v)
{
    const float sx = std::sin(v.x / 2), cx = std::cos(v.x / 2);
    const float sy = std::sin(v.y / 2), cy = std::cos(v.y / 2);
    const float sz = std::sin(v.z / 2), cz = std::cos(v.z / 2);
    return float4(sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
                  cx * cy * cz + sx * sy * sz);
}

float4 JointRotationFromMuscles(const float4& v, const Axes& axes)
{
    const Limit& limit = axes.m_Limit;
    const float4 sgn = AxisSigns(axes);
    const float tx = sgn.x * HalfAngleTangent(MuscleToAngle(v.x, limit.m_Min.x, limit.m_Max.x) / 2);
    const float ty = sgn.y * HalfAngleTangent(MuscleToAngle(v.y, limit.m_Min.y, limit.m_Max.y) / 2);
    const float tz = sgn.z * HalfAngleTangent(MuscleToAngle(v.z, limit.m_Min.z, limit.m_Max.z) / 2);
    switch (axes.m_Type)
    {
    case 1:
        // Types 1 and 2 differ only in the sign of the twist-swing products; SwingTwistAnglesOf
        // has to change together with them.
        return QuaternionNormalizeOrIdentity(float4(tx, ty + tx * tz, tz - tx * ty, 1));
    case 2:
        return QuaternionNormalizeOrIdentity(float4(tx, ty - tx * tz, tz + tx * ty, 1));
    default:
        return QuaternionNormalizeOrIdentity(float4(tx, ty, tz, 1));
    }
}

float4 TwistAxisOf(const float4& rotation, const Axes& axes)
{
    return QuaternionRotate(QuaternionNormalizeOrIdentity(QuaternionMul(rotation, axes.m_PostQ)), float4(1, 0, 0, 0));
}

// From q0 toward q1 by t, the shorter way round.
float4 RotationTowards(const float4& q0, const float4& q1, float t)
{
    // q1 and -q1 are one rotation, so q1 is first flipped to q0's side; without that the
    // straight-line blend could go the long way.
    return QuaternionNormalizeOrIdentity(q0 + (q1 * QuaternionSign(q0, q1) - q0) * t);
}

// These are the cases the solver can't handle: a bone of length 0 would make twoAB 0, and bones in
// line have no cross product to serve as the bend axis.
bool IsDegenerateLimb(const float4& a, const float4& b, const float4& c, const float4& target)
{
    const float4 upper = b - a, lower = c - b;
    const float4 bend = Cross3(upper, lower);
    return Dot3(upper, upper) * Dot3(lower, lower) == 0 || Dot3(bend, bend) == 0 || Dot3(target - a, target - a) == 0;
}
} // namespace

void Skeleton::GetAxisValues(float4& values, const Skeleton& skeleton, const SkeletonPose& local, std::int32_t node)
{
    const float4& q = local.m_X[std::size_t(node)].q;
    const Axes* axes = NodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        const float w = NonZeroW(q.w);
        values = float4(q.x / w, q.y / w, q.z / w, 0);
        return;
    }
    // Strips the axes' own frames: y is the rotation for which q = m_PreQ * y *
    // conjugate(m_PostQ), the product SetAxisValues builds.
    const float4 y = QuaternionNormalizeOrIdentity(
        QuaternionMul(QuaternionMul(QuaternionConjugate(axes->m_PreQ), q), axes->m_PostQ));
    const float4 angles = axes->m_Type == 3 ? EulerAnglesOf(y) : SwingTwistAnglesOf(y, *axes);
    const Limit& limit = axes->m_Limit;
    values = float4(AngleToMuscle(angles.x, limit.m_Min.x, limit.m_Max.x),
                    AngleToMuscle(angles.y, limit.m_Min.y, limit.m_Max.y),
                    AngleToMuscle(angles.z, limit.m_Min.z, limit.m_Max.z), 0);
}

void Skeleton::SetAxisValues(const Skeleton& skeleton, SkeletonPose& local, const float4& values, std::int32_t node)
{
    float4& q = local.m_X[std::size_t(node)].q;
    const Axes* axes = NodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        q = QuaternionNormalizeOrIdentity(float4(values.x, values.y, values.z, 1));
        return;
    }
    const float4 y = axes->m_Type == 3 ? JointRotationFromEuler(values) : JointRotationFromMuscles(values, *axes);
    q = QuaternionNormalizeOrIdentity(QuaternionMul(QuaternionMul(axes->m_PreQ, y), QuaternionConjugate(axes->m_PostQ)));
}

void Skeleton::AlignTwistAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, std::int32_t node)
{
    const Axes* axes = NodeAxes(skeleton, node);
    if (axes == nullptr)
        return;
    const float4 arc = ShortestArc3(TwistAxisOf(rotation, *axes), TwistAxisOf(reference, *axes));
    // Opposite axes have no single shortest turn: the rotation stays.
    if (Dot(arc, arc) == 0)
        return;
    rotation = QuaternionNormalizeOrIdentity(QuaternionMul(arc, rotation));
}

void Skeleton::StretchTwoBoneChain(const Skeleton&, std::int32_t a, std::int32_t b, std::int32_t c,
                                   const float4& target, const float4& stretch, SkeletonPose& local,
                                   const SkeletonPose& global)
{
    const float4& ta = global.m_X[std::size_t(a)].t;
    const float4& tb = global.m_X[std::size_t(b)].t;
    const float4& tc = global.m_X[std::size_t(c)].t;
    const float chain = Length3(tc - tb) + Length3(tb - ta);
    if (chain == 0)
        return;
    const float ratio = Length3(target - ta) * std::clamp(1.0f / chain, -FLT_MAX, FLT_MAX);
    const auto lane = [ratio](float s) {
        // Stretching sets in before full reach, at ratio 1 - s, and rises quadratically to 1 + s
        // at ratio 1 + s. With s = 0.1, ratio 1 gives k = 0.5 and a factor of 1.025. The negated
        // test also gives 1 for a NaN ratio. With s = 0 and a ratio above 1, k is clamped from
        // infinity to 1 and the factor is still 1.
        if (!(ratio > 1 - s))
            return 1.0f;
        const float k = std::clamp((ratio - (1 - s)) / (2 * s), 0.0f, 1.0f);
        return 1 + s * k * k;
    };
    const float4 factor(lane(stretch.x), lane(stretch.y), lane(stretch.z), lane(stretch.w));
    local.m_X[std::size_t(b)].t = local.m_X[std::size_t(b)].t * factor;
    local.m_X[std::size_t(c)].t = local.m_X[std::size_t(c)].t * factor;
}

void Skeleton::SolveTwoBoneIK(const Skeleton& skeleton, std::int32_t a, std::int32_t b, std::int32_t c,
                              const float4& target, float weight, SkeletonPose& local, SkeletonPose& global)
{
    // Saved before b is overwritten below: the weight blends use these rotations, and the
    // degenerate case puts them back.
    const float4 startA = local.m_X[std::size_t(a)].q;
    const float4 startB = local.m_X[std::size_t(b)].q;

    // The middle joint keeps its first value and 90 % of its third.
    float4 values;
    GetAxisValues(values, skeleton, local, b);
    SetAxisValues(skeleton, local, values * float4(1, 0, 0.9f, 0), b);
    // The positions below are read from global, so it has to follow b's new local rotation. The
    // chain builds on the stored global transform of a's parent, which must be current.
    ComputeGlobalChain(skeleton, local, global, c, a);

    xform& ga = global.m_X[std::size_t(a)];
    xform& gb = global.m_X[std::size_t(b)];
    const xform& gc = global.m_X[std::size_t(c)];
    if (IsDegenerateLimb(ga.t, gb.t, gc.t, target))
    {
        local.m_X[std::size_t(a)].q = startA;
        local.m_X[std::size_t(b)].q = startB;
        ComputeGlobalChain(skeleton, local, global, c, a);
        return;
    }

    // Bend: the angle at b from the current one to the one that puts c at
    // the target's distance from a.
    const float4 lower = gc.t - gb.t, upper = gb.t - ga.t;
    const float aa = Dot3(lower, lower), bb = Dot3(upper, upper);
    const float cc = Dot3(gc.t - ga.t, gc.t - ga.t), dd = Dot3(target - ga.t, target - ga.t);
    const float twoAB = 2 * std::sqrt(aa * bb);
    // Law of cosines; the clamp covers targets out of reach. Bones of 3 and 4 with a target at 8
    // give (9 + 16 - 64) / 24 = -1.6, clamped to -1, so wanted is pi and the limb straightens.
    const float current = std::acos(std::clamp((aa + bb - cc) / twoAB, -1.0f, 1.0f));
    const float wanted = std::acos(std::clamp((aa + bb - dd) / twoAB, -1.0f, 1.0f));
    const float h = (current - wanted) / 2;
    const float4 axis = QuaternionNormalizeOrIdentity(Cross3(upper, lower));
    const float sinH = std::sin(h);
    gb.q = QuaternionNormalizeOrIdentity(
        QuaternionMul(float4(axis.x * sinH, axis.y * sinH, axis.z * sinH, std::cos(h)), gb.q));
    // The weight is applied to the local rotation, starting from startB. Global is then
    // recomputed, because the aim needs c where the weighted bend puts it.
    ComputeLocalChain(skeleton, global, local, b, b);
    local.m_X[std::size_t(b)].q = RotationTowards(startB, local.m_X[std::size_t(b)].q, weight);
    ComputeGlobalChain(skeleton, local, global, c, b);

    // Aim: turn a so that c lies on the line from a to the target.
    const float4 aim = ShortestArc3(gc.t - ga.t, target - ga.t);
    if (Dot(aim, aim) != 0)
        ga.q = QuaternionNormalizeOrIdentity(QuaternionMul(aim, ga.q));
    ComputeLocalChain(skeleton, global, local, a, a);
    // a follows the weight faster than b: at weight 0.5, b is halfway while a keeps only 0.5^4 =
    // 0.0625 of its start. Weight 0 keeps startA, weight 1 drops it.
    const float rest = (1 - weight) * (1 - weight) * (1 - weight) * (1 - weight);
    // The result is in local; the entries of b and c in global were computed before a was aimed.
    local.m_X[std::size_t(a)].q = RotationTowards(local.m_X[std::size_t(a)].q, startA, rest);
}
} // namespace dozivar
