#pragma once
// The keyframe curves an animation clip keeps by object path: rotations,
// positions and scales of transforms, float properties of any component and
// object-reference keys. Keys keep their stored layout in memory, so a key
// array reads as one block copy; bindingHash is the legacy binding's cache
// (0 until first bound) and is never serialized.
#include "Runtime/Animation/ClipTransferContext.h"
#include "Runtime/Animation/CurveName.h"
#include "Runtime/Core/Math/AnimationCurveTransfer.h"
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <cstdint>
#include <type_traits>

class MonoScript;
struct GenericBinding;

// Binary reads of arrays straight from a source that holds the file as one
// run of bytes (ClipCurves.cpp): the count elements after a read count,
// placed in the clip's key storage (the array borrows them, as loaded keys
// are). False, before anything is read or the array changed, leaves them
// to the field-by-field read.
bool ReadElementsInPlace(BinaryReadTransfer& transfer, DynamicArray<GenericBinding>& bindings, std::size_t count);
template<class Element> bool ReadElementsInPlace(BinaryReadTransfer&, DynamicArray<Element>&, std::size_t)
{
    return false;
}

static_assert(sizeof(KeyframeTpl<float>) == 16 && sizeof(KeyframeTpl<Vector3f>) == 40 &&
              sizeof(KeyframeTpl<Quaternionf>) == 52);

template<class T> struct ClipKeyframeTraits
{
    static const char* GetTypeString() { return "Keyframe"; }
    template<class TransferFunction> static void Transfer(KeyframeTpl<T>& key, TransferFunction& transfer)
    {
        transfer.Transfer(key.time, "time");
        transfer.Transfer(key.value, "value");
        transfer.Transfer(key.inSlope, "inSlope");
        transfer.Transfer(key.outSlope, "outSlope");
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = sizeof(KeyframeTpl<T>);
};
template<> struct SerializeTraits<KeyframeTpl<Vector3f>> : ClipKeyframeTraits<Vector3f> {};
template<> struct SerializeTraits<KeyframeTpl<Quaternionf>> : ClipKeyframeTraits<Quaternionf> {};

// Resizes to exactly count records; the list's capacity is then count too
// (unless nothing changed). Answers false when the storage could not be had.
template<class Record> bool ResizeTrimmed(std::vector<Record>& list, std::size_t count)
{
    if (count == list.size())
        return true;
    if (count > list.size() && list.capacity() == count)
    {
        list.resize(count);
        return true;
    }
    std::vector<Record> trimmed;
    trimmed.reserve(count);
    const std::size_t kept = std::min(count, list.size());
    trimmed.insert(trimmed.end(), list.begin(), list.begin() + std::ptrdiff_t(kept));
    trimmed.resize(count);
    list.swap(trimmed);
    return true;
}

// A key array: its count, then the keys as one block (or, for object
// references, field by field).
template<class TransferFunction, class Key> void TransferClipArray(TransferFunction& transfer, DynamicArray<Key>& keys, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        std::vector<Key> shape;
        transfer.Transfer(shape, name, 1);
    }
    else if constexpr (TransferFunction::IsReading())
    {
        const std::size_t count = ReadClipCount(transfer, SerializeTraits<Key>::kMinimumSize);
        if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
            if (count != 0 && ReadElementsInPlace(transfer, keys, count))
                return;
        if (!keys.resize(count))
            return RefuseClipRead(transfer);
        if constexpr (std::is_trivially_copyable_v<Key> && !SerializeTraits<Key>::kMayHoldReferences)
        {
            if (count != 0)
                transfer.ReadDirect(keys.data(), count * sizeof(Key));
        }
        else
        {
            for (Key& key : keys)
                transfer.Transfer(key, "data");
        }
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        std::int32_t count = std::int32_t(keys.size());
        transfer.Transfer(count, "size");
        for (Key& key : keys)
            transfer.Transfer(key, "data");
    }
    else if constexpr (SerializeTraits<Key>::kMayHoldReferences)
    {
        for (Key& key : keys)
            transfer.Transfer(key, "data");
    }
}

// A binary read of a curve's keys: when the clip hands down its key storage,
// the keys go from the stream straight into it (no allocation per curve);
// the array then points at them without owning them.
template<class Key> void ReadCurveKeys(BinaryReadTransfer& transfer, DynamicArray<Key>& keys)
{
    static_assert(std::is_trivially_copyable_v<Key> && sizeof(Key) == SerializeTraits<Key>::kMinimumSize);
    const ClipTransferContext* context = GetClipTransferContext(transfer);
    CurveKeyStorage* storage = context != nullptr ? context->keys : nullptr;
    if (storage == nullptr)
        return TransferClipArray(transfer, keys, "m_Curve");
    const std::size_t count = ReadClipCount(transfer, sizeof(Key));
    if (count == 0)
    {
        keys.resize(0);
        return;
    }
    const std::size_t bytes = count * sizeof(Key);
    Key* stored = static_cast<Key*>(storage->Allocate(bytes, transfer.GetCachedReader().GetBytesLeftInWindow()));
    if (stored == nullptr)
        return RefuseClipRead(transfer);
    transfer.ReadDirect(stored, bytes);
    keys.assign_external(stored, stored + count);
}

// A curve of any value type: version 2, its keys and the two wrap modes;
// a read leaves both evaluation caches invalid.
template<class TransferFunction, class T> void TransferClipCurve(TransferFunction& transfer, AnimationCurveTpl<T>& curve)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(2);
        if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
            ReadCurveKeys(transfer, curve.GetKeys());
        else
            TransferClipArray(transfer, curve.GetKeys(), "m_Curve");
        std::int32_t preInfinity = curve.GetPreInfinity();
        std::int32_t postInfinity = curve.GetPostInfinity();
        transfer.Transfer(preInfinity, "m_PreInfinity", 1);
        transfer.Transfer(postInfinity, "m_PostInfinity", 1);
        if constexpr (TransferFunction::IsReading())
        {
            curve.SetWrapModes(preInfinity, postInfinity);
        }
    }
}

// A binary read of a name into the clip's key storage, which the name then
// borrows; reads, reports and alignment are a string's. False, before
// reading anything, without the clip's storage.
bool ReadCurveNameIntoStorage(BinaryReadTransfer& transfer, CurveName& name);

// A curve's name is stored as a string; it is read and written through an
// engine string (binary loads read it into the clip's storage instead).
template<> struct SerializeTraits<CurveName>
{
    static const char* GetTypeString() { return "string"; }
    template<class TransferFunction> static void Transfer(CurveName& name, TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
            if (ReadCurveNameIntoStorage(transfer, name))
                return;
        EngineString text;
        if constexpr (!TransferFunction::IsReading())
            text.assign(name.view());
        SerializeTraits<EngineString>::Transfer(text, transfer);
        if constexpr (TransferFunction::IsReading())
            if (!name.Assign(text))
                RefuseClipRead(transfer);
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 4;
};

// The curve field of a record, as the node "curve" of type "AnimationCurve".
template<class T> struct ClipCurveField
{
    AnimationCurveTpl<T>& curve;
    static const char* GetTypeString() { return "AnimationCurve"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer) { TransferClipCurve(transfer, curve); }
};
template<class T> struct SerializeTraits<ClipCurveField<T>>
{
    static const char* GetTypeString() { return "AnimationCurve"; }
    template<class TransferFunction> static void Transfer(ClipCurveField<T>& field, TransferFunction& transfer)
    {
        field.Transfer(transfer);
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 12;
};
template<class TransferFunction, class T> void TransferCurveField(TransferFunction& transfer, AnimationCurveTpl<T>& curve)
{
    ClipCurveField<T> field{curve};
    transfer.Transfer(field, "curve");
}

struct PPtrKeyframe
{
    float time = 0;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};
template<> struct SerializeTraits<PPtrKeyframe>
{
    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template<class TransferFunction> static void Transfer(PPtrKeyframe& key, TransferFunction& transfer) { key.Transfer(transfer); }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = true;
    static constexpr std::size_t kMinimumSize = 12;
};

// What a load in place hands a record: names and keys in the clip's storage,
// each name followed by a zero.
struct LoadedName
{
    const char* chars;
    std::uint32_t length;
};
template<class T> struct LoadedCurve
{
    KeyframeTpl<T>* keys;
    std::uint32_t count;
    std::int32_t preInfinity;
    std::int32_t postInfinity;
};

struct QuaternionCurve
{
    // Every member has its own initialiser; a provided constructor keeps a
    // list resize from zeroing each record before constructing it.
    QuaternionCurve() {}
    QuaternionCurve(LoadedCurve<Quaternionf> loaded, LoadedName loadedPath)
        : path(loadedPath.chars, loadedPath.length),
          curve(loaded.keys, loaded.count, loaded.preInfinity, loaded.postInfinity)
    {
    }

    CurveName path;
    AnimationCurveQuaternion curve;
    std::uint32_t bindingHash = 0;

    static const char* GetTypeString() { return "QuaternionCurve"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferCurveField(transfer, curve);
        transfer.Transfer(path, "path");
    }
};

struct Vector3Curve
{
    // Every member has its own initialiser; a provided constructor keeps a
    // list resize from zeroing each record before constructing it.
    Vector3Curve() {}
    Vector3Curve(LoadedCurve<Vector3f> loaded, LoadedName loadedPath)
        : path(loadedPath.chars, loadedPath.length),
          curve(loaded.keys, loaded.count, loaded.preInfinity, loaded.postInfinity)
    {
    }

    CurveName path;
    AnimationCurveVec3 curve;
    std::uint32_t bindingHash = 0;

    static const char* GetTypeString() { return "Vector3Curve"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferCurveField(transfer, curve);
        transfer.Transfer(path, "path");
    }
};

struct FloatCurve
{
    // Every member has its own initialiser; a provided constructor keeps a
    // list resize from zeroing each record before constructing it.
    FloatCurve() {}
    FloatCurve(LoadedCurve<float> loaded, LoadedName loadedAttribute, LoadedName loadedPath, std::int32_t storedClassID,
               PPtr<MonoScript> storedScript)
        : path(loadedPath.chars, loadedPath.length), attribute(loadedAttribute.chars, loadedAttribute.length),
          classID(storedClassID), script(storedScript),
          curve(loaded.keys, loaded.count, loaded.preInfinity, loaded.postInfinity)
    {
    }

    CurveName path;
    CurveName attribute;
    std::int32_t classID = 0;
    PPtr<MonoScript> script;
    AnimationCurve curve;
    std::uint32_t bindingHash = 0;

    static const char* GetTypeString() { return "FloatCurve"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferCurveField(transfer, curve);
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script", 1);
    }
};

struct PPtrCurve
{
    EngineString path;
    EngineString attribute;
    std::int32_t classID = 0;
    PPtr<MonoScript> script;
    DynamicArray<PPtrKeyframe> curve{kMemDynamicArray};

    static const char* GetTypeString() { return "PPtrCurve"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferClipArray(transfer, curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script", 1);
    }
};

// A float curve list read in place whose records are not built yet: what
// each record is built from besides its bytes copied into the clip's
// storage (keys, wrap modes and names as stored). The build closes each
// name with a zero over the byte after it, which may be the first byte of
// the path's length or of the class: it reads both lengths from the copy
// first, and the class is kept here. A loaded clip builds the records when
// the list is first used; a muscle clip played through its constant never
// needs them.
struct DeferredFloatCurve
{
    // The record's key count, from the copy's origin.
    std::uint32_t at;
    // From the attribute's characters to the path's.
    std::uint16_t pathFromAttribute;
    std::int32_t classID;
    PPtr<MonoScript> script;
};
struct DeferredFloatCurves
{
    DeferredFloatCurve* records = nullptr;
    std::size_t count = 0;
    // Where offset 0 of the records' stream window lies in the copy.
    std::uintptr_t origin = 0;
};
// Builds the deferred records into the empty list, closing their names in
// the copy; none are left deferred. The names' lengths are read from the
// copy, whose zeros may close a length, so one copy is built once.
void BuildDeferredCurves(DeferredFloatCurves& deferred, std::vector<FloatCurve>& list);

// A binary read of an empty float curve list in place, its records
// deferred when the clip takes them (ClipTransferContext): true when every
// record was parsed and deferred. Otherwise the records parsed before one
// that cannot be are built at once, `first` counts them, and the rest is
// left to the other reads.
bool DeferRecordsInPlace(BinaryReadTransfer& transfer, std::vector<FloatCurve>& list, std::size_t count, std::size_t& first);
template<class Record> bool DeferRecordsInPlace(BinaryReadTransfer&, std::vector<Record>&, std::size_t, std::size_t&) { return false; }

// Binary reads of curve records straight from a source that holds the file
// as one run of bytes (ClipCurves.cpp): how many records, from the first
// on, were read. The list holds either count records or none and room for
// count; an empty list gains one record for each record parsed. What is
// not read is left for the field-by-field read.
std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, std::vector<QuaternionCurve>& list, std::size_t count);
std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, std::vector<Vector3Curve>& list, std::size_t count);
std::size_t ReadRecordsInPlace(BinaryReadTransfer& transfer, std::vector<FloatCurve>& list, std::size_t count);
template<class Record> std::size_t ReadRecordsInPlace(BinaryReadTransfer&, std::vector<Record>&, std::size_t) { return 0; }

// A record list: its count, then each record in place. A read leaves the
// list with exactly the stored count of records and as much capacity. An
// empty list builds its records as they are parsed in place, so that each
// is written while its memory is at hand.
template<class TransferFunction, class Record>
void TransferRecordList(TransferFunction& transfer, std::vector<Record>& list, const char* name, TransferMetaFlags metaFlags = 1)
{
    if constexpr (TransferFunction::IsReading())
    {
        const std::size_t count = ReadClipCount(transfer, SerializeTraits<Record>::kMinimumSize);
        if (!list.empty() && !ResizeTrimmed(list, count))
            return RefuseClipRead(transfer);
        std::size_t first = 0;
        if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
            if (list.empty() && DeferRecordsInPlace(transfer, list, count, first))
                return;
        if (list.empty() && count != list.capacity())
        {
            std::vector<Record> fresh;
            fresh.reserve(count);
            list.swap(fresh);
        }
        if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
            if (first == 0)
                first = ReadRecordsInPlace(transfer, list, count);
        if (!ResizeTrimmed(list, count))
            return RefuseClipRead(transfer);
        for (std::size_t i = first; i < list.size(); ++i)
            transfer.Transfer(list[i], "data");
    }
    else
        transfer.Transfer(list, name, metaFlags);
}
