/*
 * Blends the curves of an Animation component's states and writes the results to the objects they
 * animate. SampleStates first checks the bound targets, rebinds and sorts if marked dirty, then
 * blends one slot at a time. A slot number means the same thing in m_BoundProperties and in each
 * state's curve table, so both are renewed together. Up to kMaxMaskedStates blending states are
 * handled with bit masks; above that BlendAllStates tests every state for every slot. Transforms
 * are written raw and told of the change at the end.
 */
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/CurveBinder.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Objects/InstanceIDRemovals.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kBlendWeightThreshold = AnimationState::kBlendWeightThreshold;
constexpr float kSmallestRotationLength = 0.00001f;
const char* const kLocalRotationAttribute = "m_LocalRotation";
const char* const kLocalPositionAttribute = "m_LocalPosition";
const char* const kLocalScaleAttribute = "m_LocalScale";
constexpr int kTransformCurveClassID = 4;

template<class Record> CurveBindingKey MakeCurveKey(Record& record, int classID, const char* attribute, Object* script)
{
    CurveBindingKey key;
    // The key borrows the record's strings, so it must not outlive the record or a change to its
    // path.
    key.path = record.path.c_str();
    key.classID = classID;
    key.attribute = attribute;
    key.script = script;
    // The hash is kept in the record, with 0 meaning not yet computed, so later bindings skip the
    // work.
    if (record.bindingHash == 0)
    {
        key.ComputeHash();
        record.bindingHash = key.hash;
    }
    key.hash = record.bindingHash;
    return key;
}

Object* ScriptOfCurve(const FloatCurve& curve)
{
    // An ID of 0 means no script and skips the lookup; the ID of an object that is gone also gives
    // null.
    return curve.script.GetInstanceID() != 0 ? Object::IDToPointer(curve.script.GetInstanceID()) : nullptr;
}

// Calls visit(record, key, kind of curve) for every curve in binding order.
template<class Visit> void ForEachClipCurve(AnimationClip& clip, Visit visit)
{
    for (QuaternionCurve& record : clip.GetRotationCurves())
        visit(record.curve.GetKeyCount(), static_cast<const void*>(&record),
              MakeCurveKey(record, kTransformCurveClassID, kLocalRotationAttribute, nullptr), kBindLocalRotation);
    for (Vector3Curve& record : clip.GetPositionCurves())
        visit(record.curve.GetKeyCount(), static_cast<const void*>(&record),
              MakeCurveKey(record, kTransformCurveClassID, kLocalPositionAttribute, nullptr), kBindLocalPosition);
    for (Vector3Curve& record : clip.GetScaleCurves())
        visit(record.curve.GetKeyCount(), static_cast<const void*>(&record),
              MakeCurveKey(record, kTransformCurveClassID, kLocalScaleAttribute, nullptr), kBindLocalScale);
    // GetFloatCurves builds deferred records on first use, so the list is complete before
    // addresses of its records are handed out.
    for (FloatCurve& record : clip.GetFloatCurves())
        visit(record.curve.GetKeyCount(), static_cast<const void*>(&record),
              MakeCurveKey(record, record.classID, record.attribute.c_str(), ScriptOfCurve(record)), kBindFloat);
}

// Which slots a curve of each record type may drive: a float curve never
// reads as a transform channel's curve, nor the reverse.
bool CurveFitsSlot(BindKind curveKind, BindKind slotKind)
{
    const bool transformSlot = slotKind == kBindLocalPosition || slotKind == kBindLocalRotation || slotKind == kBindLocalScale;
    // A float curve may also drive a kBindBool slot. An unbound slot passes too, but BlendSlot
    // writes nothing for it.
    if (curveKind == kBindFloat)
        return !transformSlot;
    return curveKind == slotKind;
}

// The layer rule: the highest layer takes what its states ask for (scaled
// down above 1), each lower layer shares what is left; the weights of the
// participants then add up to 1. participates(k) says whether state k
// animates the value in question.
// Scratch arrays of one weight computation: on the stack for the masked
// blend's at most 32 states, from the heap beyond.
template<class T> class BlendScratch
{
public:
    explicit BlendScratch(std::size_t count)
    {
        if (count > kInline)
        {
            m_Heap.resize(count);
            m_Data = m_Heap.data();
        }
    }
    T& operator[](std::size_t index) { return m_Data[index]; }

private:
    // One more than 32, because the array of sums needs an element beyond the state count.
    static constexpr std::size_t kInline = 33;
    T m_Inline[kInline]; // written before read; left uninitialised on purpose
    std::vector<T> m_Heap;
    T* m_Data = m_Inline;
};

template<class Participates>
void ComputeLayerWeights(AnimationState* const* states, int count, Participates participates, float* weights)
{
    if (count == 0)
        return;
    BlendScratch<int> groupOf{std::size_t(count)};
    BlendScratch<float> sums{std::size_t(count) + 1};
    for (int g = 0; g <= count; ++g)
        sums[std::size_t(g)] = 0.0f;
    // Groups are runs of participants on one layer, so the states must already be sorted by layer.
    // Group 0 stays empty if the first participant is on another layer than states[0]; its sum of
    // 0 then takes nothing from the groups below.
    int group = 0;
    int previousLayer = states[0]->GetLayer();
    for (int k = 0; k < count; ++k)
    {
        // A state that does not take part keeps weight 0 in group 0, so the last loops can scale
        // every entry without testing it.
        weights[k] = 0.0f;
        groupOf[std::size_t(k)] = 0;
        if (!participates(k))
            continue;
        const int layer = states[k]->GetLayer();
        if (layer != previousLayer)
            ++group;
        previousLayer = layer;
        sums[std::size_t(group)] += states[k]->GetWeight();
        groupOf[std::size_t(k)] = group;
        weights[k] = states[k]->GetWeight();
    }
    // Each group's factor overwrites its sum once the sum has been used.
    float remaining = 1.0f;
    // Take a top layer with one state at 0.25 and a lower layer with two at 1. The first factor is
    // 1 and leaves 0.75; the second is 0.75 / 2 = 0.375. The weights become 0.25, 0.375 and 0.375.
    for (int g = 0; g <= group; ++g)
    {
        const float sum = sums[std::size_t(g)];
        sums[std::size_t(g)] = remaining / std::max(1.0f, sum);
        // A sum above 1 would make this negative, so it is held at 0 and lower layers get nothing.
        remaining = std::max(0.0f, remaining - remaining * sum);
    }
    float total = 0.0f;
    for (int k = 0; k < count; ++k)
    {
        weights[k] *= sums[std::size_t(groupOf[std::size_t(k)])];
        total += weights[k];
    }
    // A lone state at weight 0.5 is scaled by 2 and so sets the full value. If hardly any weight
    // is left, all weights become 0 instead of being divided by a tiny total.
    const float scale = total > kBlendWeightThreshold ? 1.0f / total : 0.0f;
    for (int k = 0; k < count; ++k)
        weights[k] *= scale;
}

// Blends one slot from the contributors that contribute(visit) hands over
// as (state, weight); writes only when some state contributed.
template<class Contributors> void BlendSlot(const BoundProperty& property, std::size_t slot, Contributors contributors)
{
    bool any = false;
    switch (property.Kind())
    {
    case kUnbound:
        return;
    case kBindLocalPosition:
    case kBindLocalScale:
    {
        Vector3f sum(0.0f, 0.0f, 0.0f);
        contributors([&](const AnimationState& state, float weight) {
            const auto* record = static_cast<const Vector3Curve*>(state.GetCurve(slot));
            sum += record->curve.Evaluate(state.GetWrappedTime()) * weight;
            any = true;
        });
        if (!any)
            return;
        auto& transform = *static_cast<Transform*>(property.targetObject);
        // The raw setter takes all three channels, so the two that are not animated here are
        // passed back as they are. A new scale also needs the transform type worked out again.
        if (property.Kind() == kBindLocalPosition)
            transform.SetLocalValuesRaw(sum, transform.GetLocalRotation(), transform.GetLocalScale());
        else
        {
            transform.SetLocalValuesRaw(transform.GetLocalPosition(), transform.GetLocalRotation(), sum);
            transform.RecalculateTransformType();
        }
        return;
    }
    case kBindLocalRotation:
    {
        Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
        contributors([&](const AnimationState& state, float weight) {
            const auto* record = static_cast<const QuaternionCurve*>(state.GetCurve(slot));
            Quaternionf value = record->curve.Evaluate(state.GetWrappedTime());
            // A quaternion and its negative are the same rotation. Flipping towards the running
            // sum keeps such values from cancelling out; the first one meets a zero sum and is
            // taken as it is.
            if (Dot(value, sum) < 0.0f)
                value = value * -1.0f;
            sum = Quaternionf(sum.x + weight * value.x, sum.y + weight * value.y, sum.z + weight * value.z, sum.w + weight * value.w);
            any = true;
        });
        if (!any)
            return;
        // The weighted sum is not of unit length. Equal parts of no turn and 90 degrees about z
        // give (0, 0, 0.354, 0.854) with length 0.924, which scales to a 45 degree turn. A sum
        // near zero has no direction and becomes the identity.
        const float length = Magnitude(sum);
        const Quaternionf rotation = length < kSmallestRotationLength
                                         ? Quaternionf(0.0f, 0.0f, 0.0f, 1.0f)
                                         : Quaternionf(sum.x / length, sum.y / length, sum.z / length, sum.w / length);
        auto& transform = *static_cast<Transform*>(property.targetObject);
        transform.SetLocalValuesRaw(transform.GetLocalPosition(), rotation, transform.GetLocalScale());
        return;
    }
    default:
    {
        float sum = 0.0f;
        contributors([&](const AnimationState& state, float weight) {
            sum += static_cast<const FloatCurve*>(state.GetCurve(slot))->curve.Evaluate(state.GetWrappedTime()) * weight;
            any = true;
        });
        if (any)
            CurveBinder::WriteFloat(property, sum);
        return;
    }
    }
}
} // namespace

void Animation::SampleStates()
{
    // Comes first, so that no target that has left the ID table is written to below.
    CheckBoundTargets();
    if ((m_DirtyMask & kRebindDirty) != 0)
        BindAllCurves();
    // The sort must precede the blend, since the layer weights depend on the order. It can follow
    // the binding, because curve tables belong to the states and not to their positions.
    if ((m_DirtyMask & kSortDirty) != 0)
        OrderStatesByLayer();
    if (m_BoundProperties.empty())
        return;
    // False means too many states for the masks, not that there are none.
    if (!CollectBlendStates())
        BlendAllStates();
    else if (m_ActiveCount > 0)
        BlendMasked();
    NotifyAnimatedTransforms();
}

void Animation::CheckBoundTargets()
{
    // No object left the instance-ID table since the last check: every
    // target is still the object its ID names.
    const std::uint64_t removals = GetInstanceIDRemovalCount();
    if (removals == m_TargetsCheckedAtRemoval)
        return;
    // Only the pointers are compared; the stored one is not followed, as it may be stale. An ID
    // that now gives null or another object drops the bindings.
    for (const BoundProperty& property : m_BoundProperties)
        if (Object::IDToPointer(property.targetInstanceID) != property.targetObject)
            return DropBindings();
    m_TargetsCheckedAtRemoval = removals;
}

void Animation::BindAllCurves()
{
    CurveBindingKeyMap map;
    CurveBinder::InitKeyMap(map);
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* root = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    CurveBinder* binder = GetCurveBinder();
    if (root != nullptr && binder != nullptr)
    {
        // The first pass gathers the keys of all clips before anything is bound, so curves of
        // different clips with the same key share one slot and can be blended.
        for (AnimationState* state : m_States)
            if (AnimationClip* clip = state->GetClip())
                ForEachClipCurve(*clip, [&map](int, const void*, const CurveBindingKey& key, BindKind) { CurveBinder::AddKey(map, key); });
        binder->BindKeyMap(map, *root, m_BoundProperties, m_AffectedTransforms, m_TransformChangeMask);
        // Done before the state tables are sized and filled, since both use the slot numbers that
        // the map holds after this.
        CurveBinder::CompactBoundProperties(map, m_BoundProperties);
        for (AnimationState* state : m_States)
        {
            state->CleanupCurves();
            state->AllocateCurves(map.size());
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            ForEachClipCurve(*clip, [&](int keyCount, const void* record, const CurveBindingKey& key, BindKind curveKind) {
                // A curve with fewer than two keys gets no table entry, so its state takes no
                // share of that slot's weight.
                if (keyCount < 2)
                    return;
                auto found = map.find(key);
                if (found == map.end() || !CurveFitsSlot(curveKind, m_BoundProperties[found->second].Kind()))
                    return;
                // The table keeps a bare pointer to the clip's record, so a clip whose curve lists
                // change needs a new binding before the next sampling.
                state->SetCurve(found->second, record);
            });
        }
    }
    else
    {
        // With nothing bound, SampleStates returns before it blends.
        m_BoundProperties.clear();
        m_AffectedTransforms.clear();
    }
    // The slots are new, so their state masks must be worked out again even if the same states are
    // blending.
    m_ActiveCount = 0;
    m_DirtyMask &= ~kRebindDirty;
    m_TargetsCheckedAtRemoval = GetInstanceIDRemovalCount();
}

void Animation::OrderStatesByLayer()
{
    std::stable_sort(m_States.begin(), m_States.end(), [](const AnimationState* a, const AnimationState* b) {
        // The highest layer comes first, which is the order ComputeLayerWeights hands out weight
        // in.
        if (a->GetLayer() != b->GetLayer())
            return a->GetLayer() > b->GetLayer();
        // Names break ties in descending order; states with equal names, such as two queued clones
        // of one state, keep their relative order.
        return a->GetName() > b->GetName();
    });
    m_ActiveCount = 0;
    m_DirtyMask &= ~kSortDirty;
}

bool Animation::CollectBlendStates()
{
    int taken = 0;
    bool changed = false;
    for (AnimationState* state : m_States)
    {
        if (!state->TakesPartInBlend())
            continue;
        if (taken == kMaxMaskedStates)
            return false;
        changed = changed || m_ActiveStates[std::size_t(taken)] != state;
        m_ActiveStates[std::size_t(taken++)] = state;
    }
    // The same states in the same order as last time, so the masks in the slots still hold.
    if (!changed && taken == m_ActiveCount)
        return true;
    m_ActiveCount = taken;
    for (std::size_t slot = 0; slot < m_BoundProperties.size(); ++slot)
    {
        std::uint32_t mask = 0;
        // Bit k stands for m_ActiveStates[k]. If states 0 and 2 have a curve for the slot, the
        // mask is 5.
        for (int k = 0; k < taken; ++k)
            if (m_ActiveStates[std::size_t(k)]->GetCurve(slot) != nullptr)
                mask |= 1u << k;
        m_BoundProperties[slot].stateMask = mask;
    }
    return true;
}

void Animation::NotifyAwakenedObject(Object*& remembered, const BoundProperty& property)
{
    if (property.Kind() != kBindFloat && property.Kind() != kBindBool)
        return;
    // An object is awakened when the slots move on to another target, so neighbouring slots of one
    // object cost one call. For targets A, A, B, A is awakened when B is reached and B by the
    // caller after its loop.
    if (remembered != nullptr && remembered != property.targetObject)
        remembered->AwakeFromLoad(kDefaultAwakeFromLoad);
    remembered = property.targetObject;
}

void Animation::BlendMasked()
{
    float weights[kMaxMaskedStates]; // each weight set fills the active count
    bool haveWeights = false;
    std::uint32_t weightsMask = 0;
    Object* remembered = nullptr;
    for (std::size_t slot = 0; slot < m_BoundProperties.size(); ++slot)
    {
        const BoundProperty& property = m_BoundProperties[slot];
        const std::uint32_t mask = property.stateMask;
        if (mask == 0)
            continue;
        // Neighbouring slots are often driven by the same states, and equal masks give equal
        // weights, so these are computed again only when the mask changes.
        if (!haveWeights || mask != weightsMask)
        {
            ComputeLayerWeights(m_ActiveStates.data(), m_ActiveCount, [mask](int k) { return (mask & (1u << k)) != 0; }, weights);
            weightsMask = mask;
            haveWeights = true;
        }
        BlendSlot(property, slot, [&](auto add) {
            for (int k = 0; k < m_ActiveCount; ++k)
                if ((mask & (1u << k)) != 0)
                    add(*m_ActiveStates[std::size_t(k)], weights[k]);
        });
        NotifyAwakenedObject(remembered, property);
    }
    if (remembered != nullptr)
        remembered->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void Animation::BlendAllStates()
{
    std::vector<float> weights(m_States.size(), 0.0f);
    Object* remembered = nullptr;
    const int count = int(m_States.size());
    for (std::size_t slot = 0; slot < m_BoundProperties.size(); ++slot)
    {
        // Without masks, participation is tested for each state and slot, so the weights are
        // computed anew for each slot.
        ComputeLayerWeights(
            m_States.data(), count,
            [&](int k) { return m_States[std::size_t(k)]->TakesPartInBlend() && m_States[std::size_t(k)]->GetCurve(slot) != nullptr; },
            weights.data());
        const BoundProperty& property = m_BoundProperties[slot];
        bool contributed = false;
        BlendSlot(property, slot, [&](auto add) {
            // States that took no part have weight 0 and fall out at the threshold, so
            // TakesPartInBlend need not be asked again.
            for (int k = 0; k < count; ++k)
                if (m_States[std::size_t(k)]->GetCurve(slot) != nullptr && weights[std::size_t(k)] > kBlendWeightThreshold)
                {
                    add(*m_States[std::size_t(k)], weights[std::size_t(k)]);
                    contributed = true;
                }
        });
        // A target that nothing was written to is not awakened.
        if (contributed)
            NotifyAwakenedObject(remembered, property);
    }
    if (remembered != nullptr)
        remembered->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void Animation::NotifyAnimatedTransforms()
{
    // Sent once per transform after all slots are written, so a transform with position, rotation
    // and scale curves reports one combined change and listeners see the finished pose.
    const std::uint32_t mask = m_TransformChangeMask | (m_AnimatePhysics ? TransformChangeMask::PhysicsAnimated : 0u);
    for (Transform* transform : m_AffectedTransforms)
        transform->SendTransformChanged(mask);
}
