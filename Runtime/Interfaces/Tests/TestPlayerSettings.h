/*
 * Lets object tests choose a stored colour space and a device capability by hand, then ask which
 * colour space results.
 */
#pragma once
// Stands for the player settings in slot 0: their stored colour space and
// the device's linear-rendering support.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/GameManager.h"

class TestPlayerSettings : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 129;
    TestPlayerSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass() { RegisterObjectClass<TestPlayerSettings>("PlayerSettings", false); }

    int activeColorSpace = 0;
    static inline bool deviceSupportsLinear = false;

    // The cast is unchecked, so the caller must pass a TestPlayerSettings. With
    // deviceSupportsLinear false, a stored 1 still gives 0.
    static int DesiredColorSpace(const Object& settings)
    {
        const auto& player = static_cast<const TestPlayerSettings&>(settings);
        return deviceSupportsLinear ? player.activeColorSpace : 0;
    }
};
