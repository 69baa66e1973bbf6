/*
 * Builds a human skeleton from a fixed table of bone positions, with its records in the rig's own
 * allocator. The constructor collects the present body bones as nodes, hangs finger nodes from
 * both hands, then copies that temporary list into skeleton records. It turns the global positions
 * into parent-relative ones and calls Update to derive the global pose from them. Each parent is
 * added before its children, so one forward pass settles the hierarchy.
 */
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"

#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"

#include <algorithm>
#include <vector>

namespace dozivar_testing
{
namespace
{
struct RigBone
{
    std::int32_t parent; // a human bone
    float4 position;     // global, metres
};

// Indexed by HumanBone, so the row order must match that enum. A parent also has to stand above
// its children, because the constructor looks up the parent's node when it adds the child.
const RigBone kRigBones[kHumanBoneCount] = {
    {-1, float4(0, 1.0f, 0, 0)},           // hips
    {kHips, float4(-0.1f, 0.95f, 0, 0)},   {kHips, float4(0.1f, 0.95f, 0, 0)},
    {kLeftUpperLeg, float4(-0.1f, 0.5f, 0, 0)}, {kRightUpperLeg, float4(0.1f, 0.5f, 0, 0)},
    {kLeftLowerLeg, float4(-0.1f, 0.08f, 0, 0)}, {kRightLowerLeg, float4(0.1f, 0.08f, 0, 0)},
    {kHips, float4(0, 1.1f, 0, 0)},        // spine
    {kSpine, float4(0, 1.3f, 0, 0)},       // chest
    {kChest, float4(0, 1.5f, 0, 0)},       // neck
    {kNeck, float4(0, 1.6f, 0, 0)},        // head
    {kChest, float4(-0.05f, 1.45f, 0, 0)}, {kChest, float4(0.05f, 1.45f, 0, 0)},
    {kLeftShoulder, float4(-0.2f, 1.45f, 0, 0)}, {kRightShoulder, float4(0.2f, 1.45f, 0, 0)},
    {kLeftUpperArm, float4(-0.45f, 1.45f, 0, 0)}, {kRightUpperArm, float4(0.45f, 1.45f, 0, 0)},
    {kLeftLowerArm, float4(-0.7f, 1.45f, 0, 0)}, {kRightLowerArm, float4(0.7f, 1.45f, 0, 0)},
    {kLeftFoot, float4(-0.1f, 0, 0.12f, 0)}, {kRightFoot, float4(0.1f, 0, 0.12f, 0)},
    {kHead, float4(-0.03f, 1.65f, 0.08f, 0)}, {kHead, float4(0.03f, 1.65f, 0.08f, 0)},
    {kHead, float4(0, 1.57f, 0.06f, 0)}, // jaw
};

struct RigNode
{
    std::int32_t parent;
    float4 position;
};

// Climbs the table from the given bone until one has a node, and returns that node, or -1 when the
// chain runs out. With the chest missing, the neck asks for kChest, finds no node, moves on to
// kSpine and hangs there.
std::int32_t PresentAncestor(const std::vector<std::int32_t>& nodeOfBone, std::int32_t bone)
{
    while (bone >= 0 && nodeOfBone[std::size_t(bone)] < 0)
        bone = kRigBones[bone].parent;
    return bone < 0 ? -1 : nodeOfBone[std::size_t(bone)];
}

void AddFingers(std::vector<RigNode>& nodes, Hand& hand, std::int32_t handNode, float side)
{
    // Copied by value: push_back below may move the nodes, which would leave a reference dangling.
    const float4 base = nodes[std::size_t(handNode)].position;
    for (std::uint32_t finger = 0; finger < kFingerCount; ++finger)
    {
        std::int32_t parent = handNode;
        for (std::uint32_t phalanx = 0; phalanx < kPhalanxCount; ++phalanx)
        {
            // Phalanges step outwards along x and fingers spread along z: on the right hand (side
            // 1), finger 0, phalanx 1 lies at base + (0.06, 0, -0.04).
            const float4 position = base + float4(side * 0.03f * float(phalanx + 1), 0, 0.02f * float(finger) - 0.04f, 0);
            hand.m_HandBoneIndex[FingerBoneIndex(finger, phalanx)] = std::int32_t(nodes.size());
            nodes.push_back({parent, position});
            parent = std::int32_t(nodes.size()) - 1;
        }
    }
}
} // namespace

HumanRig::HumanRig(std::initializer_list<HumanBone> missing)
{
    human = NewRecord<Human>(blobs);
    std::vector<RigNode> nodes;
    std::vector<std::int32_t> nodeOfBone(kHumanBoneCount, -1);
    for (std::uint32_t bone = 0; bone < kHumanBoneCount; ++bone)
    {
        if (std::find(missing.begin(), missing.end(), HumanBone(bone)) != missing.end())
            continue;
        nodeOfBone[bone] = std::int32_t(nodes.size());
        nodes.push_back({PresentAncestor(nodeOfBone, kRigBones[bone].parent), kRigBones[bone].position});
        human->m_HumanBoneIndex[bone] = nodeOfBone[bone];
    }
    Hand* left = NewRecord<Hand>(blobs);
    Hand* right = NewRecord<Hand>(blobs);
    AddFingers(nodes, *left, nodeOfBone[kLeftHand], -1);
    AddFingers(nodes, *right, nodeOfBone[kRightHand], 1);
    human->m_LeftHand = left;
    human->m_RightHand = right;
    human->m_HasLeftHand = human->m_HasRightHand = true;

    skeleton = NewRecord<Skeleton>(blobs);
    skeleton->m_Count = std::uint32_t(nodes.size());
    Node* records = NewRecords<Node>(blobs, skeleton->m_Count);
    std::uint32_t* ids = NewRecords<std::uint32_t>(blobs, skeleton->m_Count);
    Axes* axes = NewRecords<Axes>(blobs, 1);
    axes->m_Type = 1;
    axes->m_Limit.m_Min = float4(-1, -1, -1, 0);
    axes->m_Limit.m_Max = float4(1, 1, 1, 0);
    for (std::uint32_t i = 0; i < skeleton->m_Count; ++i)
    {
        records[i].m_ParentId = nodes[i].parent;
        // All nodes share the single axes record, so a change to its limits reaches the whole
        // figure.
        records[i].m_AxesId = 0;
        ids[i] = 1000 + i;
    }
    skeleton->m_Node = records;
    skeleton->m_ID = ids;
    skeleton->m_AxesCount = 1;
    skeleton->m_AxesArray = axes;
    human->m_Skeleton = skeleton;

    local = Skeleton::CreateSkeletonPose(*skeleton, blobs);
    global = Skeleton::CreateSkeletonPose(*skeleton, blobs);
    for (std::uint32_t i = 0; i < skeleton->m_Count; ++i)
    {
        const std::int32_t parent = nodes[i].parent;
        // Subtraction is enough as long as no parent is rotated or scaled: the left upper leg gets
        // (-0.1, 0.95, 0) - (0, 1, 0) = (-0.1, -0.05, 0). A root keeps its global position.
        local->m_X[i].t = parent < 0 ? nodes[i].position : nodes[i].position - nodes[std::size_t(parent)].position;
    }
    Update();
}

// Position reads the global pose, so call this after changing local.
void HumanRig::Update() { Skeleton::ComputeGlobalPose(*skeleton, *local, *global); }
} // namespace dozivar_testing
