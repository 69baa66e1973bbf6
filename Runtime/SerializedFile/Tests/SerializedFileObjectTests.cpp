// Objects in an open file: lookups, production and reading, destruction of
// entries, and the reports of reads that do not match their entry.
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"
#include <gtest/gtest.h>

#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/SerializedFile/Tests/SerializedFileTestSupport.h"
#include "Runtime/SerializedFile/Tests/TestClasses.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <cstdio>
#include <filesystem>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// A mesh with every kind of field, and a text asset holding zero bytes.
struct SampleFile
{
    Bytes bytes;
    static constexpr std::int32_t kMeshID = 10;
    static constexpr std::int32_t kTextID = 20;
    static constexpr std::int32_t kDestroyedID = 30;
    static constexpr std::int32_t kTextureID = 40; // a class this program cannot produce

    explicit SampleFile(SerializedFileWriterSettings settings = {})
    {
        SerializedFileWriter writer(settings);
        TestMesh* mesh = NewTestObject<TestMesh>();
        mesh->SetName("mesh");
        mesh->number = -7;
        mesh->scale = 2.5f;
        mesh->values = {1, 2, 3};
        mesh->label = "abcde";
        mesh->strong = PPtr<Object>(2017);
        mesh->weak = PPtr<Object>(5);
        mesh->flag = 1;
        TextAsset* text = NewTestObject<TextAsset>();
        // The length is given because the text has a zero byte in its middle, where a
        // zero-terminated text would end.
        text->SetScript(EngineString("a\0b", 3));
        text->SetPathName("Assets/a.txt");

        // The reference 2017 is stored as the pair 2 and 17, and 5 as 0 and 5. Tests that compare
        // the mesh's references keep a TestPPtrRemapper alive while reading, so that the pairs
        // come back as 2017 and 5.
        writer.MapInstanceID(2017, 2, 17);
        writer.MapInstanceID(5, 0, 5);
        writer.AddObject(kMeshID, *mesh);
        writer.AddObject(kTextID, *text);
        SerializedFileWriterObject destroyed;
        destroyed.localIdentifier = kDestroyedID;
        destroyed.classID = TextAsset::kClassID;
        destroyed.destroyed = true;
        // The destroyed entry holds complete text asset data, so a read that overlooked the mark
        // would succeed and be noticed.
        destroyed.bytes = writer.SerializeObject(*text, kTransferSerializedFile);
        writer.AddObjectBytes(destroyed);
        SerializedFileWriterObject texture;
        texture.localIdentifier = kTextureID;
        texture.classID = 28;
        texture.bytes.assign(8, 0);
        writer.AddObjectBytes(texture);
        bytes = writer.Build();
        // The originals go away once their bytes are built, so what a test reads cannot be one of
        // them.
        DestroySingleObject(mesh);
        DestroySingleObject(text);
    }
};

// With a null object the file produces one, otherwise the given one is filled. ReadObject takes
// the pointer by reference, so the result is whatever it left there: null or the given object if
// nothing was read. The true makes the object persistent.
Object* Read(SerializedFile& file, std::int32_t id, Object* into = nullptr, bool* layoutChanged = nullptr)
{
    file.ReadObject(id, 0, kCreateObjectDefault, true, layoutChanged, into);
    return into;
}

void ExpectSampleMesh(Object* object)
{
    auto* mesh = dynamic_cast<TestMesh*>(object);
    // Leaves only this function when it fails; the calling test goes on.
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->GetName(), "mesh");
    EXPECT_EQ(mesh->number, -7);
    EXPECT_EQ(mesh->scale, 2.5f);
    EXPECT_EQ(mesh->values, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(mesh->label, "abcde");
    EXPECT_EQ(mesh->strong.GetInstanceID(), 2017);
    EXPECT_EQ(mesh->weak.GetInstanceID(), 5);
    EXPECT_EQ(mesh->flag, 1);
}
} // namespace

TEST(SerializedFileObjects, ReadsObjectsWithTheirReferences)
{
    TestPPtrRemapper remapper;
    SampleFile sample;
    LogCapture log;
    auto file = OpenBytes(sample.bytes);
    ASSERT_NE(file, nullptr);

    // Starts as true, so the false expected below must have been written by the read.
    bool layoutChanged = true;
    Object* mesh = Read(*file, SampleFile::kMeshID, nullptr, &layoutChanged);
    ExpectSampleMesh(mesh);
    EXPECT_FALSE(layoutChanged);
    EXPECT_TRUE(mesh->IsPersistent());
    EXPECT_EQ(mesh->GetHideFlags(), 0);

    auto* text = dynamic_cast<TextAsset*>(Read(*file, SampleFile::kTextID));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScript(), EngineString("a\0b", 3));
    EXPECT_EQ(text->GetPathName(), "Assets/a.txt");
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST(SerializedFileObjects, ProducedObjectTakesTheInstanceID)
{
    TestPPtrRemapper remapper;
    auto file = OpenBytes(SampleFile().bytes);
    ASSERT_NE(file, nullptr);
    Object* object = nullptr;
    // The instance ID is asked for here, and the false after the mode leaves the object not
    // persistent, unlike in Read.
    file->ReadObject(SampleFile::kTextID, 4242, kCreateObjectDefault, false, nullptr, object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetInstanceID(), 4242);
    EXPECT_EQ(Object::IDToPointer(4242), object);
    EXPECT_FALSE(object->IsPersistent());
}

TEST(SerializedFileObjects, LookupsAndIdentifierLists)
{
    auto file = OpenBytes(SampleFile().bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsAvailable(SampleFile::kMeshID));
    EXPECT_FALSE(file->IsAvailable(SampleFile::kDestroyedID));
    EXPECT_FALSE(file->IsAvailable(11));
    // Available means an entry that is not destroyed; whether its class can be produced does not
    // matter here, though it does for GetAllFileIDs below.
    EXPECT_TRUE(file->IsAvailable(SampleFile::kTextureID));
    EXPECT_EQ(file->GetClassID(SampleFile::kTextID), TextAsset::kClassID);
    EXPECT_EQ(file->GetHighestID(), SampleFile::kTextureID);

    // The 99 shows that the list is added to and not cleared.
    std::vector<std::int32_t> ids = {99};
    file->GetAllFileIDs(ids);
    // Appended in table order; the destroyed entry and the texture are left out.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{99, SampleFile::kMeshID, SampleFile::kTextID}));
}

TEST(SerializedFileObjects, DestroyedEntryLeavesTheObjectAlone)
{
    auto file = OpenBytes(SampleFile().bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Read(*file, SampleFile::kDestroyedID), nullptr);

    TextAsset* given = NewTestObject<TextAsset>();
    given->SetScript("kept");
    // The read must stop before it touches anything: the script, the persistence and even the
    // layout flag keep the values set here.
    bool layoutChanged = true;
    EXPECT_EQ(Read(*file, SampleFile::kDestroyedID, given, &layoutChanged), given);
    EXPECT_EQ(given->GetScript(), "kept");
    EXPECT_FALSE(given->IsPersistent());
    EXPECT_TRUE(layoutChanged);
    // An ID without an entry ends the same way as a destroyed one.
    EXPECT_EQ(Read(*file, 12345), nullptr);
}

TEST(SerializedFileObjects, ExistingObjectIsFilledNotProduced)
{
    TestPPtrRemapper remapper;
    auto file = OpenBytes(SampleFile().bytes);
    ASSERT_NE(file, nullptr);
    TestMesh* given = NewTestObject<TestMesh>();
    const int instanceID = given->GetInstanceID();
    EXPECT_EQ(Read(*file, SampleFile::kMeshID, given), given);
    // Read passes 0 as the instance ID, which must not replace the one the given object already
    // has.
    EXPECT_EQ(given->GetInstanceID(), instanceID);
    EXPECT_TRUE(given->IsPersistent());
    ExpectSampleMesh(given);
}

TEST(SerializedFileObjects, ClassWithoutFactoryIsReported)
{
    LogCapture log;
    auto file = OpenBytes(SampleFile().bytes);
    ASSERT_NE(file, nullptr);
    // The entry is there, so the lookup succeeds and only the production fails: the result is
    // null, with one message.
    EXPECT_EQ(Read(*file, SampleFile::kTextureID), nullptr);
    EXPECT_EQ(log.CountContaining("Could not produce class with ID 28"), 1u) << log.Text();
}

TEST(SerializedFileObjects, ByteCountMismatchIsReportedAndTheObjectStays)
{
    // A behaviour whose script had four fields, read by one with two.
    TestScriptBehaviour* written = NewTestObject<TestScriptBehaviour>();
    written->SetFields({"a", "b", "c", "d"});
    written->values = {1, 2, 3, 4};
    TestMesh* mesh = NewTestObject<TestMesh>();

    SerializedFileWriter writer;
    writer.AddObject(1, *written);
    SerializedFileWriterObject longMesh;
    longMesh.localIdentifier = 2;
    longMesh.classID = TestMesh::kClassID;
    longMesh.bytes = writer.SerializeObject(*mesh, kTransferSerializedFile);
    const std::size_t meshSize = longMesh.bytes.size();
    // Four bytes more than a mesh reads. The expected message is built from meshSize, so the test
    // holds when the fields of TestMesh change.
    longMesh.bytes.resize(meshSize + 4, 0);
    writer.AddObjectBytes(longMesh);
    auto file = OpenBytes(writer.Build());
    ASSERT_NE(file, nullptr);

    LogCapture log;
    TestScriptBehaviour* reader = NewTestObject<TestScriptBehaviour>();
    reader->SetFields({"a", "b"});
    bool layoutChanged = true;
    // Two of the four stored values are read, 8 bytes of 16. The object keeps what it has read,
    // and the layout flag is cleared all the same.
    Read(*file, 1, reader, &layoutChanged);
    EXPECT_EQ(reader->values, (std::vector<std::int32_t>{1, 2}));
    EXPECT_FALSE(layoutChanged);
    EXPECT_EQ(log.CountContaining("A script behaviour has a different serialization layout when loading. (Read 8 bytes but "
                                  "expected 16 bytes)\nDid you #ifdef RUVOV_EDITOR a section of your serialized properties "
                                  "in any of your scripts?"),
              1u)
        << log.Text();

    Object* readMesh = Read(*file, 2);
    // For a built-in class too the mismatch is only reported; the object is still returned.
    ASSERT_NE(readMesh, nullptr);
    const std::string expected = "Mismatched serialization in the builtin class 'Mesh'. (Read " + std::to_string(meshSize) +
                                 " bytes but expected " + std::to_string(meshSize + 4) + " bytes)";
    EXPECT_EQ(log.CountContaining(expected), 1u) << log.Text();
}

TEST(SerializedFileObjects, ReadPastTheEntryIsZeroFilledAndReported)
{
    TestMesh* mesh = NewTestObject<TestMesh>();
    mesh->number = 77;
    SerializedFileWriter writer;
    SerializedFileWriterObject shortMesh;
    shortMesh.localIdentifier = 1;
    shortMesh.classID = TestMesh::kClassID;
    shortMesh.bytes = writer.SerializeObject(*mesh, kTransferSerializedFile);
    // An empty name is just its 4-byte length, and the number takes the other 4.
    shortMesh.bytes.resize(8); // the name and the number only
    writer.AddObjectBytes(shortMesh);
    SerializedFileWriterObject after; // bytes right behind the short object
    after.localIdentifier = 2;
    after.classID = TestMesh::kClassID;
    // If the read ran on into the neighbouring entry, these bytes would turn up in the scale and
    // the values, which must be zero and empty instead.
    after.bytes.assign(64, 0xAB);
    writer.AddObjectBytes(after);
    auto file = OpenBytes(writer.Build());
    ASSERT_NE(file, nullptr);

    LogCapture log;
    auto* read = dynamic_cast<TestMesh*>(Read(*file, 1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->number, 77);
    EXPECT_EQ(read->scale, 0.0f);
    EXPECT_TRUE(read->values.empty());
    EXPECT_EQ(log.CountContaining("Position out of bounds!"), 1u) << log.Text();
    // Running out of bytes has its own report; the comparison of byte counts must not add one in
    // which both numbers are the same.
    EXPECT_EQ(log.CountContaining("(Read 8 bytes but expected 8 bytes)"), 0u);
}

TEST(SerializedFileObjects, DestroyObjectMarksOrInserts)
{
    auto file = OpenBytes(SampleFile().bytes);
    ASSERT_NE(file, nullptr);
    // The result tells whether the ID had an entry. ID 10 had one and is marked, while 15 and 500
    // get new entries that are destroyed from the start.
    EXPECT_TRUE(file->DestroyObject(SampleFile::kMeshID));
    EXPECT_FALSE(file->IsAvailable(SampleFile::kMeshID));

    EXPECT_FALSE(file->DestroyObject(15));
    EXPECT_FALSE(file->IsAvailable(15));
    EXPECT_FALSE(file->DestroyObject(500));
    // An inserted entry counts for the highest ID although its object is not available.
    EXPECT_EQ(file->GetHighestID(), 500);
    std::vector<std::int32_t> order;
    for (const SerializedObjectEntry& entry : file->GetObjects())
        order.push_back(entry.localIdentifier);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // Four entries from the sample and two inserted; the marked one stays in the table.
    EXPECT_EQ(order.size(), 6u);
}

TEST(SerializedFileObjects, AddedExternalsKeepTheirPlace)
{
    auto file = OpenBytes(SampleFile().bytes);
    ASSERT_NE(file, nullptr);
    ExternalReference first;
    first.path = "first";
    file->AddExternalRef(first);
    // Kept while 3000 more references are added: the container must not move its elements as it
    // grows, so that a reference taken earlier stays valid.
    const ExternalReference* address = &file->GetExternalRefs()[0];
    for (int i = 0; i < 3000; ++i)
    {
        ExternalReference more;
        more.path = std::to_string(i);
        more.type = i;
        file->AddExternalRef(more);
    }
    EXPECT_EQ(&file->GetExternalRefs()[0], address);
    EXPECT_EQ(file->GetExternalRefs()[0].path, "first");
    // The first reference has index 0, so the one added with i = 2999 stands at 3000.
    EXPECT_EQ(file->GetExternalRefs()[3000].path, "2999");
    EXPECT_EQ(file->GetExternalRefs().size(), 3001u);
}

TEST(SerializedFileObjects, BuiltinResourceObjectsAreHidden)
{
    TestPPtrRemapper remapper;
    auto file = OpenBytes(SampleFile().bytes, kSerializedFileOptionBuiltinResources);
    ASSERT_NE(file, nullptr);
    // The reading option is not passed in; opening the file adds it.
    EXPECT_EQ(file->GetOptions(), kSerializedFileOptionBuiltinResources | kSerializedFileOptionReading);
    Object* mesh = Read(*file, SampleFile::kMeshID);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetHideFlags(), 0xF);
}

TEST(SerializedFileObjects, FileInsideALargerStream)
{
    TestPPtrRemapper remapper;
    const Bytes bytes = SampleFile().bytes;
    // At 4096, and across the boundary of the first memory block.
    for (std::size_t start : {std::size_t(4096), std::size_t(SerializedFile::kMemoryBlockSize - 40)})
    {
        // The same start goes to the stream and to Open, since positions within the file are
        // counted from there.
        MemoryBlockStream stream(bytes, start);
        SerializedFile file;
        ASSERT_TRUE(stream.Open(file, start)) << start;
        EXPECT_TRUE(file.IsFromMemory());
        ExpectSampleMesh(Read(file, SampleFile::kMeshID));
    }
}

TEST(SerializedFileObjects, UnalignedStartReadsTheSameFields)
{
    TestPPtrRemapper remapper;
    const Bytes bytes = SampleFile().bytes;
    // Padding is measured from each object's first byte, as the writer wrote
    // it, so a file at an odd offset of its stream reads every field.
    for (std::size_t start : {std::size_t(4097), std::size_t(4099), std::size_t(SerializedFile::kMemoryBlockSize - 41)})
    {
        SCOPED_TRACE(start);
        MemoryBlockStream stream(bytes, start);
        SerializedFile file;
        ASSERT_TRUE(stream.Open(file, start));
        LogCapture log;
        auto* text = dynamic_cast<TextAsset*>(Read(file, SampleFile::kTextID));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetScript(), EngineString("a\0b", 3));
        EXPECT_EQ(text->GetPathName(), "Assets/a.txt");
        ExpectSampleMesh(Read(file, SampleFile::kMeshID));
        EXPECT_TRUE(log.Empty()) << log.Text();
    }
}

TEST(SerializedFileObjects, OpenedFromDiskThroughSmallBlocks)
{
    TestPPtrRemapper remapper;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "serialized_file_disk_test.assets";
    {
        const Bytes bytes = SampleFile().bytes;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    SerializedFile file;
    // Two blocks of 64 bytes hold less than the whole file, so blocks have to be loaded anew while
    // the table and the objects are read.
    ASSERT_TRUE(file.InitializeRead(path.string(), ResourceImageGroup(), 64, 2, 0));
    EXPECT_FALSE(file.IsFromMemory());
    ExpectSampleMesh(Read(file, SampleFile::kMeshID));
    std::filesystem::remove(path);

    LogCapture log;
    SerializedFile missing;
    EXPECT_FALSE(missing.InitializeRead((path.string() + ".missing"), ResourceImageGroup(), 7168, 2, 0));
    SerializedFile noBlocks;
    // The file has been removed by now, yet the refusal that is reported is the one about blocks
    // of 0 bytes.
    EXPECT_FALSE(noBlocks.InitializeRead(path.string(), ResourceImageGroup(), 0, 2, 0));
    EXPECT_EQ(log.CountContaining("through 2 blocks of 0 bytes"), 1u);
}

TEST(SerializedFileObjects, EveryFailingAllocationWhileOpeningFromDiskEndsCleanly)
{
    TestPPtrRemapper remapper;
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "serialized_file_failing_test.assets";
    {
        const Bytes bytes = SampleFile().bytes;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    LogCapture log; // out-of-memory reports stay off the console
    // Taken after the sample's bytes are on disk and its objects are gone, so only what the runs
    // below allocate can change the count.
    const size_t before = LiveEngineAllocations();
    // The body runs again for each failing allocation n. A run must either give the whole mesh or
    // leave a message, and in both cases release what it allocated.
    int failures = ForEachFailingAllocation([&](int n) {
        // Emptied for each run, so that a message from an earlier failure cannot excuse this one.
        log.Clear();
        {
            // A failed block reads as empty, so the mesh may come back short:
            // then the console says why. Unreported, it must be whole.
            SerializedFile file;
            if (file.InitializeRead(path.string(), ResourceImageGroup(), 64, 2, 0))
            {
                Object* mesh = Read(file, SampleFile::kMeshID);
                if (mesh != nullptr && log.CountContaining("Could not allocate memory") == 0)
                    ExpectSampleMesh(mesh);
                DestroySingleObject(mesh);
            }
            else
                EXPECT_NE(log.Count(), 0u) << "an unreported refusal at failing allocation " << n;
        }
        // Counted after the inner scope has closed the file and the mesh is destroyed, so any
        // surplus was left behind by this run.
        EXPECT_EQ(LiveEngineAllocations(), before) << "failing allocation " << n;
    });
    // Without a single failure the body would have proved nothing.
    EXPECT_GT(failures, 0);
    std::filesystem::remove(path);
}

TEST(SerializedFileObjects, ResourceImagesReachTheReader)
{
    SerializedFileWriter writer;
    SerializedFileWriterObject clip;
    clip.localIdentifier = 1;
    clip.classID = TestAudioClip::kClassID;
    clip.bytes = {0, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0}; // no name, 4 samples at offset 2
    writer.AddObjectBytes(clip);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "serialized_file_resource_test.assets";
    ASSERT_TRUE(writer.WriteToFile(path.string()));

    ResourceImage image;
    image.data = AllocateResourceImageData(8);
    std::memcpy(image.data.get(), "abcdefgh", 8);
    image.size = 8;
    ResourceImageGroup images;
    // The group holds a plain pointer, so the image has to outlive the reading. It is declared
    // before the file and therefore destroyed after it.
    images.images[kResourceImageRes] = &image;
    SerializedFile file;
    ASSERT_TRUE(file.InitializeRead(path.string(), images, 7168, 2, 0));
    auto* read = dynamic_cast<TestAudioClip*>(Read(file, 1));
    ASSERT_NE(read, nullptr);
    // Four bytes from offset 2 of "abcdefgh"; the samples come from the image and not from the
    // entry, which holds only the count and the offset.
    EXPECT_EQ(std::string(read->samples.begin(), read->samples.end()), "cdef");
    std::filesystem::remove(path);
}

TEST(SerializedFileObjects, ReadFlagsFollowOptionsAndLoadMode)
{
    TestPPtrRemapper remapper;
    const Bytes bytes = SampleFile().bytes;
    struct Case
    {
        std::uint32_t options;
        ObjectCreationMode mode;
        TransferInstructionFlags expected;
    };
    // All cases share 0x101. Loading off the main thread adds 0x800000, and the built-in resources
    // option adds 0x1000000.
    const Case cases[] = {
        {0, kCreateObjectDefault, 0x101},
        {0, kCreateObjectFromNonMainThread, 0x800101},
        {kSerializedFileOptionBuiltinResources, kCreateObjectDefault, 0x1000101},
    };
    for (const Case& c : cases)
    {
        auto file = OpenBytes(bytes, c.options);
        ASSERT_NE(file, nullptr);
        // The mesh is supplied and not produced, so the cast below is valid whatever the creation
        // mode does.
        Object* mesh = NewTestObject<TestMesh>();
        file->ReadObject(SampleFile::kMeshID, 0, c.mode, true, nullptr, mesh);
        EXPECT_EQ(static_cast<TestMesh*>(mesh)->lastReadFlags, c.expected);
    }
}
