/*
 * Resolves animation curve bindings to something that can be read and written each time a curve is
 * sampled: a field address, a game object's active state, or a registered handler. BindFloatCurve
 * and BindReferenceCurve pick the route, and field routes search a table of hashed field paths,
 * built from a type tree on first use and then kept per class. A bind call returns the value's
 * class ID, or kUnboundValueClassID when nothing matches. The kind it leaves in customType later
 * steers the ReadBound and WriteBound functions. InitializeAnimationBindingCache must run before
 * GetAnimationBindingCache is used.
 */
#include "Runtime/Animation/AnimationBindingCache.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/MonoSerialize/ScriptObjectSlots.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingWrappers.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Field.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kCacheGameObjectClassID = 1;
constexpr int kCacheAnimatorClassID = 95;
constexpr std::uint32_t kNotBindableMetaFlag = 0x800000;
constexpr std::uint32_t kBoolByteMetaFlag = 0x100;
constexpr float kBoolThreshold = 0.001f;

AnimationBindingCache* gBindingCache = nullptr;

// Values within 0.001 of zero count as off, on both sides: 0.0005 is off, while 0.5 and -0.5 are
// on.
bool IsOn(float value) { return value > kBoolThreshold || value < -kBoolThreshold; }

// The not-bindable flag overrides the type. A UInt8 is taken as a bool only when its meta flag
// says so, and other types, ints and structs included, are unbound.
int ClassifyBindingType(const TypeTree& node)
{
    if (node.m_MetaFlag & kNotBindableMetaFlag)
        return kBindUnbound;
    if (node.m_Type == "float")
        return kBindFloatField;
    if (node.m_Type == "bool" || (node.m_Type == "UInt8" && (node.m_MetaFlag & kBoolByteMetaFlag)))
        return kBindBoolField;
    return kBindUnbound;
}

// The script behaviour on the game object that runs this script; the
// script must be a MonoScript.
MonoBehaviour* FindBehaviourWithScript(Ruvov::GameObject& gameObject, const PPtr<Object>& script)
{
    Object* scriptObject = script;
    if (scriptObject == nullptr || !scriptObject->IsDerivedFrom(MonoScript::kClassID))
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Ruvov::Component* component = gameObject.GetComponentAt(i);
        if (component != nullptr && component->IsDerivedFrom(MonoBehaviour::kClassID))
        {
            auto* behaviour = static_cast<MonoBehaviour*>(component);
            // Compares script instance IDs. If the game object carries the same script twice, the
            // first component in order is the one animated.
            if (behaviour->GetScript().GetInstanceID() == scriptObject->GetInstanceID())
                return behaviour;
        }
    }
    return nullptr;
}

// Flattens a type tree into entries keyed by the hash of the dotted field path. A null instance
// selects native mode, where the nodes carry byte offsets; otherwise the nodes carry absolute
// addresses inside one script instance, which are turned into offsets.
struct TableBuilder
{
    char* instance;               // script instance, or null for a native table
    ScriptingClassPtr klass;      // its class
    std::uint32_t instanceSize;
    std::vector<ClassBindingEntry> entries;

    // Looks the node up by its bare name in the script class itself, which is why Append calls it
    // for top-level nodes only: a nested name could hit an unrelated field of the outer class.
    void AppendScriptReference(const TypeTree& node, std::uint32_t hash)
    {
        ScriptingFieldPtr field = klass->FindField(node.m_Name.c_str());
        if (field == nullptr || field->IsStatic() || field->type == nullptr || field->type->klass == nullptr ||
            field->type->code != ScriptRuntime::kTypeClass || field->offset <= 0)
            return;
        // Only fields typed as a specific engine class are accepted. The class ID goes into the
        // entry so that WriteBoundReference can later refuse objects of another class.
        const int classID = ScriptingClassToClassID(field->type->klass);
        if (classID == -1 || classID == 0 || classID == MonoBehaviour::kClassID)
            return;
        entries.push_back({hash, std::uint32_t(field->offset), kBindScriptReference, classID});
    }

    // Takes the running, unfinished CRC of the parent's path by value, so siblings do not disturb
    // each other. A field "r" inside "m_Color" is entered under the hash of "m_Color.r".
    void Append(const TypeTree& node, std::uint32_t crc, bool topLevel)
    {
        // The initial CRC value means that no name has been added yet, so a top-level name gets no
        // leading dot.
        if (crc != CRC32Init())
            crc = CRC32Update(crc, ".", 1);
        crc = CRC32Update(crc, node.m_Name.data(), node.m_Name.size());
        const std::uint32_t hash = CRC32Finish(crc);
        const int kind = ClassifyBindingType(node);
        if (instance == nullptr)
        {
            // An offset of -1 marks a node without a fixed place in the object, so it gets no
            // entry.
            if (node.m_ByteOffset != -1 && kind != kBindUnbound)
                entries.push_back({hash, std::uint32_t(node.m_ByteOffset), kind, -1});
        }
        else if (kind != kBindUnbound)
        {
            // Unsigned arithmetic lets one comparison reject addresses on both sides of the
            // instance. With an instance at 0x1000 of size 0x40, a field at 0x1018 gives 0x18 and
            // is kept; data at 0x2000 gives 0x1000 and is dropped, and data at 0xFF0 wraps to a
            // huge value and is dropped too.
            const std::uintptr_t offset =
                reinterpret_cast<std::uintptr_t>(node.m_DirectPtr) - reinterpret_cast<std::uintptr_t>(instance);
            if (offset < instanceSize)
                entries.push_back({hash, std::uint32_t(offset), kind, -1});
        }
        else if (topLevel)
            AppendScriptReference(node, hash);
        // Children are visited even below an unbound node, since a struct cannot be bound itself
        // but its float and bool members can.
        for (const TypeTree& child : node.m_Children)
            Append(child, crc, false);
    }
};
} // namespace

// Turns a path hash into an address by adding the entry's offset to base, the start of the object
// or script instance that holds the fields. The table is shared by all objects of the class, so
// nothing specific to the target is stored in it.
int ClassBindingTable::Bind(const GenericBinding& binding, Object& target, void* base, BoundGenericProperty& bound) const
{
    const ClassBindingEntry* begin = entries;
    const ClassBindingEntry* end = entries + count;
    // The binary search relies on BuildClassBindingTable having sorted the entries by attribute.
    const ClassBindingEntry* found = std::lower_bound(
        begin, end, binding.attribute, [](const ClassBindingEntry& e, std::uint32_t hash) { return e.attribute < hash; });
    if (found == end || found->attribute != binding.attribute)
    {
        bound.customType = kBindUnbound;
        return kUnboundValueClassID;
    }
    bound.targetObject = &target;
    bound.valueAddress = static_cast<char*>(base) + found->offset;
    bound.customType = found->kind;
    bound.bindingObject = nullptr;
    if (!binding.isPPtrCurve && found->kind == kBindBoolField)
        return kBoundBoolValueClassID;
    if (!binding.isPPtrCurve && found->kind == kBindFloatField)
        return kBoundFloatValueClassID;
    if (binding.isPPtrCurve && found->kind == kBindScriptReference)
    {
        // For reference fields, attribute no longer holds the path hash but the field's class ID,
        // which WriteBoundReference checks against.
        bound.attribute = std::uint32_t(found->classID);
        return found->classID;
    }
    // The path exists but the curve is of the wrong sort, such as a float curve on a reference
    // field. The fields filled in above are undone so that no usable address is left behind.
    bound.targetObject = nullptr;
    bound.valueAddress = nullptr;
    bound.customType = kBindUnbound;
    return kUnboundValueClassID;
}

AnimationBindingCache::AnimationBindingCache() : m_ActiveAttribute(ComputeCRC32("m_IsActive")) {}

AnimationBindingCache::~AnimationBindingCache()
{
    ClearScriptTables();
    for (ClassBindingTable*& table : m_ClassTables)
    {
        // Header and entries share one block, so a single free releases both.
        if (table != nullptr)
            FreeInternal(table, kMemAnimation);
        table = nullptr;
    }
}

void AnimationBindingCache::RegisterIAnimationBinding(int classID, int customType, IAnimationBinding* binding)
{
    RUVOV_ASSERT(customType >= 0 && customType < kCustomTypeCount);
    AnimationBindingRegistry::RegisterIAnimationBinding(classID, customType, binding);
}

void AnimationBindingCache::UnregisterIAnimationBinding(int classID, int customType)
{
    RUVOV_ASSERT(customType >= 0 && customType < kCustomTypeCount);
    AnimationBindingRegistry::UnregisterIAnimationBinding(classID, customType);
}

// Script tables are matched by class pointer and hold offsets into that class's instances, so they
// must not outlive the class. The next bind builds them again.
void AnimationBindingCache::ClearScriptTables()
{
    for (ClassBindingTable* table : m_ScriptTables)
        FreeInternal(table, kMemAnimation);
    m_ScriptTables.clear();
}

// A custom type takes precedence over the class ID, so a handler can also serve script components.
// Only what no earlier case claims reaches the generic component tables.
int AnimationBindingCache::BindFloatCurve(const GenericBinding& binding, Transform& transform, BoundGenericProperty& bound)
{
    if (binding.customType != 0)
        return BindThroughHandler(binding, transform, bound);
    if (binding.classID == MonoBehaviour::kClassID)
        return BindScriptProperty(binding, transform, bound);
    if (binding.classID == kCacheAnimatorClassID)
        return kBoundFloatValueClassID;
    if (binding.classID == kCacheGameObjectClassID)
    {
        // The animator's own game object is never switched off by its animation.
        if (binding.attribute != m_ActiveAttribute || binding.path == 0)
            return kUnboundValueClassID;
        // There is no address to write to: the active state is changed through SetActive, so the
        // game object itself is the target.
        bound.valueAddress = nullptr;
        bound.customType = kBindGameObjectIsActive;
        bound.bindingObject = nullptr;
        bound.targetObject = transform.GetGameObjectPtr();
        return kBoundBoolValueClassID;
    }
    return BindComponentProperty(binding, transform, bound);
}

// Component fields are not searched here: the native tables hold only float and bool entries, so
// references need a handler or a script field.
int AnimationBindingCache::BindReferenceCurve(const GenericBinding& binding, Transform& transform,
                                              BoundGenericProperty& bound)
{
    if (binding.customType != 0)
        return BindThroughHandler(binding, transform, bound);
    if (binding.classID == MonoBehaviour::kClassID)
        return BindScriptProperty(binding, transform, bound);
    return kUnboundValueClassID;
}

int AnimationBindingCache::BindThroughHandler(const GenericBinding& binding, Transform& transform,
                                              BoundGenericProperty& bound)
{
    Ruvov::GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr)
        return kUnboundValueClassID;
    // Script components share one class ID, so the one meant is found through the binding's
    // script; other components are found by class ID.
    Object* target = binding.classID == MonoBehaviour::kClassID
                         ? static_cast<Object*>(FindBehaviourWithScript(*gameObject, binding.script))
                         : static_cast<Object*>(gameObject->QueryComponent(binding.classID));
    IAnimationBinding* handler = Find(binding.customType);
    if (target == nullptr || handler == nullptr)
        return kUnboundValueClassID;
    // The handler works on a local copy, so a failed BindTarget leaves the caller's bound
    // untouched.
    BoundGenericProperty prepared;
    prepared.customType = binding.customType;
    prepared.bindingObject = handler;
    prepared.targetObject = target;
    const int valueClass = handler->BindTarget(target, binding, prepared);
    if (valueClass == kUnboundValueClassID)
        return kUnboundValueClassID;
    bound = prepared;
    return valueClass;
}

int AnimationBindingCache::BindComponentProperty(const GenericBinding& binding, Transform& transform,
                                                 BoundGenericProperty& bound)
{
    if (binding.classID >= kClassTableCount)
        return kUnboundValueClassID;
    Ruvov::GameObject* gameObject = transform.GetGameObjectPtr();
    Ruvov::Component* component = gameObject != nullptr ? gameObject->QueryComponent(binding.classID) : nullptr;
    if (component == nullptr)
        return kUnboundValueClassID;
    // A reference to the slot, so a table built below is cached for the class. A failed build
    // leaves the slot null and the next bind tries again.
    ClassBindingTable*& table = m_ClassTables[binding.classID];
    if (table == nullptr)
        table = BuildClassBindingTable(binding.classID, nullptr, nullptr, *component);
    if (table == nullptr)
        return kUnboundValueClassID;
    return table->Bind(binding, *component, component, bound);
}

// The behaviour becomes the target object, but the offsets apply to its script instance, which is
// why Bind receives the two separately. Without an instance or class there is nothing to address.
int AnimationBindingCache::BindScriptProperty(const GenericBinding& binding, Transform& transform,
                                              BoundGenericProperty& bound)
{
    Ruvov::GameObject* gameObject = transform.GetGameObjectPtr();
    MonoBehaviour* behaviour = gameObject != nullptr ? FindBehaviourWithScript(*gameObject, binding.script) : nullptr;
    ScriptingObjectPtr instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    ScriptingClassPtr klass = behaviour != nullptr ? behaviour->GetClass() : nullptr;
    if (instance == nullptr || klass == nullptr)
    {
        bound.customType = kBindUnbound;
        return kUnboundValueClassID;
    }
    auto found = std::find_if(m_ScriptTables.begin(), m_ScriptTables.end(),
                              [klass](const ClassBindingTable* table) { return table->managedClass == klass; });
    ClassBindingTable* table = found != m_ScriptTables.end() ? *found : nullptr;
    if (table == nullptr)
    {
        table = BuildClassBindingTable(MonoBehaviour::kClassID, instance, klass, *behaviour);
        if (table == nullptr)
            return kUnboundValueClassID;
        m_ScriptTables.push_back(table);
    }
    return table->Bind(binding, *behaviour, instance, bound);
}

// The given object only serves as a sample for its class: the tree is generated from it, but the
// table keeps offsets alone. Returns null when memory runs out, which callers report as unbound.
ClassBindingTable* AnimationBindingCache::BuildClassBindingTable(int classID, ScriptingObjectPtr instance,
                                                                 ScriptingClassPtr klass, Object& object)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, kNoTransferInstructionFlags);
    TableBuilder builder{reinterpret_cast<char*>(instance), klass,
                         klass != nullptr ? ScriptingClassGetInstanceSize(klass) : 0u, {}};
    // Starts at the root's children, so paths begin with the field name and not with the root's.
    for (const TypeTree& child : tree.m_Children)
        builder.Append(child, CRC32Init(), true);
    std::sort(builder.entries.begin(), builder.entries.end(),
              [](const ClassBindingEntry& a, const ClassBindingEntry& b) { return a.attribute < b.attribute; });

    const std::size_t bytes = sizeof(ClassBindingTable) + builder.entries.size() * sizeof(ClassBindingEntry);
    void* block = MallocInternal(bytes, 16, kMemAnimation, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (block == nullptr)
        return nullptr;
    auto* table = new (block) ClassBindingTable{klass, classID, std::uint32_t(builder.entries.size()), nullptr};
    // The entries start directly behind the header in the same block; the size computed above
    // covers both.
    table->entries = reinterpret_cast<ClassBindingEntry*>(table + 1);
    if (!builder.entries.empty())
        std::memcpy(table->entries, builder.entries.data(), builder.entries.size() * sizeof(ClassBindingEntry));
    return table;
}

AnimationBindingCache& GetAnimationBindingCache()
{
    RUVOV_ASSERT(gBindingCache != nullptr);
    return *gBindingCache;
}

void ClearAnimationBindingScriptTables()
{
    // May be called before initialization or after cleanup, unlike GetAnimationBindingCache, which
    // asserts that the cache exists.
    if (gBindingCache != nullptr)
        gBindingCache->ClearScriptTables();
}

namespace
{
// Moves the handlers registered with one registry into another.
void MoveAnimationBindings(AnimationBindingRegistry& from, AnimationBindingRegistry& to)
{
    for (int type = 0; type < AnimationBindingCache::kCustomTypeCount; ++type)
        if (IAnimationBinding* handler = from.Find(type))
        {
            to.RegisterIAnimationBinding(0, type, handler);
            from.UnregisterIAnimationBinding(0, type);
        }
}
} // namespace

void InitializeAnimationBindingCache()
{
    if (gBindingCache != nullptr)
        return;
    gBindingCache = new (kMemAnimation, true, alignof(AnimationBindingCache), __FILE__, __LINE__) AnimationBindingCache();
    if (gBindingCache == nullptr)
        return;
    // Handlers registered earlier must be moved before the cache takes over as the registry.
    // Afterwards source and destination would be the same, and the unregister step would drop each
    // handler just registered.
    MoveAnimationBindings(GetAnimationBindingRegistry(), *gBindingCache);
    SetAnimationBindingRegistry(gBindingCache);
}

void CleanupAnimationBindingCache()
{
    if (gBindingCache == nullptr)
        return;
    // The reverse order of initialization: the cache steps down as the registry first, so its
    // handlers move to another registry and outlast the cache.
    SetAnimationBindingRegistry(nullptr);
    MoveAnimationBindings(*gBindingCache, GetAnimationBindingRegistry());
    DeleteWithLabel(gBindingCache, kMemAnimation);
    gBindingCache = nullptr;
}

float ReadBoundFloat(const BoundGenericProperty& bound)
{
    switch (bound.customType)
    {
        case kBindFloatField: return *static_cast<const float*>(bound.valueAddress);
        case kBindBoolField: return *static_cast<const std::uint8_t*>(bound.valueAddress) != 0 ? 1.0f : 0.0f;
        case kBindGameObjectIsActive:
            return static_cast<Ruvov::GameObject*>(bound.targetObject)->IsSelfActive() ? 1.0f : 0.0f;
        case kBindUnbound:
        case kBindScriptReference: return 0.0f;
        // Any customType outside the built-in kinds means that BindThroughHandler stored a handler
        // in bindingObject, so registered custom types must not share a value with a built-in
        // kind.
        default: return static_cast<IAnimationBinding*>(bound.bindingObject)->ReadFloat(bound);
    }
}

// Returns true only when a field written directly in memory changed its value. Active state and
// handler writes return false even if they had an effect, so false does not mean that nothing
// happened.
bool WriteBoundFloat(const BoundGenericProperty& bound, float value)
{
    switch (bound.customType)
    {
        case kBindFloatField:
        {
            float& field = *static_cast<float*>(bound.valueAddress);
            // A NaN differs from everything, itself included, so writing one reports a change each
            // time.
            const bool changed = field != value;
            field = value;
            return changed;
        }
        case kBindBoolField:
        {
            std::uint8_t& field = *static_cast<std::uint8_t*>(bound.valueAddress);
            // The byte is normalized to 0 or 1 before comparing, so a field holding 2 counts as
            // changed when an on value is written, and then holds 1.
            const std::uint8_t stored = IsOn(value) ? 1 : 0;
            const bool changed = field != stored;
            field = stored;
            return changed;
        }
        case kBindGameObjectIsActive:
            static_cast<Ruvov::GameObject*>(bound.targetObject)->SetActive(IsOn(value));
            return false;
        case kBindUnbound:
        case kBindScriptReference: return false;
        default: static_cast<IAnimationBinding*>(bound.bindingObject)->WriteFloat(bound, value); return false;
    }
}

// Returns an instance ID, with 0 standing for no object; kinds that hold no reference also give 0.
int ReadBoundReference(const BoundGenericProperty& bound)
{
    switch (bound.customType)
    {
        case kBindScriptReference: return ScriptingWrapperGetInstanceID(LoadObjectSlot(bound.valueAddress));
        case kBindUnbound:
        case kBindFloatField:
        case kBindBoolField:
        case kBindGameObjectIsActive: return 0;
        default: return static_cast<IAnimationBinding*>(bound.bindingObject)->ReadObjectReference(bound);
    }
}

bool WriteBoundReference(const BoundGenericProperty& bound, int instanceID)
{
    switch (bound.customType)
    {
        case kBindScriptReference:
        {
            // An object of another class than the field's is stored as null.
            Object* object = PPtr<Object>(instanceID);
            if (object != nullptr && !object->IsDerivedFrom(int(bound.attribute)))
                object = nullptr;
            ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(object);
            // Wrappers are compared by identity, so writing the reference already held neither
            // touches the field nor reports a change.
            if (LoadObjectSlot(bound.valueAddress) == wrapper)
                return false;
            StoreObjectSlot(bound.valueAddress, wrapper);
            return true;
        }
        case kBindUnbound:
        case kBindFloatField:
        case kBindBoolField:
        case kBindGameObjectIsActive: return false;
        default:
            static_cast<IAnimationBinding*>(bound.bindingObject)->WriteObjectReference(bound, instanceID);
            return false;
    }
}
