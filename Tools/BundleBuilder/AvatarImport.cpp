/*
 * Turns an avatar's JSON entry into the AvatarConstant the animation runtime reads. Build flattens
 * the hierarchy into m_Nodes first, and the later steps address transforms by their index in that
 * list: skeletons, poses, name IDs and the human's bone indices. The human map is read before the
 * skeletons are built, because it supplies their joint axes. Records come from one measuring
 * allocator over the avatar's own, and ImportAvatar hands its total to the avatar together with
 * the constant and the names.
 */
#include "Tools/BundleBuilder/AvatarImport.h"

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Tools/BundleBuilder/MeasuringAllocator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using namespace dozivar;

namespace
{
// Applied with both signs, and kept for whichever of "min" and "max" a limit leaves out.
constexpr float kDefaultLimitDegrees = 40;

// One transform of the flattened hierarchy. Its position in m_Nodes is also its skeleton index,
// and parent is such an index, smaller than the node's own; -1 marks the root. The transform is
// borrowed from the loaded scene, not owned.
struct AvatarNode
{
    Transform* transform = nullptr;
    std::string path; // below the root, "/"-joined; empty for the root
    std::int32_t parent = -1;
};

// Serves a single Build: nodes and names pile up in the members and are not cleared. It keeps a
// reference to the context, which must outlive it.
class AvatarBuilder
{
public:
    AvatarBuilder(Avatar& avatar, const FieldContext& context) : m_Context(context), m_Alloc(avatar.GetAllocator()) {}

    AvatarConstant* Build(const json& entry);
    std::size_t Size() const { return m_Alloc.Size(); }
    const NameTable& Names() const { return m_Names; }

private:
    // Being noreturn lets callers go on without a return or a second check, so FieldContext::Fail
    // has to leave by throwing.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const
    {
        m_Context.Fail(field, message);
    }

    // Constructs in allocator memory and runs no destructor here; the records live as long as the
    // allocator keeps that memory. Fields a caller does not set keep the values the type's default
    // construction gives.
    template<class T> T* New() { return new (m_Alloc.Allocate(sizeof(T), kBlobAlignment<T>)) T(); }
    // Like New, for count records in one block, so that m_Node, m_ID and m_X can be indexed by
    // node.
    template<class T> T* NewArray(std::size_t count)
    {
        T* records = static_cast<T*>(m_Alloc.Allocate(sizeof(T) * count, kBlobAlignment<T>));
        for (std::size_t i = 0; i < count; ++i)
            new (records + i) T();
        return records;
    }

    void CheckAvatarKeys(const json& object, std::initializer_list<const char*> keys, const std::string& field) const;
    float AvatarNumber(const json& object, const char* key, float fallback, const std::string& field) const;
    Transform& Root(const json& entry) const;
    void CollectNodes(Transform& transform, const std::string& path, std::int32_t parent);
    Skeleton* BuildSkeleton(const std::vector<std::int32_t>& axesOf, const std::vector<Axes>& axes);
    SkeletonPose* BuildPose();
    std::uint32_t* BuildNameIDs();
    Human* BuildHuman(const json& entry, std::vector<std::int32_t>& axesOf, std::vector<Axes>& axes);
    Axes BoneAxes(const json& limits, const std::string& bone, std::set<std::string>& used) const;
    void ReadLimbSettings(const json& entry, Human& human) const;
    std::int32_t RootMotionBone(const json& entry) const;
    Skeleton* BuildRootMotionChain(std::int32_t bone, const Skeleton& avatar, const SkeletonPose& pose,
                                   SkeletonPose*& chainPose, xform& boneX);

    const FieldContext& m_Context;
    MeasuringAllocator m_Alloc;
    NameTable m_Names;
    std::vector<AvatarNode> m_Nodes;
};

// Refuses keys outside the list, so a misspelt setting stops the import instead of silently
// leaving its default. A key "mni" in the limits of Hips is reported as "avatar.limits.Hips.mni".
void AvatarBuilder::CheckAvatarKeys(const json& object, std::initializer_list<const char*> keys,
                                    const std::string& field) const
{
    if (!object.is_object())
        Fail(field, "expected a JSON object");
    for (const auto& [name, value] : object.items())
        if (std::find_if(keys.begin(), keys.end(), [&name](const char* key) { return name == key; }) == keys.end())
            Fail(field + "." + name, "unknown field");
}

float AvatarBuilder::AvatarNumber(const json& object, const char* key, float fallback, const std::string& field) const
{
    // The presence test must come before operator[], which on a const json object requires the key
    // to exist. A key that is present but null does not count as absent: it fails as not a number.
    if (!object.contains(key))
        return fallback;
    if (!object[key].is_number())
        Fail(field + "." + key, "expected a number");
    return object[key].get<float>();
}

Transform& AvatarBuilder::Root(const json& entry) const
{
    if (!entry.contains("root") || !entry["root"].is_string())
        Fail("avatar.root", "expected the id of the root game object");
    const std::string id = entry["root"].get<std::string>();
    const ResolvedReference root = m_Context.resolve(id, "avatar.root");
    // The class ID is compared before the cast, as static_cast does not check the object's real
    // type.
    auto* gameObject = root.classID == Ruvov::GameObject::kClassID
                           ? static_cast<Ruvov::GameObject*>(Object::IDToPointer(root.instanceID))
                           : nullptr;
    if (gameObject == nullptr || gameObject->GetTransform() == nullptr)
        Fail("avatar.root", "\"" + id + "\" is not a game object with a transform");
    return *gameObject->GetTransform();
}

// Appends the node before its children, so parents come ahead of their descendants. Below a root
// holding Hips with a child Spine, the list is "" at 0, "Hips" at 1 and "Hips/Spine" at 2. The
// root's own name enters no path.
void AvatarBuilder::CollectNodes(Transform& transform, const std::string& path, std::int32_t parent)
{
    // Children get this index and not a pointer, since the recursion can reallocate m_Nodes.
    const std::int32_t index = std::int32_t(m_Nodes.size());
    m_Nodes.push_back({&transform, path, parent});
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        // Skipping a child leaves out everything below it too.
        if (child == nullptr || child->GetGameObjectPtr() == nullptr)
            continue;
        const std::string name = child->GetGameObjectPtr()->GetName();
        CollectNodes(*child, path.empty() ? name : path + "/" + name, index);
    }
}

// Lays out all nodes in m_Nodes order. A human avatar calls this twice with the same arguments,
// giving two equal skeletons in separate records.
Skeleton* AvatarBuilder::BuildSkeleton(const std::vector<std::int32_t>& axesOf, const std::vector<Axes>& axes)
{
    Skeleton* skeleton = New<Skeleton>();
    skeleton->m_Count = std::uint32_t(m_Nodes.size());
    Node* nodes = NewArray<Node>(m_Nodes.size());
    std::uint32_t* ids = NewArray<std::uint32_t>(m_Nodes.size());
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
    {
        nodes[i].m_ParentId = m_Nodes[i].parent;
        // Without a human, axesOf is empty and every node gets -1, meaning no joint axes.
        nodes[i].m_AxesId = i < axesOf.size() ? axesOf[i] : -1;
        // The path hash the animator matches transforms by; the root's is 0.
        ids[i] = ComputeCRC32(m_Nodes[i].path);
        m_Names.Insert(ids[i], m_Nodes[i].path.c_str());
    }
    skeleton->m_Node = nodes;
    skeleton->m_ID = ids;
    // A skeleton without axes keeps its default axes fields.
    if (!axes.empty())
    {
        Axes* records = NewArray<Axes>(axes.size());
        std::copy(axes.begin(), axes.end(), records);
        skeleton->m_AxesCount = std::uint32_t(axes.size());
        skeleton->m_AxesArray = records;
    }
    return skeleton;
}

// Takes the local poses in m_Nodes order, so m_X[i] belongs to m_Node[i] of the skeletons. Each
// call makes a separate array, which lets the avatar, default and human poses share no memory.
SkeletonPose* AvatarBuilder::BuildPose()
{
    SkeletonPose* pose = New<SkeletonPose>();
    pose->m_Count = std::uint32_t(m_Nodes.size());
    xform* x = NewArray<xform>(m_Nodes.size());
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
    {
        const Transform& transform = *m_Nodes[i].transform;
        const Vector3f& t = transform.GetLocalPosition();
        const Quaternionf& q = transform.GetLocalRotation();
        const Vector3f& s = transform.GetLocalScale();
        x[i].t = float4(t.x, t.y, t.z, 0);
        x[i].q = float4(q.x, q.y, q.z, q.w);
        x[i].s = float4(s.x, s.y, s.z, 1);
    }
    pose->m_X = x;
    return pose;
}

// Hashes the bare object name, unlike BuildSkeleton, which hashes the path: the node "Hips/Spine"
// gives the hash of "Spine" here. Here the root counts by its own name, and nodes of equal name
// get equal IDs.
std::uint32_t* AvatarBuilder::BuildNameIDs()
{
    std::uint32_t* ids = NewArray<std::uint32_t>(m_Nodes.size());
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
    {
        const std::string name = m_Nodes[i].transform->GetGameObjectPtr()->GetName();
        ids[i] = ComputeCRC32(name);
        m_Names.Insert(ids[i], name.c_str());
    }
    return ids;
}

// Starts from the default range and overwrites what the limits give, so an entry with only "min"
// keeps 40 as its maximum on all three axes.
Axes AvatarBuilder::BoneAxes(const json& limits, const std::string& bone, std::set<std::string>& used) const
{
    float minimum[3] = {-kDefaultLimitDegrees, -kDefaultLimitDegrees, -kDefaultLimitDegrees};
    float maximum[3] = {kDefaultLimitDegrees, kDefaultLimitDegrees, kDefaultLimitDegrees};
    if (limits.contains(bone))
    {
        // Recorded so that BuildHuman can find limits whose bone the human map never named.
        used.insert(bone);
        const std::string field = "avatar.limits." + bone;
        const json& limit = limits[bone];
        CheckAvatarKeys(limit, {"min", "max"}, field);
        for (const char* key : {"min", "max"})
        {
            if (!limit.contains(key))
                continue;
            const json& angles = limit[key];
            if (!angles.is_array() || angles.size() != 3 ||
                !std::all_of(angles.begin(), angles.end(), [](const json& a) { return a.is_number(); }))
                Fail(field + "." + key, "expected three angles in degrees (x, y, z)");
            float* out = std::string(key) == "min" ? minimum : maximum;
            for (int axis = 0; axis < 3; ++axis)
                out[axis] = angles[std::size_t(axis)].get<float>();
        }
        // Checked on the merged values. Zero must lie inside each range: -60 to 100 passes, 10 to
        // 40 fails. The negated form also rejects a NaN, for which every comparison is false.
        for (int axis = 0; axis < 3; ++axis)
            if (!(minimum[axis] <= 0 && maximum[axis] >= 0 && minimum[axis] >= -180 && maximum[axis] <= 180))
                Fail(field, "each axis runs from -180 .. 0 up to 0 .. 180 degrees");
    }
    // Limits are stored in radians: the default 40 degrees becomes about 0.698.
    const float radians = std::numbers::pi_v<float> / 180;
    Axes axes;
    axes.m_Type = 1;
    axes.m_Limit.m_Min = float4(minimum[0], minimum[1], minimum[2], 0) * radians;
    axes.m_Limit.m_Max = float4(maximum[0], maximum[1], maximum[2], 0) * radians;
    return axes;
}

// Settings the entry leaves out keep the values the Human was constructed with, as each current
// value is passed as the fallback.
void AvatarBuilder::ReadLimbSettings(const json& entry, Human& human) const
{
    if (entry.contains("twists"))
    {
        const json& twists = entry["twists"];
        CheckAvatarKeys(twists, {"arm", "foreArm", "upperLeg", "leg"}, "avatar.twists");
        const std::pair<const char*, float*> settings[] = {{"arm", &human.m_ArmTwist},
                                                           {"foreArm", &human.m_ForeArmTwist},
                                                           {"upperLeg", &human.m_UpperLegTwist},
                                                           {"leg", &human.m_LegTwist}};
        // The pairs hold pointers into the human, so the assignment below writes straight to its
        // fields.
        for (const auto& [key, value] : settings)
        {
            *value = AvatarNumber(twists, key, *value, "avatar.twists");
            if (!(*value >= 0 && *value <= 1))
                Fail(std::string("avatar.twists.") + key, "expected a share from 0 to 1");
        }
    }
    if (entry.contains("stretch"))
    {
        const json& stretch = entry["stretch"];
        CheckAvatarKeys(stretch, {"arm", "leg"}, "avatar.stretch");
        human.m_ArmStretch = AvatarNumber(stretch, "arm", human.m_ArmStretch, "avatar.stretch");
        human.m_LegStretch = AvatarNumber(stretch, "leg", human.m_LegStretch, "avatar.stretch");
        // Stretches have a lower bound only, whereas twists are shares capped at 1.
        if (!(human.m_ArmStretch >= 0 && human.m_LegStretch >= 0))
            Fail("avatar.stretch", "expected stretches of 0 or more");
    }
}

// Resolves each bone name and path to indices, fills the human's bone table and hands back the
// joint axes through axesOf and axes. Build must have collected the nodes already.
Human* AvatarBuilder::BuildHuman(const json& entry, std::vector<std::int32_t>& axesOf, std::vector<Axes>& axes)
{
    const json& map = entry["human"];
    if (!map.is_object())
        Fail("avatar.human", "expected body bone names with the transform path of each");
    // Siblings of equal name have equal paths; emplace keeps the first, so the earlier node in
    // depth-first order is the one a path finds.
    std::map<std::string, std::int32_t> nodeOfPath;
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
        nodeOfPath.emplace(m_Nodes[i].path, std::int32_t(i));
    std::map<std::string, std::uint32_t> boneOfName;
    for (std::uint32_t bone = 0; bone < kHumanBoneCount; ++bone)
        boneOfName.emplace(GetBoneName(bone), bone);

    // Both branches yield a value, so this is a copy or an empty object whose lifetime the
    // reference extends to the end of the method.
    const json& limits = entry.contains("limits") ? entry["limits"] : json::object();
    if (!limits.is_object())
        Fail("avatar.limits", "expected body bone names with their limits");
    std::set<std::string> limited;
    Human* human = New<Human>();
    // Sized per node; -1 means that no bone is mapped there.
    axesOf.assign(m_Nodes.size(), -1);
    for (const auto& [name, path] : map.items())
    {
        const std::string field = "avatar.human." + name;
        const auto bone = boneOfName.find(name);
        if (bone == boneOfName.end())
            Fail(field, "no body bone is named \"" + name + "\"");
        if (!path.is_string())
            Fail(field, "expected a transform path below the root");
        const auto node = nodeOfPath.find(path.get<std::string>());
        if (node == nodeOfPath.end())
            Fail(field, "no transform below the root has the path \"" + path.get<std::string>() + "\"");
        // A node has room for one axes index, so a second bone on it would overwrite the first.
        if (axesOf[std::size_t(node->second)] != -1)
            Fail(field, "\"" + path.get<std::string>() + "\" already plays another bone");
        human->m_HumanBoneIndex[bone->second] = node->second;
        // The index is the size before the push. As json iterates keys in sorted order, mapping
        // Head, Hips and Spine gives them axes 0, 1 and 2; with the nodes root, Hips, Spine, Head,
        // axesOf becomes -1, 1, 2, 0.
        axesOf[std::size_t(node->second)] = std::int32_t(axes.size());
        axes.push_back(BoneAxes(limits, name, limited));
    }
    if (human->m_HumanBoneIndex[kHips] == -1)
        Fail("avatar.human", "a human maps at least its Hips");
    // Has to wait until the loop has visited every mapped bone, since limited fills up there.
    for (const auto& [name, limit] : limits.items())
        if (!limited.contains(name))
            Fail("avatar.limits." + name, "limits for a bone the human map does not name");
    ReadLimbSettings(entry, *human);
    return human;
}

// Answers the bone's index in m_Nodes, or -1 when the entry names none; Build takes -1 as the sign
// to make an empty chain.
std::int32_t AvatarBuilder::RootMotionBone(const json& entry) const
{
    if (!entry.contains("rootMotionBone"))
        return -1;
    if (entry.contains("human"))
        Fail("avatar.rootMotionBone", "a human moves by its body root, not by a root-motion bone");
    if (!entry["rootMotionBone"].is_string())
        Fail("avatar.rootMotionBone", "expected the path of a transform below the root");
    const std::string path = entry["rootMotionBone"].get<std::string>();
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
        if (m_Nodes[i].path == path)
            return std::int32_t(i);
    Fail("avatar.rootMotionBone", "no transform \"" + path + "\" below the root");
}

// The nodes from the root down to the bone, as a chain of their own, with
// their local poses and the bone's placement below the root.
Skeleton* AvatarBuilder::BuildRootMotionChain(std::int32_t bone, const Skeleton& avatar, const SkeletonPose& pose,
                                              SkeletonPose*& chainPose, xform& boneX)
{
    // Walks up the parents and inserts at the front, which turns the order to root first. For
    // "Hips/Spine" at index 2 the chain is 0, 1, 2.
    std::vector<std::int32_t> chain;
    for (std::int32_t node = bone; node != -1; node = m_Nodes[std::size_t(node)].parent)
        chain.insert(chain.begin(), node);
    Skeleton* skeleton = New<Skeleton>();
    skeleton->m_Count = std::uint32_t(chain.size());
    Node* nodes = NewArray<Node>(chain.size());
    std::uint32_t* ids = NewArray<std::uint32_t>(chain.size());
    chainPose = New<SkeletonPose>();
    chainPose->m_Count = std::uint32_t(chain.size());
    xform* x = NewArray<xform>(chain.size());
    boneX = xform();
    for (std::size_t i = 0; i < chain.size(); ++i)
    {
        // In a chain each node's parent is the one before it; the root gets -1.
        nodes[i].m_ParentId = std::int32_t(i) - 1;
        // Keeps the ID from the full skeleton, so a node has the same path hash in both.
        ids[i] = avatar.m_ID[chain[i]];
        x[i] = pose.m_X[chain[i]];
        // The root's own pose is left out because boneX is relative to the root. With the chain
        // root, Hips, Spine it is the Hips pose multiplied by the Spine pose.
        if (i > 0)
            boneX = XformMul(boneX, x[i]);
    }
    skeleton->m_Node = nodes;
    skeleton->m_ID = ids;
    chainPose->m_X = x;
    return skeleton;
}

AvatarConstant* AvatarBuilder::Build(const json& entry)
{
    CheckAvatarKeys(entry, {"root", "human", "limits", "twists", "stretch", "rootMotionBone"}, "avatar");
    // The known-key check accepts these names for any avatar, so their use without a human is
    // refused here.
    if (!entry.contains("human"))
        for (const char* key : {"limits", "twists", "stretch"})
            if (entry.contains(key))
                Fail(std::string("avatar.") + key, "only a human has limits, twists and stretches");
    CollectNodes(Root(entry), "", -1);

    std::vector<std::int32_t> axesOf;
    std::vector<Axes> axes;
    // Fills axesOf and axes, which both skeleton calls read; run later, the skeletons would carry
    // no joint axes.
    Human* human = entry.contains("human") ? BuildHuman(entry, axesOf, axes) : nullptr;
    Skeleton* skeleton = BuildSkeleton(axesOf, axes);
    SkeletonPose* pose = BuildPose();
    SkeletonPose* defaultPose = BuildPose();
    if (human != nullptr)
    {
        // The human plays on the avatar's own nodes, in a copy of its own
        // as a reader lays it out. Written in full, the hands and the
        // root-motion chain are stored as empty records; made here, they
        // count in the reserved size.
        human->m_Skeleton = BuildSkeleton(axesOf, axes);
        human->m_SkeletonPose = BuildPose();
        human->m_LeftHand = New<Hand>();
        human->m_RightHand = New<Hand>();
    }
    const std::int32_t bone = RootMotionBone(entry);
    SkeletonPose* chainPose = nullptr;
    xform boneX;
    // The chain copies IDs and poses by index, so skeleton and pose must be complete by now.
    // Without a bone, boneX stays as constructed.
    Skeleton* chain = bone != -1 ? BuildRootMotionChain(bone, *skeleton, *pose, chainPose, boneX) : New<Skeleton>();
    AvatarConstant* constant = CreateAvatarConstant(skeleton, pose, defaultPose, human, chain, bone, boneX, m_Alloc);
    if (constant == nullptr)
        throw std::bad_alloc();
    // Set after creation because CreateAvatarConstant takes the chain's skeleton but not its pose.
    // An empty pose stands in when there is no chain.
    constant->m_RootMotionSkeletonPose = chainPose != nullptr ? chainPose : New<SkeletonPose>();
    constant->m_SkeletonNameIDCount = skeleton->m_Count;
    constant->m_SkeletonNameIDArray = BuildNameIDs();
    return constant;
}
} // namespace

void ImportAvatar(Avatar& avatar, const json& entry, const FieldContext& context)
{
    // The constant is laid out afresh in the avatar's allocator.
    avatar.ReleaseConstant();
    // The old constant is already released here, so a fault thrown by Build leaves the avatar
    // without it.
    AvatarBuilder builder(avatar, context);
    AvatarConstant* constant = builder.Build(entry);
    // Size is read after Build, when all the records have been allocated.
    avatar.SetAvatar(constant, std::uint32_t(builder.Size() + 64), builder.Names());
    // A null asset after SetAvatar means the avatar was not accepted, and the import fails.
    if (avatar.GetAsset() == nullptr)
        context.Fail("avatar", "the avatar does not pass the engine's own check");
}
