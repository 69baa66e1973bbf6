#pragma once
// Work queued at the preload manager: a part on the loading thread, then
// optionally a part on the main thread. Writers store progress, then a full
// barrier, then done, so a reader that sees done sees the final progress.
#include "Runtime/AssetBundles/AsyncOperation.h"

#include <atomic>

class PreloadManagerOperation : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done.load(); }
    float GetProgress() override { return std::atomic_ref<float>(m_Progress).load(); }
    int GetPriority() override { return m_Priority.load(); }
    void SetPriority(int priority) override { m_Priority.store(priority); }

    virtual void PerformOnLoadingThread() = 0;
    virtual void IntegrateOnMainThread() = 0;
    virtual bool NeedsMainThreadIntegration() = 0;
    virtual bool MustCompleteNextFrame() = 0;

protected:
    void SetProgress(float progress) { std::atomic_ref<float>(m_Progress).store(progress); }
    // Progress, barrier, done.
    void FinishWithProgress(float progress)
    {
        SetProgress(progress);
        m_Done.store(true, std::memory_order_seq_cst); // a full barrier after the progress
    }
    // The value the persistent manager's progress record writes into (as
    // an atomic reference).
    float* ProgressTarget() { return &m_Progress; }

private:
    std::atomic<int> m_Priority{0};
    std::atomic<bool> m_Done{false};
    alignas(std::atomic_ref<float>::required_alignment) float m_Progress = 0.0f;
};
