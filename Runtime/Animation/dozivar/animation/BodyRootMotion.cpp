/*
 * Turns a humanoid clip's body root into a motion transform in two steps: MakeBodyMotionRule
 * derives the start height and constant offsets from the clip, then MotionFromBodyRoot applies
 * them to each body root. Both measure height through BodyHeight, so start and current heights
 * follow the same feet setting.
 */
#include "Runtime/Animation/dozivar/animation/BodyRootMotion.h"

#include <algorithm>
#include <cmath>

namespace dozivar
{
namespace
{
float BodyHeight(const ClipMuscleConstant& clip, const BodyRoot& body)
{
    const float height = body.root.t.y;
    if (!clip.m_HeightFromFeet)
        return height;
    return std::min({height, XformMul(body.root, body.leftFoot).t.y, XformMul(body.root, body.rightFoot).t.y});
}

BodyRoot StartBody(const ClipMuscleConstant& clip)
{
    return BodyRoot{clip.m_StartX, clip.m_LeftFootStartX, clip.m_RightFootStartX};
}
} // namespace

float4 YawOnlyOfTilted(const float4& q)
{
    const float4 v = QuaternionRotate(q, float4(0, 1, 0, 0));
    const float length = Length3(v);
    // The unnormalized rotation from the tilted up vector v back to vertical; multiplied onto q it
    // leaves only the turn about y. For v = (0, -1, 0) it is all zero, which ends as the identity.
    const float4 arc(-v.z, 0, v.x, v.y + length);
    const float4 p = QuaternionMul(arc, q);
    return QuaternionNormalizeOrIdentity(float4(0, p.y, 0, p.w));
}

float4 OrientationOffset(float degrees)
{
    if (degrees == 0)
        return float4(0, 0, 0, 1);
    constexpr float kQuarterTurn = 1.57079637f;
    constexpr float kHalfAngleLimit = 1.57079542f;
    const float a = degrees * 0.0174532924f;
    const float sign = a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f);
    // The quarter turn added and taken away again rounds the half angle as
    // single precision does.
    const float rounded = std::fabs(a) * 0.5f + kQuarterTurn;
    const float half = std::clamp(sign * (rounded - kQuarterTurn), -kHalfAngleLimit, kHalfAngleLimit);
    // Dividing (0, tau, 0, 1) by its length gives the sine and cosine of the half angle: 90
    // degrees has tau 1 and yields about (0, 0.707, 0, 0.707).
    const float tau = std::tan(half);
    return float4(0, tau, 0, 1) * (1.0f / std::sqrt(1.0f + tau * tau));
}

BodyMotionRule MakeBodyMotionRule(const ClipMuscleConstant& clip)
{
    BodyMotionRule rule;
    rule.startHeight = BodyHeight(clip, StartBody(clip));
    rule.offsetRotation = OrientationOffset(clip.m_OrientationOffsetY);
    if (clip.m_KeepOriginalOrientation)
        rule.offsetRotation = QuaternionMul(QuaternionConjugate(YawOnly(clip.m_StartX.q)), rule.offsetRotation);
    rule.offsetTranslation = float4(0, clip.m_Level, 0, 0);
    // Start height 1.2 with level 0.1 gives -1.1, so the motion at the clip's start sits at height
    // 0.1.
    if (clip.m_KeepOriginalPositionY)
        rule.offsetTranslation.y = clip.m_Level - rule.startHeight;
    if (clip.m_KeepOriginalPositionXZ)
    {
        rule.offsetTranslation.x = -clip.m_StartX.t.x;
        rule.offsetTranslation.z = -clip.m_StartX.t.z;
    }
    return rule;
}

xform MotionFromBodyRoot(const ClipMuscleConstant& clip, const BodyMotionRule& rule, const BodyRoot& body)
{
    const xform& ground = clip.m_LoopBlendPositionXZ ? clip.m_StartX : body.root;
    xform motion;
    motion.t = float4(ground.t.x, clip.m_LoopBlendPositionY ? rule.startHeight : BodyHeight(clip, body), ground.t.z, 0) +
               rule.offsetTranslation;
    motion.t.w = body.root.t.w;
    const float4 heading = YawOnly(clip.m_LoopBlendOrientation ? clip.m_StartX.q : body.root.q);
    motion.q = QuaternionNormalizeOrIdentity(QuaternionMul(heading, rule.offsetRotation));
    motion.s = body.root.s;
    return motion;
}
} // namespace dozivar
