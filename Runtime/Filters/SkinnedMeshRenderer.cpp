/*
 * Ties a deformable mesh to the bones that move it: tracks the mesh asset, gathers bone matrices,
 * derives bounds from them and draws the result. Bone matrices come from m_Bones or, when that
 * list is empty, from the nearest animator above. Visibility and activity decide whether the
 * renderer sits in the manager's skinning list. Render skins again when its buffer is stale,
 * unless a cloth is attached: then UpdateAllSkinnedMeshes skins into m_ClothVertices and hands
 * that memory to physics, and CopySkinnedDataToVBOs has to upload it before there is anything to
 * draw.
 */
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Filters/SkinnedMeshRendererManager.h"

#include "Runtime/Filters/BlendshapePropertyBinding.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Kernels/MatrixKernels.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Meshes/DrawUtil.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/IPhysics.h"
#include "Runtime/Renderers/RendererPartTransfer.h"
#include "Runtime/Settings/QualitySettings.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr std::uint8_t kClothStreamDynamic = 2;
constexpr int kClothBonesPerVertex = 4;

// Every influence names one of the bone matrices (the skin comes from data).
bool SkinFitsBones(const Mesh& mesh, size_t boneCount)
{
    // Indices are checked whatever their weight. With 20 bones, index 19 passes, while 20 or -1
    // rejects the whole mesh, which stops SkinForCloth before the skin reaches DeformSkinnedMesh.
    for (const BoneInfluence& influence : mesh.m_Skin)
        for (int bone : influence.boneIndex)
            if (bone < 0 || size_t(bone) >= boneCount)
                return false;
    return true;
}

constexpr TransferMetaFlags kSkinnedHiddenSetting = 0x800;
// Bits of transformType. The scale kind read from the root bone has the mirrored bit in the same
// position, so UpdateTransformInfo can mask it straight across.
constexpr std::uint32_t kMirroredTransform = 4;
constexpr std::uint32_t kNonUniformTransform = 2;
// At 64 bytes a matrix this takes 2 KB of stack for each BoneScratch, used or not.
constexpr int kBoneMatricesOnStack = 32;

template<class Handler> void HandleSkinnedMeshMessage(const MessageIdentifier& message, Handler handler, int parameter)
{
    Ruvov::GameObject::RegisterMessageHandler(SkinnedMeshRenderer::kClassID, message, handler, parameter);
}

// Scratch matrices for bounds: on the stack for a few bones.
class BoneScratch
{
public:
    explicit BoneScratch(int count)
    {
        if (count > kBoneMatricesOnStack)
            m_Heap.resize(size_t(count));
    }
    // An empty vector means the stack array is in use: 32 bones stay on the stack, 33 go to the
    // heap. The pointer is good only as long as this object lives.
    Matrix4x4f* Get() { return m_Heap.empty() ? m_Stack : m_Heap.data(); }

private:
    Matrix4x4f m_Stack[kBoneMatricesOnStack];
    std::vector<Matrix4x4f> m_Heap;
};

// A box that has taken in no point still has its minimum at +infinity and its maximum at
// -infinity. Either corner being untouched is enough to call it empty.
bool IsEmptyBox(const MinMaxAABB& box)
{
    constexpr float inf = MinMaxAABB::kInfinity;
    return (box.m_Min.x == inf && box.m_Min.y == inf && box.m_Min.z == inf) ||
           (box.m_Max.x == -inf && box.m_Max.y == -inf && box.m_Max.z == -inf);
}
} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode), m_MeshNode(this), m_SkinningNode(this)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // The cloth must not write into a buffer that is going.
    if (m_SkinnedCloth != nullptr && GetIPhysics() != nullptr)
        GetIPhysics()->SetSkinnedClothBuffers(*m_SkinnedCloth, nullptr, nullptr, nullptr, 0);
    // The manager's clothLinked list and the animator's event list both hold a raw pointer to this
    // renderer, so it has to leave both before its memory goes. The cloth is cleared only after
    // the physics call above, which still needs it.
    SetSkinnedCloth(nullptr);
    ListenToAnimator(nullptr);
    ReleaseBuffers();
    m_MeshNode.Clear();
    m_SkinningNode.Unlink();
}

void SkinnedMeshRenderer::ReleaseBuffers()
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    if (m_GPUSkinningInfo != nullptr)
        device->DeleteGPUSkinningInfo(m_GPUSkinningInfo);
    if (m_VBO != nullptr)
        device->DeleteVBO(m_VBO);
    if (m_ClothVBO != nullptr)
        device->DeleteVBO(m_ClothVBO);
    // Nulling the pointers makes a second call harmless and lets AwakeFromLoad and UploadClothData
    // create their objects anew.
    m_GPUSkinningInfo = nullptr;
    m_VBO = nullptr;
    m_ClothVBO = nullptr;
}

void SkinnedMeshRenderer::RegisterClass() { RegisterObjectClass<SkinnedMeshRenderer>("SkinnedMeshRenderer", false); }

void SkinnedMeshRenderer::InitializeClass()
{
    // Data saved with the field called m_LodMesh is read into m_Mesh.
    RegisterFieldRename("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldRename("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    // The handlers are registered for this class ID, which is what makes the static_cast of the
    // receiver valid.
    HandleSkinnedMeshMessage(
        kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) { static_cast<SkinnedMeshRenderer*>(receiver)->DidDeleteMesh(); },
        Mesh::kClassID);
    HandleSkinnedMeshMessage(
        kOnDidModifyMesh,
        [](Object* receiver, int, MessageData&) { static_cast<SkinnedMeshRenderer*>(receiver)->DidModifyMesh(); },
        kNoParameter);
    InitializeBlendshapePropertyBinding();
    CreateSkinnedMeshRendererManager();
}

void SkinnedMeshRenderer::CleanupClass()
{
    // Taken down in the reverse order of InitializeClass.
    DestroySkinnedMeshRendererManager();
    CleanupBlendshapePropertyBinding();
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB::zero;
}

template<class TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    // Reading, writing and reference remapping all run through this one function, so the order of
    // the fields and the Align calls is the stored layout. Moving a line changes how existing data
    // is read.
    TransferRendererPart(*this, transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", kSkinnedHiddenSetting);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", kSkinnedHiddenSetting);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", kHideInEditorMetaFlag);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", kHideInEditorMetaFlag);
    transfer.Align();
}

void SkinnedMeshRenderer::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void SkinnedMeshRenderer::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void SkinnedMeshRenderer::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void SkinnedMeshRenderer::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void SkinnedMeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Created only when there is none, so waking the same object again keeps the one it has.
    if (m_GPUSkinningInfo == nullptr)
        if (GfxDevice* device = GetGfxDevice())
            m_GPUSkinningInfo = device->CreateGPUSkinningInfo();
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
    UpdateSkinningListMembership();
    TransformChanged();
    // Has to follow UpdateCachedMesh, which sets the count. With 3 saved weights and 5 channels,
    // two zeros are added; with 3 saved and 2 channels, the last weight is dropped.
    m_BlendShapeWeights.resize(m_CachedBlendShapeCount, 0.0f);
}

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Unlinked without testing any state. A later UpdateSkinningListMembership call puts the
    // renderer back once it qualifies again.
    m_SkinningNode.Unlink();
}

// Not a plain getter: it refreshes the cache first and may mark the mesh as changed. Methods that
// read m_CachedMesh directly rely on a call like this having been made before them.
Mesh* SkinnedMeshRenderer::GetMesh()
{
    UpdateCachedMesh();
    return m_CachedMesh;
}

void SkinnedMeshRenderer::SetMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    // A mesh freed without its message has left the user list.
    if (!m_MeshNode.IsConnected())
        m_CachedMesh = nullptr;
    Mesh* mesh = m_Mesh;
    if (mesh != m_CachedMesh)
    {
        // A different mesh makes everything derived from the old one stale: the skinned buffer,
        // the animator bone lookup (owner 0 forces a new one) and the stored bounds.
        m_MeshChanged = true;
        m_AnimatorBonesOwner = 0;
        m_CachedMesh = mesh;
        m_DirtyAABB = true;
        TransformChanged();
        // The node leaves the old mesh's user list before it joins the new one. Being connected is
        // also what the test at the top of this method takes as proof that the cached pointer is
        // still alive.
        m_MeshNode.Clear();
        if (mesh != nullptr)
            mesh->GetObjectUsers().AddUser(m_MeshNode);
    }
    // Refreshed even when the mesh is the same, because its blend shape channels may have changed
    // in place.
    m_CachedBlendShapeCount = m_CachedMesh != nullptr ? std::uint32_t(m_CachedMesh->m_Shapes.channels.size()) : 0;
}

void SkinnedMeshRenderer::DidDeleteMesh()
{
    m_CachedMesh = nullptr;
    m_CachedBlendShapeCount = 0;
}

void SkinnedMeshRenderer::UpdateSkinningListMembership()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    const bool belongs = m_SeenByCamera && GetEnabled() && gameObject != nullptr && gameObject->IsActive();
    // Acting only on a difference keeps a linked node from being pushed twice, so repeated calls
    // cost little and leave its place in the list alone.
    if (belongs == m_SkinningNode.IsLinked())
        return;
    if (belongs)
        GetSkinnedMeshRendererManager().skinned.PushBack(m_SkinningNode);
    else
        m_SkinningNode.Unlink();
}

void SkinnedMeshRenderer::UpdateRenderer()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // Bones can move while this object's own transform stands still, so a renderer with a separate
    // root bone or m_UpdateWhenOffscreen cannot wait for a transform change of its own.
    const bool follows = GetEnabled() && gameObject != nullptr && gameObject->IsActive() &&
                         (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0);
    UpdateSkinningListMembership();
    Super::UpdateRenderer();
    // Bounds that follow the bones are renewed every frame, seen or not.
    if (follows)
    {
        TransformChanged();
        SetPendingUpdate(true);
    }
}

void SkinnedMeshRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    // Set before the membership update, which reads it.
    m_SeenByCamera = true;
    if (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)
        TransformChanged();
    UpdateSkinningListMembership();
    // The pose may have moved on while nothing was drawn, so the next Render must skin even if a
    // buffer exists.
    m_NeedsSkin = true;
}

void SkinnedMeshRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    m_SeenByCamera = false;
    UpdateSkinningListMembership();
}

Transform* SkinnedMeshRenderer::GetActualRootBone()
{
    Transform* root = m_RootBone;
    // Without a root bone, the renderer's own transform serves as the origin for placement and
    // bounds.
    return root != nullptr ? root : GetTransformForRendering();
}

int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    // A quality of 0 means the project's quality settings decide; any other value is itself the
    // number of bones. With no settings object the answer is one bone per vertex.
    if (m_Quality != 0)
        return m_Quality;
    const QualitySettings* quality = TryGetQualitySettings();
    return quality != nullptr ? quality->GetCurrent().blendWeights : 1;
}

// Fills out with bone-to-world matrices. Asking for more matrices than there are bones fails
// rather than leaving the tail unset, while extra bones are ignored.
bool SkinnedMeshRenderer::CalculateBoneMatrices(Matrix4x4f* out, int count)
{
    if (m_Bones.empty())
        return CalculateAnimatorBoneMatrices(out, count);
    if (count > int(m_Bones.size()))
        return false;
    bool any = false;
    for (int i = 0; i < count; ++i)
    {
        Transform* bone = m_Bones[size_t(i)];
        if (bone == nullptr)
        {
            // A missing bone gets identity so that the indices of the others still line up with
            // the bind poses.
            out[i].SetIdentity();
            continue;
        }
        out[i] = bone->GetLocalToWorldMatrix();
        any = true;
    }
    // One live bone is enough: with 3 bones and 2 missing the result is true. If all are missing,
    // or count is 0, it is false and callers treat the pose as unavailable.
    return any;
}

namespace
{
Ruvov::Component* NearestAnimatorAbove(Transform* transform)
{
    // The class is looked up by name, and a negative ID skips the walk altogether. The search
    // starts at the given transform itself, then climbs through its parents.
    const int animatorClassID = Object::StringToClassID("Animator");
    for (; transform != nullptr && animatorClassID >= 0; transform = transform->GetParent())
    {
        Ruvov::GameObject* gameObject = transform->GetGameObjectPtr();
        if (Ruvov::Component* found = gameObject != nullptr ? gameObject->QueryComponent(animatorClassID) : nullptr)
            return found;
    }
    return nullptr;
}
} // namespace

Ruvov::Component* SkinnedMeshRenderer::FindAnimatorBones()
{
    IAnimation* animation = GetIAnimation();
    Mesh* mesh = m_CachedMesh;
    Transform* own = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransform() : nullptr;
    Ruvov::Component* animator = animation != nullptr && mesh != nullptr ? NearestAnimatorAbove(own) : nullptr;
    if (animator == nullptr)
        return nullptr;
    const int owner = animator->GetInstanceID();
    // The lookup is kept per animator and a failed one is kept too, so the mismatch error below is
    // not logged on each call. It runs again when the owner is reset to 0 by an animator event or
    // a mesh change, or when another animator is found.
    if (m_AnimatorBonesOwner != owner)
    {
        m_AnimatorBonesOwner = owner;
        ListenToAnimator(animator);
        m_AnimatorBoneIndices.clear();
        // Each bone is named by one hash; without one per bind pose there is
        // no telling which node skins which bone.
        m_AnimatorBonesFound = mesh->m_BindPose.size() == mesh->m_BoneNameHashes.size();
        if (!m_AnimatorBonesFound)
        {
            ErrorString("Bones do not match bindpose.", mesh->GetInstanceID());
            return nullptr;
        }
        const int boneCount = int(mesh->m_BoneNameHashes.size());
        // Filled with -1 so that an entry the lookup leaves alone cannot be mistaken for node 0.
        std::vector<std::int16_t> found(size_t(boneCount), std::int16_t(-1));
        m_AnimatorBonesFound =
            animation->PathHashesToIndices(*animator, mesh->m_BoneNameHashes.data(), boneCount, found.data());
        m_AnimatorBoneIndices.assign(found.begin(), found.end());
    }
    return m_AnimatorBonesFound ? animator : nullptr;
}

bool SkinnedMeshRenderer::CalculateAnimatorBoneMatrices(Matrix4x4f* out, int count)
{
    Ruvov::Component* animator = FindAnimatorBones();
    // FindAnimatorBones has to run first, since it rebuilds m_AnimatorBoneIndices. The size check
    // then keeps the call from reading past that list.
    return animator != nullptr && count <= int(m_AnimatorBoneIndices.size()) &&
           GetIAnimation()->CalculateSkinMatrices(*animator, m_AnimatorBoneIndices.data(), out, std::int32_t(count));
}

void SkinnedMeshRenderer::ListenToAnimator(Object* animator)
{
    // Comparing first means the same animator never gets a second registration, so one RemoveEvent
    // is enough to undo it.
    if (animator == m_ListenedAnimator)
        return;
    if (m_ListenedAnimator != nullptr)
        m_ListenedAnimator->RemoveEvent(&SkinnedMeshRenderer::OnAnimatorEvent, this);
    m_ListenedAnimator = animator;
    if (animator != nullptr)
        animator->AddEvent(&SkinnedMeshRenderer::OnAnimatorEvent, this);
}

void SkinnedMeshRenderer::OnAnimatorEvent(void* userData, Object*, int eventKind)
{
    auto& renderer = *static_cast<SkinnedMeshRenderer*>(userData);
    if (eventKind != kAnimatorEvent && eventKind != kWillDestroyEvent)
        return;
    // Only the lookup is dropped here. The next FindAnimatorBones resolves the bones again, and
    // while the animator lives the registration stays as it is.
    renderer.m_AnimatorBonesOwner = 0;
    // A going animator drops its event list itself.
    if (eventKind == kWillDestroyEvent)
        renderer.m_ListenedAnimator = nullptr;
}

// Uses m_CachedMesh as it stands, without refreshing it; the overload that fills a vector goes
// through GetMesh first.
bool SkinnedMeshRenderer::CalculateSkinningMatrices(const Matrix4x4f& base, Matrix4x4f* out, int count)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || int(mesh->m_BindPose.size()) < count || !CalculateBoneMatrices(out, count))
        return false;
    // Works in place: out holds the bone matrices on entry and, for each bone, the product of
    // base, bone and bind pose on return. A vertex thus goes from mesh space to its bone's space,
    // on to the world, and then through base.
    MultiplyMatrixArrayWithBase4x4_NEON(base.m_Data, out->m_Data, mesh->m_BindPose.data()->m_Data, out->m_Data,
                                        size_t(count));
    return true;
}

// Unites the per-bone boxes after moving each by its bone's matrix, so the result is in whatever
// space the matrices lead to: world for UpdateTransformInfo, root bone for
// CalculateRootLocalBounds. Needs a cached mesh, and leaves out untouched when it returns false.
bool SkinnedMeshRenderer::CalculateBoneBasedBounds(const Matrix4x4f* matrices, int count, AABB& out)
{
    Mesh& mesh = *m_CachedMesh;
    const DynamicArray<MinMaxAABB>& boxes = mesh.GetCachedBonesBounds();
    if (mesh.GetMaxBoneIndex() >= count || int(boxes.size()) < count)
        return false;
    MinMaxAABB total;
    for (int i = 0; i < count; ++i)
    {
        // A bone that moves no vertex has an infinite box; transforming it would spoil the total
        // with infinities or NaNs.
        if (IsEmptyBox(boxes[size_t(i)]))
            continue;
        AABB moved;
        TransformAABB(ToAABB(boxes[size_t(i)]), matrices[i], moved);
        // Two opposite corners are enough for an axis-aligned box: centre 2 and extent 1 on an
        // axis add the points 1 and 3.
        total.Encapsulate(moved.m_Center - moved.m_Extent);
        total.Encapsulate(moved.m_Center + moved.m_Extent);
    }
    if (IsEmptyBox(total))
        return false;
    out = ToAABB(total);
    return true;
}

// The caller must have made sure that m_CachedMesh is not null.
bool SkinnedMeshRenderer::CalculateRootLocalBounds(AABB& out)
{
    const int count = int(m_CachedMesh->m_BindPose.size());
    Transform* root = GetActualRootBone();
    if (root == nullptr || count == 0)
        return false;
    BoneScratch scratch(count);
    Matrix4x4f* matrices = scratch.Get();
    if (!CalculateBoneMatrices(matrices, count))
        return false;
    const Matrix4x4f worldToRoot = root->GetWorldToLocalMatrix();
    for (int i = 0; i < count; ++i)
    {
        // The product goes through a temporary because matrices[i] is also an input and must not
        // be overwritten while it is being read.
        Matrix4x4f local;
        MultiplyMatrices4x4(&worldToRoot, &matrices[i], &local);
        matrices[i] = local;
    }
    return CalculateBoneBasedBounds(matrices, count, out);
}

// Fills the placement and both bounds used for drawing. Bounds come from the current pose if
// m_UpdateWhenOffscreen asks for that and it can be worked out; otherwise from the stored m_AABB,
// which is rebuilt only when dirty.
void SkinnedMeshRenderer::UpdateTransformInfo()
{
    Transform* root = GetActualRootBone();
    if (root == nullptr)
        return;
    if (m_SkinnedCloth != nullptr)
    {
        UpdateClothTransformInfo(*root);
        return;
    }
    Mesh* mesh = GetMesh();
    TransformInfo& info = m_TransformInfo;
    Vector3f position;
    Quaternionf rotation;
    const std::uint8_t scaleKind = root->GetPositionAndRotationWithScaleKind(position, rotation);
    // A missing mesh is treated as skinned, which gives it the plain placement without scale.
    const bool skinned = mesh == nullptr || !mesh->m_Skin.empty();
    const bool scaled = scaleKind != 0;
    // Bone matrices already carry the scale of the hierarchy, so a skinned mesh is placed by
    // position and rotation alone; adding the root's scale would apply it twice. The mirrored bit
    // is still passed on.
    if (skinned || !scaled)
    {
        info.worldMatrix.SetTR(position, rotation);
        info.transformType = scaleKind & kMirroredTransform;
        info.invScale = 1.0f;
    }
    else
    {
        // A blend-shape-only mesh under a scaled root is drawn with the full matrix.
        info.worldMatrix = root->GetLocalToWorldMatrix();
        float uniformScale = 1.0f;
        info.transformType = std::uint32_t(ComputeTransformType(info.worldMatrix, uniformScale, 9.999999747e-06f));
        // A uniform scale of 2 gives 0.5.
        info.invScale = 1.0f / uniformScale;
    }
    // A weighted sum of several rotations is in general not a rotation, so vertices blended from
    // more than one bone are marked as non-uniformly transformed. The test looks at the bone
    // setting, not at the mesh.
    if (GetBonesPerVertex() != 1)
        info.transformType |= kNonUniformTransform;

    if (m_UpdateWhenOffscreen && skinned && mesh != nullptr)
    {
        const int count = int(mesh->m_BindPose.size());
        BoneScratch scratch(count);
        AABB world;
        // These matrices lead to world space, so the box does too, and the local box is worked
        // back from it. If any step fails, control falls through to the stored box.
        if (count > 0 && CalculateBoneMatrices(scratch.Get(), count) &&
            CalculateBoneBasedBounds(scratch.Get(), count, world))
        {
            info.worldAABB = world;
            InverseTransformAABB(world, position, rotation, info.localAABB);
            return;
        }
    }
    if (m_DirtyAABB)
    {
        // Without skin there are no bone boxes to unite, so the mesh's own bounds serve. The null
        // test on the next branch protects CalculateRootLocalBounds, which reads the mesh
        // unchecked.
        if (mesh != nullptr && mesh->m_Skin.empty())
            m_AABB = mesh->GetBounds();
        else if (mesh == nullptr || !CalculateRootLocalBounds(m_AABB))
            m_AABB = AABB::zero;
        m_DirtyAABB = false;
    }
    if (!scaled)
    {
        info.localAABB = m_AABB;
        TransformAABBWithRotation(m_AABB, position, rotation, info.worldAABB);
        return;
    }
    const Matrix4x4f localToWorld = root->GetLocalToWorldMatrix();
    TransformAABB(m_AABB, localToWorld, info.worldAABB);
    // m_AABB is in the root's space, before scale, while the local box is wanted relative to
    // position and rotation only. Undoing the placement after localToWorld leaves just the scale:
    // with a uniform scale of 2, an extent of 1 becomes 2.
    Matrix4x4f placement, inverse, rootToPlacement;
    placement.SetTR(position, rotation);
    InvertAffineMatrix(placement, inverse);
    MultiplyMatrices4x4(&inverse, &localToWorld, &rootToPlacement);
    TransformAABB(m_AABB, rootToPlacement, info.localAABB);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    if (index < 0 || std::uint32_t(index) >= m_CachedBlendShapeCount)
    {
        ErrorString(Format("Array index (%d) is out of bounds (size=%d)", index, int(m_BlendShapeWeights.size())),
                    GetInstanceID());
        return;
    }
    // The mesh may have gained channels since the weights were last sized; the added ones start at
    // 0.
    if (m_BlendShapeWeights.size() < m_CachedBlendShapeCount)
        m_BlendShapeWeights.resize(m_CachedBlendShapeCount, 0.0f);
    m_BlendShapeWeights[size_t(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    // The weight list can be shorter than the channel count, so both limits are checked. A channel
    // without a stored weight reads as 0.
    if (index < 0 || std::uint32_t(index) >= m_CachedBlendShapeCount || size_t(index) >= m_BlendShapeWeights.size())
        return 0.0f;
    return m_BlendShapeWeights[size_t(index)];
}

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
        return;
    if (m_SkinnedCloth != nullptr)
    {
        // The cloth pass has filled the buffer.
        if (m_ClothVBO == nullptr)
            return;
        SetCustomPropertiesOnDevice(*GetGfxDevice());
        DrawUtil::DrawVBOMeshRaw(*m_ClothVBO, *mesh, channels, subsetIndex);
        return;
    }
    if (mesh->m_Skin.empty() && mesh->m_Shapes.channels.empty())
    {
        ErrorString("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.", GetInstanceID());
        return;
    }
    // The null test stands before HasLostVertexBuffer, which needs a buffer to ask. SkinOnDemand
    // returning true has to mean that m_VBO is set, since the draw below uses it unchecked.
    if (m_NeedsSkin || m_MeshChanged || m_VBO == nullptr || m_VBO->HasLostVertexBuffer())
        if (!SkinOnDemand(channels.GetSourceMap()))
            return;
    SetCustomPropertiesOnDevice(*GetGfxDevice());
    DrawUtil::DrawVBOMeshRaw(*m_VBO, *mesh, channels, subsetIndex);
}

void SkinnedMeshRenderer::SetSkinnedCloth(SkinnedCloth* cloth)
{
    SkinnedMeshRendererManager* manager = GetSkinnedMeshRendererManagerIfExists();
    // Removing first keeps the renderer in the list at most once, even when one cloth replaces
    // another.
    if (manager != nullptr)
        std::erase(manager->clothLinked, this);
    m_SkinnedCloth = cloth;
    if (cloth != nullptr && manager != nullptr)
        manager->clothLinked.push_back(this);
}

bool SkinnedMeshRenderer::CalculateSkinningMatrices(const Matrix4x4f& base, std::vector<Matrix4x4f>& out)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
        return false;
    const int count = int(mesh->m_BindPose.size());
    out.assign(size_t(count), Matrix4x4f());
    // A mesh without bind poses succeeds with an empty list; the inner overload would fail on a
    // count of 0 when m_Bones is filled.
    return count == 0 || CalculateSkinningMatrices(base, out.data(), count);
}

// Skins the mesh into the cloth buffer, positions relative to the root
// bone's world position, orientations in world space.
bool SkinnedMeshRenderer::SkinForCloth()
{
    Mesh* mesh = GetMesh();
    Transform* root = GetActualRootBone();
    // Each vertex needs an influence of its own, so a skin shorter than the vertex count is
    // refused.
    if (mesh == nullptr || root == nullptr || mesh->m_Skin.size() < mesh->GetVertexCount())
        return false;
    Matrix4x4f base;
    // Working relative to the root keeps coordinates small, which preserves float precision far
    // from the world origin.
    base.SetTranslate(-root->GetPosition());
    std::vector<Matrix4x4f> matrices;
    if (!CalculateSkinningMatrices(base, matrices) || !SkinFitsBones(*mesh, matrices.size()))
        return false;
    const VertexData& data = mesh->GetVertexData();
    const bool normals = data.HasChannel(kChannelNormal);
    const bool tangents = data.HasChannel(kChannelTangent);
    const std::uint32_t count = mesh->GetVertexCount();
    // Position, normal and tangent are packed in that order: 12 bytes for position alone, 24 with
    // normals, 28 with tangents only, 40 with both. Later offsets depend on this packing.
    const std::uint32_t stride = 12 + (normals ? 12 : 0) + (tangents ? 16 : 0);
    std::vector<std::uint8_t> source(size_t(stride) * count);
    const StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kChannelVertex);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint8_t* at = source.data() + size_t(i) * stride;
        std::memcpy(at, &positions[i], 12);
        if (normals)
            std::memcpy(at + 12, &data.MakeStrideIterator<Vector3f>(kChannelNormal)[i], 12);
        if (tangents)
            std::memcpy(at + (normals ? 24 : 12), &data.MakeStrideIterator<Vector4f>(kChannelTangent)[i], 16);
    }
    // Resizing may move the buffer, so pointers given out earlier can go stale;
    // UpdateAllSkinnedMeshes passes fresh ones to physics after each call.
    m_ClothVertices.resize(source.size());
    m_ClothStride = stride;
    m_ClothChannels = kVertexMask | (normals ? kNormalMask : 0u) | (tangents ? kTangentMask : 0u);
    SkinMeshInfo info;
    info.bonesPerVertex = kClothBonesPerVertex;
    info.compactSkin = mesh->GetSkinInfluence(kClothBonesPerVertex);
    info.boneCount = int(matrices.size());
    info.cachedPose = matrices.data();
    info.inVertices = source.data();
    info.outVertices = m_ClothVertices.data();
    info.inStride = info.outStride = int(stride);
    info.normalOffset = 12;
    // Tangents move up to byte 12 when there are no normals. An offset for an absent channel does
    // no harm, as the two skin flags are then false.
    info.tangentOffset = normals ? 24 : 12;
    info.skinNormals = normals;
    info.skinTangents = tangents;
    info.vertexCount = int(count);
    DeformSkinnedMesh(info);
    return true;
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(int kind, std::vector<SkinnedMeshRenderer*>& prepared)
{
    if (kind != kClothSkinningPass)
        return;
    const SkinnedMeshRendererManager* manager = GetSkinnedMeshRendererManagerIfExists();
    if (manager == nullptr)
        return;
    const IPhysics* physics = GetIPhysics();
    // The loop runs over a copy, so linking or unlinking a cloth during the pass cannot invalidate
    // its iterators.
    const std::vector<SkinnedMeshRenderer*> linked = manager->clothLinked;
    for (SkinnedMeshRenderer* renderer : linked)
    {
        if (renderer->m_SkinnedCloth == nullptr || !renderer->SkinForCloth())
            continue;
        // Listed even without physics, in which case the plain skinned vertices are what gets
        // uploaded. The list is added to, not cleared.
        prepared.push_back(renderer);
        if (physics == nullptr)
            continue;
        std::uint8_t* base = renderer->m_ClothVertices.data();
        const bool normals = (renderer->m_ClothChannels & kNormalMask) != 0;
        const bool tangents = (renderer->m_ClothChannels & kTangentMask) != 0;
        physics->SetSkinnedClothBuffers(*renderer->m_SkinnedCloth, base, normals ? base + 12 : nullptr,
                                        tangents ? base + (normals ? 24 : 12) : nullptr, renderer->m_ClothStride);
    }
}

void SkinnedMeshRenderer::CopySkinnedDataToVBOs(const std::vector<SkinnedMeshRenderer*>& prepared)
{
    for (SkinnedMeshRenderer* renderer : prepared)
        renderer->UploadClothData(true);
}

// The cloth-written stream goes out as stream 0; the bounds follow the vertices.
void SkinnedMeshRenderer::UploadClothData(bool updateBounds)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr || m_ClothVertices.empty())
        return;
    // The empty test above also guards this division, as SkinForCloth sets the stride together
    // with the vertices. 4000 bytes at a stride of 40 make 100 vertices.
    const std::uint32_t count = std::uint32_t(m_ClothVertices.size() / m_ClothStride);
    MinMaxAABB box;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        Vector3f p;
        std::memcpy(&p, m_ClothVertices.data() + size_t(i) * m_ClothStride, sizeof(p));
        box.Encapsulate(p);
    }
    if (updateBounds)
    {
        // Done before the device is looked up, so bounds stay current even when nothing can be
        // uploaded.
        m_AABB = count > 0 ? ToAABB(box) : AABB::zero;
        m_DirtyAABB = false;
        BoundsChanged();
    }
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    // Created at the first upload and then reused; Render draws nothing for a cloth until it
    // exists.
    if (m_ClothVBO == nullptr)
    {
        m_ClothVBO = device->CreateVBO();
        m_ClothVBO->SetVertexStreamMode(0, kClothStreamDynamic);
    }
    SourceVertexData vertices;
    // The second number is the byte offset and the last the component count; both have to match
    // the packing in SkinForCloth.
    vertices.channels[kChannelVertex] = {0, 0, 0, 3};
    if (m_ClothChannels & kNormalMask)
        vertices.channels[kChannelNormal] = {0, 12, 0, 3};
    if (m_ClothChannels & kTangentMask)
        vertices.channels[kChannelTangent] = {0, std::uint8_t((m_ClothChannels & kNormalMask) ? 24 : 12), 0, 4};
    vertices.streams[0].channelMask = m_ClothChannels;
    // The widest vertex is 40 bytes, so the stride fits in one byte.
    vertices.streams[0].stride = std::uint8_t(m_ClothStride);
    vertices.data = m_ClothVertices.data();
    vertices.dataSize = std::uint32_t(m_ClothVertices.size());
    vertices.vertexCount = count;
    m_ClothVBO->UploadVertexData(vertices);
    SourceIndexData indices;
    mesh->GetIndexBufferData(indices);
    m_ClothVBO->UploadIndexData(indices);
}

// Placed by the root bone: its position and rotation, no scale; the bounds
// are those of the cloth-written vertices.
void SkinnedMeshRenderer::UpdateClothTransformInfo(Transform& root)
{
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix.SetTR(root.GetPosition(), root.GetRotation());
    info.invScale = 1.0f;
    info.transformType = 0;
    // m_AABB is taken as it is, without a look at m_DirtyAABB. Until UploadClothData has run with
    // updateBounds set, this is still the box from before the cloth.
    info.localAABB = m_AABB;
    TransformAABB(m_AABB, info.worldMatrix, info.worldAABB);
}
