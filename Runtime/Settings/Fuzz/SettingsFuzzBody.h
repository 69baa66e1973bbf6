/*
 * Feeds arbitrary bytes to a settings manager and then uses whatever came out of them.
 * FuzzSettingsInput produces the manager, lets it read through FuzzCacher, and runs its checks,
 * wake-up and lookups before the remaining transfers, so those work on checked and derived state
 * rather than raw input. FuzzIdentity answers the remap pass with unchanged IDs. The results are
 * thrown away, as the run itself is the test.
 */
#pragma once
// One fuzz input through a settings manager: the first byte picks the
// manager, the rest is its stored form. The manager is read (in blocks, so
// reads cross block boundaries), checked, woken, written, described and
// remapped, then destroyed. Shared by the fuzzer and the replay test; the
// settings classes must be registered.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/ResourceManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// Serves the input in small blocks straight from the fuzzer's buffer, whose
// address is valid even for an empty form.
class FuzzCacher : public CacheReaderBase
{
public:
    // The const_cast serves the block interface, which hands out non-const pointers; this class
    // does not write through them.
    FuzzCacher(const std::uint8_t* data, std::size_t size) : m_Data(const_cast<std::uint8_t*>(data)), m_Size(size) {}
    void DirectRead(void* destination, std::size_t position, std::size_t size) override
    {
        std::memcpy(destination, m_Data + position, size);
    }
    int LockCacheBlock(int block, unsigned char** start, unsigned char** end) override
    {
        // Both ends are clamped to the input: with 150 bytes, block 2 covers 128 to 150 and block
        // 3 is empty at 150.
        std::size_t begin = std::min(m_Size, std::size_t(block) * kBlockSize);
        *start = m_Data + begin;
        *end = m_Data + std::min(m_Size, begin + kBlockSize);
        return 1;
    }
    void UnlockCacheBlock(int) override {}
    int GetCacheSize() const override { return int(kBlockSize); }
    std::string GetPathName() const override { return "fuzz"; }
    std::size_t GetFileLength() const override { return m_Size; }

private:
    static constexpr std::size_t kBlockSize = 64;
    std::uint8_t* m_Data;
    std::size_t m_Size;
};

class FuzzIdentity : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, TransferMetaFlags) override { return oldInstanceID; }
};

inline void FuzzSettingsInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    static const int kClassIDs[] = {BuildSettings::kClassID, PlayerSettings::kClassID, QualitySettings::kClassID,
                                    ResourceManager::kClassID};
    // The order of kClassIDs fixes the selectors the seeds use. The modulo gives each byte value a
    // manager: 5 picks index 1, PlayerSettings.
    const int classID = kClassIDs[data[0] % 4];
    Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return;

    // Skips the selector; a one-byte input leaves an empty form of size 0.
    FuzzCacher cacher(data + 1, size - 1);
    BinaryReadTransfer read(kNoTransferInstructionFlags);
    read.GetCachedReader().InitRead(cacher, 0, size - 1);
    manager->VirtualTransfer(read);
    read.GetCachedReader().End();

    // Comes before AwakeFromLoad, so the wake-up sees values already brought into range.
    manager->CheckConsistency();
    manager->AwakeFromLoad(kDidLoadFromDisk);
    if (auto* resources = dynamic_cast<ResourceManager*>(manager))
    {
        for (const ResourceManager::Entry& entry : resources->GetAllEntries())
            resources->FindPath(entry.first);
        for (const ResourceManager_Dependency& record : resources->GetDependentAssets())
            resources->LoadDependencies(record.m_Object.GetInstanceID());
    }
    if (auto* build = dynamic_cast<BuildSettings*>(manager))
    {
        // Runs one step past both ends to reach the out-of-range answers too. levels has at least
        // one entry here, as AwakeFromLoad fills an empty list.
        for (int i = -1; i <= int(build->levels.size()); ++i)
            build->GetLevelIndexFromName(build->GetLevelName(i));
    }

    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer write(kNoTransferInstructionFlags);
    write.GetCachedWriter().InitWrite(memory);
    manager->VirtualTransfer(write);
    write.GetCachedWriter().CompleteWriting();

    TypeTree tree;
    TypeTreeTransfer describe(tree, kNoTransferInstructionFlags);
    manager->VirtualTransfer(describe);

    // Handed over by address, so it has to live until the remap is done.
    FuzzIdentity identity;
    PPtrRemapTransfer remap(kNoTransferInstructionFlags, true);
    remap.SetGenerateIDFunctor(&identity);
    manager->VirtualTransfer(remap);

    DestroySingleObject(manager);
}
