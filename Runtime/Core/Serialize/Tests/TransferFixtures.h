#pragma once
// Small classes and byte-level helpers shared by the serialization tests.
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<unsigned char>;

// A persistent pointer as the object model writes it: its instance ID goes
// through the visitor's pointer hook inside its own node.
struct TestPPtr
{
    std::int32_t m_InstanceID = 0;
    static const char* GetTypeString() { return "PPtr<Material>"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtrInstanceID(m_InstanceID); }
    bool operator==(const TestPPtr&) const = default;
};

// One field of every kind the binary form distinguishes.
struct SampleObject
{
    std::int32_t m_Int = 0;
    std::string m_Name;
    std::vector<std::int16_t> m_Values;
    Bytes m_Blob;
    TestPPtr m_Material;

    static const char* GetTypeString() { return "SampleObject"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Int, "m_Int");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Align();
        std::uint32_t blobSize = std::uint32_t(m_Blob.size());
        transfer.TransferTypeless(blobSize, "m_Blob");
        if constexpr (TransferFunction::IsReading())
            m_Blob.resize(blobSize);
        transfer.TransferTypelessData(blobSize, m_Blob.data());
        transfer.Transfer(m_Material, "m_Material");
    }
    bool operator==(const SampleObject&) const = default;
};

inline SampleObject MakeSampleObject()
{
    SampleObject object;
    object.m_Int = 0x01020304;
    object.m_Name = "abcde";
    object.m_Values = {1, -2, 3};
    object.m_Blob = {0xAA, 0xBB, 0xCC};
    object.m_Material.m_InstanceID = 42;
    return object;
}

// The bytes of MakeSampleObject() written without transfer flags.
inline const Bytes kSampleObjectBytes = {
    0x04, 0x03, 0x02, 0x01,                          // m_Int
    0x05, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd',      // m_Name: length, bytes
    'e', 0x00, 0x00, 0x00,                           //   padding to 16
    0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0xFE, 0xFF,  // m_Values: count, 1, -2
    0x03, 0x00, 0x00, 0x00,                          //   3, padding to 28
    0x03, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC, 0x00,  // m_Blob: length, bytes, padding
    0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // m_Material: {instance ID, 0}
};

inline Bytes CopyWrittenBytes(const BlockMemoryCacheWriter& writer)
{
    Bytes bytes(writer.GetFileLength());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = writer.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    return bytes;
}

template<class T>
Bytes WriteToBytes(T& object, TransferInstructionFlags flags = kNoTransferInstructionFlags)
{
    BlockMemoryCacheWriter writer;
    BinaryWriteTransfer transfer(flags);
    transfer.GetCachedWriter().InitWrite(writer);
    transfer.Transfer(object, "Base");
    transfer.GetCachedWriter().CompleteWriting();
    return CopyWrittenBytes(writer);
}

// Reads `object` from the whole of `bytes`; answers the end position.
template<class T>
std::size_t ReadFromBytes(T& object, const Bytes& bytes, TransferInstructionFlags flags = kNoTransferInstructionFlags,
                          int blockSize = 256)
{
    ByteSource cacher(bytes, blockSize);
    BinaryReadTransfer transfer(flags);
    transfer.GetCachedReader().InitRead(cacher, 0, bytes.size());
    transfer.Transfer(object, "Base");
    return transfer.GetCachedReader().End();
}
