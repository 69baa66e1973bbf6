/*
 * Feeds hand-encoded bytes through a BinaryReadTransfer into a TagManager, then checks the tag and
 * layer tables, the sorting layer queries, the bytes written back and the type tree. The encoder
 * is separate from the production writer, so a mistake shared by reader and writer would still
 * show. The tables are process-wide and the sorting queries look up the manager in the context, so
 * each test begins with fresh tables and a newly installed manager.
 */
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/SceneLoad/SortingLayers.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Core/SceneLoad/TagManager.h"
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

namespace
{
// Hand encoder of the stored form: 4-byte little-endian words, strings as a
// length and the bytes padded to 4.
struct Stream
{
    Bytes bytes;
    // Lowest byte first: 5 becomes 05 00 00 00.
    Stream& Word(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        return *this;
    }
    // "Enemy" takes 12 bytes: the length 5, five characters and three zeros. An empty string is
    // just its zero length. Padding by the size of the whole stream works because each item starts
    // on a multiple of 4.
    Stream& Text(const std::string& text)
    {
        Word(std::uint32_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        while (bytes.size() % 4)
            bytes.push_back(0);
        return *this;
    }
};

struct Layer
{
    std::string name;
    std::uint32_t userID, uniqueID;
};

// Follows the field order of TagManager::Transfer. Layers beyond the given list are stored as
// empty names, so passing {} still writes all the layer strings.
Bytes TagManagerBytes(const std::vector<std::string>& tags, const std::vector<std::string>& layers,
                      const std::vector<Layer>& sortingLayers)
{
    Stream stream;
    stream.Word(std::uint32_t(tags.size()));
    for (const std::string& tag : tags)
        stream.Text(tag);
    for (int layer = 0; layer < kLayerCount; ++layer)
        stream.Text(layer < int(layers.size()) ? layers[layer] : "");
    stream.Word(std::uint32_t(sortingLayers.size()));
    for (const Layer& entry : sortingLayers)
        stream.Text(entry.name).Word(entry.userID).Word(entry.uniqueID);
    return stream.bytes;
}

// Must keep its eight entries, the unnamed 3, 6 and 7 included, so that names appended by
// WithUserLayers start at layer 8.
const std::vector<std::string> kBuiltinLayerNames = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};

std::vector<std::string> WithUserLayers(std::vector<std::string> builtin, const std::vector<std::string>& user)
{
    builtin.insert(builtin.end(), user.begin(), user.end());
    return builtin;
}

class TagManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Drops what the previous test registered before the tables are set up again.
        CleanupTagLayerTables();
        InitializeTagLayerTables();
        manager = static_cast<TagManager*>(Object::Produce(TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The sorting layer queries take no manager argument, so they would not see this one
        // unless it is installed here.
        SetManagerPtrInContext(ManagerContext::kTagManager, manager);
    }

    void Read(const Bytes& bytes)
    {
        ByteSource cacher(bytes, 7168);
        BinaryReadTransfer transfer(kTransferSerializedFile);
        transfer.GetCachedReader().InitRead(cacher, 0, bytes.size());
        manager->VirtualTransfer(transfer);
        // The end position must equal the input size: a field skipped or read twice would leave
        // the reader somewhere else.
        EXPECT_EQ(transfer.GetCachedReader().End(), bytes.size());
    }

    Bytes Write()
    {
        BlockMemoryCacheWriter memory;
        BinaryWriteTransfer transfer(kTransferSerializedFile);
        transfer.GetCachedWriter().InitWrite(memory);
        manager->VirtualTransfer(transfer);
        // The writer is completed before the bytes are copied out of the memory it wrote to.
        transfer.GetCachedWriter().CompleteWriting();
        return CopyWrittenBytes(memory);
    }

    TagManager* manager = nullptr;
};
} // namespace

TEST_F(TagManagerTest, NothingIsNamedBeforeTheFirstRead)
{
    // Even built-in names are unknown until the defaults are registered, which reading does.
    EXPECT_EQ(StringToTag("Player"), -1);
    EXPECT_EQ(TagToString(0), "");
    EXPECT_EQ(StringToLayer("Default"), -1);
    EXPECT_EQ(LayerToString(5), "");
}

TEST_F(TagManagerTest, ReadRegistersProjectTagsAndUserLayers)
{
    LogCapture log;
    // Two entries are planted: "Bogus" in built-in slot 3, which must be ignored, and a second
    // "Water" in user slot 9, which clashes with built-in layer 4.
    std::vector<std::string> layers = {"Default", "TransparentFX", "Ignore Raycast", "Bogus", "Water", "UI", "", "",
                                       "Ground", "Water"};
    Read(TagManagerBytes({"Enemy", ""}, layers, {{"Default", 0, 0}}));

    struct TagCase
    {
        const char* name;
        int tag;
    };
    // Tag 4 has no name, hence the step from 3 to 5. Project tags count up from 20000 in list
    // order, so the closing empty name becomes 20001 and answers for "".
    for (TagCase c : {TagCase{"Untagged", 0}, {"Respawn", 1}, {"Finish", 2}, {"EditorOnly", 3}, {"MainCamera", 5},
                      {"Player", 6}, {"GameController", 7}, {"Enemy", 20000}, {"", 20001}, {"Unknown", -1}})
        EXPECT_EQ(StringToTag(c.name), c.tag) << c.name;
    EXPECT_EQ(TagToString(20000), "Enemy");
    EXPECT_EQ(TagToString(20001), "");
    EXPECT_EQ(TagToString(4), "");

    // Built-in layer names come from the reset, never from the file.
    EXPECT_EQ(StringToLayer("Bogus"), -1);
    EXPECT_EQ(LayerToString(3), "");
    EXPECT_EQ(StringToLayer("Ground"), 8);
    // A user layer reusing a built-in name keeps the first mapping and its own name.
    EXPECT_EQ(StringToLayer("Water"), 4);
    EXPECT_EQ(LayerToString(9), "Water");
    // The lowest unnamed user layer answers for the empty name.
    EXPECT_EQ(StringToLayer(""), 10);

    // Layers 10 to 31 all share the empty name, yet only the repeated "Water" is logged.
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].text, "Default GameObject BitMask: Water already registered");
    EXPECT_EQ(log.messages()[0].type, kLogTypeLog);
}

TEST_F(TagManagerTest, WritingGivesBackTheStoredForm)
{
    // The unnamed layer between the two user layers must keep its place, or "Enemies" would move
    // from 10 to 9 when written back.
    const std::vector<std::string> layers = WithUserLayers(kBuiltinLayerNames, {"Ground", "", "Enemies"});
    const std::vector<Layer> sorting = {{"Back", 5, 111}, {"Default", 0, 0}, {"Front", 7, 222}};
    const Bytes stored = TagManagerBytes({"Enemy", ""}, layers, sorting);
    Read(stored);
    EXPECT_EQ(Write(), stored);
}

TEST_F(TagManagerTest, WritingWithoutProjectTagsWritesOneEmptyName)
{
    // Registers the built-ins without reading a stream, so there are no project tags to collect.
    RegisterDefaultTagsAndLayers();
    EXPECT_EQ(Write(), TagManagerBytes({""}, kBuiltinLayerNames, {{"Default", 0, 0}}));

    // A last project name that is not empty gets the empty name appended.
    RegisterTag(20000, "Enemy");
    EXPECT_EQ(Write(), TagManagerBytes({"Enemy", ""}, kBuiltinLayerNames, {{"Default", 0, 0}}));
}

TEST_F(TagManagerTest, SortingLayerQueriesAroundTheDefaultLayer)
{
    // A sorting value is the position relative to the default layer. Default is at index 1 here,
    // so Back is 0 - 1 = -1 and Front is 2 - 1 = 1.
    Read(TagManagerBytes({""}, {}, {{"Back", 5, 111}, {"Default", 0, 0}, {"Front", 7, 222}}));
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 1);

    EXPECT_EQ(GetSortingLayerValueFromUniqueID(111), -1);
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(0), 0);
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(222), 1);
    // An unknown unique ID falls back to 0, the value of the default layer, and unknown names do
    // the same.
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(999), 0);
    EXPECT_EQ(GetSortingLayerValueFromName("Back"), -1);
    // A name must match in full; the beginning of "Front" is not enough.
    EXPECT_EQ(GetSortingLayerValueFromName("Fron"), 0);
    EXPECT_EQ(GetSortingLayerValueFromName(""), 0);
    EXPECT_EQ(GetSortingLayerUniqueIDFromName("Front"), 222u);
    EXPECT_EQ(GetSortingLayerUniqueIDFromName("Missing"), 0u);
    struct ValueCase
    {
        int value;
        std::uint32_t userID;
    };
    // Only -1, 0 and 1 lie inside the list of three; -2 and 2 fall outside it and give userID 0.
    for (ValueCase c : {ValueCase{-2, 0}, {-1, 5}, {0, 0}, {1, 7}, {2, 0}})
        EXPECT_EQ(GetSortingLayerUserIDFromValue(c.value), c.userID) << c.value;
    EXPECT_EQ(GetSortingLayerUniqueIDFromUserID(7), 222u);
    EXPECT_EQ(GetSortingLayerUniqueIDFromUserID(9), 0u);
    EXPECT_TRUE(IsValidSortingLayerID(111));
    EXPECT_FALSE(IsValidSortingLayerID(333));
}

TEST_F(TagManagerTest, ListWithoutDefaultGetsItInFront)
{
    Read(TagManagerBytes({""}, {}, {{"Back", 5, 111}, {"Front", 7, 222}}));
    ASSERT_EQ(manager->GetSortingLayers().size(), 3u);
    EXPECT_EQ(manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
    // The inserted default layer takes index 0 and pushes Back to 1 and Front to 2, so no layer
    // has a negative value any more.
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(111), 1);
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(222), 2);
}

TEST_F(TagManagerTest, SortingQueriesWithoutAManager)
{
    // With no manager to ask, only ID 0 is valid and the other queries fall back to 0.
    SetManagerPtrInContext(ManagerContext::kTagManager, nullptr);
    EXPECT_TRUE(IsValidSortingLayerID(0));
    EXPECT_FALSE(IsValidSortingLayerID(5));
    EXPECT_EQ(GetSortingLayerUserIDFromValue(0), 0u);
    EXPECT_EQ(GetSortingLayerValueFromName("Default"), 0);
}

TEST_F(TagManagerTest, ValidIDZeroEvenWithAnEmptyList)
{
    // Nothing has been read in this test, so the new manager has no entries, and ID 0 has to be
    // accepted without finding one.
    EXPECT_TRUE(manager->GetSortingLayers().empty());
    EXPECT_TRUE(IsValidSortingLayerID(0));
}

TEST_F(TagManagerTest, DuplicateRegistrationsKeepTheFirstAndLog)
{
    RegisterDefaultTagsAndLayers();
    LogCapture log;
    // The name already belongs to tag 6, so looking up "Player" still gives 6, but tag 20000 does
    // get the name for the opposite direction.
    RegisterTag(20000, "Player");
    // The reverse clash: tag 6 already has a name and keeps it, while the new name "Hero" still
    // leads to 6.
    RegisterTag(6, "Hero");
    RegisterLayer(5, "Overlay");
    EXPECT_EQ(StringToTag("Player"), 6);
    EXPECT_EQ(TagToString(20000), "Player");
    EXPECT_EQ(TagToString(6), "Player");
    EXPECT_EQ(StringToTag("Hero"), 6);
    EXPECT_EQ(LayerToString(5), "UI");
    std::vector<std::string> texts;
    for (const LoggedMessage& message : log.messages())
    {
        texts.push_back(message.text);
        EXPECT_EQ(message.type, kLogTypeLog);
    }
    // The wording tells the clashes apart: a name already in use is reported without "for name", a
    // number already in use with it.
    EXPECT_EQ(texts, (std::vector<std::string>{"Default GameObject Tag: Player already registered",
                                               "Default GameObject Tag for name: Hero already registered",
                                               "Default GameObject BitMask for name: Overlay already registered"}));
}

TEST_F(TagManagerTest, LayerIndexOutOfBounds)
{
    RegisterDefaultTagsAndLayers();
    // 32 is the first index past the last layer, 31.
    for (int layer : {32, 33, -1, 1000})
    {
        LogCapture log;
        EXPECT_EQ(LayerToString(layer), "") << layer;
        RegisterLayer(layer, "Far");
        // One error comes from LayerToString and one from RegisterLayer.
        EXPECT_EQ(log.errors(), (std::vector<std::string>{"Layer index out of bounds", "Layer index out of bounds"})) << layer;
    }
    EXPECT_EQ(StringToLayer("Far"), -1);
}

TEST_F(TagManagerTest, TruncatedStreamReadsWithoutCrashing)
{
    LogCapture log;
    const Bytes complete = TagManagerBytes({"Enemy", ""}, {}, {{"Back", 5, 111}});
    // Cuts off the four bytes of uniqueID and the last two of userID, so the tags and layers
    // before them are still complete.
    const Bytes stored(complete.begin(), complete.end() - 6);
    ByteSource cacher(stored, 7168);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(cacher, 0, stored.size());
    manager->VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
    EXPECT_FALSE(log.errors().empty());
    EXPECT_EQ(StringToTag("Enemy"), 20000);
    // Whatever is left of the damaged list, the default index must point at an entry with userID
    // 0.
    EXPECT_EQ(manager->GetSortingLayers()[manager->GetDefaultSortingLayerIndex()].userID, 0u);
}

TEST_F(TagManagerTest, TypeTreeShape)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, manager, int(sizeof(TagManager)));
    manager->VirtualTransfer(transfer);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TagManager");
    // The tags, 32 layer names and the sorting layers: 1 + 32 + 1 = 34.
    ASSERT_EQ(tree.m_Children.size(), 34u);

    auto child = tree.m_Children.begin();
    EXPECT_EQ(child->m_Name, "tags");
    EXPECT_EQ(child->m_Type, "vector");
    EXPECT_EQ(child->m_MetaFlag & 0x800u, 0x800u);
    EXPECT_EQ(child->m_Children.front().m_Children.back().m_Type, "string");

    for (int layer = 0; layer < kLayerCount; ++layer)
    {
        // Steps first because the iterator still stands on the previous field, which is "tags" in
        // the first round.
        ++child;
        std::string expected = (layer < 8 ? "Builtin Layer " : "User Layer ") + std::to_string(layer);
        EXPECT_EQ(child->m_Name, expected.c_str());
        EXPECT_EQ(child->m_Type, "string");
        EXPECT_EQ(child->m_MetaFlag & 0x10u, layer < 8 ? 0x10u : 0u) << layer;
        EXPECT_EQ(child->m_MetaFlag & kAlignAfterMetaFlag, unsigned(kAlignAfterMetaFlag)) << layer;
        EXPECT_EQ(child->m_Children.front().m_MetaFlag & 0x1u, 0x1u) << layer;
    }

    ++child;
    EXPECT_EQ(child->m_Name, "m_SortingLayers");
    // Goes through the array node to its last child, which describes one element.
    const TypeTree& entry = child->m_Children.front().m_Children.back();
    EXPECT_EQ(entry.m_Type, "SortingLayerEntry");
    std::vector<std::string> fields;
    for (const TypeTree& field : entry.m_Children)
        fields.push_back((std::string(field.m_Name.c_str()) + ":" + field.m_Type.c_str() + ":" + std::to_string(field.m_ByteSize)));
    // The string has no fixed size, so its byte size is -1.
    EXPECT_EQ(fields, (std::vector<std::string>{"name:string:-1", "userID:unsigned int:4", "uniqueID:unsigned int:4"}));
    EXPECT_EQ(entry.m_Children.back().m_MetaFlag & kAlignAfterMetaFlag, unsigned(kAlignAfterMetaFlag));
}
