/*
 * Moves tag names, layer names and sorting layers between a stream and the process, with one
 * Transfer template for reading, writing and describing the type. The order of its calls is the
 * stored layout: tags, then one name per layer, then the sorting layers. Reading also changes the
 * process-wide tag and layer tables, and the tags step resets them, so it has to come before the
 * layers step.
 */
#include "Runtime/Core/SceneLoad/TagManager.h"

#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TransferStringVector.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"

#include <algorithm>

namespace
{
constexpr TransferMetaFlags kTagsMetaFlags = 0x800;
constexpr TransferMetaFlags kBuiltinLayerMetaFlags = 0x10;

SortingLayerEntry DefaultSortingLayer()
{
    return SortingLayerEntry{"Default", 0, 0, false};
}
} // namespace

void TagManager::RegisterClass()
{
    RegisterObjectClass<TagManager>("TagManager", false);
}

void TagManager::ResetSortingLayers()
{
    m_SortingLayers.assign(1, DefaultSortingLayer());
    m_DefaultSortingLayerIndex = 0;
}

template<class TransferFunction> void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);

    std::vector<std::string> tags;
    if constexpr (TransferFunction::IsWriting())
    {
        // A list {"Enemy"} is written as {"Enemy", ""}, while one already ending in "" is left
        // alone, so repeated reading and writing does not make it grow.
        tags = CollectUserTagNames();
        // The list always ends with an empty name.
        if (tags.empty() || !tags.back().empty())
            tags.emplace_back();
    }
    TransferStringVector(transfer, tags, "tags", kTagsMetaFlags);
    if constexpr (TransferFunction::IsReading())
        RegisterReadTags(tags);

    // Must follow RegisterReadTags, whose reset would otherwise wipe the user layers registered
    // here.
    TransferLayers(transfer);

    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    if constexpr (TransferFunction::IsReading())
        FinishReadingSortingLayers();
}

template<class TransferFunction> void TagManager::TransferLayers(TransferFunction& transfer)
{
    for (int layer = 0; layer < kLayerCount; ++layer)
    {
        bool builtin = layer < kFirstUserLayer;
        std::string fieldName = Format(builtin ? "Builtin Layer %d" : "User Layer %d", layer);
        std::string name;
        if constexpr (TransferFunction::IsWriting())
            name = LayerToString(layer);
        // A built-in name is still read, though then dropped, to keep the stream position right
        // for the next field.
        transfer.Transfer(name, fieldName.c_str(), builtin ? kBuiltinLayerMetaFlags : kNoTransferMetaFlags);
        transfer.Align();
        // Built-in layer names come from the reset, not from the file.
        if constexpr (TransferFunction::IsReading())
            if (!builtin)
                RegisterLayer(layer, name);
    }
}

void TagManager::RegisterReadTags(const std::vector<std::string>& tags)
{
    RegisterDefaultTagsAndLayers();
    for (std::size_t i = 0; i < tags.size(); ++i)
        RegisterTag(kFirstUserTag + unsigned(i), tags[i]);
}

void TagManager::FinishReadingSortingLayers()
{
    // The default layer is recognised by userID 0, not by its name.
    auto isDefault = [](const SortingLayerEntry& entry) { return entry.userID == 0; };
    if (std::none_of(m_SortingLayers.begin(), m_SortingLayers.end(), isDefault))
        m_SortingLayers.insert(m_SortingLayers.begin(), DefaultSortingLayer());
    // Searched after the possible insertion, so a match exists: {Back, Front} has become {Default,
    // Back, Front} with index 0, while {Back, Default, Front} gives index 1.
    m_DefaultSortingLayerIndex = int(std::find_if(m_SortingLayers.begin(), m_SortingLayers.end(), isDefault) - m_SortingLayers.begin());
}

void TagManager::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void TagManager::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void TagManager::VirtualTransfer(PPtrRemapTransfer&) {}   // holds no persistent pointers

void TagManager::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "TagManager", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}
