#pragma once
// The identity of one legacy clip curve (path, class, attribute, script),
// the map that gives every distinct curve of a component's clips one slot,
// and the record of what each slot is bound to.
#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>

class Object;

struct CurveBindingKey
{
    const char* path = "";      // "/"-separated below the animated object; "" is the object itself
    std::int32_t classID = -1;
    const char* attribute = "";
    Object* script = nullptr;   // the script of a class-114 curve
    std::uint32_t hash = 0;     // 0 until computed; 0 and 1 mark the map's empty and deleted keys

    void ComputeHash();
};

// The hash of a path and attribute; never below 2.
std::uint32_t ComputeCurveBindingHash(const char* path, const char* attribute);

struct CurveBindingKeyHash
{
    std::size_t operator()(const CurveBindingKey& key) const { return key.hash; }
};
struct CurveBindingKeyEqual
{
    bool operator()(const CurveBindingKey& a, const CurveBindingKey& b) const;
};

// Curve identity -> dense slot index.
using CurveBindingKeyMap = google::dense_hash_map<CurveBindingKey, std::uint32_t, CurveBindingKeyHash, CurveBindingKeyEqual>;

// How a slot's sampled value is written; the low four bits of the bind word.
enum BindKind : std::uint32_t
{
    kUnbound = 0,
    kBindLocalPosition = 1,
    kBindLocalRotation = 2,
    kBindLocalScale = 3,
    kBindFloat = 5,
    kBindBool = 6,
    kBindBlendShape = 7,
    kBindGameObjectActive = 8,
    kBindMaterialPPtr = 9,
    kBindSpritePPtr = 10,
    kBindMaterialFloat = 11,
    kBindMaterialVectorComponent = 12,
    kBindMaterialScaleOffsetComponent = 13,
};

// One slot's target. For the material kinds targetPointer holds the
// renderer's material index instead of an address; for the transform
// channels (kinds 1-3) it is the transform, whose channel the kind names.
struct BoundProperty
{
    std::int32_t targetInstanceID = 0;
    void* targetPointer = nullptr;
    std::uint32_t bindKind = 0;   // kind | property name << 4 | component << 28 (kinds 11-13); kind 7: index << 4
    std::uint32_t stateMask = 0;  // which active states drive the slot; kept by the component
    Object* targetObject = nullptr;

    BindKind Kind() const { return BindKind(bindKind & 0xF); }
    int MaterialIndex() const { return int(reinterpret_cast<std::intptr_t>(targetPointer)); }
    int PropertyNameIndex() const { return int((bindKind >> 4) & 0xFFFFFF); }
    int VectorComponent() const { return int(bindKind >> 28); }
};
