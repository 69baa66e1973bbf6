#pragma once
// A vector of strings as one field: "vector" > "Array" > "data" "string";
// in the stream a 32-bit count, then each string (32-bit length, bytes,
// padding to 4).
#include "Runtime/Core/Serialize/TransferFlags.h"

#include <string>
#include <vector>

template<class TransferFunction>
void TransferStringVector(TransferFunction& transfer, std::vector<std::string>& strings, const char* name,
                          TransferMetaFlags metaFlags = kNoTransferMetaFlags)
{
    transfer.Transfer(strings, name, metaFlags);
}
