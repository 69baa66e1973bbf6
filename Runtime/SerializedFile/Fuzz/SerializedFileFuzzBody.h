#pragma once
// One fuzz input through the serialized file reader: the bytes are placed in
// memory blocks at a start offset picked by the first byte, opened, and
// every object the file lists is produced and read. Shared by the fuzzer
// and the replay test; the classes of Tests/TestClasses.h and the text asset
// must be registered.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/PPtrFileRemapper.h"
#include "Runtime/SerializedFile/SerializedFile.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

// References read from fuzz data map to IDs no object has.
class FuzzPPtrRemapper : public PPtrFileRemapper
{
public:
    void InstanceIDToLocalSerializedObjectIdentifier(int, LocalSerializedObjectIdentifier& identifier,
                                                      TransferInstructionFlags) override
    {
        identifier = LocalSerializedObjectIdentifier();
    }
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier,
                                                    TransferInstructionFlags) override
    {
        return identifier.localIdentifierInFile | 0x40000000;
    }
};

inline void FuzzSerializedFileInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const std::uint8_t control = data[0];
    ++data;
    --size;

    // Start offsets: aligned, unaligned, and one that makes the file cross a block boundary.
    const std::size_t kStarts[] = {0, 3, 4096, std::size_t(SerializedFile::kMemoryBlockSize) - 48};
    const std::size_t start = kStarts[control & 3];
    const std::uint32_t options = (control & 4) ? std::uint32_t(kSerializedFileOptionBuiltinResources) : 0u;
    const std::size_t length = start + size;
    const std::size_t blockSize = SerializedFile::kMemoryBlockSize;
    const std::size_t blockCount = (length + blockSize - 1) / blockSize;
    // Reused between inputs: only the bytes before the file need clearing,
    // those past the stream length are never read.
    static std::vector<unsigned char> storage;
    if (storage.size() < blockCount * blockSize)
        storage.resize(blockCount * blockSize);
    if (start)
        std::memset(storage.data(), 0, start);  // storage is still empty (null) for an empty first input
    if (size)
        std::memcpy(storage.data() + start, data, size);
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < blockCount; ++i)
        blocks.push_back(storage.data() + i * blockSize);

    FuzzPPtrRemapper remapper;
    PPtrFileRemapper* previous = GetPPtrFileRemapper();
    SetPPtrFileRemapper(&remapper);

    SerializedFile file;
    if (file.InitializeMemoryBlocks("fuzz", blocks.data(), blocks.size(), length, start, options))
    {
        // Tables of damaged files may be unsorted or hold an identifier twice:
        // lookups then miss or find another entry, but stay inside the table.
        int classIDs = 0;
        for (const SerializedObjectEntry& entry : file.GetObjects())
            if (file.IsAvailable(entry.localIdentifier))
                classIDs += file.GetClassID(entry.localIdentifier);
        (void)classIDs;
        std::vector<std::int32_t> ids;
        file.GetAllFileIDs(ids);
        if (ids.size() > 256)
            ids.resize(256);
        for (std::int32_t id : ids)
        {
            Object* object = nullptr;
            bool layoutChanged = true;
            file.ReadObject(id, 0, kCreateObjectDefault, true, &layoutChanged, object);
            DestroySingleObject(object);
        }
        // An identifier past the highest, unless the highest is the largest there is.
        if (file.GetHighestID() < std::numeric_limits<decltype(file.GetHighestID())>::max())
            file.DestroyObject(file.GetHighestID() + 1);
    }
    SetPPtrFileRemapper(previous);
}
