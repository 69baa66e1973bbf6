/*
 * Builds one seed for each manager the fuzz body can pick. MakeSettingsFuzzSeeds produces the
 * managers, fills in some fields and passes each with its selector to MakeSettingsFuzzSeed, which
 * runs the binary writer into memory. The selectors 0 to 3 must follow the order of kClassIDs in
 * FuzzSettingsInput.
 */
#pragma once
// Valid inputs of the fuzz body: the selector byte, then a manager written
// by its own writer, with lists and strings filled in.
#include "Runtime/Settings/Fuzz/SettingsFuzzBody.h"

#include <vector>

inline Bytes MakeSettingsFuzzSeed(std::uint8_t selector, Object& manager)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer write(kNoTransferInstructionFlags);
    write.GetCachedWriter().InitWrite(memory);
    manager.VirtualTransfer(write);
    write.GetCachedWriter().CompleteWriting();
    Bytes seed = CopyWrittenBytes(memory);
    // Added after writing, so the stored form itself starts at offset 0, as it does when the body
    // reads it from data + 1.
    seed.insert(seed.begin(), selector);
    return seed;
}

inline std::vector<Bytes> MakeSettingsFuzzSeeds()
{
    auto make = [](int classID) { return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault); };
    std::vector<Bytes> seeds;

    auto* build = static_cast<BuildSettings*>(make(BuildSettings::kClassID));
    build->levels = {"Assets/Main.ruvov", "Assets/Levels/One.ruvov"};
    // Given in class order already, as writing does not sort.
    build->runtimeClassHashes = {{1, 2}, {114, 0xDEADBEEF}};
    seeds.push_back(MakeSettingsFuzzSeed(0, *build));

    auto* player = static_cast<PlayerSettings*>(make(PlayerSettings::kClassID));
    player->companyName = "Maker";
    seeds.push_back(MakeSettingsFuzzSeed(1, *player));

    auto* quality = static_cast<QualitySettings*>(make(QualitySettings::kClassID));
    quality->Reset();
    seeds.push_back(MakeSettingsFuzzSeed(2, *quality));

    auto* resources = static_cast<ResourceManager*>(make(ResourceManager::kClassID));
    resources->AddEntry("ui/a", PPtr<Object>(2));
    resources->AddEntry("ui/a", PPtr<Object>(4));
    ResourceManager_Dependency record;
    record.m_Object.SetInstanceID(2);
    record.m_Dependencies = {PPtr<Object>(4), PPtr<Object>(2)};
    resources->SetDependentAssets({record});
    seeds.push_back(MakeSettingsFuzzSeed(3, *resources));

    // The seeds own their bytes, so the managers can go once the last one is written.
    for (Object* manager : {static_cast<Object*>(build), static_cast<Object*>(player), static_cast<Object*>(quality),
                            static_cast<Object*>(resources)})
        DestroySingleObject(manager);
    return seeds;
}
