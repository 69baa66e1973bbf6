#include "Runtime/Animation/CurveBinder.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr int kGameObjectClassID = 1;
constexpr int kTransformClassID = 4;
constexpr int kMaterialClassID = 21;
constexpr int kBinderScriptClassID = 114;
constexpr std::uint32_t kBooleanByteMetaFlag = 0x100;
constexpr std::size_t kInitialKeyMapRoom = 1024;

CurveBinder* gCurveBinder = nullptr;

void CreateCurveBinder() { gCurveBinder = new CurveBinder(); }
void DestroyCurveBinder()
{
    delete gCurveBinder;
    gCurveBinder = nullptr;
}
RegisterRuntimeInitializeAndCleanup s_CurveBinderRegistration(&CreateCurveBinder, &DestroyCurveBinder, 0);

bool BeginsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// "blendShape." + a channel name of the renderer's mesh, matched exactly;
// the first channel of that name wins. An empty name matches nothing.
bool ResolveBlendShape(Object& target, const char* attribute, void*& targetPointer, std::uint32_t& bindKind)
{
    constexpr const char* kPrefix = "blendShape.";
    if (!BeginsWith(attribute, kPrefix))
        return false;
    const char* name = attribute + std::strlen(kPrefix);
    Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
    if (*name == '\0' || mesh == nullptr)
        return false;
    const std::vector<MeshBlendShapeChannel>& channels = mesh->m_Shapes.channels;
    for (std::size_t i = 0; i < channels.size(); ++i)
        if (std::strcmp(mesh->m_Shapes.GetChannelName(int(i)), name) == 0)
        {
            targetPointer = &target;
            bindKind = kBindBlendShape | std::uint32_t(i << 4);
            return true;
        }
    return false;
}

void ClearTransformMarks(Transform& transform)
{
    transform.SetTemporaryMark(false);
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            ClearTransformMarks(*child);
}

void CollectMarkedRoots(Transform& transform, std::vector<Transform*>& roots)
{
    if (transform.GetTemporaryMark())
    {
        roots.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectMarkedRoots(*child, roots);
}

// "[N].name", "name", "name.c" or "[N].name.scale.x": the material kinds.
bool ResolveMaterialAttribute(const char* attribute, void*& targetPointer, std::uint32_t& bindKind)
{
    long materialIndex = 0;
    const char* name = attribute;
    if (attribute[0] == '[')
    {
        const char* dot = std::strchr(attribute, '.');
        if (dot == nullptr)
            return false;
        materialIndex = std::atol(attribute + 1);
        name = dot + 1;
    }
    std::uint32_t kind = kBindMaterialFloat;
    std::uint32_t component = 0;
    std::string propertyName;
    if (const char* dot = std::strchr(name, '.'))
    {
        propertyName.assign(name, dot);
        const char selector = dot[1];
        const char last = attribute[std::strlen(attribute) - 1];
        kind = kBindMaterialVectorComponent;
        if ((selector == 'r' && dot[2] == '\0') || selector == 'x')
            component = 0;
        else if (selector == 'g' || selector == 'y')
            component = 1;
        else if (selector == 'b' || selector == 'z')
            component = 2;
        else if (selector == 'a' || selector == 'w')
            component = 3;
        else if (selector == 's' || selector == 'o')
        {
            kind = kBindMaterialScaleOffsetComponent;
            component = (selector == 's' ? 0 : 2) + (last == 'x' ? 0 : 1);
        }
        else
            return false;
    }
    else
        propertyName = name;
    const FastPropertyName property(propertyName.c_str());
    bindKind = kind | ((std::uint32_t(property.index) & 0xFFFFFFu) << 4) | (component << 28);
    targetPointer = reinterpret_cast<void*>(std::intptr_t(materialIndex));
    return true;
}

std::uint32_t KindOfFieldType(const TypeTree& node)
{
    if (node.m_Type == "float")
        return kBindFloat;
    if (node.m_Type == "bool" || (node.m_Type == "UInt8" && (node.m_MetaFlag & kBooleanByteMetaFlag) != 0))
        return kBindBool;
    if (node.m_Type == "PPtr<Material>")
        return kBindMaterialPPtr;
    if (node.m_Type == "PPtr<Sprite>")
        return kBindSpritePPtr;
    return kUnbound;
}

Ruvov::Material* InstantiatedMaterialFor(const BoundProperty& property)
{
    auto* renderer = static_cast<Renderer*>(property.targetObject);
    const int index = property.MaterialIndex();
    if (renderer == nullptr || index < 0 || index >= renderer->GetMaterialCount())
        return nullptr;
    return renderer->GetAndAssignInstantiatedMaterial(index, true);
}
} // namespace

CurveBinder* GetCurveBinder() { return gCurveBinder; }

CurveBinder::~CurveBinder()
{
    for (auto& [classID, tree] : m_TypeTrees)
        delete tree;
}

void CurveBinder::InitKeyMap(CurveBindingKeyMap& map)
{
    CurveBindingKey empty;
    map.set_empty_key(empty);
    CurveBindingKey deleted;
    deleted.hash = 1;
    map.set_deleted_key(deleted);
    map.resize(kInitialKeyMapRoom);
}

std::uint32_t CurveBinder::AddKey(CurveBindingKeyMap& map, const CurveBindingKey& key)
{
    RUVOV_ASSERT(key.hash >= 2);
    auto inserted = map.insert({key, std::uint32_t(map.size())});
    return inserted.first->second;
}

void CurveBinder::BindKeyMap(CurveBindingKeyMap& map, Transform& root, std::vector<BoundProperty>& bound,
                             std::vector<Transform*>& affectedRoots, std::uint32_t& transformChangeMask)
{
    bound.assign(map.size(), BoundProperty{});
    affectedRoots.clear();
    transformChangeMask = 0;
    ClearTransformMarks(root);
    for (const auto& [key, slot] : map)
    {
        Transform* transform = key.path[0] != '\0' ? root.FindByRelativePath(key.path) : &root;
        Ruvov::GameObject* gameObject = transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
        if (gameObject == nullptr)
            continue;
        Object* target = nullptr;
        if (key.classID == kGameObjectClassID)
            target = gameObject;
        else if (key.classID == kMaterialClassID)
            target = gameObject->QueryComponent(Renderer::kClassID);
        else
            target = QueryComponentWithScript(*gameObject, key.classID, key.script);
        if (target == nullptr)
            continue;
        void* pointer = nullptr;
        std::uint32_t kind = 0;
        if (!ResolveTarget(key.classID, *target, key.attribute, pointer, kind))
            continue;
        if (key.classID == kTransformClassID)
        {
            target->SetTemporaryMark(true);
            if (BeginsWith(key.attribute, "m_LocalRotation"))
                transformChangeMask |= TransformChangeMask::RotationChanged;
            else if (BeginsWith(key.attribute, "m_LocalPosition"))
                transformChangeMask |= TransformChangeMask::PositionChanged;
            else if (BeginsWith(key.attribute, "m_LocalScale"))
                transformChangeMask |= TransformChangeMask::ScaleChanged;
        }
        BoundProperty& record = bound[slot];
        record.targetPointer = pointer;
        record.bindKind = kind;
        record.targetObject = target;
        record.targetInstanceID = target->GetInstanceID();
    }
    CollectMarkedRoots(root, affectedRoots);
}

void CurveBinder::CompactBoundProperties(CurveBindingKeyMap& map, std::vector<BoundProperty>& bound)
{
    std::size_t boundCount = 0;
    for (const BoundProperty& record : bound)
        boundCount += record.bindKind != 0 ? 1 : 0;
    if (boundCount == bound.size() && map.size() == bound.size())
        return;
    std::vector<BoundProperty> kept;
    kept.reserve(boundCount);
    std::vector<std::uint32_t> renumbered(bound.size());
    for (std::size_t i = 0; i < bound.size(); ++i)
    {
        renumbered[i] = std::uint32_t(kept.size());
        if (bound[i].bindKind != 0)
            kept.push_back(bound[i]);
    }
    for (auto entry = map.begin(); entry != map.end();)
    {
        const std::uint32_t slot = entry->second;
        if (slot >= bound.size() || bound[slot].bindKind == 0)
            map.erase(entry++);
        else
        {
            entry->second = renumbered[slot];
            ++entry;
        }
    }
    bound.swap(kept);
}

bool CurveBinder::ResolveTarget(int classID, Object& target, const char* attribute, void*& targetPointer, std::uint32_t& bindKind)
{
    targetPointer = nullptr;
    bindKind = kUnbound;
    if (classID == kGameObjectClassID && std::strcmp(attribute, "m_IsActive") == 0)
    {
        targetPointer = &target;
        bindKind = kBindGameObjectActive;
        return true;
    }
    if (classID == kTransformClassID)
    {
        // Transform channels keep the transform itself; the sampler writes
        // the channel the kind names.
        const BindKind channel = std::strcmp(attribute, "m_LocalPosition") == 0   ? kBindLocalPosition
                                 : std::strcmp(attribute, "m_LocalRotation") == 0 ? kBindLocalRotation
                                 : std::strcmp(attribute, "m_LocalScale") == 0    ? kBindLocalScale
                                                                                  : kUnbound;
        if (channel != kUnbound)
        {
            targetPointer = &target;
            bindKind = channel;
            return true;
        }
    }
    if (classID == kMaterialClassID)
        return ResolveMaterialAttribute(attribute, targetPointer, bindKind);
    if (classID == SkinnedMeshRenderer::kClassID && target.IsDerivedFrom(SkinnedMeshRenderer::kClassID) &&
        ResolveBlendShape(target, attribute, targetPointer, bindKind))
        return true;
    return ResolveGeneric(classID, target, attribute, targetPointer, bindKind);
}

bool CurveBinder::ResolveGeneric(int classID, Object& target, const char* attribute, void*& targetPointer, std::uint32_t& bindKind)
{
    const bool isScript = classID == kBinderScriptClassID;
    ScriptingObjectPtr instance = nullptr;
    if (isScript)
    {
        instance = static_cast<MonoBehaviour&>(target).GetInstance();
        if (instance == nullptr)
            return false;
    }
    TypeTree* tree = nullptr;
    TypeTree scriptTree;
    if (isScript)
    {
        GenerateTypeTree(target, scriptTree);
        tree = &scriptTree;
    }
    else if (auto cached = m_TypeTrees.find(classID); cached != m_TypeTrees.end())
        tree = cached->second;
    else
    {
        tree = new TypeTree();
        GenerateTypeTree(target, *tree);
        m_TypeTrees[classID] = tree;
    }
    const TypeTree* node = FindTypeTreeByPath(*tree, attribute);
    if (node == nullptr)
        return false;
    bool qualifies = node->m_ByteOffset != -1;
    if (isScript && !qualifies && node->m_DirectPtr != nullptr)
    {
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(node->m_DirectPtr) - reinterpret_cast<std::uintptr_t>(instance);
        qualifies = offset < ScriptingClassGetInstanceSize(static_cast<MonoBehaviour&>(target).GetClass());
    }
    if (!qualifies)
        return false;
    bindKind = KindOfFieldType(*node);
    if (bindKind == kUnbound)
        return false;
    targetPointer = node->m_ByteOffset != -1 ? static_cast<void*>(reinterpret_cast<char*>(&target) + node->m_ByteOffset)
                                             : node->m_DirectPtr;
    return true;
}

bool CurveBinder::WriteFloat(const BoundProperty& property, float value)
{
    switch (property.Kind())
    {
    case kBindFloat:
        *static_cast<float*>(property.targetPointer) = value;
        return true;
    case kBindBool:
        *static_cast<std::uint8_t*>(property.targetPointer) = CurveValueIsTrue(value) ? 1 : 0;
        return true;
    case kBindGameObjectActive:
        static_cast<Ruvov::GameObject*>(property.targetObject)->SetActive(CurveValueIsTrue(value));
        return true;
    case kBindBlendShape:
        static_cast<SkinnedMeshRenderer*>(property.targetObject)->SetBlendShapeWeight(int(property.bindKind >> 4), value);
        return true;
    case kBindMaterialFloat:
    case kBindMaterialVectorComponent:
    case kBindMaterialScaleOffsetComponent:
    {
        Ruvov::Material* material = InstantiatedMaterialFor(property);
        if (material == nullptr)
            return false;
        FastPropertyName name;
        name.index = property.PropertyNameIndex();
        if (property.Kind() == kBindMaterialFloat)
            material->SetFloat(name, value);
        else if (property.Kind() == kBindMaterialVectorComponent)
            material->SetColorIndexed(name, property.VectorComponent(), value);
        else
            material->SetTextureScaleAndOffsetIndexed(name, property.VectorComponent(), value);
        return true;
    }
    default:
        return false;
    }
}
