/*
 * Writes persistent pointers and raw byte blocks into the cached writer, keeping a fixed layout
 * whatever the pointer's state.
 */
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Serialize/PPtrFileRemapper.h"

void BinaryWriteTransfer::TransferPPtrInstanceID(std::int32_t& instanceID)
{
    LocalSerializedObjectIdentifier identifier;
    // Outside file transfers the raw instance ID goes in the first word. With no remapper the
    // identifier keeps its zeros, so two words are still written after the error.
    if (!IsSerializedFileTransfer())
        identifier.localSerializedFileIndex = instanceID;
    else if (PPtrFileRemapper* remapper = GetPPtrFileRemapper())
        remapper->InstanceIDToLocalSerializedObjectIdentifier(instanceID, identifier, m_Flags);
    else
        ErrorString("A persistent pointer was written to a file but no file remapper is installed");
    m_Cache.Write(identifier.localSerializedFileIndex);
    m_Cache.Write(identifier.localIdentifierInFile);
}

void BinaryWriteTransfer::TransferTypeless(std::uint32_t& byteSize, const char*, TransferMetaFlags)
{
    m_Cache.Write(byteSize);
}

void BinaryWriteTransfer::TransferTypelessData(std::uint32_t byteSize, const void* data)
{
    if (byteSize != 0)
        m_Cache.Write(data, byteSize);
    // Runs for empty data too, so the next field starts 4-aligned.
    m_Cache.Align();
}
