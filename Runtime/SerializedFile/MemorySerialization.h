#pragma once
// An object's serialized fields to and from a byte array in memory.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

#include <cstdint>

class Object;

// Afterwards the array holds exactly the object's serialized bytes.
void WriteObjectToVector(Object& object, DynamicArray<std::uint8_t>& data,
                         TransferInstructionFlags flags = kNoTransferInstructionFlags);
// Fills the object's serialized fields from the array; reads past its end
// give zeros and are reported.
void ReadObjectFromVector(Object& object, DynamicArray<std::uint8_t>& data,
                          TransferInstructionFlags flags = kNoTransferInstructionFlags);
