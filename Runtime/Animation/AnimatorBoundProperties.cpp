/*
 * Binds the curves of a ControllerBindingSet to objects in the scene, then writes evaluated values
 * to them. Both public bind functions run BindProperties, which resolves paths to transforms, may
 * drop a tail of constant transform bindings, fills the records and builds the evaluation data
 * with its default values. A transform record does not store its value index: each pass recounts
 * it from the first record, so record order and channels must stay as bound. Transform writes
 * leave changes pending until they are sent, while float and reference writes end in AwakeFromLoad
 * on the object. Destroy callbacks clear the targets of objects that die.
 */
#include "Runtime/Animation/AnimatorBoundProperties.h"

#include "Runtime/Animation/AnimatorTransformTable.h"
#include "Runtime/Animation/HierarchyPathHashes.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
// Absolute and per component: a difference equal to the tolerance already counts as a change.
constexpr float kConstantTolerance = 1e-5f;

// Yields a record's index within the value array of its channel. For the channels position,
// rotation, position, scale, position it returns 0, 0, 1, 0, 2. A pass that skips a record must
// still advance for it, or the later records of that channel read their neighbour's value.
struct ChannelCursor
{
    // Indexed by the channel number itself. Channels start at 1, so slot 0 goes unused. Advance
    // does no range check, so callers test IsChannel first.
    std::int32_t next[4] = {};
    std::int32_t Advance(std::int32_t channel) { return next[channel]++; }
};

bool IsChannel(std::int32_t channel) { return channel >= kTransformPosition && channel <= kTransformScale; }

// userData is the AnimatorBoundProperties given at registration, so that object must keep its
// address and stay alive while any callback is registered.
void OnBoundPropertyTargetDestroyed(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kWillDestroyEvent)
        return;
    auto& bindings = *static_cast<AnimatorBoundProperties*>(userData);
    // Float and reference records can be reset whole because their value index is their position
    // in the array, which does not move.
    const auto clear = [sender](BoundGenericProperty* records, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i)
            if (records[i].targetObject == sender)
                records[i] = BoundGenericProperty();
    };
    // A transform record keeps its channel: the records after it find
    // their values by counting the records of their channel.
    for (std::uint32_t i = 0; i < bindings.m_TransformBindingCount; ++i)
        if (bindings.m_TransformBindings[i].targetObject == sender)
            bindings.m_TransformBindings[i].targetObject = nullptr;
    clear(bindings.m_FloatBindings, bindings.m_FloatBindingCount);
    clear(bindings.m_ObjectReferenceBindings, bindings.m_ObjectReferenceBindingCount);
}

template<class Visit> void ForEachRecord(AnimatorBoundProperties& bindings, Visit visit)
{
    for (std::uint32_t i = 0; i < bindings.m_TransformBindingCount; ++i)
        visit(bindings.m_TransformBindings[i]);
    for (std::uint32_t i = 0; i < bindings.m_FloatBindingCount; ++i)
        visit(bindings.m_FloatBindings[i]);
    for (std::uint32_t i = 0; i < bindings.m_ObjectReferenceBindingCount; ++i)
        visit(bindings.m_ObjectReferenceBindings[i]);
}

void RegisterBoundPropertyCallbacks(AnimatorBoundProperties& bindings)
{
    ForEachRecord(bindings, [&bindings](BoundGenericProperty& record) {
        // One object may be the target of many records. The callback scans all three arrays, so
        // one registration per object is enough, and HasEvent stops a second one.
        if (record.targetObject != nullptr && !record.targetObject->HasEvent(&OnBoundPropertyTargetDestroyed, &bindings))
            record.targetObject->AddEvent(&OnBoundPropertyTargetDestroyed, &bindings);
    });
}

// Through the change-checking setters (rect transforms), or as direct field
// writes that leave the change pending.
void WriteTransformValue(Transform& transform, std::int32_t channel, const dozivar::float4& value, bool checked)
{
    if (channel == kTransformRotation)
    {
        const Quaternionf rotation = NormalizedAnimatedRotation(value);
        if (checked)
            return transform.SetLocalRotationDeferred(rotation);
        // The raw setter takes all three local values at once, so the two that are not animated
        // here are read back and passed through unchanged.
        transform.SetLocalValuesRaw(transform.GetLocalPosition(), rotation, transform.GetLocalScale());
        std::uint8_t bits = TransformChangeMask::RotationChanged;
        // With the OddNegative bit set, a rotation is reported as a scale change as well, so code
        // that watches only for scale changes also hears of it.
        if (transform.GetScaleKind() & ScaleKind::OddNegative)
            bits |= TransformChangeMask::ScaleChanged;
        transform.AddPendingChanges(bits);
        return;
    }
    const Vector3f vector(value.x, value.y, value.z);
    if (channel == kTransformPosition)
    {
        if (checked)
            return transform.SetLocalPositionDeferred(vector);
        // No notification goes out here. The change bit stays pending until
        // SendPendingTransformChanges runs.
        transform.SetLocalValuesRaw(vector, transform.GetLocalRotation(), transform.GetLocalScale());
        transform.AddPendingChanges(TransformChangeMask::PositionChanged);
        return;
    }
    // Whatever is neither rotation nor position ends up here as scale, so callers must pass a
    // channel that IsChannel accepts.
    if (checked)
        return transform.SetLocalScaleDeferred(vector);
    transform.SetLocalValuesRaw(transform.GetLocalPosition(), transform.GetLocalRotation(), vector);
    transform.AddPendingChanges(TransformChangeMask::ScaleChanged);
    // Comes after the raw write so that the type is worked out from the new scale. The position
    // and rotation branches return earlier and leave the type as it was.
    transform.RecalculateTransformType();
}

// index counts within the channel's own array, as ChannelCursor hands it out, and is not checked
// against the array's size. The reference is good only as long as that array lives.
const dozivar::float4& ChannelValue(const dozivar::ValueArray& values, std::int32_t channel, std::int32_t index)
{
    if (channel == kTransformPosition)
        return values.m_PositionValues[index];
    return channel == kTransformRotation ? values.m_QuaternionValues[index] : values.m_ScaleValues[index];
}

// The static_cast picks the const overload; without it this function would call itself. The
// const_cast takes off just the const added here, since the caller's array was not const.
dozivar::float4& ChannelValue(dozivar::ValueArray& values, std::int32_t channel, std::int32_t index)
{
    return const_cast<dozivar::float4&>(ChannelValue(static_cast<const dozivar::ValueArray&>(values), channel, index));
}

// Rotations fill all four components. Positions and scales set w to 0, a component that
// WriteTransformValue ignores for them.
dozivar::float4 CurrentTransformValue(const Transform& transform, std::int32_t channel)
{
    if (channel == kTransformRotation)
    {
        const Quaternionf& q = transform.GetLocalRotation();
        return dozivar::float4(q.x, q.y, q.z, q.w);
    }
    const Vector3f& v = channel == kTransformPosition ? transform.GetLocalPosition() : transform.GetLocalScale();
    return dozivar::float4(v.x, v.y, v.z, 0.0f);
}

// The avatar's skeleton pose value of the node with this path, false when none.
bool SkeletonPoseValue(const dozivar::AvatarConstant* avatar, std::uint32_t path, std::int32_t channel,
                       dozivar::float4& out)
{
    // On each false return out is left untouched, so a caller must not read it then.
    if (avatar == nullptr || avatar->m_AvatarSkeletonPose.IsNull())
        return false;
    const std::int32_t node = FindSkeletonNodeIndex(avatar->m_AvatarSkeleton.Get(), path);
    const dozivar::SkeletonPose& pose = *avatar->m_AvatarSkeletonPose;
    // The node index comes from the skeleton, but the pose has its own count, so the index is
    // tested again before the pose is read.
    if (node < 0 || std::uint32_t(node) >= pose.m_Count)
        return false;
    const dozivar::xform& x = pose.m_X[node];
    out = channel == kTransformPosition ? x.t : channel == kTransformRotation ? x.q : x.s;
    return true;
}

// A linear search in which the first entry wins when hashes repeat. The pointer leads into the
// vector, which lets BindProperties turn it into an index, and it dies when the vector is resized.
const HierarchyPathEntry* FindEntryByPath(const std::vector<HierarchyPathEntry>& entries, std::uint32_t path)
{
    for (const HierarchyPathEntry& entry : entries)
        if (entry.pathHash == path)
            return &entry;
    return nullptr;
}

// Goes from path to skeleton node and from there to the entry holding that node, without comparing
// the entries' own hashes. It serves the bind without hierarchy, where they are collected in
// kPathsByNameIDs mode.
const HierarchyPathEntry* FindEntryBySkeletonNode(const std::vector<HierarchyPathEntry>& entries,
                                                  const dozivar::AvatarConstant* avatar, std::uint32_t path)
{
    const std::int32_t node = FindSkeletonNodeIndex(avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr, path);
    if (node < 0)
        return nullptr;
    for (const HierarchyPathEntry& entry : entries)
        if (entry.skeletonIndex == node)
            return &entry;
    return nullptr;
}

// A count of 0 gives null without being a failure, so callers must look at failed and not at the
// pointer. The flag is set but never cleared, which lets several calls share one.
BoundGenericProperty* NewRecords(std::uint32_t count, dozivar::memory::Allocator& alloc, bool& failed)
{
    if (count == 0)
        return nullptr;
    BoundGenericProperty* records = alloc.AllocateArray<BoundGenericProperty>(count);
    if (records == nullptr)
    {
        failed = true;
        return nullptr;
    }
    for (std::uint32_t i = 0; i < count; ++i)
        new (records + i) BoundGenericProperty();
    return records;
}

// Records, for a skeleton node and channel, which value index drives it. Slots without a binding
// keep the -1 written at creation, and when two bindings hit the same slot the later one wins.
void FillSkeletonBindingMap(const ControllerBindingSet& set, std::uint32_t kept,
                            const std::vector<HierarchyPathEntry>& hierarchy, const std::vector<std::int32_t>& matched,
                            bool withHierarchy, AnimatorEvaluationBindings& evaluation)
{
    // The map exists only if the avatar has a skeleton with nodes, so past this line
    // m_AvatarConstant and its skeleton can be dereferenced.
    if (evaluation.m_SkeletonBindingIndices == nullptr)
        return;
    ChannelCursor cursor;
    for (std::uint32_t i = 0; i < kept; ++i)
    {
        const TransformBinding& binding = set.m_TransformBindings[i];
        if (!IsChannel(binding.channel))
            continue;
        // Taken before the node is looked up, so a binding that matches no node still uses up its
        // value index.
        const std::int32_t index = cursor.Advance(binding.channel);
        const std::int32_t node =
            withHierarchy ? (matched[i] >= 0 ? hierarchy[matched[i]].skeletonIndex : -1)
                          : FindSkeletonNodeIndex(evaluation.m_AvatarConstant->m_AvatarSkeleton.Get(), binding.path);
        if (node >= 0 && std::uint32_t(node) < evaluation.m_SkeletonNodeCount)
            evaluation.m_SkeletonBindingIndices[node * 3 + binding.channel - 1] = index;
    }
}

void FillRootMotionLayerMask(AnimatorEvaluationBindings& evaluation)
{
    const dozivar::AvatarConstant* avatar = evaluation.m_AvatarConstant;
    const dozivar::ControllerConstant* controller = evaluation.m_ControllerConstant;
    // Stays 0 when the avatar has no usable root motion bone; the masks below are then searched
    // for hash 0.
    std::uint32_t rootID = 0;
    if (avatar != nullptr && avatar->m_RootMotionBoneIndex >= 0 && !avatar->m_AvatarSkeleton.IsNull() &&
        std::uint32_t(avatar->m_RootMotionBoneIndex) < avatar->m_AvatarSkeleton->m_Count)
        rootID = avatar->m_AvatarSkeleton->m_ID[avatar->m_RootMotionBoneIndex];
    for (std::uint32_t l = 0; l < evaluation.m_LayerCount; ++l)
    {
        // A layer without a skeleton mask animates every node, the bone too.
        const dozivar::SkeletonMask* mask = controller->m_LayerArray[l]->m_SkeletonMask.Get();
        bool moves = mask == nullptr || mask->m_Count == 0;
        // Stops at the first entry that names the bone with a weight above 0. An entry with weight
        // 0 does not count, so a mask holding nothing else for the bone leaves the layer false.
        for (std::uint32_t e = 0; mask != nullptr && e < mask->m_Count && !moves; ++e)
            moves = mask->m_Data[e].m_PathHash == rootID && mask->m_Data[e].m_Weight > 0.0f;
        evaluation.m_RootMotionLayerMask[l] = moves;
    }
}

// Frees what CreateAnimatorEvaluationBindings allocated. The avatar, controller and animation set
// are borrowed pointers and are left alone. It also cleans up after a creation that stopped
// halfway, hence the null tests.
void DestroyAnimatorEvaluationBindings(AnimatorEvaluationBindings* evaluation, dozivar::memory::Allocator& alloc)
{
    if (evaluation == nullptr)
        return;
    // The value array was created from the constant, so it goes first.
    dozivar::DestroyValueArray(evaluation->m_DefaultValues, alloc);
    dozivar::DestroyValueArrayConstant(evaluation->m_ValuesConstant, alloc);
    if (evaluation->m_SkeletonBindingIndices != nullptr)
        alloc.Deallocate(evaluation->m_SkeletonBindingIndices);
    if (evaluation->m_RootMotionLayerMask != nullptr)
        alloc.Deallocate(evaluation->m_RootMotionLayerMask);
    alloc.Deallocate(evaluation);
}

// Returns null if an allocation fails, after releasing what was already made. valueCount may be
// smaller than the animation set's own count when constant transform bindings were dropped.
AnimatorEvaluationBindings* CreateAnimatorEvaluationBindings(const ControllerBindingSet& set, std::uint32_t valueCount,
                                                             const dozivar::AvatarConstant* avatar,
                                                             const dozivar::ControllerConstant* controller,
                                                             dozivar::memory::Allocator& alloc)
{
    AnimatorEvaluationBindings* evaluation = alloc.Allocate<AnimatorEvaluationBindings>();
    if (evaluation == nullptr)
        return nullptr;
    new (evaluation) AnimatorEvaluationBindings();
    evaluation->m_AvatarConstant = avatar;
    evaluation->m_ControllerConstant = controller;
    evaluation->m_AnimationSet = set.m_AnimationSet;
    bool failed = false;
    const dozivar::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton != nullptr && skeleton->m_Count != 0)
    {
        evaluation->m_SkeletonBindingIndices = alloc.AllocateArray<std::int32_t>(std::size_t(skeleton->m_Count) * 3);
        failed |= evaluation->m_SkeletonBindingIndices == nullptr;
        if (!failed)
        {
            // The count is set only once the array exists, since FillSkeletonBindingMap uses it as
            // the bound. A skeleton of 50 nodes gets 150 slots, all -1 until a binding claims
            // them.
            evaluation->m_SkeletonNodeCount = skeleton->m_Count;
            std::fill_n(evaluation->m_SkeletonBindingIndices, std::size_t(skeleton->m_Count) * 3, -1);
        }
    }
    evaluation->m_ValuesConstant = dozivar::CloneValueArrayConstant(set.m_AnimationSet->m_ValuesConstant, valueCount, alloc);
    evaluation->m_DefaultValues =
        evaluation->m_ValuesConstant != nullptr ? dozivar::CreateValueArray(evaluation->m_ValuesConstant, alloc) : nullptr;
    // Covers both steps above, because a failed clone leaves the default values null too.
    failed |= evaluation->m_DefaultValues == nullptr;
    const std::uint32_t layers = controller != nullptr ? controller->m_LayerCount : 0;
    if (!failed && layers != 0)
    {
        evaluation->m_RootMotionLayerMask = alloc.AllocateArray<bool>(layers);
        failed = evaluation->m_RootMotionLayerMask == nullptr;
        if (!failed)
        {
            // Must be set before the fill, which loops up to m_LayerCount.
            evaluation->m_LayerCount = layers;
            FillRootMotionLayerMask(*evaluation);
        }
    }
    if (failed)
    {
        DestroyAnimatorEvaluationBindings(evaluation, alloc);
        return nullptr;
    }
    return evaluation;
}

// Seeds float values that are driven by controller parameters with the parameters' own defaults.
// If parameter 2 is bound to value 5 and its m_Index is 1, then float 1 of the controller's
// defaults is copied to float 5 here.
void CopyParameterDefaults(const ControllerBindingSet& set, const dozivar::ControllerConstant* controller,
                           dozivar::ValueArray& defaults)
{
    const dozivar::AnimationSet& animationSet = *set.m_AnimationSet;
    if (controller == nullptr || controller->m_Values.IsNull() || controller->m_DefaultValues.IsNull())
        return;
    const dozivar::ValueArrayConstant& parameters = *controller->m_Values;
    const dozivar::ValueArray& parameterDefaults = *controller->m_DefaultValues;
    for (std::uint32_t p = 0; p < animationSet.m_ParameterCount && p < parameters.m_Count; ++p)
    {
        const std::int32_t value = animationSet.m_ParameterBindingIndices[p];
        const dozivar::ValueConstant& parameter = parameters.m_ValueArray[p];
        // Skips parameters bound to no value, those that are not floats and indices beyond either
        // array, leaving the value that was there before.
        if (value < 0 || std::uint32_t(value) >= defaults.m_FloatCount || parameter.m_Type != dozivar::kFloatType ||
            parameter.m_Index >= parameterDefaults.m_FloatCount)
            continue;
        defaults.m_FloatValues[value] = parameterDefaults.m_FloatValues[parameter.m_Index];
    }
}

// Fills the defaults with the state at bind time: from the live transforms when there are
// transform records, otherwise from the avatar's skeleton pose. Bindings without a source keep
// what CreateValueArray gave them.
void ReadDefaultBindingValues(const ControllerBindingSet& set, const AnimatorBoundProperties& bindings,
                              std::uint32_t kept, bool withHierarchy, const dozivar::AvatarConstant* avatar,
                              const dozivar::ControllerConstant* controller, dozivar::ValueArray& defaults)
{
    if (withHierarchy)
    {
        ChannelCursor cursor;
        for (std::uint32_t i = 0; i < bindings.m_TransformBindingCount; ++i)
        {
            const BoundGenericProperty& record = bindings.m_TransformBindings[i];
            const std::int32_t channel = set.m_TransformBindings[i].channel;
            if (!IsChannel(channel))
                continue;
            // Advanced even if the target is null, to keep the indices in step with
            // ApplyTransformBindingValues.
            const std::int32_t index = cursor.Advance(channel);
            if (record.targetObject != nullptr)
                ChannelValue(defaults, channel, index) =
                    CurrentTransformValue(*static_cast<Transform*>(record.targetObject), channel);
        }
    }
    else
    {
        ChannelCursor cursor;
        // No transform records exist in this mode, so the loop runs over the bindings themselves,
        // up to the same kept count that sized the values.
        for (std::uint32_t i = 0; i < kept; ++i)
        {
            const TransformBinding& binding = set.m_TransformBindings[i];
            if (!IsChannel(binding.channel))
                continue;
            const std::int32_t index = cursor.Advance(binding.channel);
            dozivar::float4 value;
            if (SkeletonPoseValue(avatar, binding.path, binding.channel, value))
                ChannelValue(defaults, binding.channel, index) = value;
        }
    }
    // Float and reference values are indexed by record position, with no cursor.
    for (std::uint32_t i = 0; i < bindings.m_FloatBindingCount; ++i)
        if (bindings.m_FloatBindings[i].customType != kBindUnbound)
            defaults.m_FloatValues[i] = ReadBoundFloat(bindings.m_FloatBindings[i]);
    for (std::uint32_t i = 0; i < bindings.m_ObjectReferenceBindingCount; ++i)
        if (bindings.m_ObjectReferenceBindings[i].customType != kBindUnbound)
            defaults.m_IntValues[i] = ReadBoundReference(bindings.m_ObjectReferenceBindings[i]);
    // Runs last so that a parameter's default replaces the value just read from the bound object
    // in the same slot.
    CopyParameterDefaults(set, controller, defaults);
}

// Does the work of both public bind functions. The order matters: paths are matched before the
// constant tail is measured, and the kept count from that sizes both the transform records and the
// value array.
AnimatorBoundProperties* BindProperties(const ControllerBindingSet& set, Transform& animatorTransform,
                                        const dozivar::AvatarConstant* avatar,
                                        const dozivar::ControllerConstant* controller, bool allowConstantOptimization,
                                        bool withHierarchy, dozivar::memory::Allocator& alloc)
{
    const HierarchyPathMode mode = withHierarchy ? kPathsBySkeleton : kPathsByNameIDs;
    std::vector<HierarchyPathEntry> hierarchy;
    CollectHierarchyPathHashes(animatorTransform, CRC32Init(), hierarchy, avatar, mode);
    // Index into hierarchy for each transform binding, with -1 for no match. Without hierarchy the
    // entries all stay -1 and nodes are found through the skeleton instead.
    std::vector<std::int32_t> matched(set.m_TransformBindingCount, -1);
    if (withHierarchy)
        for (std::uint32_t i = 0; i < set.m_TransformBindingCount; ++i)
            if (const HierarchyPathEntry* entry = FindEntryByPath(hierarchy, set.m_TransformBindings[i].path))
                matched[i] = std::int32_t(entry - hierarchy.data());
    const std::uint32_t kept = allowConstantOptimization
                                   ? CountTransformBindingsDifferingFromDefault(set, hierarchy, matched, avatar, mode)
                                   : set.m_TransformBindingCount;

    AnimatorBoundProperties* bindings = alloc.Allocate<AnimatorBoundProperties>();
    if (bindings == nullptr)
        return nullptr;
    new (bindings) AnimatorBoundProperties();
    bool failed = false;
    // Without hierarchy no transform records are made, so ApplyTransformBindingValues has nothing
    // to write. The kept bindings still get values, reached through the skeleton binding map.
    bindings->m_TransformBindingCount = withHierarchy ? kept : 0;
    bindings->m_TransformBindings = NewRecords(bindings->m_TransformBindingCount, alloc, failed);
    bindings->m_FloatBindingCount = set.m_FloatBindingCount;
    bindings->m_FloatBindings = NewRecords(set.m_FloatBindingCount, alloc, failed);
    bindings->m_ObjectReferenceBindingCount = set.m_ObjectReferenceBindingCount;
    bindings->m_ObjectReferenceBindings = NewRecords(set.m_ObjectReferenceBindingCount, alloc, failed);
    if (failed)
    {
        DestroyAnimatorBoundProperties(bindings, alloc);
        return nullptr;
    }

    // Records and bindings share the index i because bindings are dropped only from the end. A
    // binding without a match keeps its record with a null target, so the count per channel stays
    // right.
    ChannelCursor cursor;
    for (std::uint32_t i = 0; i < bindings->m_TransformBindingCount; ++i)
    {
        const std::int32_t channel = set.m_TransformBindings[i].channel;
        BoundGenericProperty& record = bindings->m_TransformBindings[i];
        record.customType = channel;
        Transform* target = matched[i] >= 0 ? hierarchy[matched[i]].transform : nullptr;
        record.targetObject = target;
        if (target != nullptr)
        {
            // One rect transform among the targets switches the writes of every record to the
            // change-checking setters, not just its own.
            bindings->m_HasRectTransform |= target->IsRectTransform();
            bindings->m_TransformChangeBits |= channel == kTransformScale ? 11u : 3u;
        }
        if (!IsChannel(channel))
            continue;
        const std::int32_t index = cursor.Advance(channel);
        // Notes where the animator's own transform finds its values, so ApplyRootTransformValues
        // can write it without walking the records. If a channel is bound twice, the later index
        // stays.
        if (target == &animatorTransform)
            (channel == kTransformPosition   ? bindings->m_RootPositionIndex
             : channel == kTransformRotation ? bindings->m_RootRotationIndex
                                             : bindings->m_RootScaleIndex) = index;
    }

    AnimationBindingCache& cache = GetAnimationBindingCache();
    // Returns null for a path with no object. The loops below then leave that record as it was
    // constructed.
    const auto targetOf = [&](std::uint32_t path) {
        const HierarchyPathEntry* entry =
            withHierarchy ? FindEntryByPath(hierarchy, path) : FindEntryBySkeletonNode(hierarchy, avatar, path);
        return entry != nullptr ? entry->transform : nullptr;
    };
    for (std::uint32_t i = 0; i < set.m_FloatBindingCount; ++i)
        if (Transform* target = targetOf(set.m_FloatBindings[i].path))
            cache.BindFloatCurve(set.m_FloatBindings[i], *target, bindings->m_FloatBindings[i]);
    for (std::uint32_t i = 0; i < set.m_ObjectReferenceBindingCount; ++i)
        if (Transform* target = targetOf(set.m_ObjectReferenceBindings[i].path))
            cache.BindReferenceCurve(set.m_ObjectReferenceBindings[i], *target, bindings->m_ObjectReferenceBindings[i]);

    // One value goes away for each dropped transform binding. With 100 values, 40 transform
    // bindings and 30 kept, 30 + 100 - 40 = 90 remain.
    const std::uint32_t valueCount = kept + set.m_AnimationSet->m_ValuesConstant->m_Count - set.m_TransformBindingCount;
    bindings->m_EvaluationBindings = CreateAnimatorEvaluationBindings(set, valueCount, avatar, controller, alloc);
    if (bindings->m_EvaluationBindings == nullptr)
    {
        DestroyAnimatorBoundProperties(bindings, alloc);
        return nullptr;
    }
    FillSkeletonBindingMap(set, kept, hierarchy, matched, withHierarchy, *bindings->m_EvaluationBindings);
    // Has to follow the loops that set the targets: a target stored later would get no callback,
    // and its record would keep a dangling pointer once the object dies.
    RegisterBoundPropertyCallbacks(*bindings);
    ReadDefaultBindingValues(set, *bindings, kept, withHierarchy, avatar, controller,
                             *bindings->m_EvaluationBindings->m_DefaultValues);
    // True when no constant binding had to be kept, which includes a set that had none to begin
    // with.
    bindings->m_ConstantTailSkipped = allowConstantOptimization && kept == set.m_AnimatedTransformBindingCount;
    return bindings;
}

// Writes the records and calls AwakeFromLoad once per run of records with the same target. Targets
// A, A, B give one call for A, made after the first write to B, and one for B at the end; A, B, A
// would call A twice.
template<class Write>
void ApplyRecords(const BoundGenericProperty* records, std::uint32_t count, Write write)
{
    Object* current = nullptr;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const BoundGenericProperty& record = records[i];
        // A record whose write returns false does not become current, so an object that received
        // no value is not awakened.
        if (record.customType == kBindUnbound || !write(record, i))
            continue;
        if (current != nullptr && current != record.targetObject)
            current->AwakeFromLoad(kAnimationAwakeFromLoad);
        current = record.targetObject;
    }
    if (current != nullptr)
        current->AwakeFromLoad(kAnimationAwakeFromLoad);
}
} // namespace

// Returns null on failed allocation. The result belongs to the caller, who frees it with
// DestroyAnimatorBoundProperties and the same allocator. It keeps pointers to the avatar, the
// controller and the set's animation set, which must outlive it.
AnimatorBoundProperties* BindAnimatorProperties(const ControllerBindingSet& set, Transform& animatorTransform,
                                                const dozivar::AvatarConstant* avatar,
                                                const dozivar::ControllerConstant* controller,
                                                bool allowConstantOptimization, dozivar::memory::Allocator& alloc)
{
    return BindProperties(set, animatorTransform, avatar, controller, allowConstantOptimization, true, alloc);
}

// For animators whose bones are driven through the skeleton map and not by transform records.
// Float and reference curves find their object through the avatar's skeleton node, so a path
// outside the skeleton stays unbound.
AnimatorBoundProperties* BindAnimatorPropertiesWithoutHierarchy(const ControllerBindingSet& set,
                                                                Transform& animatorTransform,
                                                                const dozivar::AvatarConstant* avatar,
                                                                const dozivar::ControllerConstant* controller,
                                                                bool allowConstantOptimization,
                                                                dozivar::memory::Allocator& alloc)
{
    return BindProperties(set, animatorTransform, avatar, controller, allowConstantOptimization, false, alloc);
}

// Must pass the same function and address as the registration, since that pair identifies the
// callback.
void UnregisterBoundPropertyCallbacks(AnimatorBoundProperties& bindings)
{
    ForEachRecord(bindings, [&bindings](BoundGenericProperty& record) {
        if (record.targetObject != nullptr)
            record.targetObject->RemoveEvent(&OnBoundPropertyTargetDestroyed, &bindings);
    });
}

void DestroyAnimatorBoundProperties(AnimatorBoundProperties* bindings, dozivar::memory::Allocator& alloc)
{
    if (bindings == nullptr)
        return;
    // Has to come before the arrays are freed: it reads the targets from them, and a callback left
    // behind would later write into freed memory.
    UnregisterBoundPropertyCallbacks(*bindings);
    for (BoundGenericProperty* records :
         {bindings->m_TransformBindings, bindings->m_FloatBindings, bindings->m_ObjectReferenceBindings})
        if (records != nullptr)
            alloc.Deallocate(records);
    DestroyAnimatorEvaluationBindings(bindings->m_EvaluationBindings, alloc);
    alloc.Deallocate(bindings);
}

// Returns how many leading transform bindings must be kept. The animated ones always count; the
// constant ones after them count up to the last whose default differs from the current value. With
// 6 animated of 10 and a difference only at index 7, the result is 8, so index 6 is kept though it
// matches.
std::uint32_t CountTransformBindingsDifferingFromDefault(const ControllerBindingSet& set,
                                                         const std::vector<HierarchyPathEntry>& hierarchy,
                                                         const std::vector<std::int32_t>& matched,
                                                         const dozivar::AvatarConstant* avatar, int mode)
{
    std::uint32_t result = set.m_AnimatedTransformBindingCount;
    std::uint32_t cursor = 0;
    for (std::uint32_t i = set.m_AnimatedTransformBindingCount; i < set.m_TransformBindingCount; ++i)
    {
        const TransformBinding& binding = set.m_TransformBindings[i];
        const std::uint32_t n = GetTransformBindingValueCount(binding.channel);
        dozivar::float4 current;
        bool found = false;
        if (mode == kPathsBySkeleton)
        {
            // A binding without a match cannot differ, so it does not extend the kept range,
            // though a later difference still keeps it.
            found = matched[i] >= 0;
            if (found)
                current = CurrentTransformValue(*hierarchy[matched[i]].transform, binding.channel);
        }
        else
            found = SkeletonPoseValue(avatar, binding.path, binding.channel, current);
        if (found && cursor + n <= set.m_DefaultValueCount)
        {
            const float components[4] = {current.x, current.y, current.z, current.w};
            // There is no early exit, as the last difference decides the result.
            for (std::uint32_t c = 0; c < n; ++c)
                if (std::fabs(components[c] - set.m_DefaultValues[cursor + c]) >= kConstantTolerance)
                    result = i + 1;
        }
        // m_DefaultValues is packed without gaps, so the cursor moves on for unmatched bindings
        // too; otherwise later ones would be compared with the wrong defaults.
        cursor += n;
    }
    return result;
}

bool HasRootTransformBindings(const AnimatorBoundProperties& bindings)
{
    return bindings.m_RootPositionIndex != -1 || bindings.m_RootRotationIndex != -1 || bindings.m_RootScaleIndex != -1;
}

// values must have the layout set up at bind time. Passing the animator's transform as skip leaves
// that one to ApplyRootTransformValues.
void ApplyTransformBindingValues(const AnimatorBoundProperties& bindings, const dozivar::ValueArray& values,
                                 Transform* skip)
{
    ChannelCursor cursor;
    for (std::uint32_t i = 0; i < bindings.m_TransformBindingCount; ++i)
    {
        const BoundGenericProperty& record = bindings.m_TransformBindings[i];
        const std::int32_t channel = record.customType;
        if (!IsChannel(channel))
            continue;
        // Taken before the null and skip tests, because a skipped record still owns a value.
        const std::int32_t index = cursor.Advance(channel);
        auto* target = static_cast<Transform*>(record.targetObject);
        if (target == nullptr || target == skip)
            continue;
        WriteTransformValue(*target, channel, ChannelValue(values, channel, index), bindings.m_HasRectTransform);
    }
}

void ApplyRootTransformValues(const AnimatorBoundProperties& bindings, const dozivar::ValueArray& values,
                              Transform& animatorTransform)
{
    // The order must follow the channel numbers, as the loop reads roots[channel - 1].
    const std::int32_t roots[3] = {bindings.m_RootPositionIndex, bindings.m_RootRotationIndex, bindings.m_RootScaleIndex};
    for (std::int32_t channel = kTransformPosition; channel <= kTransformScale; ++channel)
        if (roots[channel - 1] >= 0)
            WriteTransformValue(animatorTransform, channel, ChannelValue(values, channel, roots[channel - 1]),
                                bindings.m_HasRectTransform);
    // Runs even if no root channel is bound, so changes already pending are sent as well.
    animatorTransform.SendPendingTransformChanges();
}

void ApplyFloatBindingValues(const AnimatorBoundProperties& bindings, const dozivar::ValueArray& values)
{
    // The smaller count wins, so records beyond the end of a shorter value array are not written.
    ApplyRecords(bindings.m_FloatBindings, std::min(bindings.m_FloatBindingCount, values.m_FloatCount),
                 [&values](const BoundGenericProperty& record, std::uint32_t i) {
                     return WriteBoundFloat(record, values.m_FloatValues[i]);
                 });
}

void ApplyObjectReferenceBindingValues(const AnimatorBoundProperties& bindings, const dozivar::ValueArray& values)
{
    // References travel in the integer array, so m_IntCount is the limit here.
    ApplyRecords(bindings.m_ObjectReferenceBindings, std::min(bindings.m_ObjectReferenceBindingCount, values.m_IntCount),
                 [&values](const BoundGenericProperty& record, std::uint32_t i) {
                     return WriteBoundReference(record, values.m_IntValues[i]);
                 });
}

// Sends the changes left pending by the transform writes, so call it after them. Either pointer
// may be null.
void SendBoundTransformChanges(Transform& animatorTransform, const AnimatorBoundProperties* bindings,
                               const AnimatorTransformTable* table)
{
    // The bits in bindings are set once at bind time and tell that some transform was bound, not
    // that a value changed in this pass.
    const bool wrote = (bindings != nullptr && bindings->m_TransformChangeBits != 0) ||
                       (table != nullptr && table->m_ChangeBits != 0);
    if (wrote)
        animatorTransform.SendPendingTransformChanges();
}
