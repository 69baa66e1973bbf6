#pragma once
// A fresh persistent manager per test, fixture files written into a temporary
// folder, and the console output of the log kept for checking.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Serialize/LocalSerializedObjectIdentifier.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"

#include <gtest/gtest.h>

class Object;
class TestAsset;

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The awake mode of objects that a loading thread produced.
constexpr int kThreadedMode = kDidLoadFromDisk | kDidLoadThreaded;

struct AssetSpec
{
    std::int64_t localIdentifier = 0;
    std::int32_t value = 0;
    LocalSerializedObjectIdentifier reference{}; // {m_FileID, m_PathID}
    int classID = 43;                          // another class writes the asset's bytes under that ID
    bool destroyed = false;
};

class PersistentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    PersistentManager& PM() { return *GetPersistentManager(); }
    int IDOf(const std::string& path, std::int32_t localIdentifier)
    {
        return PM().GetInstanceIDFromPathAndFileID(path, localIdentifier);
    }
    // Dereferences as a persistent pointer does: the table, else the file.
    static Object* Deref(int instanceID);
    static TestAsset* DerefAsset(int instanceID);
    std::string PathOf(const std::string& name) const { return *m_Folder / name; }

    // Writes a file of test assets with the given external reference paths.
    std::string WriteAssets(const std::string& name, const std::vector<AssetSpec>& assets,
                            const std::vector<std::string>& externals = {});
    std::vector<std::uint8_t> BuildAssets(const std::vector<AssetSpec>& assets, const std::vector<std::string>& externals = {});
    // Writes a file of managers: (local identifier, class ID, value).
    struct ManagerSpec
    {
        std::int64_t localIdentifier;
        int classID;
        std::int32_t value;
    };
    std::string WriteManagers(const std::string& name, const std::vector<ManagerSpec>& managers);
    std::string WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);

    // Console texts logged since the test began, or since ClearLogged.
    std::vector<std::string> Logged() const;
    void ClearLogged() { m_Log->Clear(); }
    std::size_t CountLogged(const std::string& fragment) const;

    std::unique_ptr<TempFolder> m_Folder;
    std::unique_ptr<LogCapture> m_Log;
};
