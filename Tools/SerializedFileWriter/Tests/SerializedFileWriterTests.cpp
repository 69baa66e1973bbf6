#include <gtest/gtest.h>

#include "Runtime/Assets/TextAsset.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

TextAsset* NewTextAsset(const char* script)
{
    auto* text = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemTextAsset, kCreateObjectDefault));
    text->SetScript(script);
    return text;
}

const Bytes kHiData = {0, 0, 0, 0, 2, 0, 0, 0, 'h', 'i', 0, 0, 0, 0, 0, 0};
} // namespace

TEST(SerializedFileWriter, CurrentLayoutByteForByte)
{
    SerializedFileWriterSettings settings;
    settings.dataAlignment = 4;
    SerializedFileWriter writer(settings);
    writer.AddObject(1, *NewTextAsset("hi"), 49);
    SerializedFileWriterExternal external;
    external.guid[0] = 0x11111111u;
    external.guid[1] = 0x22222222u;
    external.guid[2] = 0x33333333u;
    external.guid[3] = 0x44444444u;
    external.type = 3;
    external.path = "library/other";
    writer.AddExternal(external);

    Bytes meta;
    Text(meta, "4.6.5f1");
    for (std::uint32_t word : {9u, 0u, 0u, 1u, 1u, 0u, 16u, 49u})
        Le32(meta, word);
    meta.insert(meta.end(), {49, 0, 0, 0});
    Le32(meta, 1);
    Text(meta, "");
    for (std::uint32_t word : {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u, 3u})
        Le32(meta, word);
    Text(meta, "library/other");
    Text(meta, "");
    Bytes expected;
    const std::uint32_t dataOffset = 20 + std::uint32_t(meta.size());
    Be32(expected, std::uint32_t(meta.size()));
    Be32(expected, dataOffset + 16);
    Be32(expected, 9);
    Be32(expected, dataOffset);
    expected.insert(expected.end(), {0, 0, 0, 0});
    expected.insert(expected.end(), meta.begin(), meta.end());
    expected.insert(expected.end(), kHiData.begin(), kHiData.end());

    EXPECT_EQ(writer.Build(), expected);
}

TEST(SerializedFileWriter, OlderLayoutBigEndianByteForByte)
{
    SerializedFileWriterSettings settings;
    settings.version = 4;
    settings.bigEndian = true;
    SerializedFileWriter writer(settings);
    SerializedFileWriterObject object;
    object.localIdentifier = 2;
    object.classID = 49;
    object.typeID = 49;
    object.bytes = {1, 2, 3};
    writer.AddObjectBytes(object);
    SerializedFileWriterExternal external;
    external.path = "old";
    writer.AddExternal(external);

    Bytes meta;
    for (std::uint32_t word : {0u, 1u, 2u, 24u, 3u, 49u})
        Be32(meta, word);
    meta.insert(meta.end(), {0, 49, 0, 0});
    Be32(meta, 1);
    Text(meta, "old");
    Bytes expected;
    const std::uint32_t metadataSize = std::uint32_t(meta.size()) + 1;
    Be32(expected, metadataSize);
    Be32(expected, 27 + metadataSize);
    Be32(expected, 4);
    Be32(expected, 0);
    expected.insert(expected.end(), {0, 0, 0, 0, 0, 0, 0, 0}); // reserved, then up to the object at 24
    expected.insert(expected.end(), {1, 2, 3});
    expected.push_back(1); // big-endian
    expected.insert(expected.end(), meta.begin(), meta.end());

    EXPECT_EQ(writer.Build(), expected);
}

TEST(SerializedFileWriter, ObjectsInIdentifierOrderAtAlignedPlaces)
{
    SerializedFileWriter writer;
    for (std::int64_t id : {30, 10, 20})
    {
        SerializedFileWriterObject object;
        object.localIdentifier = id;
        object.classID = 49;
        object.bytes.assign(std::size_t(id / 10), std::uint8_t(id));
        writer.AddObjectBytes(object);
    }
    const Bytes bytes = writer.Build();
    const std::uint32_t dataOffset = std::uint32_t(bytes[12]) << 24 | bytes[13] << 16 | bytes[14] << 8 | bytes[15];
    EXPECT_EQ(dataOffset % 16, 0u);
    EXPECT_EQ(bytes[dataOffset], 10);
    EXPECT_EQ(bytes[dataOffset + 8], 20);
    EXPECT_EQ(bytes[dataOffset + 16], 30);
    EXPECT_EQ(bytes.size(), dataOffset + 16 + 3);
}

TEST(SerializedFileWriter, WritesToDisk)
{
    SerializedFileWriter writer;
    writer.AddObject(1, *NewTextAsset("disk"));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "serialized_file_writer_test.assets";
    ASSERT_TRUE(writer.WriteToFile(path.string()));
    std::ifstream in(path, std::ios::binary);
    const Bytes onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, writer.Build());
    std::filesystem::remove(path);
    EXPECT_FALSE(writer.WriteToFile("/nonexistent-folder/x.assets"));
}
