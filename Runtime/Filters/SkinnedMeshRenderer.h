#pragma once
// Draws a mesh deformed by bones and blend shapes. Every frame the visible
// renderers are deformed once, on the CPU by the device's skinning jobs or
// on the GPU, into a vertex buffer of their own that also holds the mesh's
// undeformed streams; a renderer whose buffer is stale at draw time is
// skinned alone. Its bounds live in the space of its root bone.
// A renderer linked to a skinned cloth is skinned by the cloth pass instead:
// into one buffer that the cloth writes its result into before it is
// uploaded and drawn, placed by the root bone.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Utilities/OwnerList.h"
#include "Runtime/Utilities/UserList.h"

#include <cstdint>
#include <vector>

class GPUSkinningInfo;
class Mesh;
class SkinnedCloth;
class Transform;
class VBO;
struct SkinMatricesJobData;
struct SkinMeshInfo;
namespace Ruvov
{
class Component;
}

class SkinnedMeshRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 137;
    // The pass that feeds skinned cloths, started before the cloth step.
    static constexpr int kClothSkinningPass = 0;

    // Bits of a skinning pass.
    enum PassFlags : int
    {
        kSkinToCPUBuffer = 2,      // into the CPU copy instead of the buffer
        kBaseAtRootPosition = 4,   // base matrix: minus the root's position only
        kAllowGPUSkinning = 8,
        kFramePass = kAllowGPUSkinning,
        kOnDemandPass = 0,
    };

    SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;
    static const char* GetTypeString() { return "SkinnedMeshRenderer"; }
    static void RegisterClass();
    // Field renames, the mesh messages, the blend-shape animation binding.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    Mesh* GetMesh();
    void SetMesh(PPtr<Mesh> mesh);
    void SetBones(const std::vector<PPtr<Transform>>& bones) { m_Bones.assign(bones.begin(), bones.end()); }
    const DynamicArray<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    // The root bone, else the renderer's transform for rendering.
    Transform* GetActualRootBone();
    void SetQuality(int quality) { m_Quality = quality; }
    void SetUpdateWhenOffscreen(bool update) { m_UpdateWhenOffscreen = update; }
    const AABB& GetLocalBounds() const { return m_AABB; }

    // A weight per blend-shape channel; an index past the channels is an error.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    int GetBlendShapeWeightCount() const { return int(m_BlendShapeWeights.size()); }

    // The device buffer the deformed vertices go to (null until needed).
    VBO* GetVBO() const { return m_VBO; }
    bool IsInSkinningList() const { return m_SkinningNode.IsLinked(); }

    // The frame's skinning of every visible renderer not linked to a cloth
    // (main thread).
    static void UpdateAllSkinnedMeshes(int passFlags);
    // Kind 0: skins every renderer whose cloth link is set, in world
    // orientation relative to its root bone's position, hands each buffer to
    // its cloth and lists the renderer.
    static void UpdateAllSkinnedMeshes(int kind, std::vector<SkinnedMeshRenderer*>& prepared);
    // Uploads the prepared (cloth-written) buffers of the listed renderers.
    static void CopySkinnedDataToVBOs(const std::vector<SkinnedMeshRenderer*>& prepared);

    void SetSkinnedCloth(SkinnedCloth* cloth);
    SkinnedCloth* GetSkinnedCloth() const { return m_SkinnedCloth; }
    // The bone matrices times the bind poses, after `base`; false without a
    // mesh, with more bind poses than bones or with no bone at all.
    bool CalculateSkinningMatrices(const Matrix4x4f& base, std::vector<Matrix4x4f>& out);
    // Interleaved position, normal (when the mesh has them) and tangent
    // (likewise) of every mesh vertex after the last cloth pass.
    const DynamicArray<std::uint8_t>& GetSkinnedVertices() const { return m_ClothVertices; }
    std::uint32_t GetSkinnedStride() const { return m_ClothStride; }
    // Skins this renderer alone now with the wanted channels; false when
    // there was nothing to skin.
    bool SkinOnDemand(std::uint32_t wantedChannels);

    // Change-message handlers.
    void DidModifyMesh()
    {
        m_MeshChanged = true;
        m_AnimatorBonesOwner = 0;
    }
    void DidDeleteMesh();

    // The stored form.
    int m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    PPtr<Mesh> m_Mesh;
    DynamicArray<PPtr<Transform>> m_Bones;
    DynamicArray<float> m_BlendShapeWeights;
    PPtr<Transform> m_RootBone;
    AABB m_AABB{};
    bool m_DirtyAABB = true;

private:
    struct Deformation
    {
        bool skin = false;
        bool blendShapes = false;
        bool gpu = false;
    };

    void UpdateCachedMesh();
    void UpdateSkinningListMembership();
    int GetBonesPerVertex() const;
    // Bone matrices (bone local-to-world, identity for a missing bone) into
    // count matrices; false when they cannot be had.
    bool CalculateBoneMatrices(Matrix4x4f* out, int count);
    // Without bone transforms: the nearest animator above, asked through the
    // animation module for the skeleton nodes of the mesh's bone hashes.
    bool CalculateAnimatorBoneMatrices(Matrix4x4f* out, int count);
    // That animator once the look-up has found every bone, else null.
    Ruvov::Component* FindAnimatorBones();
    // base x bone x bind pose for every bone.
    bool CalculateSkinningMatrices(const Matrix4x4f& base, Matrix4x4f* out, int count);
    // The bounds of the mesh's per-bone boxes under the matrices.
    bool CalculateBoneBasedBounds(const Matrix4x4f* matrices, int count, AABB& out);
    bool CalculateRootLocalBounds(AABB& out);

    // The skinning pass of one renderer (SkinnedMeshRendererSkinning.cpp).
    // Given an animator job record, a renderer skinned from an animator's
    // ready pose fills it instead of computing its matrices now; the pass
    // runs the records as jobs before submitting.
    bool PrepareSkin(std::uint32_t wantedChannels, int passFlags, SkinMeshInfo& info, Deformation& deformation,
                     SkinMatricesJobData* animatorJob);
    bool PrepareAnimatorSkinJob(const Matrix4x4f& base, SkinMeshInfo& info, int bindPoses, SkinMatricesJobData& job);
    bool PrepareVBO(const Deformation& deformation, int passFlags);
    bool PrepareSkinWithGPUInfo(std::uint32_t wantedChannels, int passFlags, SkinMeshInfo& info,
                                Deformation& deformation, SkinMatricesJobData* animatorJob);
    void SubmitSkin(SkinMeshInfo& info, const Deformation& deformation, bool lastGPUJob, int passFlags);
    void FillVBO();
    void ReleaseBuffers();
    // The cloth pass of one renderer.
    bool SkinForCloth();
    void UploadClothData(bool updateBounds);
    void UpdateClothTransformInfo(Transform& root);

    Mesh* m_CachedMesh = nullptr;
    std::uint32_t m_CachedBlendShapeCount = 0;
    bool m_SeenByCamera = false;
    VBO* m_VBO = nullptr;
    DynamicArray<std::uint8_t> m_SkinnedVertices;
    std::uint32_t m_CachedChannels = 0;
    bool m_MeshChanged = false;
    bool m_NeedsSkin = false;
    GPUSkinningInfo* m_GPUSkinningInfo = nullptr;
    SkinnedCloth* m_SkinnedCloth = nullptr;
    DynamicArray<std::uint8_t> m_ClothVertices;
    std::uint32_t m_ClothStride = 0;
    std::uint32_t m_ClothChannels = 0;
    VBO* m_ClothVBO = nullptr;
    UserListNode m_MeshNode;
    OwnerListNode<SkinnedMeshRenderer> m_SkinningNode;
    // The skeleton nodes of the mesh's bones under the animator with this
    // instance ID (0: none yet), looked up again when the mesh or the
    // animator changes; a failed look-up is not repeated.
    DynamicArray<std::uint16_t> m_AnimatorBoneIndices;
    int m_AnimatorBonesOwner = 0;
    bool m_AnimatorBonesFound = false;
    // The animator whose events this renderer listens to: a cleared runtime
    // (its avatar may have changed) forgets the look-up.
    Object* m_ListenedAnimator = nullptr;
    void ListenToAnimator(Object* animator);
    static void OnAnimatorEvent(void* userData, Object* sender, int eventKind);
};

// The renderers that are seen, enabled and active, in the order they came
// in: what the frame's skinning pass deforms.
OwnerList<SkinnedMeshRenderer>& GetSkinnedMeshRenderers();
