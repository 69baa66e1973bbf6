/*
 * Builds, for a controller and its clips, one shared table of the values the clips drive, and for
 * each clip the curve that feeds each value. Clip bindings are first merged into an ordered map
 * that decides whether a value is animated or holds the same constant in the clips that have it.
 * The values are then numbered per kind, animated ones first, and that numbering ties together the
 * clip index arrays, the binding arrays, the value constant and the layer masks. The steps
 * therefore run in a fixed order: merge, number, fill clips, copy arrays, build the value
 * constant, then masks and parameters. Everything in the result comes from the caller's allocator,
 * and a failed allocation undoes the whole build.
 */
#include "Runtime/Animation/ControllerBindingSet.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/dozivar/generic/PlugNames.h"
#include "Runtime/Core/Scene/Transform.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <vector>

namespace
{
constexpr int kParameterCurveClassID = 95;
// Stored through a 16-bit signed index, so a value that a clip does not drive reads as -1 there.
constexpr std::uint16_t kNoCurve = 0xFFFF;

// Value kinds of the value arrays, and 10 for a muscle, which has none.
enum BindingValueKind : std::uint32_t
{
    kKindFloat = dozivar::kFloatType,
    kKindObjectReference = dozivar::kInt32Type,
    kKindPosition = dozivar::kPositionType,
    kKindRotation = dozivar::kQuaternionType,
    kKindScale = dozivar::kScaleType,
    kKindMuscle = dozivar::kLastType,
};

// How a value behaves over the clips merged so far. It moves from new to constant or animated, and
// from constant to animated, but never back. After the merge no entry is still new, because each
// visit to a binding sets one of the other two states.
enum Constancy : std::uint8_t
{
    kConstancyNew = 0,
    kConstancyConstant = 2,
    kConstancyAnimated = 3,
};

// True only for the position to scale range of attributes. A binding on the transform class with
// another attribute fails this test and is handled further on as a float or an object reference.
bool IsTransformBinding(const GenericBinding& binding)
{
    return binding.classID == Transform::kClassID && binding.attribute >= std::uint32_t(kTransformPosition) &&
           binding.attribute <= std::uint32_t(kTransformScale);
}

// Must agree with how the clip lays out its curves, since the first curve of each later binding is
// a running sum of these counts.
std::uint32_t CurveCountOf(const GenericBinding& binding)
{
    return binding.classID == Transform::kClassID ? GetTransformBindingValueCount(std::int32_t(binding.attribute)) : 1;
}

// Decides which bindings of different clips are the same value, as two that compare equal share
// one map entry. Transform-class bindings sort first, by attribute and then path, and nothing else
// about them counts: two that differ only in script are one value. Other bindings are told apart
// by all the fields compared below.
struct BindingOrder
{
    bool operator()(const GenericBinding& a, const GenericBinding& b) const
    {
        const bool aTransform = a.classID == Transform::kClassID, bTransform = b.classID == Transform::kClassID;
        if (aTransform && bTransform)
            return a.attribute != b.attribute ? a.attribute < b.attribute : a.path < b.path;
        if (aTransform != bTransform)
            return aTransform;
        if (a.classID != b.classID)
            return a.classID < b.classID;
        if (a.isPPtrCurve != b.isPPtrCurve)
            return a.isPPtrCurve < b.isPPtrCurve;
        if (a.customType != b.customType)
            return a.customType < b.customType;
        if (a.path != b.path)
            return a.path < b.path;
        if (a.script.GetInstanceID() != b.script.GetInstanceID())
            return a.script.GetInstanceID() < b.script.GetInstanceID();
        return a.attribute < b.attribute;
    }
};

struct BindingValue
{
    std::uint32_t kind = kKindFloat;
    // Position among the values of the same kind, not in the whole table; it stays -1 for a
    // muscle.
    std::int32_t index = -1;
    std::uint32_t curveCount = 1;
    Constancy state = kConstancyNew;
    // Wide enough for a rotation, the largest value. Filled from the first clip that holds the
    // value as a constant, and meaningful only while the state is constant.
    float constants[4] = {};
};

using BindingMap = std::map<GenericBinding, BindingValue, BindingOrder>;

std::uint32_t KindOf(const GenericBinding& binding)
{
    // The order of the tests matters: a position, rotation or scale is recognised before the
    // object-reference flag is looked at, and a muscle only once both are ruled out.
    if (IsTransformBinding(binding))
        return binding.attribute == kTransformScale      ? kKindScale
               : binding.attribute == kTransformRotation ? kKindRotation
                                                         : kKindPosition;
    if (binding.isPPtrCurve)
        return kKindObjectReference;
    return BindsAnimatorMuscle(binding) ? kKindMuscle : kKindFloat;
}

// The clips the set is built from, with what the later steps read of them.
struct ClipSource
{
    const dozivar::ClipMuscleConstant* constant = nullptr;
    const AnimationClipBindingConstant* bindings = nullptr;
};

// Step over one clip's bindings: each binding's value and its first curve.
template<class Visit> void ForEachClipBinding(const ClipSource& clip, Visit visit)
{
    // Curves are numbered by adding up the sizes of the bindings before. With a position, a
    // rotation, a scale and a float in that order, the visits get curves 0, 3, 7 and 10.
    std::uint32_t curve = 0;
    for (const GenericBinding& binding : clip.bindings->genericBindings)
    {
        visit(binding, curve);
        curve += CurveCountOf(binding);
    }
}

// Folds one clip into the map. Only position, rotation and scale can stay constant; any other
// binding is marked animated at once. A clip that lacks a binding does not touch its entry, so a
// value remains constant when the clips that do have it agree.
void MergeClip(const ClipSource& clip, BindingMap& map)
{
    const dozivar::Clip& data = *clip.constant->m_Clip;
    const std::uint32_t animatedCurves = data.m_StreamedClip.curveCount + data.m_DenseClip.m_CurveCount;
    ForEachClipBinding(clip, [&](const GenericBinding& binding, std::uint32_t curve) {
        BindingValue& value = map[binding];
        value.curveCount = CurveCountOf(binding);
        // Constant curves are numbered after the streamed and dense ones. With 5 streamed and 2
        // dense curves, a position at curve 10 starts at constant 3 and needs at least 6
        // constants. For a curve below 7 this subtraction wraps, but the test against
        // animatedCurves comes before the result is used.
        const std::uint32_t constantIndex = curve - animatedCurves;
        // A constant that lies outside the clip's constant data counts as animated.
        if (!IsTransformBinding(binding) || curve < animatedCurves ||
            constantIndex + value.curveCount > data.m_ConstantClip.dataSize)
        {
            // Final for this value: the branches below act only on the new and constant states, so
            // a later clip with a constant cannot turn it back.
            value.state = kConstancyAnimated;
            return;
        }
        const float* constants = data.m_ConstantClip.data.Get() + constantIndex;
        if (value.state == kConstancyNew)
        {
            // The first clip's constants become the reference for the later clips. They are
            // compared byte by byte, so 0.0 and -0.0 count as different and make the value
            // animated.
            std::memcpy(value.constants, constants, value.curveCount * sizeof(float));
            value.state = kConstancyConstant;
        }
        else if (value.state == kConstancyConstant &&
                 std::memcmp(value.constants, constants, value.curveCount * sizeof(float)) != 0)
            value.state = kConstancyAnimated;
    });
}

// Null is returned both for an empty list and for a failed allocation; only the flag tells them
// apart. The flag is set but never cleared here, so a run of calls can share one and test it once
// at the end.
template<class T> T* CopyToAllocator(const std::vector<T>& values, dozivar::memory::Allocator& alloc, bool& failed)
{
    if (values.empty())
        return nullptr;
    T* copy = alloc.AllocateArray<T>(values.size());
    if (copy == nullptr)
    {
        failed = true;
        return nullptr;
    }
    // Copies raw bytes without running constructors, so it suits only element types that can be
    // moved about that way.
    std::memcpy(static_cast<void*>(copy), values.data(), values.size() * sizeof(T));
    return copy;
}

std::int16_t* NewCurveIndices(std::uint32_t count, dozivar::memory::Allocator& alloc, bool& failed)
{
    if (count == 0)
        return nullptr;
    auto* indices = alloc.AllocateArray<std::int16_t>(count);
    if (indices == nullptr)
    {
        failed = true;
        return nullptr;
    }
    // Each entry starts as having no curve; the clip's own bindings then overwrite the ones it
    // drives.
    std::fill_n(indices, count, std::int16_t(kNoCurve));
    return indices;
}

struct ValueCounts
{
    std::uint32_t byKind[dozivar::kLastType + 1] = {};
};

// Maps shared values to one clip's curves. Each index array has a slot for every value of its kind
// in the whole set, not just those of this clip, so slots line up between clips. The map must
// already hold every binding of the clip with its kind and index assigned.
bool FillClipBinding(const ClipSource& clip, const BindingMap& map, const ValueCounts& counts,
                     dozivar::ClipBinding& entry, dozivar::memory::Allocator& alloc)
{
    bool failed = false;
    entry.m_PositionIndices = NewCurveIndices(counts.byKind[kKindPosition], alloc, failed);
    entry.m_QuaternionIndices = NewCurveIndices(counts.byKind[kKindRotation], alloc, failed);
    entry.m_ScaleIndices = NewCurveIndices(counts.byKind[kKindScale], alloc, failed);
    entry.m_FloatIndices = NewCurveIndices(counts.byKind[kKindFloat], alloc, failed);
    entry.m_IntIndices = NewCurveIndices(counts.byKind[kKindObjectReference], alloc, failed);
    if (failed)
        return false;
    std::uint32_t evaluatedCurves = 0;
    ForEachClipBinding(clip, [&](const GenericBinding& binding, std::uint32_t curve) {
        const BindingValue& value = map.at(binding);
        std::int16_t* indices = value.kind == kKindPosition         ? entry.m_PositionIndices
                                : value.kind == kKindRotation       ? entry.m_QuaternionIndices
                                : value.kind == kKindScale          ? entry.m_ScaleIndices
                                : value.kind == kKindFloat          ? entry.m_FloatIndices
                                : value.kind == kKindObjectReference ? entry.m_IntIndices
                                                                    : nullptr;
        // Records only the first curve of the value; the others follow it. A rotation that starts
        // at curve 3 uses curves 3 to 6. Muscles have no array and are skipped.
        if (indices != nullptr)
            indices[value.index] = std::int16_t(curve);
        // Curve numbers rise through the loop, so the last animated binding decides the count. An
        // animated position at 0 followed by a constant rotation at 3 gives 3, while a constant
        // that lies before an animated binding is still included.
        if (value.state == kConstancyAnimated)
            evaluatedCurves = curve + CurveCountOf(binding);
    });
    // Starting from -1 makes a clip without muscle curves add 0 to the maximum below. If the
    // highest muscle curve is 20, at least 21 curves are evaluated.
    std::int32_t lastMuscleCurve = -1;
    for (std::int32_t index : clip.constant->m_IndexArray)
        lastMuscleCurve = std::max(lastMuscleCurve, index);
    entry.m_CurveCount = std::max(evaluatedCurves, std::uint32_t(lastMuscleCurve + 1));
    const auto& mapping = clip.bindings->pptrCurveMapping;
    static_assert(sizeof(PPtr<Object>) == sizeof(std::int32_t));
    // Points into the clip's own mapping instead of a copy, so the entry is valid only while that
    // array stays in place. The size check above is what allows the object pointers to be read as
    // 32-bit integers.
    entry.m_IntegerRemapTable = mapping.empty() ? nullptr : reinterpret_cast<const std::int32_t*>(mapping.data());
    entry.m_IntegerRemapCount = std::uint32_t(mapping.size());
    return true;
}

// Lays the values out as floats, then object references, then transforms. Each one carries its
// index within its type, and this must equal the index given to the value during numbering. It
// does because the binding arrays were filled in that same order.
dozivar::ValueArrayConstant* BuildValueConstant(const ControllerBindingSet& set, dozivar::memory::Allocator& alloc)
{
    const std::uint32_t count = set.m_FloatBindingCount + set.m_ObjectReferenceBindingCount + set.m_TransformBindingCount;
    dozivar::ValueArrayConstant* constant = dozivar::CreateValueArrayConstant(dozivar::kFloatType, count, alloc);
    if (constant == nullptr)
        return nullptr;
    dozivar::ValueConstant* values = constant->m_ValueArray.Get();
    std::uint32_t at = 0;
    for (std::uint32_t i = 0; i < set.m_FloatBindingCount; ++i, ++at)
        values[at] = {set.m_FloatBindings[i].attribute, 0, dozivar::kFloatType, i};
    for (std::uint32_t i = 0; i < set.m_ObjectReferenceBindingCount; ++i, ++at)
        values[at] = {set.m_ObjectReferenceBindings[i].attribute, 0, dozivar::kInt32Type, i};
    // Indexed directly by channel, so channel values must stay below 4. Positions, rotations and
    // scales are counted apart, even where animated and constant transforms follow one another in
    // the array.
    std::uint32_t perChannel[4] = {};
    for (std::uint32_t i = 0; i < set.m_TransformBindingCount; ++i, ++at)
    {
        const TransformBinding& binding = set.m_TransformBindings[i];
        const std::uint32_t type = binding.channel == kTransformScale      ? dozivar::kScaleType
                                   : binding.channel == kTransformRotation ? dozivar::kQuaternionType
                                                                           : dozivar::kPositionType;
        values[at] = {binding.path, 0, type, perChannel[binding.channel]++};
    }
    return constant;
}

bool* MaskEntry(dozivar::ValueArrayMask& mask, const dozivar::ValueConstant& value)
{
    switch (value.m_Type)
    {
        case dozivar::kFloatType: return mask.m_FloatValues.Get() + value.m_Index;
        case dozivar::kInt32Type: return mask.m_IntValues.Get() + value.m_Index;
        case dozivar::kPositionType: return mask.m_PositionValues.Get() + value.m_Index;
        case dozivar::kQuaternionType: return mask.m_QuaternionValues.Get() + value.m_Index;
        case dozivar::kScaleType: return mask.m_ScaleValues.Get() + value.m_Index;
        default: return nullptr;
    }
}

// Needs the value constant to be in place, as the masks are sized and indexed from it. A layer
// with no skeleton mask, or an empty one, lets all values through.
bool FillLayerMasks(const dozivar::ControllerConstant& controller, dozivar::AnimationSet& set,
                    dozivar::memory::Allocator& alloc)
{
    const dozivar::ValueArrayConstant& values = *set.m_ValuesConstant;
    for (std::uint32_t l = 0; l < set.m_LayerCount; ++l)
    {
        dozivar::ValueArrayMask* mask = dozivar::CreateValueArrayMask(&values, alloc);
        if (mask == nullptr)
            return false;
        set.m_LayerValueMasks[l] = mask;
        const dozivar::SkeletonMask* skeletonMask = controller.m_LayerArray[l]->m_SkeletonMask.Get();
        if (skeletonMask == nullptr || skeletonMask->m_Count == 0)
        {
            dozivar::SetValueArrayMask(*mask, true);
            continue;
        }
        for (std::uint32_t v = 0; v < values.m_Count; ++v)
        {
            const dozivar::ValueConstant& value = values.m_ValueArray[v];
            // Floats pass whatever the skeleton mask says. Another value needs an entry with its
            // ID and a weight above zero; the search stops at the first such entry.
            bool enabled = value.m_Type == dozivar::kFloatType;
            for (std::uint32_t e = 0; !enabled && e < skeletonMask->m_Count; ++e)
                enabled = skeletonMask->m_Data[e].m_PathHash == value.m_ID && skeletonMask->m_Data[e].m_Weight > 0.0f;
            if (bool* entry = MaskEntry(*mask, value))
                *entry = enabled;
        }
    }
    return true;
}

// Links controller parameters to the float bindings that animate them, matching the binding's
// attribute with the parameter's ID. The range check keeps a found index inside the set's
// parameter array.
void FillParameterBindings(const dozivar::ControllerConstant& controller, const ControllerBindingSet& bindings,
                           dozivar::AnimationSet& set)
{
    const dozivar::ValueArrayConstant* parameters = controller.m_Values.Get();
    for (std::uint32_t i = 0; i < bindings.m_FloatBindingCount; ++i)
    {
        if (bindings.m_FloatBindings[i].classID != kParameterCurveClassID)
            continue;
        const std::int32_t parameter = dozivar::FindValueIndex(parameters, bindings.m_FloatBindings[i].attribute);
        if (parameter >= 0 && std::uint32_t(parameter) < set.m_ParameterCount)
            set.m_ParameterBindingIndices[parameter] = std::int32_t(i);
    }
    const std::int32_t gravity =
        dozivar::FindValueIndex(set.m_ValuesConstant, dozivar::GetPlugNameID(dozivar::kGravityWeightPlug));
    // Takes the index within the value's type, not its place in the whole table; -1 means that no
    // clip drives the gravity weight.
    set.m_GravityWeightIndex = gravity >= 0 ? std::int32_t(set.m_ValuesConstant->m_ValueArray[gravity].m_Index) : -1;
}
} // namespace

bool BindsAnimatorMuscle(const GenericBinding& binding)
{
    return binding.classID == kParameterCurveClassID && binding.customType == kAnimatorMuscleCustomType;
}

// A rotation has four values, a position or scale three, and any other channel one.
std::uint32_t GetTransformBindingValueCount(std::int32_t channel)
{
    if (channel == kTransformRotation)
        return 4;
    return channel == kTransformPosition || channel == kTransformScale ? 3 : 1;
}

ControllerBindingSet* CreateControllerBindingSet(const dozivar::ControllerConstant* controller,
                                                 std::span<const PPtr<AnimationClip>> clips,
                                                 dozivar::memory::Allocator& alloc)
{
    if (controller == nullptr)
        return nullptr;
    dozivar::AnimationSet* animationSet = dozivar::CreateAnimationSet(*controller, std::uint32_t(clips.size()), alloc);
    if (animationSet == nullptr)
        return nullptr;
    // The distance in bytes from one entry of a clip's remap table to the next, matching the
    // object-pointer array those tables point into.
    animationSet->m_IntegerRemapStride = std::int32_t(sizeof(PPtr<Object>));

    std::vector<ClipSource> sources(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i)
    {
        AnimationClip* clip = clips[i];
        const dozivar::ClipMuscleConstant* constant = clip != nullptr ? clip->GetMuscleConstant() : nullptr;
        // Set for every clip, even one that is null or has no muscle constant, so entries keep the
        // order of the caller's list. Such a clip adds no bindings and its source stays empty.
        animationSet->m_ClipBindings[i].m_ClipIndex = std::int32_t(i);
        if (constant == nullptr || constant->m_Clip.IsNull())
            continue;
        animationSet->m_ClipBindings[i].m_ClipConstant = constant;
        sources[i] = {constant, &clip->GetBindingConstant()};
    }

    BindingMap map;
    for (const ClipSource& source : sources)
        if (source.constant != nullptr)
            MergeClip(source, map);

    // Animated values first, then the constant ones, each in map order.
    std::vector<std::pair<const GenericBinding*, BindingValue*>> ordered;
    // The pointers collected here go into the map's nodes, which stay valid because nothing is
    // added to or removed from the map afterwards.
    for (Constancy state : {kConstancyAnimated, kConstancyConstant})
        for (auto& [binding, value] : map)
            if (value.state == state)
                ordered.emplace_back(&binding, &value);

    ValueCounts counts;
    std::vector<GenericBinding> floats, references;
    std::vector<TransformBinding> transforms;
    std::vector<float> defaults;
    std::uint32_t animatedTransforms = 0;
    for (auto& [binding, value] : ordered)
    {
        value->kind = KindOf(*binding);
        // Numbers each kind from 0. Since animated values come first in the list, they take the
        // lowest indices of their kind: with two animated positions and one constant one, the
        // constant position gets index 2.
        value->index = value->kind == kKindMuscle ? -1 : std::int32_t(counts.byKind[value->kind]++);
        if (IsTransformBinding(*binding))
        {
            transforms.push_back({binding->path, std::int32_t(binding->attribute)});
            // Ends as the count of animated transforms, which form the front of the array. The
            // constant ones behind them add their values to the defaults in the same order, 3 or 4
            // floats each, so a constant position, rotation and scale take 10 floats.
            if (value->state == kConstancyAnimated)
                animatedTransforms = std::uint32_t(transforms.size());
            else
                defaults.insert(defaults.end(), value->constants, value->constants + value->curveCount);
        }
        else if (value->kind == kKindObjectReference)
            references.push_back(*binding);
        else if (value->kind == kKindFloat)
            floats.push_back(*binding);
    }

    bool failed = false;
    // Runs only after all values are numbered, because each clip's index arrays are sized by the
    // final count per kind.
    for (std::size_t i = 0; i < sources.size() && !failed; ++i)
        if (sources[i].constant != nullptr)
            failed = !FillClipBinding(sources[i], map, counts, animationSet->m_ClipBindings[i], alloc);

    ControllerBindingSet* set = failed ? nullptr : alloc.Allocate<ControllerBindingSet>();
    if (set == nullptr)
    {
        // No binding set exists yet to own the animation set, so it is destroyed directly. Once it
        // has been attached below, destroying the binding set takes care of it.
        dozivar::DestroyAnimationSet(animationSet, alloc);
        return nullptr;
    }
    new (set) ControllerBindingSet();
    set->m_AnimationSet = animationSet;
    set->m_FloatBindingCount = std::uint32_t(floats.size());
    // Failures are gathered over the four copies and tested once. An array that could not be had
    // is left null, which the destroy function skips.
    set->m_FloatBindings = CopyToAllocator(floats, alloc, failed);
    set->m_ObjectReferenceBindingCount = std::uint32_t(references.size());
    set->m_ObjectReferenceBindings = CopyToAllocator(references, alloc, failed);
    set->m_AnimatedTransformBindingCount = animatedTransforms;
    set->m_TransformBindingCount = std::uint32_t(transforms.size());
    set->m_TransformBindings = CopyToAllocator(transforms, alloc, failed);
    set->m_DefaultValueCount = std::uint32_t(defaults.size());
    set->m_DefaultValues = CopyToAllocator(defaults, alloc, failed);
    if (!failed)
    {
        animationSet->m_ValuesConstant = BuildValueConstant(*set, alloc);
        failed = animationSet->m_ValuesConstant == nullptr || !FillLayerMasks(*controller, *animationSet, alloc);
    }
    if (failed)
    {
        DestroyControllerBindingSet(set, alloc);
        return nullptr;
    }
    // Comes last because it looks up the gravity weight in the finished value constant; it
    // allocates nothing and cannot fail.
    FillParameterBindings(*controller, *set, *animationSet);
    return set;
}

// Takes null as nothing to do, and also accepts a partly built set. The allocator must be the one
// the set was created with, and the set itself goes last because its members are still read before
// that.
void DestroyControllerBindingSet(ControllerBindingSet* bindings, dozivar::memory::Allocator& alloc)
{
    if (bindings == nullptr)
        return;
    for (void* array : {static_cast<void*>(bindings->m_FloatBindings), static_cast<void*>(bindings->m_ObjectReferenceBindings),
                        static_cast<void*>(bindings->m_TransformBindings), static_cast<void*>(bindings->m_DefaultValues)})
        if (array != nullptr)
            alloc.Deallocate(array);
    dozivar::DestroyAnimationSet(bindings->m_AnimationSet, alloc);
    alloc.Deallocate(bindings);
}
