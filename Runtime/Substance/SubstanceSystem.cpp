#include "Runtime/Substance/SubstanceSystem.h"

#include "Platform/ProceduralTextureKit/Engine.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/PersistentManager/LoadProgress.h"
#include "Runtime/Substance/LinkedSubstanceHandle.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Runtime/Substance/SubstancePacking.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cstring>

namespace ptk = ProceduralTextureKit;

namespace
{
SubstanceSystem* gSubstanceSystem = nullptr;

constexpr double kSubstancePollSeconds = 0.001;
constexpr std::uint32_t kWorkingBudgetFallback = 67108864; // 64 MiB

template<class Predicate> SubstanceJob* FindJob(const std::list<SubstanceJob*>& jobs, Predicate predicate)
{
    for (SubstanceJob* job : jobs)
        if (predicate(*job))
            return job;
    return nullptr;
}

bool IsLinked(const ProceduralMaterial& material) { return material.GetLinkedHandle() != nullptr; }

bool GeneratesWhenPlaying(const ProceduralMaterial& material)
{
    const int behavior = material.GetLoadingBehavior();
    return behavior == ProceduralMaterial::kLoadNothing || behavior == ProceduralMaterial::kLoadNothingCached;
}

void EraseFirst(std::vector<ProceduralMaterial*>& materials, const ProceduralMaterial* material)
{
    auto it = std::find(materials.begin(), materials.end(), material);
    if (it != materials.end())
        materials.erase(it);
}

template<class Predicate> void EraseIf(std::vector<ProceduralMaterial*>& materials, Predicate predicate)
{
    materials.erase(std::remove_if(materials.begin(), materials.end(), predicate), materials.end());
}
} // namespace

SubstanceSystem* GetSubstanceSystem() { return gSubstanceSystem; }

int WorkerLogContextID(const Object& object)
{
    ObjectCreationLock lock;
    return object.GetInstanceID();
}

void CreateSubstanceSystem()
{
    if (gSubstanceSystem == nullptr)
    {
        gSubstanceSystem = new SubstanceSystem();
        SetISubstanceLoading(gSubstanceSystem);
    }
}

void DestroySubstanceSystem()
{
    SetISubstanceLoading(nullptr);
    delete gSubstanceSystem;
    gSubstanceSystem = nullptr;
}

SubstanceSystem::SubstanceSystem()
{
    ptk::ContextInit(&m_Context, &m_Device, ptk::kContextApiVersion, 0);
    ptk::ContextSetCallback(m_Context, ptk::kCallbackMalloc, &SubstanceSystem::OnMalloc);
    ptk::ContextSetCallback(m_Context, ptk::kCallbackFree, &SubstanceSystem::OnFree);
    ptk::ContextSetCallback(m_Context, ptk::kCallbackInputImageLock, &SubstanceSystem::OnInputImageRequest);
    ptk::ContextSetCallback(m_Context, ptk::kCallbackInputImageUnlock, &SubstanceSystem::OnInputImageRelease);
    ptk::ContextSetCallback(m_Context, ptk::kCallbackMemoryBudget, &SubstanceSystem::OnMemoryBudget);
    ptk::ContextSetCallback(m_Context, ptk::kCallbackOutputCompleted, &SubstanceSystem::OnOutputCompleted);
    m_Thread.SetName("RuvovSubstanceThread");
    m_Thread.Run(&SubstanceSystem::ThreadMain, this);
    m_ProcessorUsage = 1;
    m_Thread.SetPriority(kLowPriority);
}

SubstanceSystem::~SubstanceSystem()
{
    m_Thread.SignalQuit();
    m_WakeSemaphore.Signal();
    m_Thread.WaitForExit(true);
    ptk::ContextRelease(m_Context);
    m_Context = nullptr;
    // The lists' nodes go; the jobs they point to are not destroyed.
}

void* SubstanceSystem::ThreadMain(void* self)
{
    auto& system = *static_cast<SubstanceSystem*>(self);
    while (!system.m_Thread.IsQuitSignaled())
    {
        system.m_WakeSemaphore.WaitForSignal();
        for (int step = 0; step < kSubstanceBatchLimit; ++step)
            system.ProcessNextJob();
        int pending = system.m_WakePending.load();
        while (!system.m_WakePending.compare_exchange_weak(pending, 0))
        {
        }
    }
    return nullptr;
}

void SubstanceSystem::ProcessNextJob()
{
    LinkPendingMaterials();
    SubstanceJob* job = nullptr;
    {
        MutexLock queueLock(m_JobQueueMutex);
        if (m_JobQueue.empty())
            return;
        MutexLock currentLock(m_CurrentJobMutex);
        job = m_JobQueue.front();
        m_CurrentJob = job;
        m_JobQueue.pop_front();
        m_JobQueueCount = m_JobQueue.size();
    }
    ProceduralMaterial& material = *job->material;
    for (const auto& [name, value] : job->inputValues)
        material.SetInputValue(name, value);
    m_OutputTextures.clear();
    const int started = material.StartComputation(*job);
    if ((material.GetFlags() & ProceduralMaterial::kFlagLastOfLinkBatch) != 0)
    {
        SetMemoryBudget(material, false, false);
        material.FreeTextureInputImages();
        material.ClearFlags(ProceduralMaterial::kFlagLastOfLinkBatch);
    }
    if (started == 1)
    {
        MutexLock lock(m_FinishedMutex);
        m_FinishedJobs.push_back(job);
        m_FinishedCount = m_FinishedJobs.size();
    }
    else
    {
        MutexLock lock(m_CurrentJobMutex);
        delete job;
    }
    MutexLock lock(m_CurrentJobMutex);
    m_CurrentJob = nullptr;
}

void SubstanceSystem::LinkPendingMaterials()
{
    if (m_AwaitingLinkCount.load() == 0)
        return;
    MutexLock passLock(m_LinkingMutex);
    std::vector<ProceduralMaterial*> batch;
    {
        MutexLock lock(m_AwaitingLinkMutex);
        batch = m_AwaitingLink;
    }
    if (batch.empty())
        return;
    PackSubstances(batch, m_Context);
    for (ProceduralMaterial* material : batch)
    {
        if (!material->IsBroken() && ((material->GetFlags() & ProceduralMaterial::kFlagGenerateAfterLink) != 0 ||
                                      !IsWorldPlaying() || !GeneratesWhenPlaying(*material)))
            RequestGeneration(*material);
        MutexLock lock(m_AwaitingLinkMutex);
        EraseFirst(m_AwaitingLink, material);
        m_AwaitingLinkCount = m_AwaitingLink.size();
    }
    batch.back()->AddFlags(ProceduralMaterial::kFlagLastOfLinkBatch);
}

void SubstanceSystem::Update(bool discard)
{
    // Most frames have nothing queued: answer those before any set-up.
    if (IsIdle() && m_AnimatedCount.load(std::memory_order_relaxed) == 0)
        return;
    UpdateQueues(discard);
}

void SubstanceSystem::UpdateQueues(bool discard)
{
    int idle = 0;
    if (!IsIdle() && m_WakePending.compare_exchange_strong(idle, 1))
        m_WakeSemaphore.Signal();
    {
        MutexLock lock(m_PendingInputsMutex);
        for (auto it = m_PendingInputs.rbegin(); it != m_PendingInputs.rend(); ++it)
            delete *it;
        m_PendingInputs.clear();
        m_PendingInputsCount = 0;
    }
    if (!m_WaitingForLoadBatch.load() && !discard)
    {
        auto* time = static_cast<TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
        const float now = time != nullptr ? float(time->GetCurTime()) : 0.0f;
        MutexLock lock(m_AnimatedMutex);
        for (ProceduralMaterial* material : m_AnimatedMaterials)
            material->AdvanceTimeInput(now);
    }
    IntegrateFinishedJobs();
    if (discard)
    {
        MutexLock lock(m_JobQueueMutex);
        for (SubstanceJob* job : m_JobQueue)
            delete job;
        m_JobQueue.clear();
        m_JobQueueCount = 0;
    }
}

void SubstanceSystem::IntegrateFinishedJobs()
{
    if (m_FinishedCount.load() == 0)
        return;
    for (int budget = kSubstanceBatchLimit;; --budget)
    {
        SubstanceJob* job = nullptr;
        {
            MutexLock lock(m_FinishedMutex);
            if (m_FinishedJobs.empty())
                return;
            job = m_FinishedJobs.front();
            m_FinishedJobs.pop_front();
            m_FinishedCount = m_FinishedJobs.size();
        }
        for (auto& [texture, result] : job->outputs)
            texture->UploadSubstanceOutput(result);
        FreeOutputs(*job);
        delete job;
        if (budget == 0 || m_FinishedCount.load() == 0)
            return;
    }
}

void SubstanceSystem::FreeOutputs(SubstanceJob& job)
{
    for (auto& entry : job.outputs)
    {
        FreeInternal(entry.second.buffer, kMemSubstance);
        entry.second.buffer = nullptr;
    }
}

bool SubstanceSystem::IsLoadBatchDone()
{
    const int batch = m_CurrentLoadBatch;
    auto inBatch = [batch](const SubstanceJob& job) { return job.material->GetLoadBatch() == batch; };
    {
        MutexLock lock(m_AwaitingLinkMutex);
        for (const ProceduralMaterial* material : m_AwaitingLink)
            if (material->GetLoadBatch() == batch)
                return false;
    }
    {
        MutexLock lock(m_PendingInputsMutex);
        if (FindJob(m_PendingInputs, inBatch))
            return false;
    }
    {
        MutexLock lock(m_JobQueueMutex);
        if (FindJob(m_JobQueue, inBatch))
            return false;
    }
    {
        MutexLock lock(m_CurrentJobMutex);
        if (m_CurrentJob != nullptr && inBatch(*m_CurrentJob.load()))
            return false;
    }
    MutexLock lock(m_FinishedMutex);
    return FindJob(m_FinishedJobs, inBatch) == nullptr;
}

void SubstanceSystem::WaitForLoadBatch(LoadProgress* progress)
{
    m_WaitingForLoadBatch = true;
    std::size_t waiting = m_AwaitingLinkCount.load();
    if (progress != nullptr)
        progress->totalItems += float(waiting);
    while (!IsLoadBatchDone())
    {
        if (Thread::CurrentThreadIsMainThread())
            Update(false);
        if (progress != nullptr)
        {
            const std::size_t now = m_AwaitingLinkCount.load();
            progress->itemsDone = std::min(progress->itemsDone + float(waiting) - float(now), progress->totalItems);
            // The operation's progress is read by the main thread.
            if (progress->progress != nullptr)
                std::atomic_ref<float>(*progress->progress)
                    .store(progress->totalItems == 0 ? 1.0f : progress->itemsDone * progress->maximumProgress / progress->totalItems,
                           std::memory_order_relaxed);
            waiting = now;
        }
        Thread::Sleep(kSubstancePollSeconds);
    }
    m_WaitingForLoadBatch = false;
}

void SubstanceSystem::RequestGeneration(ProceduralMaterial& material)
{
    if (material.IsBroken())
        return;
    if (!IsLinked(material))
    {
        if (IsWorldPlaying() && GeneratesWhenPlaying(material))
            material.AddFlags(ProceduralMaterial::kFlagGenerateAfterLink);
        RequestLinking(material);
        return;
    }
    auto ofMaterial = [&material](const SubstanceJob& job) { return job.material == &material; };
    if (m_JobQueueCount.load() != 0)
    {
        MutexLock lock(m_JobQueueMutex);
        if (FindJob(m_JobQueue, ofMaterial))
            return;
    }
    if (m_PendingInputsCount.load() != 0)
    {
        MutexLock pendingLock(m_PendingInputsMutex);
        if (SubstanceJob* pending = FindJob(m_PendingInputs, ofMaterial))
        {
            m_PendingInputs.remove(pending);
            m_PendingInputsCount = m_PendingInputs.size();
            MutexLock queueLock(m_JobQueueMutex);
            m_JobQueue.push_back(pending);
            m_JobQueueCount = m_JobQueue.size();
            return;
        }
    }
    auto* job = new SubstanceJob();
    job->material = &material;
    MutexLock lock(m_JobQueueMutex);
    m_JobQueue.push_back(job);
    m_JobQueueCount = m_JobQueue.size();
}

void SubstanceSystem::RequestLinking(ProceduralMaterial& material)
{
    if (material.IsBroken() || IsLinked(material))
        return;
    {
        MutexLock lock(m_PendingInputsMutex);
        if (SubstanceJob* pending = FindJob(m_PendingInputs, [&](const SubstanceJob& job) { return job.material == &material; }))
        {
            for (const auto& [name, value] : pending->inputValues)
                material.SetInputValue(name, value);
            m_PendingInputs.remove(pending);
            m_PendingInputsCount = m_PendingInputs.size();
            delete pending;
        }
    }
    MutexLock lock(m_AwaitingLinkMutex);
    if (std::find(m_AwaitingLink.begin(), m_AwaitingLink.end(), &material) == m_AwaitingLink.end())
    {
        m_AwaitingLink.push_back(&material);
        m_AwaitingLinkCount = m_AwaitingLink.size();
    }
}

void SubstanceSystem::DeferInputValue(ProceduralMaterial& material, const std::string& name, const SubstanceValue& value)
{
    if (material.IsBroken())
        return;
    if (!IsLinked(material))
    {
        material.SetInputValue(name, value);
        return;
    }
    auto ofMaterial = [&material](const SubstanceJob& job) { return job.material == &material; };
    {
        MutexLock lock(m_JobQueueMutex);
        if (SubstanceJob* queued = FindJob(m_JobQueue, ofMaterial))
        {
            queued->inputValues[name] = value;
            return;
        }
    }
    {
        MutexLock lock(m_PendingInputsMutex);
        if (SubstanceJob* pending = FindJob(m_PendingInputs, ofMaterial))
        {
            pending->inputValues[name] = value;
            return;
        }
    }
    {
        MutexLock lock(m_AwaitingLinkMutex);
        if (std::find(m_AwaitingLink.begin(), m_AwaitingLink.end(), &material) != m_AwaitingLink.end())
        {
            material.SetInputValue(name, value);
            return;
        }
    }
    auto* job = new SubstanceJob();
    job->material = &material;
    job->inputValues[name] = value;
    MutexLock lock(m_PendingInputsMutex);
    m_PendingInputs.push_back(job);
    m_PendingInputsCount = m_PendingInputs.size();
}

void SubstanceSystem::AddAnimatedMaterial(ProceduralMaterial& material)
{
    if ((material.GetFlags() & ProceduralMaterial::kFlagAnimated) == 0)
        return;
    MutexLock lock(m_AnimatedMutex);
    if (std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), &material) == m_AnimatedMaterials.end())
        m_AnimatedMaterials.push_back(&material);
    m_AnimatedCount = m_AnimatedMaterials.size();
}

void SubstanceSystem::RemoveMaterial(ProceduralMaterial& material)
{
    if ((material.GetFlags() & ProceduralMaterial::kFlagRemovedFromSystem) != 0)
        return;
    if ((material.GetFlags() & ProceduralMaterial::kFlagAnimated) != 0)
    {
        MutexLock lock(m_AnimatedMutex);
        EraseFirst(m_AnimatedMaterials, &material);
        m_AnimatedCount = m_AnimatedMaterials.size();
    }
    {
        MutexLock animatedLock(m_AnimatedMutex);
        MutexLock passLock(m_LinkingMutex);
        MutexLock awaitingLock(m_AwaitingLinkMutex);
        EraseFirst(m_AwaitingLink, &material);
        m_AwaitingLinkCount = m_AwaitingLink.size();
    }
    {
        MutexLock lock(m_JobQueueMutex);
        m_JobQueue.remove_if([&](SubstanceJob* job) {
            const bool mine = job->material == &material;
            if (mine)
                delete job;
            return mine;
        });
        m_JobQueueCount = m_JobQueue.size();
    }
    for (;;)
    {
        {
            MutexLock lock(m_CurrentJobMutex);
            if (m_CurrentJob == nullptr || m_CurrentJob.load()->material->GetLinkedSubstanceHandle() != material.GetLinkedSubstanceHandle())
                break;
        }
        Thread::Sleep(kSubstancePollSeconds);
    }
    {
        MutexLock lock(m_FinishedMutex);
        m_FinishedJobs.remove_if([&](SubstanceJob* job) {
            const bool mine = job->material == &material;
            if (mine)
            {
                FreeOutputs(*job);
                delete job;
            }
            return mine;
        });
        m_FinishedCount = m_FinishedJobs.size();
    }
    {
        MutexLock lock(m_BudgetMutex);
        if (m_BudgetMaterial == &material)
            m_BudgetMaterial = nullptr;
    }
    material.AddFlags(ProceduralMaterial::kFlagRemovedFromSystem);
}

void SubstanceSystem::RemoveTextureOwner(ProceduralTexture& texture)
{
    if (ProceduralMaterial* owner = texture.GetOwnerMaterial())
        RemoveMaterial(*owner);
}

void SubstanceSystem::RemovePackage(SubstanceArchive& package)
{
    auto ofPackage = [&package](const ProceduralMaterial* material) { return material->GetResolvedPackage() == &package; };
    {
        MutexLock lock(m_AnimatedMutex);
        EraseIf(m_AnimatedMaterials, ofPackage);
        m_AnimatedCount = m_AnimatedMaterials.size();
    }
    {
        MutexLock animatedLock(m_AnimatedMutex);
        MutexLock passLock(m_LinkingMutex);
        MutexLock awaitingLock(m_AwaitingLinkMutex);
        EraseIf(m_AwaitingLink, ofPackage);
        m_AwaitingLinkCount = m_AwaitingLink.size();
    }
    {
        MutexLock lock(m_JobQueueMutex);
        m_JobQueue.remove_if([&](SubstanceJob* job) {
            const bool mine = ofPackage(job->material);
            if (mine)
                delete job;
            return mine;
        });
        m_JobQueueCount = m_JobQueue.size();
    }
    for (;;)
    {
        {
            MutexLock lock(m_CurrentJobMutex);
            if (m_CurrentJob == nullptr || !ofPackage(m_CurrentJob.load()->material))
                break;
        }
        Thread::Sleep(kSubstancePollSeconds);
    }
    {
        MutexLock lock(m_FinishedMutex);
        m_FinishedJobs.remove_if([&](SubstanceJob* job) {
            const bool mine = ofPackage(job->material);
            if (mine)
            {
                FreeOutputs(*job);
                delete job;
            }
            return mine;
        });
        m_FinishedCount = m_FinishedJobs.size();
    }
    MutexLock lock(m_BudgetMutex);
    if (m_BudgetMaterial != nullptr && ofPackage(m_BudgetMaterial))
        m_BudgetMaterial = nullptr;
}

void SubstanceSystem::ActivateMaterialBudget()
{
    MutexLock lock(m_BudgetMutex);
    ProceduralMaterial& material = *m_CurrentJob.load()->material;
    if (m_BudgetMaterial != nullptr && m_BudgetMaterial->GetLinkedHandle() != material.GetLinkedHandle())
        SetMemoryBudget(*m_BudgetMaterial, false, false);
    m_BudgetMaterial = &material;
    SetMemoryBudget(material, true, false);
}

void SubstanceSystem::SetMemoryBudget(ProceduralMaterial& material, bool working, bool raise)
{
    ptk::Handle* handle = material.GetLinkedHandle();
    if (handle == nullptr)
        return;
    ptk::HardwareResources resources{};
    for (int processor = 0; processor < 32; ++processor)
        resources.processors[processor] = processor == 0 && m_ProcessorUsage == 1 ? ptk::kProcessorUse : ptk::kProcessorDoNotUse;
    if (raise)
        material.SetProcessingCacheSize(material.GetProcessingCacheSize() + 1);
    const std::uint32_t processing = CacheSizeToMemoryBudget(material.GetProcessingCacheSize());
    const std::uint32_t idle = CacheSizeToMemoryBudget(material.GetIdleCacheSize());
    resources.memoryBudget = working ? (processing != 1 ? processing : kWorkingBudgetFallback) : idle;
    if (ptk::HandleSwitchHardware(handle, 0, &resources, nullptr, 0) != ptk::kOK)
        ErrorString("Failed to set substance memory budget", WorkerLogContextID(material));
    if (!raise && ptk::HandleStart(handle, 0) != ptk::kOK)
        ErrorString("Failed to update substance memory budget", WorkerLogContextID(material));
}

void SubstanceSystem::CopyCurrentOutputs(const std::map<ProceduralTexture*, SubstanceTextureResult>& outputs)
{
    m_CurrentJob.load()->outputs = outputs;
}

void* SubstanceSystem::OnMalloc(std::size_t bytes, std::size_t alignment)
{
    void* block = MallocInternal(bytes, int(alignment), kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (block == nullptr)
        ErrorString("Could not allocate memory in OnMalloc (SubstanceSystem)");
    return block;
}

void SubstanceSystem::OnFree(void* pointer) { FreeInternal(pointer, kMemSubstance); }

void SubstanceSystem::OnInputImageRequest(ptk::Handle*, std::size_t, unsigned inputIndex, std::uint32_t,
                                          ptk::TextureInput* request)
{
    SubstanceSystem* system = gSubstanceSystem;
    if (system == nullptr || request == nullptr)
        return;
    if (SubstanceJob* job = system->m_CurrentJob.load())
        job->material->ApplyTextureInput(inputIndex, *request);
}

void SubstanceSystem::OnInputImageRelease(ptk::Handle*, std::size_t, unsigned) {}

void SubstanceSystem::OnMemoryBudget(ptk::Handle*)
{
    SubstanceSystem* system = gSubstanceSystem;
    if (system == nullptr || system->m_CurrentJob == nullptr)
        return;
    ProceduralMaterial& material = *system->m_CurrentJob.load()->material;
    if (material.GetProcessingCacheSize() != 3)
        system->SetMemoryBudget(material, true, true);
}

void SubstanceSystem::OnOutputCompleted(ptk::Handle* handle, unsigned outputIndex, std::size_t)
{
    SubstanceSystem* system = gSubstanceSystem;
    if (system == nullptr || system->m_CurrentJob == nullptr)
        return;
    ptk::OutputDesc desc{};
    if (ptk::HandleGetOutputDesc(handle, outputIndex, &desc) != ptk::kOK)
        return;
    auto found = system->m_OutputTextures.find(desc.uid);
    if (found == system->m_OutputTextures.end())
        return;
    ProceduralTexture* texture = found->second;
    SubstanceJob& job = *system->m_CurrentJob.load();
    if (texture->GetOutputKey() != desc.uid)
    {
        WarningString(Format("Received Substance output %08x with no associated texture", desc.uid));
        return;
    }
    SubstanceTextureResult& result = job.outputs[texture];
    if (ptk::HandleGrabOutputs(job.material->GetLinkedHandle(), ptk::kGrabOptionByUID, desc.uid, 1, &result) != ptk::kOK)
        ErrorString("Failed to retrieve substance texture data", WorkerLogContextID(*job.material));
}

ObjectCreationReleased::ObjectCreationReleased()
{
    for (; ObjectCreationIsLockedByCurrentThread(); ++m_Depth)
        UnlockObjectCreation();
}

ObjectCreationReleased::~ObjectCreationReleased()
{
    for (int level = 0; level < m_Depth; ++level)
        LockObjectCreation();
}
