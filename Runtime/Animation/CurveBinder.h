#pragma once
// Binds legacy clip curves, named by path, class and attribute, to concrete
// targets below an animated transform, and writes sampled values to the
// targets that are not transform channels. One binder per process; it keeps
// one type tree per native class for the field lookups.
#include "Runtime/Animation/CurveBindingKey.h"

#include <cstdint>
#include <map>
#include <vector>

class Object;
class Transform;
class TypeTree;

class CurveBinder
{
public:
    CurveBinder() = default;
    ~CurveBinder();
    CurveBinder(const CurveBinder&) = delete;
    CurveBinder& operator=(const CurveBinder&) = delete;

    // Sets the empty and deleted keys and room for 1024 curves.
    static void InitKeyMap(CurveBindingKeyMap& map);
    // The slot of an equal key, else the key's new slot (the entry count).
    static std::uint32_t AddKey(CurveBindingKeyMap& map, const CurveBindingKey& key);

    // Binds every key below root into bound (indexed by slot); lists the
    // topmost driven transforms and which transform channels are driven.
    void BindKeyMap(CurveBindingKeyMap& map, Transform& root, std::vector<BoundProperty>& bound,
                    std::vector<Transform*>& affectedRoots, std::uint32_t& transformChangeMask);
    // Drops the unbound records and renumbers the map; keys that did not
    // bind leave the map, so a lookup never finds another curve's slot.
    static void CompactBoundProperties(CurveBindingKeyMap& map, std::vector<BoundProperty>& bound);

    // The binding rules for one curve on an already chosen target.
    bool ResolveTarget(int classID, Object& target, const char* attribute, void*& targetPointer, std::uint32_t& bindKind);

    // Writes one value for kinds 5-8 and 11-13; false when nothing was written.
    static bool WriteFloat(const BoundProperty& property, float value);

    std::size_t GetCachedTypeTreeCount() const { return m_TypeTrees.size(); }

private:
    bool ResolveGeneric(int classID, Object& target, const char* attribute, void*& targetPointer, std::uint32_t& bindKind);

    std::map<int, TypeTree*> m_TypeTrees;
};

// Null before runtime initialization and after cleanup.
CurveBinder* GetCurveBinder();

// Whether a sampled value counts as true for the boolean targets.
inline bool CurveValueIsTrue(float value) { return value > 0.001f || value < -0.001f; }
