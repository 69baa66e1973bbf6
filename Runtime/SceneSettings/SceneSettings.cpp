/*
 * Owns the level's occlusion tome and stores it with the renderer and portal lists its indices
 * refer to. Reading turns the stored bytes into a tome, writing gets the bytes back from it, and
 * waking up tells the renderer scene to take the data over. Kit and scene are reached only through
 * the occlusion services, and each pointer is tested first, so the class also works with none
 * installed.
 */
#include "Runtime/SceneSettings/SceneSettings.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Meshes/MeshTypes.h" // the stored form of dynamic arrays
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/SceneSettings/OcclusionPortal.h"
#include "Runtime/SceneSettings/OcclusionServices.h"

#include <algorithm>

namespace
{
constexpr MemoryLabel kTomeBytesLabel = MemoryLabel(57);
}

SceneSettings::SceneSettings(MemoryLabel label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_PVSObjectsArray(label), m_PVSPortalsArray(label)
{
}

SceneSettings::~SceneSettings() { ReleaseTome(); }

void SceneSettings::RegisterClass() { RegisterObjectClass<SceneSettings>("SceneSettings", false); }

// Creates the renderer scene along with the class rather than with a level, so it is there before
// scene settings load; CleanupClass is the counterpart.
void SceneSettings::InitializeClass()
{
    if (auto initialize = GetOcclusionServices().initializeRendererScene)
        initialize();
}

void SceneSettings::CleanupClass()
{
    if (auto cleanup = GetOcclusionServices().cleanupRendererScene)
        cleanup();
}

void SceneSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Told here and not in LoadTome, because by now both reference arrays have been read as well.
    if (auto changed = GetOcclusionServices().occlusionDataChanged)
        changed();
}

void SceneSettings::ReleaseTome()
{
    if (m_Tome == nullptr)
        return;
    // The renderer scene lets go of a tome it holds before the tome goes.
    const OcclusionServices& services = GetOcclusionServices();
    // Only the tome the scene currently holds needs the notice; releasing another one leaves the
    // scene alone.
    if (services.currentTome != nullptr && services.currentTome() == m_Tome && services.occlusionDataChanged != nullptr)
        services.occlusionDataChanged();
    if (services.releaseTome != nullptr)
        services.releaseTome(m_Tome);
    m_Tome = nullptr;
}

// Replaces the current tome in every case. Empty bytes mean a level without baked data and give no
// tome and no warning, while bytes that are refused give the warning and also end with m_Tome
// null.
void SceneSettings::LoadTome(const DynamicArray<std::uint8_t>& bytes)
{
    ReleaseTome();
    m_TomeExtraWord = 0;
    if (bytes.empty())
        return;
    const OcclusionServices& services = GetOcclusionServices();
    OcclusionTome* tome = services.loadTome != nullptr ? services.loadTome(bytes.data(), bytes.size()) : nullptr;
    // Without a status test the tome counts as unusable, so a partly filled service table also
    // ends in the warning.
    if (tome == nullptr || services.isTomeUsable == nullptr || !services.isTomeUsable(*tome))
    {
        WarningString("Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling "
                      "data.");
        // A tome that loaded but failed the status test is still owned here and has to be
        // released.
        if (tome != nullptr && services.releaseTome != nullptr)
            services.releaseTome(tome);
        tome = nullptr;
    }
    m_Tome = tome;
}

// The tome travels as a byte array in a local buffer, which stays empty when there is no tome to
// write. The order of the three fields is the stored format.
template<class TransferFunction> void SceneSettings::Transfer(TransferFunction& transfer)
{
    DynamicArray<std::uint8_t> tomeBytes(kTomeBytesLabel);
    if constexpr (TransferFunction::IsWriting())
    {
        const OcclusionServices& services = GetOcclusionServices();
        if (m_Tome != nullptr && services.tomeByteSize != nullptr && services.tomeBytes != nullptr)
        {
            const std::uint8_t* bytes = services.tomeBytes(*m_Tome);
            tomeBytes.assign(bytes, bytes + services.tomeByteSize(*m_Tome));
        }
    }
    transfer.Transfer(tomeBytes, "m_PVSData");
    // The byte array can end at any length, so padding is needed before the next array.
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        LoadTome(tomeBytes);
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

void SceneSettings::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SceneSettings::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
// Visits the two reference arrays directly instead of going through Transfer, so remapping doesn't
// load or release a tome.
void SceneSettings::VirtualTransfer(PPtrRemapTransfer& transfer)
{
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}
void SceneSettings::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// Returns a reference and so expects the manager to be there; code that may run without a level
// should ask for the pointer and test it, as ReadBakedData does.
SceneSettings& GetSceneSettings()
{
    return static_cast<SceneSettings&>(GetManagerFromContext(ManagerContext::kSceneSettings));
}
