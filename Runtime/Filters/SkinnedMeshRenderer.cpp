#include "Runtime/Filters/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/DrawUtil.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/IPhysics.h"
#include "Runtime/Renderers/RendererPartTransfer.h"

namespace
{
// Renderers whose cloth link is set, in the order they were linked.
std::vector<SkinnedMeshRenderer*> gClothLinkedRenderers;

constexpr uint8_t kSkinnedStreamDynamic = 2;

// Every influence names one of the bone matrices (the skin comes from data).
bool SkinFitsBones(const Mesh& mesh, size_t boneCount)
{
    for (const BoneInfluence& influence : mesh.m_Skin)
        for (int bone : influence.boneIndex)
            if (bone < 0 || size_t(bone) >= boneCount)
                return false;
    return true;
}
constexpr int kSkinnedBonesPerVertex = 4;
} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // The cloth must not write into a buffer that is going.
    if (m_SkinnedCloth != nullptr && GetIPhysics() != nullptr)
        GetIPhysics()->SetSkinnedClothBuffers(*m_SkinnedCloth, nullptr, nullptr, nullptr, 0);
    SetSkinnedCloth(nullptr);
    if (m_VBO != nullptr && GetGfxDevice() != nullptr)
        GetGfxDevice()->DeleteVBO(m_VBO);
}

void SkinnedMeshRenderer::RegisterClass() { RegisterObjectClass<SkinnedMeshRenderer>("SkinnedMeshRenderer", false); }

template<class TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    TransferRendererPart(*this, transfer);
    transfer.Transfer(m_Quality, "m_Quality", TransferMetaFlags(0x800));
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", TransferMetaFlags(0x800));
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", TransferMetaFlags(1));
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", TransferMetaFlags(1));
    transfer.Align();
}

void SkinnedMeshRenderer::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SkinnedMeshRenderer::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void SkinnedMeshRenderer::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void SkinnedMeshRenderer::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB::zero;
}

void SkinnedMeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    TransformChanged();
}

Mesh* SkinnedMeshRenderer::GetMesh() const { return m_Mesh; }

Transform* SkinnedMeshRenderer::GetActualRootBone()
{
    if (Transform* root = m_RootBone)
        return root;
    return GetTransformForRendering();
}

void SkinnedMeshRenderer::SetSkinnedCloth(SkinnedCloth* cloth)
{
    std::erase(gClothLinkedRenderers, this);
    m_SkinnedCloth = cloth;
    if (cloth != nullptr)
        gClothLinkedRenderers.push_back(this);
}

bool SkinnedMeshRenderer::CalculateSkinningMatrices(const Matrix4x4f& base, std::vector<Matrix4x4f>& out)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
        return false;
    const size_t count = mesh->m_BindPose.size();
    if (count > m_Bones.size())
        return false;
    out.assign(count, Matrix4x4f());
    bool anyBone = false;
    for (size_t i = 0; i < count; ++i)
    {
        Matrix4x4f bone;
        if (Transform* transform = m_Bones[i])
        {
            bone = transform->GetLocalToWorldMatrix();
            anyBone = true;
        }
        Matrix4x4f posed;
        MultiplyMatrices4x4(&bone, &mesh->m_BindPose[i], &posed);
        MultiplyMatrices4x4(&base, &posed, &out[i]);
    }
    return anyBone || count == 0;
}

// Skins the mesh into the renderer's own buffer, positions relative to the
// root bone's world position, orientations in world space.
bool SkinnedMeshRenderer::SkinForCloth()
{
    Mesh* mesh = GetMesh();
    Transform* root = GetActualRootBone();
    if (mesh == nullptr || root == nullptr || mesh->m_Skin.size() < mesh->GetVertexCount())
        return false;
    Matrix4x4f base;
    base.SetTranslate(-root->GetPosition());
    std::vector<Matrix4x4f> matrices;
    if (!CalculateSkinningMatrices(base, matrices) || !SkinFitsBones(*mesh, matrices.size()))
        return false;
    const VertexData& data = mesh->GetVertexData();
    const bool normals = data.HasChannel(kChannelNormal);
    const bool tangents = data.HasChannel(kChannelTangent);
    const uint32_t count = mesh->GetVertexCount();
    const uint32_t stride = 12 + (normals ? 12 : 0) + (tangents ? 16 : 0);
    std::vector<uint8_t> source(size_t(stride) * count);
    const StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kChannelVertex);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint8_t* at = source.data() + size_t(i) * stride;
        std::memcpy(at, &positions[i], 12);
        if (normals)
            std::memcpy(at + 12, &data.MakeStrideIterator<Vector3f>(kChannelNormal)[i], 12);
        if (tangents)
            std::memcpy(at + (normals ? 24 : 12), &data.MakeStrideIterator<Vector4f>(kChannelTangent)[i], 16);
    }
    m_SkinnedVertices.resize(source.size());
    m_SkinnedStride = stride;
    m_SkinnedChannels = kVertexMask | (normals ? kNormalMask : 0u) | (tangents ? kTangentMask : 0u);
    SkinMeshInfo info;
    info.bonesPerVertex = kSkinnedBonesPerVertex;
    info.compactSkin = mesh->GetSkinInfluence(kSkinnedBonesPerVertex);
    info.boneCount = int(matrices.size());
    info.cachedPose = matrices.data();
    info.inVertices = source.data();
    info.outVertices = m_SkinnedVertices.data();
    info.inStride = info.outStride = int(stride);
    info.normalOffset = 12;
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
    IPhysics* physics = GetIPhysics();
    const std::vector<SkinnedMeshRenderer*> linked = gClothLinkedRenderers;
    for (SkinnedMeshRenderer* renderer : linked)
    {
        if (renderer->m_SkinnedCloth == nullptr || !renderer->SkinForCloth())
            continue;
        prepared.push_back(renderer);
        if (physics == nullptr)
            continue;
        uint8_t* base = renderer->m_SkinnedVertices.data();
        const bool normals = (renderer->m_SkinnedChannels & kNormalMask) != 0;
        const bool tangents = (renderer->m_SkinnedChannels & kTangentMask) != 0;
        physics->SetSkinnedClothBuffers(*renderer->m_SkinnedCloth, base, normals ? base + 12 : nullptr,
                                        tangents ? base + (normals ? 24 : 12) : nullptr, renderer->m_SkinnedStride);
    }
}

void SkinnedMeshRenderer::CopySkinnedDataToVBOs(const std::vector<SkinnedMeshRenderer*>& prepared)
{
    for (SkinnedMeshRenderer* renderer : prepared)
        renderer->UploadSkinnedData(true);
}

// The skinned stream goes out as stream 0; the bounds follow the vertices.
void SkinnedMeshRenderer::UploadSkinnedData(bool updateBounds)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr || m_SkinnedVertices.empty())
        return;
    const uint32_t count = uint32_t(m_SkinnedVertices.size() / m_SkinnedStride);
    MinMaxAABB box;
    for (uint32_t i = 0; i < count; ++i)
    {
        Vector3f p;
        std::memcpy(&p, m_SkinnedVertices.data() + size_t(i) * m_SkinnedStride, sizeof(p));
        box.Encapsulate(p);
    }
    if (updateBounds)
    {
        m_AABB = count > 0 ? ToAABB(box) : AABB::zero;
        m_DirtyAABB = false;
        BoundsChanged();
    }
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    if (m_VBO == nullptr)
    {
        m_VBO = device->CreateVBO();
        m_VBO->SetVertexStreamMode(0, kSkinnedStreamDynamic);
    }
    SourceVertexData vertices;
    vertices.channels[kChannelVertex] = {0, 0, 0, 3};
    if (m_SkinnedChannels & kNormalMask)
        vertices.channels[kChannelNormal] = {0, 12, 0, 3};
    if (m_SkinnedChannels & kTangentMask)
        vertices.channels[kChannelTangent] = {0, uint8_t((m_SkinnedChannels & kNormalMask) ? 24 : 12), 0, 4};
    vertices.streams[0].channelMask = m_SkinnedChannels;
    vertices.streams[0].stride = uint8_t(m_SkinnedStride);
    vertices.data = m_SkinnedVertices.data();
    vertices.dataSize = uint32_t(m_SkinnedVertices.size());
    vertices.vertexCount = count;
    m_VBO->UploadVertexData(vertices);
    SourceIndexData indices;
    mesh->GetIndexBufferData(indices);
    m_VBO->UploadIndexData(indices);
}

// Placed by the root bone: its position and rotation, no scale.
void SkinnedMeshRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* root = GetActualRootBone();
    if (root == nullptr)
        return;
    info.worldMatrix.SetTR(root->GetPosition(), root->GetRotation());
    info.invScale = 1.0f;
    info.transformType = 0;
    info.localAABB = m_AABB;
    TransformAABB(m_AABB, info.worldMatrix, info.worldAABB);
}

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = GetMesh();
    // Without a cloth the renderer skins itself for the draw.
    if (mesh != nullptr && m_SkinnedCloth == nullptr && SkinForCloth())
        UploadSkinnedData(false);
    if (mesh == nullptr || m_VBO == nullptr)
        return;
    if (GfxDevice* device = GetGfxDevice())
        SetCustomPropertiesOnDevice(*device);
    DrawUtil::DrawVBOMeshRaw(*m_VBO, *mesh, channels, subsetIndex);
}
