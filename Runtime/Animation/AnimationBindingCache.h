#pragma once
// Resolves a clip's generic bindings, for one transform of an animated
// hierarchy, to the value they drive, and reads and writes values through
// the result. Custom types 20-24 go to the handlers their modules register;
// plain fields are found in per-class tables built once from the class's
// type tree (per script class from the behaviour's fields), sorted by the
// field path's hash so that binding is a binary search. Main thread only.
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>
#include <vector>

class Transform;

// The bound record of one curve: target pointer (the written field, null for
// game-object and custom bindings), bind kind, custom handler and the object
// that owns the value. A kind-9 record keeps the field's engine class ID in
// its attribute word.
using BoundGenericProperty = BoundCurve;

enum AnimationBindKind : int
{
    kBindUnbound = 0,
    kBindFloatField = 5,
    kBindBoolField = 6,
    kBindGameObjectIsActive = 7,
    kBindScriptReference = 9,
};

// Value classes the binding operations answer beside an engine class ID.
inline constexpr int kBoundBoolValueClassID = 100001;
inline constexpr int kBoundFloatValueClassID = 100002;
inline constexpr int kUnboundValueClassID = -1;

struct ClassBindingEntry
{
    std::uint32_t attribute; // CRC-32 of the dotted field path
    std::uint32_t offset;    // from the native object, or from the script instance
    std::int32_t kind;       // 5, 6 or 9
    std::int32_t classID;    // the referenced engine class for kind 9, else -1
};

struct ClassBindingTable
{
    ScriptingClassPtr managedClass; // script tables only
    int classID;
    std::uint32_t count;
    ClassBindingEntry* entries; // sorted by attribute

    // Fills bound for the attribute with base as the field base; the value
    // class, or -1 (and the record cleared) when the field does not fit.
    int Bind(const GenericBinding& binding, Object& target, void* base, BoundGenericProperty& bound) const;
};

class AnimationBindingCache final : public AnimationBindingRegistry
{
public:
    static constexpr int kCustomTypeCount = 25;
    static constexpr int kClassTableCount = 236;

    AnimationBindingCache();
    ~AnimationBindingCache() override;
    AnimationBindingCache(const AnimationBindingCache&) = delete;
    AnimationBindingCache& operator=(const AnimationBindingCache&) = delete;

    void RegisterIAnimationBinding(int classID, int customType, IAnimationBinding* binding) override;
    void UnregisterIAnimationBinding(int classID, int customType) override;

    // The two entry points: a float curve or an object-reference curve on
    // the transform's game object. The caller clears the record's kind and
    // target first; a failure may leave it as it was.
    int BindFloatCurve(const GenericBinding& binding, Transform& transform, BoundGenericProperty& bound);
    int BindReferenceCurve(const GenericBinding& binding, Transform& transform, BoundGenericProperty& bound);

    int BindThroughHandler(const GenericBinding& binding, Transform& transform, BoundGenericProperty& bound);
    int BindScriptProperty(const GenericBinding& binding, Transform& transform, BoundGenericProperty& bound);
    int BindComponentProperty(const GenericBinding& binding, Transform& transform, BoundGenericProperty& bound);

    // Frees the script tables (script classes may be reloaded).
    void ClearScriptTables();
    std::size_t GetScriptTableCount() const { return m_ScriptTables.size(); }

private:
    ClassBindingTable* BuildClassBindingTable(int classID, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                                              Object& object);

    ClassBindingTable* m_ClassTables[kClassTableCount] = {};
    std::vector<ClassBindingTable*> m_ScriptTables;
    std::uint32_t m_ActiveAttribute;
};

// The process-wide cache; it exists between the runtime's initialization
// and cleanup, installed as the engine's binding registry.
AnimationBindingCache& GetAnimationBindingCache();
// Creates and installs the cache, taking over the handlers registered so
// far; cleanup hands them back to the default registry.
void InitializeAnimationBindingCache();
void CleanupAnimationBindingCache();
// Frees the cache's script tables; the animation module hangs it on the
// engine's animation-binding reset callbacks. Nothing without a cache.
void ClearAnimationBindingScriptTables();

float ReadBoundFloat(const BoundGenericProperty& bound);
// True when the stored value changed (custom and game-object writes report none).
bool WriteBoundFloat(const BoundGenericProperty& bound, float value);
int ReadBoundReference(const BoundGenericProperty& bound);
bool WriteBoundReference(const BoundGenericProperty& bound, int instanceID);
