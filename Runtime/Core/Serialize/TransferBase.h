#pragma once
// Common head of the four serialization visitors: transfer flags and user
// data, plus the defaults of operations only some visitors act on.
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

    // Only the type tree records versions.
    void SetVersion(int) {}

protected:
    TransferInstructionFlags m_Flags;
    void* m_UserData = nullptr;
};
