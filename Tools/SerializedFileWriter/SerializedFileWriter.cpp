/*
 * Lays out a serialized file in memory from a header, metadata and the objects' bytes. AddObject
 * turns an object into bytes at once, so the instance IDs it refers to must be given to
 * MapInstanceID beforehand. Build sorts the objects, assigns their places, lets BuildMetadata
 * record these and copies everything into one buffer, which WriteToFile saves. Version 9 puts the
 * metadata in front of the objects; the other versions put it behind them.
 */
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/PPtrFileRemapper.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Four words take 16 bytes; the fifth group holds the endianness byte and three zeros in version
// 9, and only zeros otherwise.
constexpr std::uint32_t kHeaderSize = 20;

std::uint32_t AlignUp(std::uint32_t value, std::uint32_t alignment)
{
    // Rounds up to a multiple: 21 with alignment 8 becomes 28 / 8 * 8 = 24. An alignment of 0 or 1
    // leaves the value alone, which also avoids dividing by zero.
    return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}

// Appends numbers in one byte order.
class ByteSink
{
public:
    ByteSink(std::vector<std::uint8_t>& bytes, bool bigEndian) : m_Bytes(bytes), m_BigEndian(bigEndian) {}

    void Word(std::uint32_t value) { Number(value, 4); }
    void Half(std::uint16_t value) { Number(value, 2); }
    void Text(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        m_Bytes.push_back(0);
    }

private:
    void Number(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
        {
            // For the half 0x0102 the shifts are 8 then 0 in big-endian order, giving 01 02, and 0
            // then 8 in little-endian order, giving 02 01.
            int shift = m_BigEndian ? 8 * (size - 1 - i) : 8 * i;
            m_Bytes.push_back(std::uint8_t(value >> shift));
        }
    }

    // The sink only refers to the caller's vector, which must outlive it.
    std::vector<std::uint8_t>& m_Bytes;
    bool m_BigEndian;
};

// Converts references while one object is written.
class WriterRemapper : public PPtrFileRemapper
{
public:
    explicit WriterRemapper(const std::map<int, LocalSerializedObjectIdentifier>& table) : m_Table(table) {}

    void InstanceIDToLocalSerializedObjectIdentifier(int instanceID, LocalSerializedObjectIdentifier& identifier,
                                                      TransferInstructionFlags) override
    {
        // An instance ID that was never mapped is written as a default identifier, without an
        // error.
        auto found = m_Table.find(instanceID);
        identifier = found != m_Table.end() ? found->second : LocalSerializedObjectIdentifier();
    }
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier&, TransferInstructionFlags) override
    {
        // Only the writing direction is served; the reverse lookup gives 0 for any identifier.
        return 0;
    }

private:
    const std::map<int, LocalSerializedObjectIdentifier>& m_Table;
};

// Works on a copy, so the writer keeps its objects in the order they were added. Build and
// BuildMetadata each sort for themselves and match places to objects by index, so both must get
// the same order; objects with equal identifiers stay in the order of adding.
std::vector<SerializedFileWriterObject> SortedByIdentifier(std::vector<SerializedFileWriterObject> objects)
{
    std::stable_sort(objects.begin(), objects.end(),
                     [](const auto& a, const auto& b) { return a.localIdentifier < b.localIdentifier; });
    return objects;
}
} // namespace

void SerializedFileWriter::MapInstanceID(int instanceID, std::int32_t fileIndex, std::int32_t localIdentifier)
{
    // Mapping the same instance ID again replaces the earlier entry.
    m_InstanceIDs[instanceID] = LocalSerializedObjectIdentifier{fileIndex, localIdentifier};
}

std::vector<std::uint8_t> SerializedFileWriter::SerializeObject(Object& object, TransferInstructionFlags flags) const
{
    WriterRemapper remapper(m_InstanceIDs);
    // The remapper in force is shared by the whole program and this one lives on the stack, so the
    // previous one must be put back before returning.
    PPtrFileRemapper* previous = GetPPtrFileRemapper();
    SetPPtrFileRemapper(&remapper);
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(object, data, flags);
    SetPPtrFileRemapper(previous);
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

void SerializedFileWriter::AddObject(std::int64_t localIdentifier, Object& object, std::int32_t typeID,
                                     TransferInstructionFlags flags)
{
    SerializedFileWriterObject entry;
    entry.localIdentifier = localIdentifier;
    entry.classID = object.GetClassID();
    entry.typeID = typeID;
    // The bytes are taken now; later changes to the object or to the ID mapping do not reach the
    // entry.
    entry.bytes = SerializeObject(object, flags);
    m_Objects.push_back(std::move(entry));
}

// byteStarts must hold one place for each object, in identifier order. The numbers have fixed
// widths, so the metadata's length does not depend on the places themselves.
std::vector<std::uint8_t> SerializedFileWriter::BuildMetadata(const std::vector<std::uint32_t>& byteStarts) const
{
    const SerializedFileWriterSettings& s = m_Settings;
    const std::vector<SerializedFileWriterObject> objects = SortedByIdentifier(m_Objects);
    std::vector<std::uint8_t> bytes;
    ByteSink out(bytes, s.bigEndian);

    if (s.version >= 7)
        out.Text(s.engineVersion);
    if (s.version >= 8)
        out.Word(std::uint32_t(s.buildTarget));
    out.Word(std::uint32_t(s.typeTreeField));
    if (s.version >= 7)
        out.Word(s.wideIdentifiers ? 1 : 0);

    out.Word(std::uint32_t(objects.size()));
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        const SerializedFileWriterObject& object = objects[i];
        const std::uint64_t identifier = std::uint64_t(object.localIdentifier);
        // Without wide identifiers only the low 32 bits are written.
        if (s.wideIdentifiers)
        {
            // A 64-bit number in the file's byte order.
            out.Word(std::uint32_t(s.bigEndian ? identifier >> 32 : identifier));
            // The half that goes first depends on the byte order: identifier 1 is the words 0, 1
            // in big-endian and 1, 0 in little-endian, so the eight bytes read as one number.
            out.Word(std::uint32_t(s.bigEndian ? identifier : identifier >> 32));
        }
        else
            out.Word(std::uint32_t(identifier));
        out.Word(byteStarts[i]);
        out.Word(std::uint32_t(object.bytes.size()));
        out.Word(std::uint32_t(object.typeID));
        out.Half(std::uint16_t(object.classID));
        out.Half(object.destroyed ? 1 : 0);
    }

    out.Word(std::uint32_t(m_Externals.size()));
    for (const SerializedFileWriterExternal& external : m_Externals)
    {
        // An external's fields grow with the version: the path is in all of them, the guid and
        // type from 5 on, the leading text from 6 on.
        if (s.version >= 6)
            out.Text(external.ignoredText);
        if (s.version >= 5)
        {
            for (std::uint32_t word : external.guid)
                out.Word(word);
            out.Word(std::uint32_t(external.type));
        }
        out.Text(external.path);
    }
    if (s.version >= 5)
        out.Text(s.trailingText);
    return bytes;
}

std::vector<std::uint8_t> SerializedFileWriter::Build() const
{
    const SerializedFileWriterSettings& s = m_Settings;
    const bool currentLayout = s.version == 9;
    const std::vector<SerializedFileWriterObject> objects = SortedByIdentifier(m_Objects);

    // Object places: from the data offset (current layout) or the file start.
    std::vector<std::uint32_t> byteStarts;
    // In the current layout the data offset depends on the metadata's size, which is not known
    // yet, so places count from 0.
    std::uint32_t position = currentLayout ? 0 : kHeaderSize;
    for (const SerializedFileWriterObject& object : objects)
    {
        // With alignment 8, objects of 5 and 3 bytes start at 0 and 8 and the data end at 11; no
        // padding follows the last one.
        position = AlignUp(position, s.objectAlignment);
        byteStarts.push_back(position);
        position += std::uint32_t(object.bytes.size());
    }
    const std::uint32_t dataEnd = position;
    const std::vector<std::uint8_t> metadata = BuildMetadata(byteStarts);

    std::uint32_t metadataSize = std::uint32_t(metadata.size());
    std::uint32_t dataOffset = 0;
    std::uint32_t fileSize = 0;
    if (currentLayout)
    {
        // A metadata block of 100 bytes ends at 120; with a data alignment of 16 the objects would
        // start at 128.
        dataOffset = AlignUp(kHeaderSize + metadataSize, s.dataAlignment);
        fileSize = dataOffset + dataEnd;
    }
    else
    {
        metadataSize += 1; // the endianness byte leads the block
        // The order here is header, objects, endianness byte, metadata. dataOffset stays 0, since
        // the places already count from the file's start.
        fileSize = dataEnd + metadataSize;
    }

    std::vector<std::uint8_t> file(fileSize, 0);
    std::vector<std::uint8_t> header;
    // The header is big-endian whatever the setting says; bigEndian governs the metadata only.
    ByteSink headerOut(header, true);
    headerOut.Word(metadataSize);
    headerOut.Word(fileSize);
    headerOut.Word(s.version);
    headerOut.Word(dataOffset);
    std::copy(header.begin(), header.end(), file.begin());

    std::uint32_t metadataStart = kHeaderSize;
    if (currentLayout)
        file[16] = s.bigEndian ? 1 : 0;
    else
    {
        file[dataEnd] = s.bigEndian ? 1 : 0;
        metadataStart = dataEnd + 1;
    }
    std::copy(metadata.begin(), metadata.end(), file.begin() + metadataStart);
    // Because dataOffset is 0 in the older layout, one expression serves both. Gaps left by the
    // alignment keep the zeros the buffer was filled with.
    for (std::size_t i = 0; i < objects.size(); ++i)
        std::copy(objects[i].bytes.begin(), objects[i].bytes.end(), file.begin() + dataOffset + byteStarts[i]);
    return file;
}

bool SerializedFileWriter::WriteToFile(const std::string& path) const
{
    const std::vector<std::uint8_t> bytes = Build();
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (!stream)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // fclose comes first in the expression so that the stream is closed even after a short write.
    // It also flushes buffered bytes, so its own failure counts as a failed write.
    return std::fclose(stream) == 0 && written;
}
