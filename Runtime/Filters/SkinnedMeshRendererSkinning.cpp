// The skinning pass: for each renderer a job record (skinning matrices,
// active blend-shape weights, source and destination vertices) and its own
// vertex buffer, then all jobs handed to the device in one group, which
// deforms them on the CPU or the GPU.
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Filters/SkinnedMeshRendererManager.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Settings/PlayerSettings.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr float kNegligibleBlendShapeWeight = 0.0001f;
// Stream mode of the buffers the CPU path writes. PrepareVBO reads it back to tell which path an
// existing buffer was made for, so a GPU buffer must not be given it.
constexpr std::uint8_t kDynamicStream = 2;
// Stream 0 of a skinned mesh holds only these.
constexpr std::uint32_t kSkinnedStreamChannels = kVertexMask | kNormalMask | kTangentMask;

bool GPUSkinningWanted()
{
    const PlayerSettings* settings = TryGetPlayerSettings();
    return settings != nullptr && settings->gpuSkinning;
}
} // namespace

OwnerList<SkinnedMeshRenderer>& GetSkinnedMeshRenderers() { return GetSkinnedMeshRendererManager().skinned; }

// Fills info and deformation for one renderer and readies its buffer. On false the callers leave
// the renderer out of the pass and drop info without releasing it.
bool SkinnedMeshRenderer::PrepareSkin(std::uint32_t wantedChannels, int passFlags, SkinMeshInfo& info,
                                      Deformation& deformation, SkinMatricesJobData* animatorJob)
{
    m_NeedsSkin = false;
    Mesh* mesh = GetMesh();
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;
    // Trailing weights too small to matter cost nothing.
    int shapes = int(std::min<size_t>(m_BlendShapeWeights.size(), m_CachedBlendShapeCount));
    // Only the tail is cut, since weights go by channel index: {40, 0, 25, 0, 0} gives 3, and the
    // zero in the middle stays. Trailing negative weights go too.
    while (shapes > 0 && m_BlendShapeWeights[size_t(shapes - 1)] <= kNegligibleBlendShapeWeight)
        --shapes;
    const int bindPoses = int(mesh->m_BindPose.size());
    const bool hasChannels = !mesh->m_Shapes.channels.empty();
    if (bindPoses > 0)
    {
        // The indices address the skinning matrices, one per bind pose: with 4 bind poses, index 4
        // would read past the end.
        if (mesh->GetMaxBoneIndex() >= bindPoses)
        {
            ErrorString("Bone influences do not match bones.", GetInstanceID());
            return false;
        }
        deformation.skin = !mesh->m_Skin.empty();
        // Without a skin, a mesh with channels stays in the pass even at zero weights, because
        // PrepareVBO refuses a renderer with neither deformation.
        deformation.blendShapes = deformation.skin ? shapes > 0 : hasChannels;
    }
    else
    {
        deformation.skin = false;
        deformation.blendShapes = hasChannels;
    }
    // Active blend shapes keep a renderer on the CPU, and so does an on-demand pass, whose flags
    // lack kAllowGPUSkinning.
    deformation.gpu = m_GPUSkinningInfo != nullptr && GPUSkinningWanted() && (passFlags & kAllowGPUSkinning) != 0 &&
                      deformation.skin && !deformation.blendShapes;

    // Has to come before the channels are read: FillVBO copies with m_CachedChannels, and the next
    // frame's pass asks for them again as its wanted channels.
    mesh->AddMissingColorChannel(wantedChannels);
    m_CachedChannels = mesh->GetAvailableChannels();
    if (!PrepareVBO(deformation, passFlags))
        return false;

    info.boneCount = deformation.skin ? bindPoses : 0;
    info.blendshapeCount = deformation.blendShapes ? shapes : 0;
    info.vertexCount = int(mesh->GetVertexCount());
    info.memExport = deformation.gpu;
    if (!info.AllocateBuffer())
        return false;
    if (deformation.skin)
    {
        info.bonesPerVertex = GetBonesPerVertex();
        info.compactSkin = mesh->GetSkinInfluence(info.bonesPerVertex);
        // The root decides the space of the result. With the root at (10, 0, 0) and
        // kBaseAtRootPosition, a vertex at world (12, 1, 0) ends at (2, 1, 0) and the root's
        // rotation stays in; without the flag the rotation is taken out as well. No root leaves
        // the vertices in world space.
        Transform* root = GetActualRootBone();
        Matrix4x4f base;
        if (root == nullptr)
            base.SetIdentity();
        else if (passFlags & kBaseAtRootPosition)
            base.SetTranslate(-root->GetPosition());
        else
            base = root->GetWorldToLocalMatrixNoScale();
        // A record is tried only for a renderer without bone transforms. If it cannot be filled,
        // CalculateSkinningMatrices below does the work at once.
        const bool matricesByJob = animatorJob != nullptr && m_Bones.empty() &&
                                   PrepareAnimatorSkinJob(base, info, bindPoses, *animatorJob);
        if (info.compactSkin == nullptr || (!matricesByJob && !CalculateSkinningMatrices(base, info.cachedPose, bindPoses)))
        {
            // Gives back what AllocateBuffer got. A record that already points into it is never
            // run, since the caller does not keep a renderer that failed.
            info.Release();
            return false;
        }
    }
    if (info.blendshapeCount > 0)
    {
        std::copy_n(m_BlendShapeWeights.data(), info.blendshapeCount, info.blendshapeWeights);
        info.blendshapes = &mesh->m_Shapes;
    }

    const VertexData& vertices = mesh->GetVertexData();
    const StreamInfo& stream = vertices.m_Streams[0];
    info.inVertices = vertices.m_Data + stream.offset;
    info.inStride = info.outStride = stream.stride;
    if ((stream.channelMask & ~kSkinnedStreamChannels) != 0)
        ErrorString(Format("Skinned mesh stream should contain only positions, normals and tangents. channelMask was %x",
                           stream.channelMask),
                    GetInstanceID());
    if (deformation.gpu)
        return true;
    info.skinNormals = vertices.HasChannel(kChannelNormal);
    info.normalOffset = vertices.m_Channels[kChannelNormal].offset;
    info.skinTangents = vertices.HasChannel(kChannelTangent);
    info.tangentOffset = vertices.m_Channels[kChannelTangent].offset;
    // At a stride of 40 bytes, 1000 vertices need 40000. Without this flag SubmitSkin passes m_VBO
    // as the destination instead.
    if (passFlags & kSkinToCPUBuffer)
    {
        m_SkinnedVertices.resize(size_t(info.inStride) * size_t(info.vertexCount));
        info.outVertices = m_SkinnedVertices.data();
    }
    return true;
}

// Notes where the matrices come from and go to, without computing them. The pose, indices, bind
// poses and output are borrowed pointers, so none may be freed or resized before
// RunAnimatorSkinJobs returns. On false the record is untouched, and its null skeletonPose keeps
// it out of the job list.
bool SkinnedMeshRenderer::PrepareAnimatorSkinJob(const Matrix4x4f& base, SkinMeshInfo& info, int bindPoses,
                                                 SkinMatricesJobData& job)
{
    Ruvov::Component* animator = FindAnimatorBones();
    if (animator == nullptr || bindPoses > int(m_AnimatorBoneIndices.size()))
        return false;
    const dozivar::SkeletonPose* pose = GetIAnimation()->GetGlobalSkeletonPose(*animator);
    if (pose == nullptr)
        return false;
    job.skeletonPose = pose;
    job.boneIndices = m_AnimatorBoneIndices.data();
    job.base = base;
    job.boneCount = bindPoses;
    job.bindPoses = m_CachedMesh->m_BindPose.data();
    job.output = info.cachedPose;
    return true;
}

bool SkinnedMeshRenderer::PrepareVBO(const Deformation& deformation, int)
{
    if (!deformation.skin && !deformation.blendShapes)
        return false;
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return false;
    bool created = false;
    auto create = [&](bool dynamicStream) {
        m_VBO = device->CreateVBO();
        if (dynamicStream)
            m_VBO->SetVertexStreamMode(0, kDynamicStream);
        m_VBO->SetIndexBufferDynamic(false);
        created = true;
    };
    if (deformation.blendShapes)
    {
        if (m_VBO == nullptr)
            create(true);
    }
    else
    {
        // A buffer made for the other path is made anew.
        const bool dynamicStream = m_VBO != nullptr && m_VBO->GetVertexStreamMode(0) == kDynamicStream;
        // The CPU path wants a dynamic stream 0 and the GPU path does not, so equal values mean a
        // mismatch: dynamic with gpu true, or not dynamic with gpu false.
        if (m_VBO != nullptr && dynamicStream == deformation.gpu)
        {
            device->DeleteVBO(m_VBO);
            m_VBO = nullptr;
            // A new buffer can come back at the old address. Clearing the destination makes
            // PrepareSkinWithGPUInfo see a change and send the source data again.
            if (m_GPUSkinningInfo != nullptr)
                m_GPUSkinningInfo->SetDestVBO(nullptr);
        }
        if (m_VBO == nullptr)
        {
            create(!deformation.gpu);
            if (deformation.gpu)
                m_VBO->MarkAsSkinningOutput();
        }
    }
    if (m_VBO == nullptr)
        return false;
    // Deformation renews stream 0 only, so after any of these the other streams are right only
    // once the mesh is copied in again.
    const bool refill = created || m_MeshChanged || (!deformation.gpu && m_VBO->HasLostVertexBuffer());
    if (refill)
        FillVBO();
    return true;
}

void SkinnedMeshRenderer::FillVBO()
{
    m_CachedMesh->CopyToVBO(m_CachedChannels, *m_VBO);
    m_MeshChanged = false;
}

// Adds what the GPU path needs to PrepareSkin: the source vertices and influences, sent again only
// when the destination buffer or the mesh changed.
bool SkinnedMeshRenderer::PrepareSkinWithGPUInfo(std::uint32_t wantedChannels, int passFlags, SkinMeshInfo& info,
                                                 Deformation& deformation, SkinMatricesJobData* animatorJob)
{
    // Taken before PrepareSkin, because FillVBO clears m_MeshChanged on the way; read afterwards,
    // an edit would be missed and the GPU would go on with the old source vertices.
    const bool meshChanged = m_MeshChanged;
    if (!PrepareSkin(wantedChannels, passFlags, info, deformation, animatorJob))
        return false;
    if (deformation.gpu && (m_GPUSkinningInfo->GetDestVBO() != m_VBO || meshChanged))
    {
        Mesh& mesh = *m_CachedMesh;
        SourceVertexData source;
        mesh.GetVertexBufferData(source, m_CachedChannels);
        const StreamInfo& stream = source.streams[0];
        m_GPUSkinningInfo->SetVertexCount(int(mesh.GetVertexCount()));
        m_GPUSkinningInfo->SetChannelMask(stream.channelMask);
        m_GPUSkinningInfo->SetStride(stream.stride);
        m_GPUSkinningInfo->SetDestVBO(m_VBO);
        m_GPUSkinningInfo->SetBonesPerVertex(info.bonesPerVertex);
        GetGfxDevice()->UpdateSkinSourceData(m_GPUSkinningInfo, source.data + stream.offset,
                                             mesh.GetSkinInfluence(info.bonesPerVertex), meshChanged);
    }
    if (deformation.gpu)
        info.gpuSkinningInfo = m_GPUSkinningInfo;
    m_MeshChanged = false;
    return true;
}

void SkinnedMeshRenderer::SubmitSkin(SkinMeshInfo& info, const Deformation& deformation, bool lastGPUJob,
                                     int passFlags)
{
    GfxDevice& device = *GetGfxDevice();
    if (deformation.gpu)
    {
        device.UpdateSkinBonePoses(info.gpuSkinningInfo, info.boneCount, info.cachedPose);
        // The matrices have been passed on, so the buffer is done with, but gpuSkinningInfo is
        // still read from info afterwards. The CPU path hands info to SkinMesh unreleased.
        info.Release();
        device.SkinOnGPU(info.gpuSkinningInfo, lastGPUJob);
        return;
    }
    // Edits of the mesh wait until the job that reads it is done.
    m_CachedMesh->m_CurrentCPUFence = device.GetNextCPUFence();
    m_CachedMesh->m_WaitOnCPUFence = true;
    device.SkinMesh(info, (passFlags & kSkinToCPUBuffer) ? nullptr : m_VBO);
}

// Runs a group of one. No animator record is passed, so the matrices are computed inline.
// EndSkinning and InsertCPUFence follow even when nothing was prepared, to close what was begun.
bool SkinnedMeshRenderer::SkinOnDemand(std::uint32_t wantedChannels)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return false;
    device->GetNextCPUFence();
    device->BeginSkinning(1);
    SkinMeshInfo info;
    Deformation deformation;
    const bool prepared = PrepareSkinWithGPUInfo(wantedChannels, kOnDemandPass, info, deformation, nullptr);
    if (prepared)
        SubmitSkin(info, deformation, true, kOnDemandPass);
    device->EndSkinning();
    device->InsertCPUFence();
    return prepared;
}

namespace
{
// The skin matrices of the renderers skinned from an animator's pose, as
// jobs of the animation module waited for here; inline without a scheduler.
void RunAnimatorSkinJobs(std::vector<SkinMatricesJobData*>& records)
{
    IAnimation* animation = GetIAnimation();
    const IAnimation::SkinMatricesJobFunction job =
        animation != nullptr ? animation->GetSkinMatricesJobFunction() : nullptr;
    if (records.empty() || job == nullptr)
        return;
    JobScheduler* scheduler = GetJobScheduler();
    const int group = scheduler != nullptr ? scheduler->BeginGroup(int(records.size())) : -1;
    // A job the scheduler does not take runs on this thread, so no record is left without
    // matrices.
    for (SkinMatricesJobData* record : records)
        if (group < 0 || !scheduler->SubmitJob(group, job, record))
            job(record);
    // SubmitSkin reads the matrices next, so the caller may not go on before the group is done.
    if (group >= 0)
        scheduler->WaitForGroup(group);
}
} // namespace

// Prepares the listed renderers, runs the animator matrix jobs, then submits everything as one
// group. Nothing is submitted while preparing, because BeginSkinning needs the final count and the
// matrices must be complete.
void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(int passFlags)
{
    GfxDevice* device = GetGfxDevice();
    SkinnedMeshRendererManager* manager = GetSkinnedMeshRendererManagerIfExists();
    if (device == nullptr || manager == nullptr || manager->skinned.IsEmpty())
        return;
    OwnerList<SkinnedMeshRenderer>& list = manager->skinned;
    struct Job
    {
        SkinnedMeshRenderer* renderer;
        SkinMeshInfo info;
        Deformation deformation;
        SkinMatricesJobData animatorJob;
    };
    std::vector<Job> jobs;
    int lastGPUJob = -1;
    const bool matricesByJob = GetIAnimation() != nullptr && GetIAnimation()->GetSkinMatricesJobFunction() != nullptr;
    list.ForEach([&](SkinnedMeshRenderer& renderer) {
        Job job{&renderer, {}, {}, {}};
        // Cloth-linked renderers are skinned by the cloth pass.
        if (renderer.m_SkinnedCloth != nullptr ||
            !renderer.PrepareSkinWithGPUInfo(renderer.m_CachedChannels, passFlags, job.info, job.deformation,
                                             matricesByJob ? &job.animatorJob : nullptr))
            return;
        // The size before the push is this job's index. With GPU, CPU, GPU jobs it ends at 2;
        // without a GPU job it stays -1 and matches none.
        if (job.deformation.gpu)
            lastGPUJob = int(jobs.size());
        jobs.push_back(job);
    });
    if (jobs.empty())
        return;
    // Gathered only after the last push_back, because growing jobs moves its elements and would
    // leave earlier addresses dangling.
    std::vector<SkinMatricesJobData*> records;
    for (Job& job : jobs)
        if (job.animatorJob.skeletonPose != nullptr)
            records.push_back(&job.animatorJob);
    RunAnimatorSkinJobs(records);
    device->GetNextCPUFence();
    device->BeginSkinning(int(jobs.size()));
    for (size_t i = 0; i < jobs.size(); ++i)
        jobs[i].renderer->SubmitSkin(jobs[i].info, jobs[i].deformation, int(i) == lastGPUJob, passFlags);
    device->EndSkinning();
    device->InsertCPUFence();
}
