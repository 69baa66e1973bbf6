#pragma once
// The level's baked occlusion data (level manager, slot 17): the tome in
// the occlusion kit's format with the static renderers and portals its
// objects and gates refer to by index. The renderer scene reads it from
// here and is told when it changes.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <cstdint>

class OcclusionPortal;
class Renderer;
struct OcclusionTome;

class SceneSettings : public LevelGameManager
{
public:
    using Super = LevelGameManager;
    static constexpr int kClassID = 29;

    SceneSettings(MemoryLabel label, ObjectCreationMode mode);
    ~SceneSettings() override;
    static const char* GetTypeString() { return "SceneSettings"; }
    static void RegisterClass();
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    const OcclusionTome* GetTome() const { return m_Tome; }
    int GetTomeExtraWord() const { return m_TomeExtraWord; }
    const DynamicArray<PPtr<Renderer>>& GetPVSObjectsArray() const { return m_PVSObjectsArray; }
    const DynamicArray<PPtr<OcclusionPortal>>& GetPVSPortalsArray() const { return m_PVSPortalsArray; }

private:
    void ReleaseTome();
    // Keeps the tome the kit makes of the bytes when it passes the status test.
    void LoadTome(const DynamicArray<std::uint8_t>& bytes);

    OcclusionTome* m_Tome = nullptr;
    int m_TomeExtraWord = 0;
    DynamicArray<PPtr<Renderer>> m_PVSObjectsArray;
    DynamicArray<PPtr<OcclusionPortal>> m_PVSPortalsArray;
};

// The level's scene settings; only while a level is loaded.
SceneSettings& GetSceneSettings();
