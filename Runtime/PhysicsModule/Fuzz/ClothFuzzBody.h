#pragma once
// One fuzz input: the first byte picks a cloth class (interactive cloth,
// skinned cloth, cloth renderer), the rest are its stored fields after a
// null game-object link. The component is read on a game object that has a
// grid mesh to hang (from a box collider) or to skin, woken, rebuilt from
// the read values and stepped: fixed steps, the cloth step and a render
// sync. Needs the engine and physics module classes started, a time
// manager, a physics manager and a graphics device in their slots.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/PhysicsModule/ClothRenderer.h"
#include "Runtime/PhysicsModule/InteractiveCloth.h"
#include "Runtime/PhysicsModule/SkinnedCloth.h"

namespace ClothFuzz
{
// A 4 x 4 sheet with normals, uvs and one bone, made once for the process.
inline Mesh& SharedSheet()
{
    static Mesh* mesh = [] {
        Mesh* made = CreateMeshFromCode();
        made->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        std::vector<Vector3f> positions, normals;
        std::vector<Vector2f> uv;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
            {
                positions.emplace_back(0.2f * column, 0.0f, 0.2f * row);
                normals.emplace_back(0.0f, 1.0f, 0.0f);
                uv.emplace_back(column / 3.0f, row / 3.0f);
            }
        std::vector<uint32_t> triangles;
        for (uint32_t row = 0; row < 3; ++row)
            for (uint32_t column = 0; column < 3; ++column)
            {
                const uint32_t a = row * 4 + column, b = a + 1, c = a + 4, d = c + 1;
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
        made->SetVertices(positions.data(), uint32_t(positions.size()));
        made->SetNormals(normals.data(), uint32_t(normals.size()));
        made->SetUv(0, uv.data(), uint32_t(uv.size()));
        made->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
        made->m_BindPose.resize(1, Matrix4x4f());
        made->m_Skin.resize(positions.size());
        for (BoneInfluence& influence : made->m_Skin)
            influence.weight[0] = 1.0f;
        return made;
    }();
    return *mesh;
}

template<class Reader> bool ReadClothFields(Object& object, Reader& cacher, std::size_t size)
{
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(cacher, 0, size);
    object.VirtualTransfer(transfer);
    return !transfer.GetCachedReader().IsOutOfBounds();
}
} // namespace ClothFuzz

// `Cacher` reads a byte vector (the tests' and the fuzzer's reader). True
// when a kit cloth was made.
template<class Cacher> bool FuzzClothInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return false;
    static const int kComponents[] = {InteractiveCloth::kClassID, SkinnedCloth::kClassID, ClothRenderer::kClassID};
    const int kind = data[0] % 3;
    ++data;
    --size;
    Ruvov::GameObject* gameObject = CreateGameObject("Fuzzed", {"Transform", "BoxCollider"});
    auto* box = static_cast<BoxCollider*>(gameObject->QueryComponent(BoxCollider::kClassID));
    InteractiveCloth* interactive = nullptr;
    if (kind == 2)
        interactive = static_cast<InteractiveCloth*>(AddComponent(*gameObject, InteractiveCloth::kClassID, nullptr, nullptr));
    Ruvov::Component* component = AddComponent(*gameObject, kComponents[kind], nullptr, nullptr);
    bool made = false;
    if (component != nullptr)
    {
        std::vector<std::uint8_t> bytes(8, 0); // the null game-object link
        bytes.insert(bytes.end(), data, data + size);
        Cacher cacher(bytes, 256);
        if (ClothFuzz::ReadClothFields(*component, cacher, bytes.size()))
        {
            component->SetGameObjectInternal(gameObject);
            Mesh& sheet = ClothFuzz::SharedSheet();
            if (kind == 0)
                interactive = static_cast<InteractiveCloth*>(component);
            if (interactive != nullptr)
            {
                interactive->SetMesh(&sheet);
                for (ClothAttachment& attachment : interactive->m_AttachedColliders)
                    attachment.m_Collider = box;
            }
            if (auto* renderer = static_cast<SkinnedMeshRenderer*>(gameObject->QueryComponent(SkinnedMeshRenderer::kClassID)))
            {
                renderer->SetMesh(&sheet);
                renderer->SetBones({gameObject->GetTransform()});
            }
            component->CheckConsistency();
            component->AwakeFromLoad(kDefaultAwakeFromLoad);
            if (auto* cloth = dynamic_cast<Cloth*>(component))
                made = cloth->GetKitCloth() != nullptr;
            else if (interactive != nullptr)
            {
                interactive->Create();
                made = interactive->GetKitCloth() != nullptr;
            }
            for (int i = 0; i < 3; ++i)
            {
                if (interactive != nullptr)
                    interactive->FixedUpdate();
                GetPhysicsManager().FixedUpdate();
                if (auto* skinned = dynamic_cast<SkinnedCloth*>(component))
                    skinned->LateUpdate();
                GetPhysicsManager().BeginClothUpdate();
                GetPhysicsManager().EndClothUpdate();
            }
            if (auto* renderer = dynamic_cast<ClothRenderer*>(component))
            {
                ChannelAssigns channels;
                for (int channel = 0; channel < kShaderChannelCount; ++channel)
                    channels.Bind(channel, channel + 1);
                renderer->RendererBecameInvisible();
                renderer->Render(0, channels);
                renderer->RendererBecameVisible();
            }
            else if (interactive != nullptr)
                interactive->SyncRenderBuffers();
        }
    }
    DestroyObjectHighLevel(gameObject);
    return made;
}
