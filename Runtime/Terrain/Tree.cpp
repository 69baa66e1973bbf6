/*
 * Hands the wind to a tree's mesh renderer before it draws. InitializeClass ties the message to
 * the handler, CalculateSupportedMessages announces it, and the handler rebuilds the renderer's
 * property block.
 */
#include "Runtime/Terrain/Tree.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/WindManager.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/TerrainPropertyNames.h"

void Tree::RegisterClass() { RegisterObjectClass<Tree>("Tree", false); }

void Tree::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnWillRenderObject,
        [](Object* receiver, int, MessageData&) { static_cast<Tree*>(receiver)->OnWillRenderObject(); }, kNoParameter);
}

uint32_t Tree::CalculateSupportedMessages() { return Ruvov::kHasOnWillRenderObject; }

void Tree::OnWillRenderObject()
{
    const TerrainPropertyNames& names = GetTerrainPropertyNames();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // The lookup is by exact type: a renderer of a class derived from MeshRenderer is not found,
    // and nothing is written.
    auto* renderer = static_cast<MeshRenderer*>(gameObject->QueryComponentExactType(MeshRenderer::kClassID));
    if (renderer == nullptr)
        return;
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    WindManager* winds = GetWindManagerIfExists();
    // Without a wind manager a zero wind is still written, so an earlier value does not linger.
    const Vector4f wind = winds != nullptr ? winds->ComputeWindForce(bounds) : Vector4f{0.0f, 0.0f, 0.0f, 0.0f};
    Transform* transform = gameObject->GetTransform();
    // Only the direction is turned; w is passed on unchanged below.
    const Vector3f local = transform != nullptr ? transform->InverseTransformDirection(Vector3f(wind.x, wind.y, wind.z))
                                                : Vector3f(wind.x, wind.y, wind.z);
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    block.Clear();
    block.AddPropertyVector(names.wind, Vector4f{local.x, local.y, local.z, wind.w});
    // The hash depends on the block's contents, so it is recomputed after the last change.
    renderer->ComputeCustomPropertiesHash();
}
