#pragma once
// Opening serialized files from bytes in tests: the bytes are laid into
// memory blocks at a chosen stream position, as a bundle holds them.
#include "Runtime/Core/Serialize/PPtrFileRemapper.h"
#include "Runtime/SerializedFile/SerializedFile.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// A stream of memory blocks holding `bytes` at `startOffset`.
class MemoryBlockStream
{
public:
    MemoryBlockStream(const std::vector<std::uint8_t>& bytes, std::size_t startOffset = 0)
        : m_Length(startOffset + bytes.size())
    {
        const std::size_t blockSize = SerializedFile::kMemoryBlockSize;
        const std::size_t count = (m_Length + blockSize - 1) / blockSize;
        m_Storage.assign(count * blockSize, 0xCD);
        if (!bytes.empty())
            std::memcpy(m_Storage.data() + startOffset, bytes.data(), bytes.size());
        for (std::size_t i = 0; i < count; ++i)
            m_Blocks.push_back(m_Storage.data() + i * blockSize);
    }

    bool Open(SerializedFile& file, std::size_t startOffset = 0, std::uint32_t options = 0)
    {
        return file.InitializeMemoryBlocks("test", m_Blocks.data(), m_Blocks.size(), m_Length, startOffset, options);
    }

private:
    std::size_t m_Length;
    std::vector<unsigned char> m_Storage;
    std::vector<unsigned char*> m_Blocks;
};

// Opens `bytes` (placed at stream position 0) into a new file; null when refused.
inline std::unique_ptr<SerializedFile> OpenBytes(const std::vector<std::uint8_t>& bytes, std::uint32_t options = 0,
                                                 bool* opened = nullptr)
{
    static std::vector<std::unique_ptr<MemoryBlockStream>> streams; // outlive the files
    streams.push_back(std::make_unique<MemoryBlockStream>(bytes));
    auto file = std::make_unique<SerializedFile>();
    bool ok = streams.back()->Open(*file, 0, options);
    if (opened)
        *opened = ok;
    return ok ? std::move(file) : nullptr;
}

// File-relative references in tests: instance ID = 1000 * file index + path ID.
class TestPPtrRemapper : public PPtrFileRemapper
{
public:
    TestPPtrRemapper() : m_Previous(GetPPtrFileRemapper()) { SetPPtrFileRemapper(this); }
    ~TestPPtrRemapper() override { SetPPtrFileRemapper(m_Previous); }

    void InstanceIDToLocalSerializedObjectIdentifier(int instanceID, LocalSerializedObjectIdentifier& identifier,
                                                      TransferInstructionFlags) override
    {
        identifier.localSerializedFileIndex = instanceID / 1000;
        identifier.localIdentifierInFile = instanceID % 1000;
    }
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier,
                                                    TransferInstructionFlags) override
    {
        return identifier.localSerializedFileIndex * 1000 + identifier.localIdentifierInFile;
    }

private:
    PPtrFileRemapper* m_Previous;
};

// Header words are big-endian whatever the file's byte order.
inline void PatchBigEndianWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = std::uint8_t(value >> 24);
    bytes[at + 1] = std::uint8_t(value >> 16);
    bytes[at + 2] = std::uint8_t(value >> 8);
    bytes[at + 3] = std::uint8_t(value);
}
inline std::uint32_t BigEndianWordAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}
