/*
 * Runs an object's VirtualTransfer against a byte array, through a memory block writer or reader,
 * and checks the resulting length. Neither function returns a status: a mismatch is only reported
 * through ErrorString.
 */
#include "Runtime/SerializedFile/MemorySerialization.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/SerializedFile/MemoryCacheReader.h"
#include "Runtime/SerializedFile/MemoryCacheWriter.h"

void WriteObjectToVector(Object& object, DynamicArray<std::uint8_t>& data, TransferInstructionFlags flags)
{
    data.clear_dealloc();
    MemoryCacheWriter writer(data);
    BinaryWriteTransfer transfer(flags, BinaryWriteTransfer::kNoBuildTarget);
    CachedWriter& cache = transfer.GetCachedWriter();
    cache.InitWrite(writer);
    object.VirtualTransfer(transfer);
    // Taken before completion resizes the array: after 300 written bytes the array must end at
    // 300, not at the 512 of its two blocks.
    const std::size_t position = cache.GetPosition();
    if (!cache.CompleteWriting() || position != data.size())
        ErrorString("Error while writing serialized data.");
}

void ReadObjectFromVector(Object& object, DynamicArray<std::uint8_t>& data, TransferInstructionFlags flags)
{
    MemoryCacheReader reader(data);
    BinaryReadTransfer transfer(flags);
    CachedReader& cache = transfer.GetCachedReader();
    cache.InitRead(reader, 0, data.size());
    object.VirtualTransfer(transfer);
    // Only reading too far is reported; bytes left over are not.
    if (cache.End() > data.size())
        ErrorString("Error while reading serialized data.");
}
