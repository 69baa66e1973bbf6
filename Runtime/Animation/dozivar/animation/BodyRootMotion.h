#pragma once
// Motion transforms of a humanoid clip without motion curves, derived from
// its body root: the root's ground position and height (or the lowest of
// root and feet) with only its heading, shaped by the clip's orientation
// offset, level, keep-original and loop-blend settings.
#include "Runtime/Animation/dozivar/animation/ClipMuscleConstant.h"
#include "Runtime/Animation/dozivar/math/Xform.h"

namespace dozivar
{
// YawOnly of a rotation with an x or z part.
float4 YawOnlyOfTilted(const float4& q);
// q without its tilt: the turn about the vertical axis. A rotation turning
// up exactly onto down has no heading and gives the identity. A turn about
// y alone is its own heading, inline (its float4 comes back in one
// register); a tilted one takes the arc to the vertical out of line.
inline float4 YawOnly(const float4& q)
{
    if (q.x == 0 && q.z == 0)
        return QuaternionNormalizeOrIdentity(float4(0, q.y, 0, q.w));
    return YawOnlyOfTilted(q);
}
// A turn about the vertical axis by degrees; the half angle is clamped just
// below a quarter turn, so angles beyond +-180 act as just under +-180.
float4 OrientationOffset(float degrees);

// A body root and its two feet, the feet relative to the root.
struct BodyRoot
{
    xform root;
    xform leftFoot;
    xform rightFoot;
};

// What the clip's settings add to every motion transform, computed once
// from the clip and its start root.
struct BodyMotionRule
{
    float4 offsetRotation;
    float4 offsetTranslation;
    float startHeight = 0;
};

BodyMotionRule MakeBodyMotionRule(const ClipMuscleConstant& clip);
xform MotionFromBodyRoot(const ClipMuscleConstant& clip, const BodyMotionRule& rule, const BodyRoot& body);
} // namespace dozivar
