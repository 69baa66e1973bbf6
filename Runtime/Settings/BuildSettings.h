#pragma once
// The global manager (slot 10) describing the build: the scenes in level
// order and the data file of each, the feature switches recorded at build
// time, the content version and the run-time class hashes. Read from the
// main data file at start-up; unchanged afterwards.
#include "Runtime/Core/Objects/GameManager.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BuildSettings : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 141;
    using ClassHash = std::pair<std::int32_t, std::uint32_t>;

    BuildSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();

    // Level file names and the numeric content version.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The data file of a level; empty outside 0 .. count - 1.
    std::string GetLevelPathName(int index) const;
    // The scene's file name without folder and extension; empty outside the levels.
    std::string GetLevelName(int index) const;
    // First level whose name equals name ignoring ASCII case; -1 when none.
    int GetLevelIndexFromName(const std::string& name) const;
    // 0 for a class without a recorded hash.
    std::uint32_t GetRuntimeClassHash(int classID) const;

    std::vector<std::string> levels;
    std::vector<std::string> levelFileNames; // derived on load, not stored
    std::vector<ClassHash> runtimeClassHashes; // sorted by class ID, one entry per class
    bool hasRenderTexture = true;
    bool enableDynamicBatching = true;
    bool isEmbedded = false;
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    bool hasOculusPlugin = false;
    std::string m_Version = "1.6.0";
    std::uint32_t numericContentVersion = 0x01608000; // GetNumericVersion(m_Version), not stored
};

// The scene name of a level path: after the last "/", before the last ".".
std::string GetLevelNameFromPath(const std::string& path);

BuildSettings& GetBuildSettings();
BuildSettings* TryGetBuildSettings();
