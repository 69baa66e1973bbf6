/*
 * WriteBytes and ReadBytes run an object's VirtualTransfer against memory, while the Append
 * helpers build the expected bytes by hand. Bytes built with the helpers can be compared with
 * written output or fed to a read.
 */
#pragma once
// Serializes an object into bytes and back, for byte-exact format fixtures.
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"

namespace MonoTests
{
using Bytes = std::vector<unsigned char>;

template<class T> Bytes WriteBytes(T& object)
{
    BlockMemoryCacheWriter writer;
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    object.VirtualTransfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    Bytes bytes(writer.GetFileLength());
    // The writer stores its data in blocks, so byte kBlockSize is the first byte of the second
    // block.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = writer.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    return bytes;
}

template<class T> void ReadBytes(T& object, const Bytes& bytes)
{
    ByteSource source(bytes, 0);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
}

inline void AppendInt(Bytes& bytes, int32_t value)
{
    unsigned char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

// Length, characters, padding to 4.
inline void AppendString(Bytes& bytes, const std::string& text)
{
    AppendInt(bytes, int32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    // Padding is counted from the start of the whole buffer, not of the string. "abcde" in an
    // empty buffer takes 4 + 5 = 9 bytes and gets 3 zeros, making 12.
    while (bytes.size() % 4)
        bytes.push_back(0);
}
} // namespace MonoTests
