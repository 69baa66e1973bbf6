/*
 * Runs AssetBundle objects through the four kinds of transfer (write, read, pointer remap, type
 * tree) and checks the results against one sample. SampleBundle fills the fields, kSampleBytes
 * holds the stream those values must give, and Write and Read convert between object and bytes
 * through in-memory caches. The write test and the read test share the same bytes, so a change of
 * field order or padding shows in both.
 */
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/TypeTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
using Bytes = std::vector<unsigned char>;

// Returns the bundle's stream as one contiguous vector. The length and the blocks are read only
// after CompleteWriting has ended the cached write.
Bytes Write(AssetBundle& bundle)
{
    BlockMemoryCacheWriter writer;
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    bundle.VirtualTransfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    Bytes bytes(writer.GetFileLength());
    // The writer keeps its output in separate blocks, so byte i lies in block i / kBlockSize at
    // offset i % kBlockSize.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = writer.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    return bytes;
}

// Overwrites the fields of the given bundle and returns the position where the reader ended.
// Comparing that with bytes.size() shows a read that stopped short or went too far.
size_t Read(AssetBundle& bundle, const Bytes& bytes)
{
    ByteSource cacher(bytes, 0);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(cacher, 0, bytes.size());
    bundle.VirtualTransfer(transfer);
    return transfer.GetCachedReader().End();
}

AssetInfo Info(int index, int size, int instanceID)
{
    AssetInfo info;
    info.preloadIndex = index;
    info.preloadSize = size;
    info.asset = PPtr<Object>(instanceID);
    return info;
}

// Gives each list one entry and each string one character, which keeps the expected bytes short
// while every string still needs three bytes of padding. The values are repeated in kSampleBytes
// and in the expectations below, so they have to change together.
AssetBundle* SampleBundle()
{
    AssetBundle* bundle = NewBundle();
    bundle->SetName("b");
    bundle->m_PreloadTable = {PPtr<Object>(10)};
    bundle->m_Container.emplace("a", Info(0, 1, 10));
    bundle->m_MainAsset = Info(0, 1, 10);
    bundle->m_ScriptCompatibility = {{"C", "N", "A", 0x11223344}};
    bundle->m_ClassCompatibility = {{1, 0x55}};
    bundle->m_RuntimeCompatibility = 1;
    return bundle;
}

// The sample bundle's bytes, field by field.
const Bytes kSampleBytes = {
    1, 0, 0, 0, 'b', 0, 0, 0,                                 // m_Name
    1, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0,                      // m_PreloadTable: one {10, 0}
    1, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0,                     // m_Container: one entry, key "a"
    0, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0,          //   its AssetInfo
    0, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0,          // m_MainAsset
    1, 0, 0, 0,                                               // m_ScriptCompatibility: one
    1, 0, 0, 0, 'C', 0, 0, 0, 1, 0, 0, 0, 'N', 0, 0, 0,       //   className, nameSpace
    1, 0, 0, 0, 'A', 0, 0, 0, 0x44, 0x33, 0x22, 0x11,         //   assemblyName, hash
    1, 0, 0, 0, 1, 0, 0, 0, 0x55, 0, 0, 0,                    // m_ClassCompatibility: one (1, 0x55)
    1, 0, 0, 0,                                               // m_RuntimeCompatibility
};

// Adds 1000 to every instance ID it is shown.
class ShiftIDs : public GenerateIDFunctor
{
public:
    int GenerateInstanceID(int instanceID, TransferMetaFlags) override { return instanceID + 1000; }
};
} // namespace

TEST(AssetBundleTransfer, WritesTheStoredFieldOrder)
{
    EXPECT_EQ(Write(*SampleBundle()), kSampleBytes);
}

TEST(AssetBundleTransfer, ReadsBackAndReinsertsTheContainer)
{
    AssetBundle* bundle = NewBundle();
    // This entry must be gone after the read: one remaining entry with the key "a" shows that
    // reading replaces the container instead of adding to it.
    bundle->m_Container.emplace("stale", Info(5, 5, 5));
    EXPECT_EQ(Read(*bundle, kSampleBytes), kSampleBytes.size());
    EXPECT_STREQ(bundle->GetName(), "b");
    ASSERT_EQ(bundle->m_Container.size(), 1u);
    EXPECT_EQ(bundle->m_Container.begin()->first, "a");
    EXPECT_EQ(bundle->m_Container.begin()->second.asset.GetInstanceID(), 10);
    EXPECT_EQ(bundle->m_MainAsset.preloadSize, 1);
    ASSERT_EQ(bundle->m_ScriptCompatibility.size(), 1u);
    EXPECT_EQ(bundle->m_ScriptCompatibility[0].assemblyName, "A");
    // The stored bytes 0x44, 0x33, 0x22, 0x11 are little-endian, lowest byte first.
    EXPECT_EQ(bundle->m_ScriptCompatibility[0].hash, 0x11223344u);
    EXPECT_EQ(bundle->m_ClassCompatibility, (std::vector<std::pair<int32_t, uint32_t>>{{1, 0x55}}));
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
}

// The container accepts several entries under one name. Here three entries share "a", and the IDs
// must come back as 10, 12, 14, so neither dropping duplicates nor reversing them on reading would
// pass.
TEST(AssetBundleTransfer, EqualNamesKeepTheirOrderThroughARoundTrip)
{
    AssetBundle* bundle = SampleBundle();
    bundle->m_Container.emplace("a", Info(0, 0, 12));
    bundle->m_Container.emplace("a", Info(0, 0, 14));
    AssetBundle* copy = NewBundle();
    Read(*copy, Write(*bundle));
    std::vector<int> ids;
    for (const auto& [name, info] : copy->m_Container)
        ids.push_back(info.asset.GetInstanceID());
    EXPECT_EQ(ids, (std::vector<int>{10, 12, 14}));
}

// The sample uses instance ID 10 in the preload table, in the container's value and in the main
// asset. With the functor's 1000 added, each must be 1010; a pointer that the transfer skipped
// would still be 10.
TEST(AssetBundleTransfer, RemapsEveryPointer)
{
    AssetBundle* bundle = SampleBundle();
    ShiftIDs shift;
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, true);
    transfer.SetGenerateIDFunctor(&shift);
    bundle->VirtualTransfer(transfer);
    EXPECT_EQ(bundle->m_PreloadTable[0].GetInstanceID(), 1010);
    EXPECT_EQ(bundle->m_Container.begin()->second.asset.GetInstanceID(), 1010);
    EXPECT_EQ(bundle->m_MainAsset.asset.GetInstanceID(), 1010);
}

TEST(AssetBundleTransfer, TypeTreeNamesEveryField)
{
    AssetBundle* bundle = SampleBundle();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    bundle->VirtualTransfer(transfer);
    EXPECT_EQ(std::string(tree.m_Name.c_str()), "Base");
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "AssetBundle");
    EXPECT_EQ(tree.m_Version, 3);
    // Collects "type name" pairs in tree order, so the comparison covers the order of the fields
    // as well as their names and types.
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(std::string(child.m_Type.c_str()) + " " + child.m_Name.c_str());
    EXPECT_EQ(fields, (std::vector<std::string>{"string m_Name", "vector m_PreloadTable", "map m_Container", "AssetInfo m_MainAsset",
                                                "vector m_ScriptCompatibility", "vector m_ClassCompatibility",
                                                "unsigned int m_RuntimeCompatibility"}));
    // The map holds an array of "pair" entries: "first" string, "second" AssetInfo.
    const TypeTree& container = *std::next(tree.m_Children.begin(), 2);
    // The container's first child is the array node. Its second child describes one element, hence
    // the step past the first.
    const TypeTree& pair = *std::next(container.m_Children.front().m_Children.begin());
    EXPECT_EQ(std::string(pair.m_Type.c_str()), "pair");
    EXPECT_EQ(std::string(pair.m_Children.front().m_Name.c_str()), "first");
    EXPECT_EQ(std::string(pair.m_Children.back().m_Type.c_str()), "AssetInfo");
}
