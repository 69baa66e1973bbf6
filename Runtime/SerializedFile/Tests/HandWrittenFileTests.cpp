// Files written byte by byte from the format, independent of the writer:
// they pin the header, the metadata fields in both byte orders and the
// older layout with its metadata at the end.
#include <gtest/gtest.h>

#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/SerializedFile/Tests/SerializedFileTestSupport.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"

#include <string>
#include <vector>

namespace
{

// A text asset: m_Name "", m_Script "hi" (padded), m_PathName "".
const Bytes kTextAssetData = {0, 0, 0, 0, 2, 0, 0, 0, 'h', 'i', 0, 0, 0, 0, 0, 0};

// Version 9, little-endian: one text asset with ID 1, one external reference.
Bytes LittleEndianVersion9()
{
    Bytes meta;
    Text(meta, "4.6.5f1");
    Le32(meta, 9);  // build target
    Le32(meta, 0);  // type-tree field
    Le32(meta, 0);  // narrow identifiers
    Le32(meta, 1);  // object count
    Le32(meta, 1);  // local identifier
    Le32(meta, 0);  // byte start
    Le32(meta, 16); // byte size
    Le32(meta, 49); // type ID
    meta.push_back(49); meta.push_back(0); // class ID
    meta.push_back(0); meta.push_back(0);  // destroyed
    Le32(meta, 1);  // external count
    Text(meta, "");
    for (std::uint32_t word : {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u})
        Le32(meta, word);
    Le32(meta, 3);
    Text(meta, "library/other");
    Text(meta, ""); // trailing text

    Bytes file;
    const std::uint32_t dataOffset = 20 + std::uint32_t(meta.size());
    Be32(file, std::uint32_t(meta.size()));
    Be32(file, dataOffset + 16);
    Be32(file, 9);
    Be32(file, dataOffset);
    file.insert(file.end(), {0, 0, 0, 0});
    file.insert(file.end(), meta.begin(), meta.end());
    file.insert(file.end(), kTextAssetData.begin(), kTextAssetData.end());
    return file;
}

// The same object in a big-endian file; its build target is stored 00 00 00 09.
Bytes BigEndianVersion9()
{
    Bytes meta;
    Text(meta, "4.6.5f1");
    Be32(meta, 9);
    Be32(meta, 0);
    Be32(meta, 1);  // wide identifiers
    Be32(meta, 1);
    Be32(meta, 1);  // high word of the identifier
    Be32(meta, 7);  // low word: kept
    Be32(meta, 0);
    Be32(meta, 16);
    Be32(meta, 1012);
    meta.push_back(0x03); meta.push_back(0xF4); // class ID 1012
    meta.push_back(0); meta.push_back(0);
    Be32(meta, 0);
    Text(meta, "");

    Bytes file;
    const std::uint32_t dataOffset = 20 + std::uint32_t(meta.size());
    Be32(file, std::uint32_t(meta.size()));
    Be32(file, dataOffset + 16);
    Be32(file, 9);
    Be32(file, dataOffset);
    file.insert(file.end(), {1, 0, 0, 0});
    file.insert(file.end(), meta.begin(), meta.end());
    file.insert(file.end(), kTextAssetData.begin(), kTextAssetData.end());
    return file;
}

// Version 4: objects counted from the file start, then the endianness byte
// and the metadata (type-tree field, objects, externals with only a path).
Bytes OlderLayoutVersion4()
{
    Bytes meta;
    Le32(meta, 0);
    Le32(meta, 1);
    Le32(meta, 2);  // local identifier
    Le32(meta, 20); // byte start, from the file start
    Le32(meta, 16);
    Le32(meta, 49);
    meta.push_back(49); meta.push_back(0);
    meta.push_back(0); meta.push_back(0);
    Le32(meta, 1);
    Text(meta, "old/path");

    Bytes file;
    const std::uint32_t metadataSize = std::uint32_t(meta.size()) + 1;
    Be32(file, metadataSize);
    Be32(file, 20 + 16 + metadataSize);
    Be32(file, 4);
    Be32(file, 0);
    file.insert(file.end(), {0, 0, 0, 0});
    file.insert(file.end(), kTextAssetData.begin(), kTextAssetData.end());
    file.push_back(0); // endianness
    file.insert(file.end(), meta.begin(), meta.end());
    return file;
}

TextAsset* ReadTextAsset(SerializedFile& file, std::int32_t id)
{
    Object* object = nullptr;
    bool layoutChanged = true;
    file.ReadObject(id, 0, kCreateObjectDefault, true, &layoutChanged, object);
    EXPECT_FALSE(layoutChanged);
    return dynamic_cast<TextAsset*>(object);
}
} // namespace

TEST(HandWrittenFile, LittleEndianVersion9ReadsTableExternalsAndObject)
{
    LogCapture log;
    auto file = OpenBytes(LittleEndianVersion9(), 0);
    ASSERT_NE(file, nullptr) << log.Text();
    EXPECT_FALSE(file->IsBigEndian());
    EXPECT_EQ(file->GetBuildTarget(), 9);
    ASSERT_EQ(file->GetObjects().size(), 1u);
    EXPECT_EQ(file->GetObjects()[0].byteStart, LittleEndianVersion9().size() - 16); // the data offset added
    EXPECT_EQ(file->GetClassID(1), 49);

    ASSERT_EQ(file->GetExternalRefs().size(), 1u);
    const ExternalReference& external = file->GetExternalRefs()[0];
    EXPECT_EQ(external.path, "library/other");
    EXPECT_EQ(external.type, 3);
    EXPECT_EQ(external.guid[0], 0x11111111u);
    EXPECT_EQ(external.guid[3], 0x44444444u);

    TextAsset* text = ReadTextAsset(*file, 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScript(), "hi");
    EXPECT_TRUE(text->IsPersistent());
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST(HandWrittenFile, BigEndianMetadataIsReadAndObjectDataIsNot)
{
    LogCapture log;
    auto file = OpenBytes(BigEndianVersion9());
    ASSERT_NE(file, nullptr) << log.Text();
    EXPECT_TRUE(file->IsBigEndian());
    EXPECT_EQ(file->GetBuildTarget(), 9);
    ASSERT_EQ(file->GetObjects().size(), 1u);
    EXPECT_EQ(file->GetObjects()[0].localIdentifier, 7); // low word of the wide identifier
    EXPECT_EQ(file->GetObjects()[0].typeID, 1011);
    EXPECT_EQ(file->GetClassID(7), 1011);
}

TEST(HandWrittenFile, BigEndianTextAssetIsProducedButNotRead)
{
    Bytes bytes = BigEndianVersion9();
    // Make the class a text asset (offset of the class ID in the entry).
    const std::size_t classAt = 20 + 8 + 4 + 4 + 4 + 4 + 8 + 4 + 4 + 4;
    bytes[classAt] = 0;
    bytes[classAt + 1] = 49;
    auto file = OpenBytes(bytes);
    ASSERT_NE(file, nullptr);
    Object* object = nullptr;
    bool layoutChanged = true;
    file->ReadObject(7, 0, kCreateObjectDefault, true, &layoutChanged, object);
    auto* text = dynamic_cast<TextAsset*>(object);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScript(), "");
    EXPECT_TRUE(text->IsPersistent());
    EXPECT_TRUE(layoutChanged); // untouched
}

TEST(HandWrittenFile, OlderLayoutReadsMetadataAtTheEnd)
{
    LogCapture log;
    // Version 4 has no engine version: only a built-in resource file passes with objects.
    auto refused = OpenBytes(OlderLayoutVersion4());
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(log.CountContaining("Invalid serialized file version. File: \"none\". Expected version: 4.6.5f1. Actual version: ."), 1u)
        << log.Text();

    auto file = OpenBytes(OlderLayoutVersion4(), kSerializedFileOptionBuiltinResources);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetExternalRefs().size(), 1u);
    EXPECT_EQ(file->GetExternalRefs()[0].path, "old/path");
    EXPECT_EQ(file->GetExternalRefs()[0].type, 0);
    TextAsset* text = ReadTextAsset(*file, 2);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScript(), "hi");
    EXPECT_EQ(text->GetHideFlags(), 0xF);
}

TEST(HandWrittenFile, StreamOfNineteenBytesIsRefusedSilently)
{
    LogCapture log;
    Bytes bytes = LittleEndianVersion9();
    bytes.resize(19);
    EXPECT_EQ(OpenBytes(bytes), nullptr);
    EXPECT_TRUE(log.Empty());
}
