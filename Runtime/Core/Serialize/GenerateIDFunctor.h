#pragma once
// Maps each persistent pointer's instance ID during a PPtrRemapTransfer
// (cloning, dependency collection).
#include "Runtime/Core/Serialize/TransferFlags.h"

class GenerateIDFunctor
{
public:
    virtual int GenerateInstanceID(int oldInstanceID, TransferMetaFlags metaFlags) = 0;
    virtual ~GenerateIDFunctor() = default;
};
