#pragma once
// Common head of the four serialization visitors: transfer flags and user
// data, plus the defaults of operations only some visitors act on.
//
// Every visitor offers the same calls to a class's Transfer function:
//   Transfer(field, "m_Name", metaFlags)  one field (SerializeTraits picks the form)
//   Align()                               pad to a multiple of 4 after the last field
//   TransferTypeless / TransferTypelessData   a blob: length, then bytes
//   TransferPPtrInstanceID(instanceID)    the persistent-pointer hook
// A persistent pointer class gives GetTypeString() ("PPtr<Material>") and a
// Transfer that calls TransferPPtrInstanceID(m_InstanceID) inside its own
// node: the type tree adds "m_FileID" and "m_PathID", the binary visitors
// read or write the two words (through PPtrFileRemapper under
// kTransferSerializedFile, else {instance ID, 0}), and the remap visitor
// passes the ID through its GenerateIDFunctor and may store a new one.
#include "Runtime/Core/Serialize/TransferFlags.h"

class TransferBase
{
public:
    explicit TransferBase(TransferInstructionFlags flags) : m_Flags(flags) {}

    TransferInstructionFlags GetFlags() const { return m_Flags; }
    void SetFlags(TransferInstructionFlags flags) { m_Flags = flags; }
    bool IsSerializedFileTransfer() const { return (m_Flags & kTransferSerializedFile) != 0; }
    bool IsCloning() const { return (m_Flags & kTransferForCloning) != 0; }

    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    // Node descriptions matter only to the type tree; the other visitors
    // accept them so that replayed field lists run through any visitor.
    void BeginTransfer(const char*, const char*, void*, TransferMetaFlags) {}
    void EndTransfer() {}
    void SetVersion(int) {}
    void SetByteSize(int) {}
    void AddMetaFlag(TransferMetaFlags) {}

protected:
    TransferInstructionFlags m_Flags;
    void* m_UserData = nullptr;
};
