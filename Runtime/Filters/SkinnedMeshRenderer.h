#pragma once
// The renderer of a mesh deformed by bones (class 137), in the part a
// skinned cloth needs: the mesh, the bones and the root bone, the link to the
// cloth of its game object, and the cloth pass that skins the linked
// renderers into one buffer each, hands the buffer to the cloth and, once
// the cloth has written its result into it, uploads it and draws it placed
// by the root bone. Without a cloth it skins itself at each draw. The
// visibility-driven skinning list, blend shapes, animator-driven bones and
// bone-based bounds are not built here.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Renderers/Renderer.h"

class Mesh;
class SkinnedCloth;
class Transform;
class VBO;

class SkinnedMeshRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 137;
    // The pass that feeds skinned cloths, started before the cloth step.
    static constexpr int kClothSkinningPass = 0;

    SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;
    static const char* GetTypeString() { return "SkinnedMeshRenderer"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    Mesh* GetMesh() const;
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    void SetBones(const std::vector<PPtr<Transform>>& bones) { m_Bones.assign(bones.begin(), bones.end()); }
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    // m_RootBone, else the renderer's own transform.
    Transform* GetActualRootBone();

    void SetSkinnedCloth(SkinnedCloth* cloth);
    SkinnedCloth* GetSkinnedCloth() const { return m_SkinnedCloth; }

    // Kind 0: skins every renderer whose cloth link is set, in world
    // orientation relative to its root bone's position, hands each buffer to
    // its cloth and lists the renderer.
    static void UpdateAllSkinnedMeshes(int kind, std::vector<SkinnedMeshRenderer*>& prepared);
    // Uploads the prepared (cloth-written) buffers of the listed renderers.
    static void CopySkinnedDataToVBOs(const std::vector<SkinnedMeshRenderer*>& prepared);

    // The bone matrices times the bind poses, after `base`; false without a
    // mesh, with more bind poses than bones or with no bone at all.
    bool CalculateSkinningMatrices(const Matrix4x4f& base, std::vector<Matrix4x4f>& out);
    // Interleaved position, normal (when the mesh has them) and tangent
    // (likewise) of every mesh vertex after the last cloth pass.
    const DynamicArray<uint8_t>& GetSkinnedVertices() const { return m_SkinnedVertices; }
    uint32_t GetSkinnedStride() const { return m_SkinnedStride; }
    VBO* GetVBO() const { return m_VBO; }

    int m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    PPtr<Mesh> m_Mesh;
    std::vector<PPtr<Transform>> m_Bones;
    std::vector<float> m_BlendShapeWeights;
    PPtr<Transform> m_RootBone;
    AABB m_AABB{};
    bool m_DirtyAABB = true;

private:
    bool SkinForCloth();
    void UploadSkinnedData(bool updateBounds);

    SkinnedCloth* m_SkinnedCloth = nullptr;
    DynamicArray<uint8_t> m_SkinnedVertices;
    uint32_t m_SkinnedStride = 0;
    uint32_t m_SkinnedChannels = 0;
    VBO* m_VBO = nullptr;
};
