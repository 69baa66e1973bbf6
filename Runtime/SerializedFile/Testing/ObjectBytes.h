/*
 * WriteObject drives an object's VirtualTransfer into a memory cache and hands back the bytes that
 * were produced. ReadObject feeds such bytes to an object that already exists and tells where the
 * reader stood afterwards, so a test can compare that position with the length of the array.
 */
#pragma once
// Test helpers: an object's stored form written to bytes and read back from
// exactly those bytes, through the binary transfers.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"

#include <cstddef>

inline Bytes WriteObject(Object& object)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedWriter().InitWrite(memory);
    object.VirtualTransfer(transfer);
    // Completing comes before the copy, so that what the cached writer still holds has reached
    // memory.
    transfer.GetCachedWriter().CompleteWriting();
    return CopyWrittenBytes(memory);
}

struct ReadResult
{
    // Position of the reader after the transfer; equal to the array's length when the object took
    // exactly its bytes.
    std::size_t end;
    bool outOfBounds;
};

inline ReadResult ReadObject(Object& object, const Bytes& bytes)
{
    ByteSource source(bytes, 256);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.VirtualTransfer(transfer);
    const bool outOfBounds = transfer.GetCachedReader().IsOutOfBounds();
    return {transfer.GetCachedReader().End(), outOfBounds};
}
