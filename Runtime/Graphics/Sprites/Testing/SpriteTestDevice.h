#pragma once
// The recording device with the CPU fences it was asked to wait on,
// installed as the process's device for the sprite tests.
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <vector>

class SpriteTestDevice : public RecordingGfxDevice
{
public:
    std::vector<GfxFence> waitedFences;
    void WaitOnCPUFence(GfxFence fence) override { waitedFences.push_back(fence); }
};

SpriteTestDevice& GetSpriteTestDevice();
