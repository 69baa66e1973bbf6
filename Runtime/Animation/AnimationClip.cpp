/*
 * Loads, saves and tears down an animation clip: its curves, events, muscle constant and binding
 * arrays. The VirtualTransfer overloads lead to Transfer, which either walks the object references
 * alone or moves the fields in one fixed order. A binary read may leave arrays inside the clip's
 * shared key storage, so a reread first gives them memory of their own and then releases that
 * storage. A read ends by emptying a refused clip or by checking the muscle constant.
 * AwakeFromLoad drops the cached time range, which GetTimeRange works out again on demand.
 */
#include "Runtime/Animation/AnimationClip.h"

#include "Runtime/Animation/ClipTransferContext.h"
#include "Runtime/Animation/MuscleClipTransfer.h"
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/ClipValidation.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"

#include <limits>
#include <new>

namespace
{
constexpr int kNegativeTimeKeysLine = 1603;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One hook serves the whole process, and null means none is set. AwakeFromLoad calls it with the
// clip, the destructor with a null clip, so a hook must accept both.
AnimationClip::ClipModifiedHook gClipModifiedHook = nullptr;

// Starting from {infinity, -infinity}, the first part replaces both bounds. With range as the
// first argument of min and max, a NaN in part compares false and leaves the bound alone.
void WidenRange(std::pair<float, float>& range, std::pair<float, float> part)
{
    range.first = std::min(range.first, part.first);
    range.second = std::max(range.second, part.second);
}

// Keys and names of their own, out of the clip's curve storage.
template<class Curves> void OwnKeysAndNames(Curves& curves)
{
    for (auto& record : curves)
    {
        auto& keys = record.curve.GetKeys();
        // Assigning from a temporary copy moves the keys out of the shared storage; arrays that
        // already own their memory are left alone, which spares a copy.
        if (!keys.owns_data())
            keys = std::remove_reference_t<decltype(keys)>(keys);
        record.path.Detach();
        // Of the record types passed here, FloatCurve is the one whose attribute name is detached
        // as well as its path.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(record)>, FloatCurve>)
            record.attribute.Detach();
    }
}

template<class Curves> void WidenByCurves(std::pair<float, float>& range, const Curves& curves)
{
    for (const auto& record : curves)
        WidenRange(range, record.curve.GetRange());
}

// Unlinks every state node, leaving the head empty.
void UnlinkAllStates(AnimationClipStateLink& head)
{
    AnimationClipStateLink* node = head.next;
    while (node != &head)
    {
        // The successor is read before the node is linked to itself; read afterwards, node->next
        // would be the node again and the loop would not end.
        AnimationClipStateLink* next = node->next;
        node->previous = node;
        node->next = node;
        node = next;
    }
    head.previous = head.next = &head;
}
} // namespace

AnimationClip::AnimationClip(MemoryLabel label, ObjectCreationMode mode) : Motion(label, mode) {}

AnimationClip::~AnimationClip()
{
    // The hook runs first, while the state nodes are still linked and it can walk them. Unlinking
    // comes last, so that no node keeps pointing at the list head, which is a member of this clip
    // and dies with it.
    if (gClipModifiedHook)
        gClipModifiedHook(nullptr, m_LegacyStateList);
    ReleaseMuscleConstant();
    NotifyUsersOfChange();
    UnlinkAllStates(m_LegacyStateList);
}

void AnimationClip::RegisterClass() { RegisterObjectClass<AnimationClip>("AnimationClip", false); }

void AnimationClip::InitializeClass()
{
    // Data stored under m_UseCompression is thereby found when TransferStreamFields asks for
    // m_Compressed.
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRename("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
    // The module's blob records register their renames with its first class.
    dozivar::StateMachine::RegisterStateConstantRenames();
    dozivar::RegisterAvatarConstantRenames();
    dozivar::RegisterControllerConstantRenames();
}

void AnimationClip::CleanupClass() {}

void AnimationClip::SetClipModifiedHook(ClipModifiedHook hook) { gClipModifiedHook = hook; }
AnimationClip::ClipModifiedHook AnimationClip::GetClipModifiedHook() { return gClipModifiedHook; }

void AnimationClip::AwakeFromLoad(AwakeFromLoadMode)
{
    NotifyUsersOfChange();
    // An inverted range marks the cache as not computed, so the next GetTimeRange measures the
    // newly loaded curves instead of returning the old result.
    m_RangeCache = {kInfinity, -kInfinity};
    if (gClipModifiedHook)
        gClipModifiedHook(this, m_LegacyStateList);
}

void AnimationClip::CheckConsistency()
{
    // A type outside kLegacy to kHumanoid turns the clip into a legacy one, and its muscle
    // constant and bindings go with the old type.
    if (m_AnimationType >= kLegacy && m_AnimationType <= kHumanoid)
        return;
    ReleaseMuscleConstant();
    m_AnimationType = kLegacy;
}

// The constant is built by placement new in the allocator's memory, so it is not deleted; the
// pointer is cleared and the allocator reset. The size is zeroed too, because EnsureMuscleConstant
// would otherwise size its next block from the old value.
void AnimationClip::ReleaseMuscleConstant()
{
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_MuscleClipAllocator.Reset();
    m_ClipBindingConstant.genericBindings.clear_dealloc();
    m_ClipBindingConstant.pptrCurveMapping.clear_dealloc();
}

std::pair<float, float> AnimationClip::GetTimeRange()
{
    // A finished result can't be mistaken for the empty marker, since a clip without keys or
    // events is cached as {0, 1} below.
    if (m_RangeCache.first != kInfinity || m_RangeCache.second != -kInfinity)
        return m_RangeCache;
    BuildDeferredRecords();
    std::pair<float, float> range{kInfinity, -kInfinity};
    WidenByCurves(range, m_RotationCurves);
    WidenByCurves(range, m_PositionCurves);
    WidenByCurves(range, m_ScaleCurves);
    WidenByCurves(range, m_FloatCurves);
    // The last object key is held for one more frame. Keys at 0 and 2 seconds with a sample rate
    // of 60 give a range of 0 to about 2.017. Empty curves are skipped because front and back need
    // an element.
    for (const PPtrCurve& curve : m_PPtrCurves)
        if (!curve.curve.empty())
            WidenRange(range, {curve.curve.front().time, curve.curve.back().time + 1.0f / m_SampleRate});
    if (!m_Events.empty())
        WidenRange(range, {m_Events.front().time, m_Events.back().time});
    if (range.first == kInfinity && range.second == -kInfinity)
        range = {0.0f, 1.0f};
    m_RangeCache = range;
    return range;
}

// The negated comparison makes a NaN time count as unsorted wherever it stands among two or more
// events. A single event never enters the loop, so the last line compares its time with itself,
// which is false for NaN alone. Equal times count as sorted.
bool EventsAreSorted(const std::vector<AnimationEvent>& events)
{
    for (std::size_t i = 1; i < events.size(); ++i)
        if (!(events[i - 1].time <= events[i].time))
            return false;
    return events.empty() || events.front().time == events.front().time;
}

bool AnimationClip::FireEventsBetween(float from, float to, Ruvov::Component& receiver)
{
    // The order is worked out at the first firing and kept until a read resets it to unknown, so
    // the scan over all events is not repeated each time.
    if (m_EventOrder == kEventOrderUnknown)
        m_EventOrder = EventsAreSorted(m_Events) ? kEventsSorted : kEventsUnsorted;
    // After a receiver destroyed this clip, nothing of it is touched again.
    return ForEachEventBetween(
        m_Events, from, to, [this, &receiver](AnimationEvent& event) { return FireEvent(event, nullptr, receiver, this); },
        m_EventOrder == kEventsSorted);
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& out)
{
    ResizeTrimmed(out, m_RotationCurves.size());
    bool reported = false;
    for (std::size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const QuaternionCurve& source = m_RotationCurves[i];
        out[i].CompressQuatCurve(source.curve);
        out[i].m_Path = source.path.c_str();
        out[i].m_PreInfinity = source.curve.GetPreInfinity();
        out[i].m_PostInfinity = source.curve.GetPostInfinity();
        // The first key alone is tested, against a small tolerance: -0.000001 passes silently,
        // -0.01 is logged. The reported flag limits the message to one per call, however many
        // curves have such keys.
        if (!reported && source.curve.GetKeyCount() > 0 && source.curve.GetKey(0).time < -0.00001f)
        {
            LogAt(Format("Animation Clip %s contains negative time keys. This may cause your animation to look wrong, as "
                         "negative time keys are not supported in compressed animation clips!",
                         GetName()),
                  {kNegativeTimeKeysLine}, kLogModeLog, GetInstanceID());
            reported = true;
        }
    }
}

// Reverses CompressRotationCurves: entry i of the compressed list becomes rotation curve i, and
// any curves held before are replaced or trimmed away.
void AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed)
{
    ResizeTrimmed(m_RotationCurves, compressed.size());
    for (std::size_t i = 0; i < compressed.size(); ++i)
    {
        QuaternionCurve& target = m_RotationCurves[i];
        compressed[i].DecompressQuatCurve(target.curve);
        target.path = compressed[i].m_Path.c_str();
        target.curve.SetPreInfinity(compressed[i].m_PreInfinity);
        target.curve.SetPostInfinity(compressed[i].m_PostInfinity);
    }
}

// Returns the existing constant, or makes an empty one in a first block of m_MuscleClipSize bytes.
// Null means that the block or the record itself could not be allocated; m_MuscleClip then stays
// null.
dozivar::ClipMuscleConstant* AnimationClip::EnsureMuscleConstant(CurveKeyStorage* keys)
{
    if (m_MuscleClip != nullptr)
        return m_MuscleClip;
    // The first block comes from what the curve storage has left when it
    // holds it, sparing the clip an allocation of its own.
    using dozivar::memory::ChainedAllocator;
    const std::size_t blockBytes = ChainedAllocator::BlockAllocationSize(m_MuscleClipSize);
    // The room is compared with the full block allocation size, not with m_MuscleClipSize, because
    // blockBytes is what gets taken from the storage. Without storage, with a size of zero or with
    // too little room, the allocator adds a block of its own.
    const bool fits = keys != nullptr && m_MuscleClipSize != 0 && keys->Room() >= blockBytes;
    void* inKeys = fits ? keys->Allocate(blockBytes, 0) : nullptr;
    if (inKeys != nullptr)
        m_MuscleClipAllocator.AddExternalBlock(inKeys, m_MuscleClipSize);
    else if (!m_MuscleClipAllocator.AddBlock(m_MuscleClipSize))
        return nullptr;
    void* memory = m_MuscleClipAllocator.Allocate(sizeof(dozivar::ClipMuscleConstant), 16);
    if (memory == nullptr)
        return nullptr;
    m_MuscleClip = new (memory) dozivar::ClipMuscleConstant();
    return m_MuscleClip;
}

template<class TransferFunction> void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    std::vector<CompressedAnimationCurve> compressed;
    if constexpr (TransferFunction::IsReading())
    {
        if (m_Compressed)
        {
            // Both lists are in the stream whichever one is in use, so the plain one must still be
            // read to reach the compressed one. Its content is dropped, as the curves are rebuilt
            // from the compressed list.
            QuaternionCurves dropped;
            TransferRecordList(transfer, dropped, "m_RotationCurves");
            TransferRecordList(transfer, compressed, "m_CompressedRotationCurves");
            DecompressRotationCurves(compressed);
        }
        else
        {
            TransferRecordList(transfer, m_RotationCurves, "m_RotationCurves");
            TransferRecordList(transfer, compressed, "m_CompressedRotationCurves");
        }
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        // Exactly one list can carry curves: a compressed clip writes an empty plain list, an
        // uncompressed clip an empty compressed one. Both are written, to match what the reading
        // branch expects.
        QuaternionCurves none;
        if (m_Compressed)
            CompressRotationCurves(compressed);
        TransferRecordList(transfer, m_Compressed ? none : m_RotationCurves, "m_RotationCurves");
        TransferRecordList(transfer, compressed, "m_CompressedRotationCurves");
    }
    else
    {
        TransferRecordList(transfer, m_RotationCurves, "m_RotationCurves");
        TransferRecordList(transfer, compressed, "m_CompressedRotationCurves");
    }
}

template<class TransferFunction> void AnimationClip::TransferMuscleConstant(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        // Describing the layout needs just a default record, so the clip's own constant is neither
        // touched nor allocated.
        dozivar::ClipMuscleConstant shape;
        transfer.BeginTransfer("m_MuscleClip", "ClipMuscleConstant", &shape, 0);
        transfer.SetVersion(2);
        shape.Transfer(transfer);
        transfer.Align();
        transfer.EndTransfer();
    }
    else
    {
        if constexpr (TransferFunction::IsReading())
        {
            // The stored size sets the first block of the constant's memory:
            // the constant in memory is a few times its stored bytes at most,
            // so a size far past what is left is corrupt, not a clip.
            constexpr std::uint64_t kMemoryPerStoredByte = 16, kSlack = 64 * 1024;
            const std::size_t left = transfer.GetCachedReader().GetBytesLeftInWindow();
            // With 1000 bytes left the limit is 16 * 1000 + 65536 = 81536, so a stored size of
            // 100000 is refused. The 64-bit factor keeps the product from wrapping on 32-bit
            // targets. When a constant already exists the test is skipped, since
            // EnsureMuscleConstant then allocates nothing.
            if (m_MuscleClip == nullptr && m_MuscleClipSize > kMemoryPerStoredByte * left + kSlack)
            {
                ErrorString(Format("Animation clip '%s' is corrupt: a muscle clip of %u bytes cannot come from the "
                                   "%zu bytes left; it loads empty",
                                   GetName(), m_MuscleClipSize, left),
                            GetInstanceID());
                m_MuscleClipSize = 0;
                return RefuseClipRead(transfer);
            }
        }
        const ClipTransferContext* context = GetClipTransferContext(transfer);
        dozivar::ClipMuscleConstant* constant = EnsureMuscleConstant(context != nullptr ? context->keys : nullptr);
        if (constant == nullptr)
            return RefuseClipRead(transfer);
        constant->Transfer(transfer);
        // The constant's closing run of flags.
        transfer.Align();
    }
}

// The order of the calls is the stored layout, and some steps rely on earlier ones: m_Compressed
// must be known before the rotation curves pick their list, and m_MuscleClipSize before
// EnsureMuscleConstant sizes its block.
template<class TransferFunction> void AnimationClip::TransferStreamFields(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.SetVersion(4);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed", 16);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", 16);
    transfer.Align();
    TransferRotationCurves(transfer);
    TransferRecordList(transfer, m_PositionCurves, "m_PositionCurves");
    TransferRecordList(transfer, m_ScaleCurves, "m_ScaleCurves");
    TransferRecordList(transfer, m_FloatCurves, "m_FloatCurves");
    TransferRecordList(transfer, m_PPtrCurves, "m_PPtrCurves");
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    TransferMuscleConstant(transfer);
    transfer.BeginTransfer("m_ClipBindingConstant", "AnimationClipBindingConstant", &m_ClipBindingConstant, 0);
    TransferClipArray(transfer, m_ClipBindingConstant.genericBindings, "genericBindings");
    TransferClipArray(transfer, m_ClipBindingConstant.pptrCurveMapping, "pptrCurveMapping");
    transfer.EndTransfer();
    TransferRecordList(transfer, m_Events, "m_Events");
}

// Visits the object references alone and leaves the other fields out. Each pushed meta flag is
// popped before the next group, so the transfer gets its flags back as they were.
void AnimationClip::RemapReferences(PPtrRemapTransfer& transfer)
{
    if (m_MuscleClip == nullptr)
        m_MuscleClipAllocator.AddBlock(m_MuscleClipSize);
    transfer.PushMetaFlag(1);
    // Records not built yet keep their scripts in their parts (the list is
    // empty then), so a walk such as the unused-asset sweep's builds nothing.
    for (std::size_t i = 0; i < m_DeferredFloatCurves.count; ++i)
        transfer.Transfer(m_DeferredFloatCurves.records[i].script, "script");
    for (FloatCurve& curve : m_FloatCurves)
        transfer.Transfer(curve.script, "script");
    for (PPtrCurve& curve : m_PPtrCurves)
    {
        for (PPtrKeyframe& key : curve.curve)
            transfer.Transfer(key.value, "value");
        transfer.Transfer(curve.script, "script");
    }
    transfer.PopMetaFlag();
    transfer.PushMetaFlag(0);
    for (GenericBinding& binding : m_ClipBindingConstant.genericBindings)
        transfer.Transfer(binding.script, "script");
    for (PPtr<Object>& object : m_ClipBindingConstant.pptrCurveMapping)
        transfer.Transfer(object, "data");
    transfer.PopMetaFlag();
    transfer.PushMetaFlag(1);
    for (AnimationEvent& event : m_Events)
        transfer.Transfer(event.objectReferenceParameter, "objectReferenceParameter");
    transfer.PopMetaFlag();
}

// Empties the curves, events, constant and bindings together, so that a read broken off halfway
// leaves no partly filled records for playback. The deferred parts are reset as well, or a later
// build would bring back curves from the refused data.
void AnimationClip::ClearAfterRefusedRead()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_DeferredFloatCurves = DeferredFloatCurves();
    m_PPtrCurves.clear();
    m_Events.clear();
    ReleaseMuscleConstant();
    ErrorString(Format("AnimationClip '%s' could not be loaded: its data is damaged or does not fit in memory", GetName()),
                GetInstanceID());
}

// Must run before a reread fills the storage again. Whatever still points into it is copied out
// first, because Release at the end would leave those pointers dangling. Empty storage means there
// is nothing to detach.
void AnimationClip::DetachCurveKeys()
{
    if (m_CurveKeys.IsEmpty())
        return;
    OwnKeysAndNames(m_RotationCurves);
    OwnKeysAndNames(m_PositionCurves);
    OwnKeysAndNames(m_ScaleCurves);
    OwnKeysAndNames(m_FloatCurves);
    // A constant in the storage is read anew, as into a fresh clip.
    if (m_MuscleClipAllocator.HasExternalBlocks())
        ReleaseMuscleConstant();
    DynamicArray<GenericBinding>& bindings = m_ClipBindingConstant.genericBindings;
    if (!bindings.owns_data())
        bindings = DynamicArray<GenericBinding>(bindings);
    m_CurveKeys.Release();
}

// Runs after a read that was not refused. A constant that fails validation is released together
// with the bindings, while the clip's curves and events stay.
void AnimationClip::ValidateLoadedMuscleConstant()
{
    if (GetMuscleConstant() == nullptr)
        return;
    std::string fault;
    if (dozivar::ValidateClipMuscleConstant(*m_MuscleClip, fault))
        return;
    ErrorString(Format("AnimationClip '%s' has a muscle clip that cannot be played (%s); it is dropped", GetName(),
                       fault.c_str()),
                GetInstanceID());
    ReleaseMuscleConstant();
}

template<class TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        RemapReferences(transfer);
    else
    {
        // Every visitor, and a reread's detach, sees the records built.
        BuildDeferredRecords();
        ClipTransferContext context;
        context.allocator = &m_MuscleClipAllocator;
        if constexpr (TransferFunction::IsReading())
            m_EventOrder = kEventOrderUnknown;
        if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        {
            DetachCurveKeys();
            context.keys = &m_CurveKeys;
            context.deferredFloatCurves = &m_DeferredFloatCurves;
            context.clipChain = &m_MuscleClipAllocator;
        }
        // The context lives on this stack frame, so the caller's user data must be put back before
        // returning; otherwise the transfer would keep a pointer to a dead object.
        void* const outerUserData = transfer.GetUserData();
        transfer.SetUserData(&context);
        TransferStreamFields(transfer);
        transfer.SetUserData(outerUserData);
        if constexpr (TransferFunction::IsReading())
        {
            // A refused read is not validated, as its constant may be missing or half filled.
            if (context.refused)
                ClearAfterRefusedRead();
            else
                ValidateLoadedMuscleConstant();
        }
    }
}

void AnimationClip::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void AnimationClip::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void AnimationClip::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void AnimationClip::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
