#pragma once
// The one procedural-material system: the kit context, a low-priority worker
// that links materials and computes their outputs, and the queues through
// which the main thread, the loading thread and the worker hand materials
// and jobs to each other. Finished outputs are uploaded on the main thread
// by the per-frame update. GetSubstanceSystem answers null outside the life
// the archive class's callbacks give it.
#include "Platform/ProceduralTextureKit/KitTypes.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Semaphore.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Interfaces/ISubstanceLoading.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceInput.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class Object;
class ProceduralMaterial;
class SubstanceArchive;
struct LoadProgress;

// One generation request of one material: values to apply just before it is
// computed, and the outputs grabbed for it. Destroying it frees no pixels.
struct SubstanceJob
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, SubstanceValue> inputValues;
    std::map<ProceduralTexture*, SubstanceTextureResult> outputs;
};

class SubstanceSystem final : public ISubstanceLoading
{
public:
    static constexpr int kSubstanceBatchLimit = 40;

    SubstanceSystem();
    ~SubstanceSystem() override;
    SubstanceSystem(const SubstanceSystem&) = delete;
    SubstanceSystem& operator=(const SubstanceSystem&) = delete;

    ProceduralTextureKit::Context* GetContext() const { return m_Context; }
    int GetCurrentLoadBatch() const { return m_CurrentLoadBatch; }
    // The level preload starts a new batch.
    void BeginLoadBatch() override { ++m_CurrentLoadBatch; }

    // Main thread: wakes the worker when there is work, drops pending values
    // no request took, advances "$time", uploads finished outputs.
    void Update(bool discard) override;
    bool IsIdle() const override
    {
        // Hints only: whatever a count misses is seen under its list's lock next time.
        constexpr auto relaxed = std::memory_order_relaxed;
        return (m_AwaitingLinkCount.load(relaxed) | m_PendingInputsCount.load(relaxed) |
                m_JobQueueCount.load(relaxed) | m_FinishedCount.load(relaxed)) == 0 &&
               m_CurrentJob.load(relaxed) == nullptr;
    }
    bool IsLoadBatchDone() override;
    void WaitForLoadBatch(LoadProgress* progress) override;

    void RequestGeneration(ProceduralMaterial& material);
    void RequestLinking(ProceduralMaterial& material);
    void DeferInputValue(ProceduralMaterial& material, const std::string& name, const SubstanceValue& value);
    void AddAnimatedMaterial(ProceduralMaterial& material);
    // Takes the material out of every queue, waiting while the worker computes it.
    void RemoveMaterial(ProceduralMaterial& material);
    void RemoveTextureOwner(ProceduralTexture& texture);
    void RemovePackage(SubstanceArchive& package);

    // Worker side. One step: link what waits, then compute the next job.
    void ProcessNextJob();
    void LinkPendingMaterials();
    void ActivateMaterialBudget();
    void SetMemoryBudget(ProceduralMaterial& material, bool working, bool raise);
    void CopyCurrentOutputs(const std::map<ProceduralTexture*, SubstanceTextureResult>& outputs);
    // The textures of the job being computed, by output key.
    std::map<std::uint32_t, ProceduralTexture*>& GetOutputTextures() { return m_OutputTextures; }
    SubstanceJob* GetCurrentJob() const { return m_CurrentJob.load(); }
    // Serialises a relink outside the worker with its linking passes.
    Mutex& GetLinkingMutex() { return m_LinkingMutex; }

    // Kit callbacks.
    static void* OnMalloc(std::size_t bytes, std::size_t alignment);
    static void OnFree(void* pointer);
    static void OnInputImageRequest(ProceduralTextureKit::Handle* handle, std::size_t jobUserData, unsigned inputIndex,
                                    std::uint32_t inputUid, ProceduralTextureKit::TextureInput* request);
    static void OnInputImageRelease(ProceduralTextureKit::Handle* handle, std::size_t jobUserData, unsigned inputIndex);
    static void OnMemoryBudget(ProceduralTextureKit::Handle* handle);
    static void OnOutputCompleted(ProceduralTextureKit::Handle* handle, unsigned outputIndex, std::size_t jobUserData);

private:
    static void* ThreadMain(void* self);
    void UpdateQueues(bool discard);
    void IntegrateFinishedJobs();
    void FreeOutputs(SubstanceJob& job);

    void* m_Device = nullptr; // the kit's device record; nothing is written into it
    ProceduralTextureKit::Context* m_Context = nullptr;
    std::map<std::uint32_t, ProceduralTexture*> m_OutputTextures;
    std::atomic<int> m_CurrentLoadBatch{0};
    std::list<SubstanceJob*> m_PendingInputs; // mutex 5
    std::list<SubstanceJob*> m_JobQueue;      // mutex 1
    std::list<SubstanceJob*> m_FinishedJobs;  // mutex 2
    std::vector<ProceduralMaterial*> m_AwaitingLink; // mutex 4
    Thread m_Thread;
    Mutex m_JobQueueMutex;       // 1
    Mutex m_FinishedMutex;       // 2
    Mutex m_CurrentJobMutex;     // 3
    Mutex m_AwaitingLinkMutex;   // 4
    Mutex m_PendingInputsMutex;  // 5
    std::atomic<SubstanceJob*> m_CurrentJob{nullptr}; // written under mutex 3
    ProceduralMaterial* m_BudgetMaterial = nullptr; // mutex 6
    Mutex m_BudgetMutex;         // 6
    std::vector<ProceduralMaterial*> m_AnimatedMaterials; // mutex 8
    int m_ProcessorUsage = 0;
    Mutex m_LinkingMutex;        // 7: one whole linking pass
    Mutex m_AnimatedMutex;       // 8
    // The lists' sizes, written under each list's mutex, so that emptiness
    // and idleness checks take no lock.
    std::atomic<std::size_t> m_AwaitingLinkCount{0};
    std::atomic<std::size_t> m_PendingInputsCount{0};
    std::atomic<std::size_t> m_JobQueueCount{0};
    std::atomic<std::size_t> m_FinishedCount{0};
    std::atomic<std::size_t> m_AnimatedCount{0};
    std::atomic<bool> m_WaitingForLoadBatch{false};
    Semaphore m_WakeSemaphore;
    std::atomic<int> m_WakePending{0};
};

SubstanceSystem* GetSubstanceSystem();
// The context instance ID of a message the worker logs about an object.
// Destruction clears the ID under the object lock on another thread before
// it waits for the worker, so it is read under that lock: 0 once cleared.
int WorkerLogContextID(const Object& object);
// Made by the archive class's post-initialise callback, dropped by its clean-up.
void CreateSubstanceSystem();
void DestroySubstanceSystem();

// Destructors run with the object lock held and wait for the system's
// worker, which needs that lock: this scope releases every level of it the
// calling thread holds and takes them back at the end.
class ObjectCreationReleased
{
public:
    ObjectCreationReleased();
    ~ObjectCreationReleased();
    ObjectCreationReleased(const ObjectCreationReleased&) = delete;
    ObjectCreationReleased& operator=(const ObjectCreationReleased&) = delete;

private:
    int m_Depth = 0;
};
