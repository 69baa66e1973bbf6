/*
 * Follows one mesh and decides at draw time whether to use it directly or through a CPU-scaled
 * copy. SetSharedMesh and AwakeFromLoad resolve the reference into a cached pointer and join the
 * mesh's user list; the message handlers then just set dirty flags and report changed bounds.
 * GetMeshUsedForRendering consumes those flags, so the costly copy is made when a draw needs it,
 * not at each change. The cached pointer is to be read through GetCachedMesh, which checks that
 * the link to the mesh still stands.
 */
#include "Runtime/Filters/MeshRenderer.h"

#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Meshes/DrawUtil.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace
{
constexpr float kScaleEpsilon = 0.00001f;
// The bit of the transform kind that calls for a scaled copy.
constexpr std::uint8_t kNonUniformScale = 2;

bool NearlyEqual(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // The tolerance is absolute and applies to each element: 1.0 and 1.000005 match, 1.0 and
    // 1.0001 do not.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m_Data[i] - b.m_Data[i]) > kScaleEpsilon)
            return false;
    return true;
}

template<class Handler> void Handle(const MessageIdentifier& message, Handler handler, int parameter)
{
    Ruvov::GameObject::RegisterMessageHandler(MeshRenderer::kClassID, message, handler, parameter);
}
} // namespace

MeshRenderer::MeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererMesh, label, mode), m_MeshNode(this)
{
}

MeshRenderer::~MeshRenderer()
{
    // The copy belongs to this renderer alone. The node has to leave the mesh's user list as well,
    // or the list would keep a link into a destroyed object.
    FreeScaledMesh();
    m_MeshNode.Clear();
}

void MeshRenderer::RegisterClass() { RegisterObjectClass<MeshRenderer>("MeshRenderer", false); }

void MeshRenderer::InitializeClass()
{
    Handle(kOnTransformChanged, [](Object* r, int, MessageData& data) { static_cast<MeshRenderer*>(r)->TransformChanged(data.GetInt()); },
           kIntParameter);
    Handle(kOnDidModifyMeshBounds, [](Object* r, int, MessageData&) { static_cast<MeshRenderer*>(r)->DidModifyMeshBounds(); },
           kNoParameter);
    Handle(kOnDidModifyMeshDelete, [](Object* r, int, MessageData&) { static_cast<MeshRenderer*>(r)->DidDeleteMesh(); },
           Mesh::kClassID);
    Handle(kOnDidModifyMesh, [](Object* r, int, MessageData&) { static_cast<MeshRenderer*>(r)->DidModifyMesh(); },
           kNoParameter);
}

void MeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    FreeScaledMesh();
}

void MeshRenderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    Super::SetSubsetIndex(materialIndex, subsetIndex);
    // With subset indices set, GetMeshUsedForRendering builds no copy but would still return an
    // existing one, so it is dropped here.
    FreeScaledMesh();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh;
    // GetCachedMesh answers null for a mesh that has gone, so a stale pointer does not count as a
    // match.
    if (mesh == GetCachedMesh())
        return;
    if (GetCachedMesh() != nullptr)
        ClearSubsetIndices(); // they index the old mesh's sub-meshes
    m_ScaledMeshDirty = true;
    m_MeshWasModified = true;
    m_CachedMesh = mesh;
    m_TransformDirty = true;
    BoundsChanged();
    // The node leaves the old mesh's list before it joins the new one, so that messages of the old
    // mesh no longer concern this renderer.
    m_MeshNode.Clear();
    if (mesh != nullptr)
        mesh->GetObjectUsers().AddUser(m_MeshNode);
}

void MeshRenderer::TransformChanged(int changeMask)
{
    // Moving or rotating the object leaves the scaled copy usable, as it holds nothing but the
    // scale.
    if (changeMask & TransformChangeMask::ScaleChanged)
        m_ScaledMeshDirty = true;
    m_TransformDirty = true;
    BoundsChanged();
}

void MeshRenderer::DidModifyMeshBounds()
{
    // The vertices are taken as unchanged here, so the scaled copy is kept; DidModifyMesh is the
    // handler that has it remade.
    m_TransformDirty = true;
    BoundsChanged();
}

void MeshRenderer::DidModifyMesh()
{
    m_MeshWasModified = true;
    m_ScaledMeshDirty = true;
    m_TransformDirty = true;
    BoundsChanged();
}

void MeshRenderer::DidDeleteMesh() { m_CachedMesh = nullptr; }

void MeshRenderer::FreeScaledMesh()
{
    if (m_ScaledMesh == nullptr)
        return;
    // The mesh is an object of its own and is destroyed first, while the struct that points to it
    // still exists.
    DestroySingleObject(m_ScaledMesh->mesh);
    delete m_ScaledMesh;
    m_ScaledMesh = nullptr;
    m_ScaledMeshDirty = false;
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& out = m_TransformInfo.localAABB;
    if (GetCachedMesh() == nullptr)
    {
        out = AABB::zero;
        return;
    }
    const Mesh& mesh = *m_CachedMesh;
    // Without subset indices the renderer draws the whole mesh, so the mesh's own bounds fit.
    // Otherwise just the sub-meshes in its material slots count.
    if (GetSubsetIndices().empty() || mesh.GetSubMeshCount() == 0)
    {
        out = mesh.GetBounds();
        return;
    }
    if (GetMaterialCount() == 1)
    {
        out = GetSubMeshClamped(mesh, GetSubsetIndex(0)).localAABB;
        return;
    }
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starting inverted lets the first part set both corners. Parts with centres 0 and 4 and
    // extent 1 on an axis give lo -1 and hi 5, thus centre 2 and extent 3.
    Vector3f lo(kInf, kInf, kInf), hi(-kInf, -kInf, -kInf);
    for (int slot = 0; slot < GetMaterialCount(); ++slot)
    {
        const AABB& part = GetSubMeshClamped(mesh, GetSubsetIndex(slot)).localAABB;
        const Vector3f partLo = part.m_Center - part.m_Extent;
        const Vector3f partHi = part.m_Center + part.m_Extent;
        for (int axis = 0; axis < 3; ++axis)
        {
            lo[axis] = std::min(lo[axis], partLo[axis]);
            hi[axis] = std::max(hi[axis], partHi[axis]);
        }
    }
    out = AABB{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Mesh* MeshRenderer::GetMeshUsedForRendering()
{
    if (GetCachedMesh() == nullptr)
        return nullptr;
    // Nothing has changed since the last decision, or the renderer draws chosen sub-meshes, for
    // which no copy is built.
    if (!m_ScaledMeshDirty || !GetSubsetIndices().empty())
        return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : m_CachedMesh;

    m_ScaledMeshDirty = false;
    Transform* transform = GetTransformForRendering();
    Matrix4x4f world, scale;
    float uniformScale = 1.0f;
    const std::uint8_t kind =
        transform != nullptr ? transform->CalculateTransformMatrixAndScale(world, scale, uniformScale) : 0;
    // A copy needs a non-uniform scale, such as (1, 2, 1), and vertices in CPU memory to read
    // from. Without a transform the kind is 0 and the mesh is drawn as it is.
    if (!(kind & kNonUniformScale) || m_CachedMesh->GetVertexData().m_Data == nullptr)
    {
        FreeScaledMesh();
        m_MeshWasModified = false;
        return m_CachedMesh;
    }
    // A scale that was changed and set back ends here without new work. A modified mesh does not,
    // since its copy holds old vertices even when the scale matches.
    if (m_ScaledMesh != nullptr && !m_MeshWasModified && NearlyEqual(m_ScaledMesh->scale, scale))
        return m_ScaledMesh->mesh;
    if (m_ScaledMesh == nullptr)
    {
        // Made once and refilled for later scales; the hide flags keep this helper object out of
        // saved data.
        m_ScaledMesh = new ScaledMesh();
        m_ScaledMesh->mesh = CreateMeshFromCode(kMemRenderer);
        m_ScaledMesh->mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_ScaledMesh->mesh->SetHideFlags(kHideAndDontSave);
    }
    m_MeshWasModified = false;
    m_ScaledMesh->scale = scale;
    m_ScaledMesh->mesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMesh->mesh;
}

void MeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = GetMeshUsedForRendering();
    if (mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
    {
        const MaterialPropertyBlock& block = *m_CustomProperties;
        // Set before the draw call, which is what the properties are meant for.
        GetGfxDevice()->SetMaterialProperties(block.GetProperties().data(), block.GetProperties().size(),
                                              block.GetValues().data(), block.GetValues().size());
    }
    DrawUtil::DrawMeshRaw(channels, *mesh, subsetIndex);
}

int MeshRenderer::GetStaticBatchKey() const
{
    // Equal keys mean parts of the same mesh. 0 tells RenderMultiple that the item is no candidate
    // for static batching.
    return !GetSubsetIndices().empty() && GetCachedMesh() != nullptr ? m_CachedMesh->GetInstanceID() : 0;
}

int MeshRenderer::GetMeshSortKey() const { return GetCachedMesh() != nullptr ? int(m_CachedMesh->m_InternalMeshID) : 0; }

bool CanUseDynamicBatching(const Mesh& mesh, std::uint32_t channelMask, std::uint32_t vertexCount)
{
    constexpr std::uint32_t kMaxVertices = 300;
    constexpr std::uint32_t kMaxVertexChannels = 900;
    if (mesh.m_StreamCompression != 0 || mesh.m_IndexBuffer.empty() || vertexCount > kMaxVertices)
        return false;
    // With 5 channels 180 vertices give 900 and pass, while 181 give 905 and fail; up to 3
    // channels the vertex limit decides alone. That limit was checked first, so the product cannot
    // overflow.
    return vertexCount * std::uint32_t(std::popcount(channelMask)) <= kMaxVertexChannels;
}
