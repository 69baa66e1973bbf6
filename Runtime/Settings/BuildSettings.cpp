/*
 * Holds the stored description of a build and answers lookups on it. Transfer runs one field list
 * for reading, writing and type description, and after a read it sorts the class hashes, which
 * GetRuntimeClassHash needs for its binary search. AwakeFromLoad has to follow a read, as it
 * derives the level file names and the numeric version. The level getters then work on the stored
 * paths and those file names.
 */
#include "Runtime/Settings/BuildSettings.h"

#include "Runtime/Base/NumericVersion.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/StringUtility.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <algorithm>

namespace
{
bool ClassIDLess(const BuildSettings::ClassHash& a, const BuildSettings::ClassHash& b) { return a.first < b.first; }

// Stored pairs in class order; a class stored twice keeps its first hash.
void SortClassHashes(std::vector<BuildSettings::ClassHash>& hashes)
{
    // Stability decides which duplicate survives: (5, a), (3, b), (5, c) becomes (3, b), (5, a),
    // (5, c), and the erase below drops (5, c). std::unique compares neighbours, so the sort must
    // come first.
    std::stable_sort(hashes.begin(), hashes.end(), ClassIDLess);
    auto sameClass = [](const BuildSettings::ClassHash& a, const BuildSettings::ClassHash& b) { return a.first == b.first; };
    hashes.erase(std::unique(hashes.begin(), hashes.end(), sameClass), hashes.end());
}
} // namespace

void BuildSettings::RegisterClass() { RegisterObjectClass<BuildSettings>("BuildSettings", false); }

template<class TransferFunction> void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(levels, "levels");
    transfer.Transfer(hasRenderTexture, "hasRenderTexture");
    transfer.Transfer(isEmbedded, "isEmbedded");
    transfer.Transfer(hasShadows, "hasShadows");
    transfer.Transfer(hasSoftShadows, "hasSoftShadows");
    transfer.Transfer(hasLocalLightShadows, "hasLocalLightShadows");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Transfer(hasOculusPlugin, "hasOculusPlugin");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    // A map of (class ID, hash) pairs.
    transfer.BeginTransfer("runtimeClassHashes", "map", &runtimeClassHashes, kNoTransferMetaFlags);
    transfer.TransferSTLStyleArray(runtimeClassHashes, kNoTransferMetaFlags);
    transfer.EndTransfer();
    // Writing leaves the list as it is, so code that fills runtimeClassHashes by hand must keep it
    // sorted and unique itself.
    if constexpr (TransferFunction::IsReading())
        SortClassHashes(runtimeClassHashes);
}

void BuildSettings::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void BuildSettings::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void BuildSettings::VirtualTransfer(PPtrRemapTransfer&) {} // holds no object references

void BuildSettings::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "BuildSettings", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

void BuildSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    levelFileNames = levels;
    if (levelFileNames.empty())
    {
        // A build without levels still gets a level 0, with an empty scene path, so both lists
        // keep the same length.
        levelFileNames.assign(1, "mainData");
        levels.assign(1, std::string());
    }
    else
    {
        levelFileNames[0] = "mainData";
        // Numbers lag the index by one, because level 0 is mainData: three levels give mainData,
        // level0, level1.
        for (std::size_t i = 1; i < levelFileNames.size(); ++i)
            levelFileNames[i] = Format("level%d", int(i - 1));
    }
    numericContentVersion = GetNumericVersion(m_Version);
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    return index >= 0 && std::size_t(index) < levelFileNames.size() ? levelFileNames[std::size_t(index)] : std::string();
}

std::string BuildSettings::GetLevelName(int index) const
{
    return index >= 0 && std::size_t(index) < levels.size() ? GetLevelNameFromPath(levels[std::size_t(index)]) : std::string();
}

// The argument is compared as given, while levels are reduced to bare names: "main" finds
// "Assets/Main.ruvov", the full path does not. Equal names in different folders yield the lowest
// index.
int BuildSettings::GetLevelIndexFromName(const std::string& name) const
{
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (StrICmp(GetLevelNameFromPath(levels[i]), name) == 0)
            return int(i);
    return -1;
}

std::uint32_t BuildSettings::GetRuntimeClassHash(int classID) const
{
    auto it = std::lower_bound(runtimeClassHashes.begin(), runtimeClassHashes.end(), ClassHash(classID, 0), ClassIDLess);
    // An absent class lands on its successor or the end, hence the second test. A recorded hash of
    // 0 looks the same as no record.
    return it != runtimeClassHashes.end() && it->first == classID ? it->second : 0;
}

std::string GetLevelNameFromPath(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched after the folder is cut off, so "v1.2/Main" gives "Main". Just the last extension
    // goes: "A.b.ruvov" gives "A.b".
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

BuildSettings& GetBuildSettings() { return static_cast<BuildSettings&>(GetManagerFromContext(ManagerContext::kBuildSettings)); }

BuildSettings* TryGetBuildSettings()
{
    return static_cast<BuildSettings*>(GetManagerPtrFromContext(ManagerContext::kBuildSettings));
}
