/*
 * Checks how TextAsset is registered, which bytes it writes, how it reads them back and how its
 * type tree describes it. The helpers create assets through the object system and turn them into
 * byte vectors that can be compared with literal ones. The read test goes through a whole
 * serialized file held in memory, whereas the write test looks at the bytes of the object alone.
 */
#include <gtest/gtest.h>

#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Creates the asset by class ID, so the class must be registered before a test runs. The cast
// relies on Produce being asked for TextAsset's own ID.
TextAsset* NewTextAsset()
{
    return static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemTextAsset, kCreateObjectDefault));
}

Bytes Serialize(TextAsset& text)
{
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(text, data);
    return Bytes(data.begin(), data.end());
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
} // namespace

// The IDs 49 and 130 are written out instead of taken from kClassID, so changing the constant
// makes this test fail.
TEST(TextAsset, IsRegisteredUnderNamedObject)
{
    const Object::RTTI* rtti = Object::ClassIDToRTTI(49);
    ASSERT_NE(rtti, nullptr);
    EXPECT_EQ(rtti->className, "TextAsset");
    EXPECT_EQ(Object::GetSuperClassID(49), 130);
    EXPECT_FALSE(rtti->isAbstract);
    TextAsset* text = NewTextAsset();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetClassID(), 49);
    EXPECT_TRUE(text->GetScript().empty());
    EXPECT_TRUE(text->GetPathName().empty());
}

// A string is stored as a four-byte length, its bytes, and zeros up to the next multiple of four.
// "abcde" takes 4 + 5 = 9 bytes and gets three zeros to reach 12; "abcdefgh" ends at 12 by itself
// and gets none; an empty string is the length alone.
TEST(TextAsset, ScriptIsWrittenBeforePathNameWithPadding)
{
    // The name is never set here, so each stream begins with the zero length of m_Name.
    const Bytes emptyName = {0, 0, 0, 0};
    struct Case
    {
        std::string script;
        Bytes expected;
    };
    const Case cases[] = {
        {"abcde", {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0}},
        {"abcdefgh", {8, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
        {"", {0, 0, 0, 0}},
        {std::string("\0x\0", 3), {3, 0, 0, 0, 0, 'x', 0, 0}},
    };
    for (const Case& c : cases)
    {
        TextAsset* text = NewTextAsset();
        // The size is passed along because the text may hold zero bytes; a bare character pointer
        // would end "\0x\0" before its first character.
        text->SetScript(EngineString(c.script.data(), c.script.size()));
        text->SetPathName("p");
        const Bytes path = {1, 0, 0, 0, 'p', 0, 0, 0};
        EXPECT_EQ(Serialize(*text), Concat({emptyName, c.expected, path})) << c.script;
    }
}

TEST(TextAsset, ReadKeepsZeroBytesAndBothStrings)
{
    TextAsset* source = NewTextAsset();
    source->SetName("notes");
    // Ten bytes: four for "line", one zero, three for "one" and two more zeros. The literal's own
    // terminator is not counted.
    const EngineString script("line\0one\0\0", 10);
    source->SetScript(script);
    source->SetPathName("Assets/notes.bytes");

    SerializedFileWriter writer;
    writer.AddObject(1, *source);
    const Bytes bytes = writer.Build();
    // The file is handed over as an array of fixed-size blocks. One block is enough only while the
    // built file fits in kMemoryBlockSize, and the true length is passed separately because the
    // rest of the block is filler.
    std::vector<unsigned char> block(SerializedFile::kMemoryBlockSize, 0);
    std::copy(bytes.begin(), bytes.end(), block.begin());
    unsigned char* blocks[] = {block.data()};
    SerializedFile file;
    ASSERT_TRUE(file.InitializeMemoryBlocks("notes", blocks, 1, bytes.size(), 0, 0));

    Object* object = nullptr;
    file.ReadObject(1, 0, kCreateObjectDefault, true, nullptr, object);
    auto* text = dynamic_cast<TextAsset*>(object);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetName(), "notes");
    EXPECT_EQ(text->GetScript(), script);
    EXPECT_EQ(text->GetScript().size(), 10u);
    EXPECT_EQ(text->GetPathName(), "Assets/notes.bytes");
}

TEST(TextAsset, ScriptClassNameIsOneSharedEmptyString)
{
    TextAsset* a = NewTextAsset();
    TextAsset* b = NewTextAsset();
    a->SetScript("class Foo {}");
    EXPECT_TRUE(a->GetScriptClassName().empty());
    // Compares addresses, not contents: two assets must return the very same string object.
    EXPECT_EQ(&a->GetScriptClassName(), &b->GetScriptClassName());
    EXPECT_EQ(a->GetScript(), "class Foo {}"); // stored, not parsed
    EXPECT_TRUE(a->SetScriptText("other", true));
    EXPECT_EQ(a->GetScript(), "other");
}

TEST(TextAsset, TypeTreeDescribesBothStringsLikeTheName)
{
    TextAsset* text = NewTextAsset();
    TypeTree tree;
    GenerateTypeTree(*text, tree);
    EXPECT_EQ(tree.m_Type, "TextAsset");
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(std::string(child.m_Name));
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_Script", "m_PathName"}));

    // The node of m_Name is the pattern that the two other strings are measured against.
    const TypeTree* name = FindTypeTreeByPath(tree, "m_Name");
    for (const char* field : {"m_Script", "m_PathName"})
    {
        const TypeTree* node = FindTypeTreeByPath(tree, field);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->m_Type, "string");
        EXPECT_EQ(node->m_MetaFlag, name->m_MetaFlag);
        const TypeTree* data = FindTypeTreeByPath(*node, "Array.data");
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->m_Type, "char");
        // Same shape as the name's description, apart from the field name.
        TypeTree renamed = *node;
        // The field name would make the comparison fail, so it is replaced in a copy and the tree
        // itself stays as it was.
        renamed.m_Name = name->m_Name;
        EXPECT_TRUE(IsEqual(renamed, *name));
    }
}
