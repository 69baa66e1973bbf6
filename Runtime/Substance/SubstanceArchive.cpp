/*
 * Holds a package asset together with the linked data saved for its prototypes, and ties the
 * substance system's start and stop to this class. SaveLinkedBinaryData copies linked data in,
 * GetLinkedBinaryData hands out a reference to the stored entry, and the destructor frees the
 * copies, so pointers to them are good only while the archive lives.
 */
#include "Runtime/Substance/SubstanceArchive.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Substance/SubstanceSystem.h"

#include <cstring>

namespace
{
constexpr int kLinkedBinaryAlignment = 32;
}

SubstanceArchive::SubstanceArchive(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

SubstanceArchive::~SubstanceArchive()
{
    // RemovePackage runs while the linked bytes still exist, so the system can let go of the
    // package before they are freed.
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        ObjectCreationReleased released;
        system->RemovePackage(*this);
    }
    // The map holds raw pointers, so clearing it alone would leak the copies.
    for (auto& entry : m_LinkedBinaries)
        FreeInternal(entry.second.data, kMemSubstance);
    m_LinkedBinaries.clear();
    m_PushedPrototypes.clear();
}

void SubstanceArchive::RegisterClass() { RegisterObjectClass<SubstanceArchive>("SubstanceArchive", false); }

// The archive class owns the life of the substance system.
void SubstanceArchive::PostInitializeClass() { CreateSubstanceSystem(); }
void SubstanceArchive::CleanupClass() { DestroySubstanceSystem(); }

void SubstanceArchive::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SubstanceArchive::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void SubstanceArchive::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void SubstanceArchive::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

const SubstanceArchive::LinkedBinary& SubstanceArchive::GetLinkedBinaryData(const std::string& prototype) const
{
    auto it = m_LinkedBinaries.find(prototype);
    RUVOV_ASSERT(it != m_LinkedBinaries.end());
    return it->second;
}

bool SubstanceArchive::SaveLinkedBinaryData(const std::string& prototype, const std::uint8_t* data, std::size_t size)
{
    // The first copy stays, since replacing the entry would lose its pointer and leak the block.
    if (HasLinkedBinaryData(prototype))
    {
        WarningString("Trying to save linked substance data to a package that already has it", GetInstanceID());
        return false;
    }
    auto* copy = static_cast<std::uint8_t*>(MallocInternal(size, kLinkedBinaryAlignment, kMemSubstance,
                                                           kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (copy == nullptr)
    {
        WarningString("Could not allocate memory for a Substance package linked data", GetInstanceID());
        return false;
    }
    // memcpy needs valid pointers even for no bytes, so a size of 0 skips it.
    if (size != 0)
        std::memcpy(copy, data, size);
    // Entered last, so a failed allocation leaves no entry and the save can be tried again.
    m_LinkedBinaries[prototype] = LinkedBinary{copy, size};
    return true;
}
