#pragma once
// Converts persistent pointers between instance IDs and the file-relative
// form when a visitor carries kTransferSerializedFile. The persistent manager
// installs the implementation; without one such pointers travel as {0, 0}.
#include "Runtime/Core/Serialize/LocalSerializedObjectIdentifier.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

class PPtrFileRemapper
{
public:
    virtual ~PPtrFileRemapper() = default;
    virtual void InstanceIDToLocalSerializedObjectIdentifier(int instanceID, LocalSerializedObjectIdentifier& identifier,
                                                              TransferInstructionFlags flags) = 0;
    virtual int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier,
                                                            TransferInstructionFlags flags) = 0;
};

void SetPPtrFileRemapper(PPtrFileRemapper* remapper);
PPtrFileRemapper* GetPPtrFileRemapper();
