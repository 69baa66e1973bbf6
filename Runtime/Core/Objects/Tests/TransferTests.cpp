/*
 * Checks the bytes, type trees and remapped IDs that result when objects and references pass
 * through the transfer classes. WriteBytes and ReadBytes run a caller's lambda against memory, so
 * a test can compare exact bytes and then read them back. Holder describes its two references in
 * one Transfer template, which the write, read and remap transfers share, so each meets the fields
 * in the same order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/Tests/TestClasses.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"

namespace
{
using Bytes = std::vector<unsigned char>;

template<class Write> Bytes WriteBytes(Write write)
{
    BlockMemoryCacheWriter writer;
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    write(transfer);
    // Writing is completed before the length and blocks are read, so that bytes still held by the
    // cached writer are counted.
    transfer.GetCachedWriter().CompleteWriting();
    Bytes bytes(writer.GetFileLength());
    // The output lies in separate blocks, so byte i is found at block i / kBlockSize, offset i %
    // kBlockSize. If blocks held 256 bytes, byte 300 would be block 1, offset 44.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = writer.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    return bytes;
}

// Returns the reader's end position, which a caller can compare with the input size to see that
// nothing was left over.
template<class Read> size_t ReadBytes(const Bytes& bytes, Read read)
{
    ByteSource source(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    read(transfer);
    return transfer.GetCachedReader().End();
}

NamedObject* NewAsset(const char* name)
{
    // The cast holds because this class ID is registered for TestTextAsset, which derives from
    // NamedObject.
    auto* asset = static_cast<NamedObject*>(Object::Produce(TestTextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->SetName(name);
    return asset;
}

// References as engine classes hold them.
struct Holder
{
    PPtr<Object> plain;
    CachedPPtr<NamedObject> cached;
    static const char* GetTypeString() { return "Holder"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The order of these calls is the order of the bytes: the plain reference fills words 0
        // and 1, the cached one words 2 and 3.
        transfer.Transfer(plain, "m_Plain");
        transfer.Transfer(cached, "m_Cached");
    }
};

class AddOneMillion : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int oldInstanceID, TransferMetaFlags) override { return oldInstanceID + 1000000; }
};
} // namespace

TEST(NamedObjectTransfer, NameIsWrittenAsLengthBytesAndPaddingToFour)
{
    NamedObject* asset = NewAsset("Hero1");
    Bytes bytes = WriteBytes([&](BinaryWriteTransfer& t) {
        asset->VirtualTransfer(t);
        // Four different byte values show the byte order, and a field behind the name shows where
        // the padding ends.
        std::int32_t next = 0x0A0B0C0D;
        t.Transfer(next, "next");
    });
    // The length takes 4 bytes, lowest first, and the five letters bring the count to 9. Three
    // zeros pad it to 12, where the integer starts, for 16 bytes in all.
    const Bytes expected = {5, 0, 0, 0, 'H', 'e', 'r', 'o', '1', 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A};
    EXPECT_EQ(bytes, expected);

    // Starts with another name, so the check below passes only if the read replaces it.
    NamedObject* copy = NewAsset("Old");
    std::int32_t next = 0;
    size_t end = ReadBytes(bytes, [&](BinaryReadTransfer& t) {
        copy->VirtualTransfer(t);
        t.Transfer(next, "next");
    });
    EXPECT_STREQ(copy->GetName(), "Hero1");
    EXPECT_EQ(next, 0x0A0B0C0D); // the next field starts after the padding
    EXPECT_EQ(end, bytes.size());
}

TEST(NamedObjectTransfer, TypeTreeIsBaseWithAStringName)
{
    NamedObject* asset = NewAsset("x");
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    asset->VirtualTransfer(transfer);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "NamedObject");
    // An assertion that stops the test, since front() on an empty list is undefined.
    ASSERT_EQ(tree.m_Children.size(), 1u);
    const TypeTree& name = tree.m_Children.front();
    EXPECT_EQ(name.m_Name, "m_Name");
    EXPECT_EQ(name.m_Type, "string");
    ASSERT_EQ(name.m_Children.size(), 1u);
    const TypeTree& array = name.m_Children.front();
    EXPECT_EQ(array.m_Type, "Array");
    // The array's last child describes its element, here one byte per character.
    EXPECT_EQ(array.m_Children.back().m_Type, "char");
    EXPECT_EQ(array.m_Children.back().m_ByteSize, 1);
}

TEST(PPtrTransfer, ReferencesWriteTheirInstanceIDsAndReadBackUnresolved)
{
    NamedObject* target = NewAsset("Target");
    Holder holder{PPtr<Object>(target), CachedPPtr<NamedObject>(target)};
    ASSERT_TRUE(holder.cached.IsResolved());
    Bytes bytes = WriteBytes([&](BinaryWriteTransfer& t) { t.Transfer(holder, "Base"); });
    // Each reference takes 8 bytes: the instance ID in the first word and, here, 0 in the second.
    ASSERT_EQ(bytes.size(), 16u);
    std::int32_t words[4];
    std::memcpy(words, bytes.data(), sizeof(words));
    EXPECT_EQ(words[0], target->GetInstanceID());
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(words[2], target->GetInstanceID());
    EXPECT_EQ(words[3], 0);

    Holder read;
    ReadBytes(bytes, [&](BinaryReadTransfer& t) { t.Transfer(read, "Base"); });
    EXPECT_EQ(read.plain.GetInstanceID(), target->GetInstanceID());
    // Reading brings in just the ID, so the cached reference has no pointer yet; Get() then finds
    // the target, which is still alive, by that ID.
    EXPECT_FALSE(read.cached.IsResolved());
    EXPECT_EQ(read.cached.Get(), target);
}

TEST(PPtrTransfer, RemapWritesBackOnlyWhenAsked)
{
    NamedObject* target = NewAsset("Target");
    int id = target->GetInstanceID();
    AddOneMillion functor;
    for (bool readBack : {false, true})
    {
        // Built anew for each pass, so both passes start from the original ID and a resolved
        // cached reference.
        Holder holder{PPtr<Object>(target), CachedPPtr<NamedObject>(target)};
        PPtrRemapTransfer transfer(kNoTransferInstructionFlags, readBack);
        transfer.SetGenerateIDFunctor(&functor);
        transfer.Transfer(holder, "Base");
        EXPECT_EQ(holder.plain.GetInstanceID(), readBack ? id + 1000000 : id);
        EXPECT_EQ(holder.cached.GetInstanceID(), readBack ? id + 1000000 : id);
        // A pointer resolved for the old ID must not survive a changed one, so writing back drops
        // it; without write-back it stays.
        EXPECT_EQ(holder.cached.IsResolved(), !readBack);
    }
}

TEST(PPtrTransfer, TypeNamesCarryTheClassName)
{
    EXPECT_STREQ(PPtr<NamedObject>::GetTypeString(), "PPtr<NamedObject>");
    // The cached form gives the same "PPtr<...>" name as the plain one, so the name does not show
    // which kind holds the reference.
    EXPECT_STREQ(CachedPPtr<Object>::GetTypeString(), "PPtr<Object>");
}

TEST(ManagerTransfer, BaseManagersHaveAnEmptyRootNamedByTheirClass)
{
    Object* settings = Object::Produce(TestRenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    settings->VirtualTransfer(transfer);
    EXPECT_EQ(tree.m_Name, "Base");
    // TestRenderSettings adds no transfer code of its own, so the root carries the base class's
    // name and, with no fields, writes no bytes.
    EXPECT_EQ(tree.m_Type, "LevelGameManager");
    EXPECT_TRUE(tree.m_Children.empty());
    Bytes bytes = WriteBytes([&](BinaryWriteTransfer& t) { settings->VirtualTransfer(t); });
    EXPECT_TRUE(bytes.empty());
}
