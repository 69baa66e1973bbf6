#pragma once
// What the level's occlusion classes need of the occlusion kit and the
// renderer scene, which live in other modules and install these at start-up.
// Without them no tome loads and nothing is told of portal or data changes.
#include <cstddef>
#include <cstdint>

struct OcclusionTome;

struct OcclusionServices
{
    // A tome from the kit's bytes; null when they cannot be loaded.
    OcclusionTome* (*loadTome)(const uint8_t* bytes, std::size_t size) = nullptr;
    // The kit's status test without the checksum: true for success.
    bool (*isTomeUsable)(const OcclusionTome& tome) = nullptr;
    void (*releaseTome)(OcclusionTome* tome) = nullptr;
    std::size_t (*tomeByteSize)(const OcclusionTome& tome) = nullptr;
    const uint8_t* (*tomeBytes)(const OcclusionTome& tome) = nullptr;

    // The renderer scene: re-apply the level's data before the next camera,
    // a gate opened or closed, the tome it holds now, and its life.
    void (*occlusionDataChanged)() = nullptr;
    void (*setPortalState)(int gateIndex, bool open) = nullptr;
    const OcclusionTome* (*currentTome)() = nullptr;
    void (*initializeRendererScene)() = nullptr;
    void (*cleanupRendererScene)() = nullptr;
};

void SetOcclusionServices(const OcclusionServices& services);
const OcclusionServices& GetOcclusionServices();
