/*
 * Turns a human's muscle values into local bone rotations and measures global poses of the body.
 * HumanFixMissingBones has to run before HumanPoseToSkeletonPose, because the latter skips
 * unmapped bones and their muscles would otherwise have no effect. The mass centre and body
 * orientation start from a global pose that the caller supplies, not from muscles. These steps
 * find nodes through m_HumanBoneIndex, where a negative entry means that the human lacks the bone.
 */
#include "Runtime/Animation/dozivar/human/Human.h"

#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cfloat>

namespace dozivar
{
// Rows follow the HumanBone order. The left lower leg's row {21, -1, 22} puts muscle 21 on z, none
// on y and 22 on x. The kHumanBonesWithX, Y and Z bit sets restate which entries are not -1, so a
// change here must be made there too.
const std::int32_t kHumanBoneMuscles[kHumanBoneCount][3] = {
    {-1, -1, -1}, {18, 19, 20}, {26, 27, 28}, {21, -1, 22}, {29, -1, 30}, {23, 24, -1},
    {31, 32, -1}, {0, 1, 2},    {3, 4, 5},    {6, 7, 8},    {9, 10, 11},  {34, 35, -1},
    {43, 44, -1}, {36, 37, 38}, {45, 46, 47}, {39, -1, 40}, {48, -1, 49}, {41, 42, -1},
    {50, 51, -1}, {25, -1, -1}, {33, -1, -1}, {12, 13, -1}, {14, 15, -1}, {16, 17, -1},
};

// The eyes and the jaw weigh 0, so mapping them never moves the mass centre.
const float kHumanBoneDefaultMass[kHumanBoneCount] = {12,  10, 10, 4,   4,   0.8f, 0.8f, 2.5f, 24,   1,    4, 0.5f,
                                                      0.5f, 2, 2,  1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0, 0};

namespace
{
// Muscles that the folding of missing bones moves.
enum FoldedMuscle : std::uint32_t
{
    // These values must agree with kHumanBoneMuscles. The spine, chest, neck and head entries name
    // the first of three consecutive muscles, and FoldThreeMuscles reaches the other two by adding
    // 1 and 2.
    kSpineFrontBack = 0,
    kChestFrontBack = 3,
    kNeckNodDownUp = 6,
    kHeadNodDownUp = 9,
    kLeftShoulderDownUp = 34,
    kLeftShoulderFrontBack = 35,
    kLeftArmDownUp = 36,
    kLeftArmFrontBack = 37,
    kRightShoulderDownUp = 43,
    kRightShoulderFrontBack = 44,
    kRightArmDownUp = 45,
    kRightArmFrontBack = 46,
};

bool HasBone(const Human& human, std::uint32_t bone) { return human.m_HumanBoneIndex[bone] >= 0; }

float DefaultMassTotal()
{
    float total = 0;
    for (float mass : kHumanBoneDefaultMass)
        total += mass;
    return total;
}

// The three muscles of the bone that has them, into its neighbour's.
void FoldThreeMuscles(HumanPose& pose, std::uint32_t from, std::uint32_t into)
{
    // The sum is not clamped, so the receiving muscle can leave the range either one had. Clearing
    // the source makes a second fold add nothing.
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        pose.m_DoFArray[into + i] += pose.m_DoFArray[from + i];
        pose.m_DoFArray[from + i] = 0;
    }
}

void FoldShoulder(HumanPose& pose, std::uint32_t downUp, std::uint32_t frontBack, std::uint32_t armDownUp,
                  std::uint32_t armFrontBack)
{
    // Only a fraction of the shoulder's motion reaches the arm: a down-up value of 1 adds 0.15 to
    // the arm's, a front-back value of 1 adds 0.28125. The arm's twist muscle is not touched.
    pose.m_DoFArray[armDownUp] += 0.15f * pose.m_DoFArray[downUp];
    pose.m_DoFArray[armFrontBack] += 0.28125f * pose.m_DoFArray[frontBack];
    pose.m_DoFArray[downUp] = 0;
    pose.m_DoFArray[frontBack] = 0;
}

float BoneMuscle(const HumanPose& pose, std::int32_t muscle) { return muscle < 0 ? 0.0f : pose.m_DoFArray[std::size_t(muscle)]; }

// The bone's global position; a missing bone reads as the fallback.
float4 BonePosition(const Human& human, const SkeletonPose& global, std::uint32_t bone, const float4& fallback)
{
    const std::int32_t node = human.m_HumanBoneIndex[bone];
    return node < 0 ? fallback : global.m_X[std::size_t(node)].t;
}

float4 Midpoint(const float4& a, const float4& b) { return (a + b) * 0.5f; }

float4 Normalized3(const float4& v)
{
    // A zero vector stays zero instead of being divided by its length; w is dropped in both cases.
    const float length = Length3(v);
    return length == 0 ? float4() : float4(v.x, v.y, v.z, 0) * (1 / length);
}

// The rotation whose matrix has columns x, y and z, from its dominant term.
float4 QuaternionFromColumns(const float4& x, const float4& y, const float4& z)
{
    const float m00 = x.x, m10 = x.y, m20 = x.z;
    const float m01 = y.x, m11 = y.y, m21 = y.z;
    const float m02 = z.x, m12 = z.y, m22 = z.z;
    // Each branch builds the quaternion scaled by four times one component, picked so that this
    // entry is at least 1 and normalizing never divides by a tiny number. Identity columns give
    // (0, 0, 0, 4), hence (0, 0, 0, 1). A half turn about z has m00 = m11 = -1 and m22 = 1, takes
    // the last branch and gives (0, 0, 4, 0). All-zero columns give the identity.
    float4 q;
    if (m00 >= 0)
        q = m11 + m22 >= 0 ? float4(m21 - m12, m02 - m20, m10 - m01, 1 + m00 + m11 + m22)
                           : float4(1 + m00 - m11 - m22, m01 + m10, m02 + m20, m21 - m12);
    else
        q = m11 >= m22 ? float4(m01 + m10, 1 - m00 + m11 - m22, m12 + m21, m02 - m20)
                       : float4(m02 + m20, m12 + m21, 1 - m00 - m11 + m22, m10 - m01);
    return QuaternionNormalizeOrIdentity(q);
}

const Axes& BoneAxes(const Human& human, std::int32_t node)
{
    // The skeleton must be set and the node must be a valid index; the assertion covers just the
    // axes id.
    const Skeleton& skeleton = *human.m_Skeleton;
    const std::int32_t axes = skeleton.m_Node[std::size_t(node)].m_AxesId;
    RUVOV_ASSERT(axes >= 0);
    return skeleton.m_AxesArray[std::size_t(axes)];
}
} // namespace

Human::Human()
{
    std::fill(m_HumanBoneIndex.begin(), m_HumanBoneIndex.end(), -1);
    std::fill(m_ColliderIndex.begin(), m_ColliderIndex.end(), -1);
    // Dividing by the total makes the 24 masses sum to 1 up to rounding; the hips get 12 / 82.5,
    // about 0.145.
    const float total = DefaultMassTotal();
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        m_HumanBoneMass[i] = kHumanBoneDefaultMass[i] / total;
}

void HumanFixMissingBones(const Human& human, HumanPose& pose)
{
    // The four tests are independent, and none checks that the receiving bone is mapped.
    if (!HasBone(human, kNeck))
        FoldThreeMuscles(pose, kNeckNodDownUp, kHeadNodDownUp);
    if (!HasBone(human, kChest))
        FoldThreeMuscles(pose, kChestFrontBack, kSpineFrontBack);
    if (!HasBone(human, kLeftShoulder))
        FoldShoulder(pose, kLeftShoulderDownUp, kLeftShoulderFrontBack, kLeftArmDownUp, kLeftArmFrontBack);
    if (!HasBone(human, kRightShoulder))
        FoldShoulder(pose, kRightShoulderDownUp, kRightShoulderFrontBack, kRightArmDownUp, kRightArmFrontBack);
}

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, SkeletonPose& local)
{
    // Without a skeleton the local pose is left as it was.
    if (human.m_Skeleton.IsNull())
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    // Starts after the hips, whose row in kHumanBoneMuscles has no muscles.
    for (std::uint32_t bone = kLeftUpperLeg; bone < kHumanBoneCount; ++bone)
    {
        const std::int32_t node = human.m_HumanBoneIndex[bone];
        if (node == -1)
            continue;
        const std::int32_t* muscles = kHumanBoneMuscles[bone];
        // The table lists z, y, x while the vector is x, y, z, hence the reversed order. For the
        // left lower leg this gives (muscle 22, 0, muscle 21, 0).
        const float4 values(BoneMuscle(pose, muscles[2]), BoneMuscle(pose, muscles[1]), BoneMuscle(pose, muscles[0]), 0);
        Skeleton::SetAxisValues(skeleton, local, values, node);
    }
    // Both the flag and the pointer must be set before a hand is posed.
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        HandPoseToSkeletonPose(*human.m_LeftHand, skeleton, pose.m_LeftHandPose, local);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        HandPoseToSkeletonPose(*human.m_RightHand, skeleton, pose.m_RightHandPose, local);
}

float4 HumanBoneCenter(const Human& human, const SkeletonPose& global, std::uint32_t bone)
{
    RUVOV_ASSERT(bone < kHumanBoneCount && HasBone(human, bone));
    const float4 own = BonePosition(human, global, bone, float4());
    // Falling back to the bone's own position keeps each average below valid when a neighbour is
    // missing, since the weights in each case sum to 1.
    const auto at = [&](std::uint32_t other) { return BonePosition(human, global, other, own); };
    switch (bone)
    {
    case kHips:
        return (at(kLeftUpperLeg) + at(kRightUpperLeg) + at(kSpine)) * (1.0f / 3);
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
        // Upper leg, lower leg and foot follow each other two apart.
        return Midpoint(own, at(bone + 2));
    case kSpine:
        // Without a chest the spine stands for the whole trunk, so its centre moves 90% of the way
        // to the middle of the upper arms.
        if (!HasBone(human, kChest))
            return own * 0.1f + (at(kLeftUpperArm) + at(kRightUpperArm)) * 0.45f;
        return Midpoint(own, at(kChest));
    case kChest:
        // The four-point mean needs the neck and both shoulders; if one is missing, the upper arms
        // take their place.
        if (HasBone(human, kNeck) && HasBone(human, kLeftShoulder) && HasBone(human, kRightShoulder))
            return (own + at(kNeck) + at(kLeftShoulder) + at(kRightShoulder)) * 0.25f;
        return (own + at(kLeftUpperArm) + at(kRightUpperArm)) * (1.0f / 3);
    case kNeck:
        return Midpoint(own, at(kHead));
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        // Shoulder, upper arm, lower arm and hand follow each other two apart.
        return Midpoint(own, at(bone + 2));
    default:
        return own;
    }
}

float4 HumanComputeMassCenter(const Human& human, const SkeletonPose& global)
{
    float4 sum;
    float total = 0;
    for (std::uint32_t bone = 0; bone < kHumanBoneCount; ++bone)
    {
        if (!HasBone(human, bone))
            continue;
        const float mass = human.m_HumanBoneMass[bone];
        sum += HumanBoneCenter(human, global, bone) * mass;
        total += mass;
    }
    // Reached when no bone is mapped or when the mapped ones weigh nothing, for example just the
    // eyes. An empty pose gives a default vector.
    if (total == 0)
        return global.m_Count == 0 ? float4() : global.m_X[0].t;
    // Dividing by the mapped mass, not by 1, keeps missing bones from pulling the centre to the
    // origin. The clamp holds the reciprocal of a tiny total, which could overflow to infinity, at
    // the largest float.
    return sum * std::clamp(1 / total, -FLT_MAX, FLT_MAX);
}

float4 HumanComputeBodyOrientation(const Human& human, const SkeletonPose& global)
{
    // An unmapped limb reads as the origin here, so a meaningful result needs both upper legs and
    // both upper arms mapped.
    const float4 leftLeg = BonePosition(human, global, kLeftUpperLeg, float4());
    const float4 rightLeg = BonePosition(human, global, kRightUpperLeg, float4());
    const float4 leftArm = BonePosition(human, global, kLeftUpperArm, float4());
    const float4 rightArm = BonePosition(human, global, kRightUpperArm, float4());
    float4 x = Normalized3((rightLeg - leftLeg) + (rightArm - leftArm));
    const float4 y = Normalized3(Midpoint(leftArm, rightArm) - Midpoint(leftLeg, rightLeg));
    // The left-to-right line need not be perpendicular to the trunk. The trunk direction y is
    // kept, and x is rebuilt from y and z so that the three are at right angles.
    const float4 z = Cross3(x, y);
    x = Cross3(y, z);
    return QuaternionNormalizeOrIdentity(
        QuaternionMul(QuaternionFromColumns(x, y, z), QuaternionConjugate(human.m_RootX.q)));
}

float4 HumanBoneAddPostRotation(const Human& human, std::int32_t node, const float4& q)
{
    // The post-rotation multiplies on the right, as its conjugate does in
    // HumanBoneRemovePostRotation, so for unit quaternions each function undoes the other.
    return QuaternionNormalizeOrIdentity(QuaternionMul(q, BoneAxes(human, node).m_PostQ));
}

float4 HumanBoneRemovePostRotation(const Human& human, std::int32_t node, const float4& q)
{
    return QuaternionNormalizeOrIdentity(QuaternionMul(q, QuaternionConjugate(BoneAxes(human, node).m_PostQ)));
}

float4 GetGoalOrientationOffset(std::uint32_t goal)
{
    // Both feet share one offset but the hands do not: the left hand's is a half turn (w is 0),
    // the right hand's a quarter turn about y.
    static const float4 kOffsets[kHumanGoalCount] = {
        float4(0.5f, -0.5f, 0.5f, 0.5f),
        float4(0.5f, -0.5f, 0.5f, 0.5f),
        float4(0.707107f, 0, 0.707107f, 0),
        float4(0, 0.707107f, 0, 0.707107f),
    };
    RUVOV_ASSERT(goal < kHumanGoalCount);
    return kOffsets[goal];
}
} // namespace dozivar
