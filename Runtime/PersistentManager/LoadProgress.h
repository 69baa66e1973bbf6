#pragma once
// Progress of a preload operation, advanced one item at a time by the
// loading thread's batches.
#include <atomic>

struct LoadProgress
{
    float* progress = nullptr; // the operation's progress value, may be null
    float maximumProgress = 0.9f;
    float totalItems = 0;
    float itemsDone = 0;

    void Step()
    {
        itemsDone = itemsDone + 1 < totalItems ? itemsDone + 1 : totalItems;
        // Another thread reads the operation's progress while it loads.
        if (progress != nullptr)
            std::atomic_ref<float>(*progress).store(totalItems == 0 ? 1.0f : itemsDone * maximumProgress / totalItems,
                                                    std::memory_order_relaxed);
    }
};
