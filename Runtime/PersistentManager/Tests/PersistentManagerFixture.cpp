/*
 * Gives each test a new manager and builds the serialized files that it reads. WriteAssets and
 * WriteManagers turn short specs into file bytes through a SerializedFileWriter, then WriteBytes
 * stores them in the temporary folder and returns the full path, which tests hand to the manager.
 */
#include "Runtime/PersistentManager/Tests/PersistentManagerFixture.h"

#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/PersistentManager/Tests/TestClasses.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

Object* PersistentManagerTest::Deref(int instanceID) { return PPtr<Object>(instanceID); }
TestAsset* PersistentManagerTest::DerefAsset(int instanceID) { return PPtr<TestAsset>(instanceID); }

std::vector<std::string> PersistentManagerTest::Logged() const { return m_Log->Lines(); }

std::size_t PersistentManagerTest::CountLogged(const std::string& fragment) const
{
    return m_Log->CountContaining(fragment);
}

void PersistentManagerTest::SetUp()
{
    m_Folder = std::make_unique<TempFolder>();
    // Capture starts before the manager exists, so messages from its creation are kept too.
    m_Log = std::make_unique<LogCapture>();
    InitPathNamePersistentManager();
}

void PersistentManagerTest::TearDown()
{
    // The manager goes first, while the log capture and the folder holding its files still exist.
    CleanupPersistentManager();
    m_Log.reset();
    m_Folder.reset();
}

std::vector<std::uint8_t> PersistentManagerTest::BuildAssets(const std::vector<AssetSpec>& assets,
                                                             const std::vector<std::string>& externals)
{
    SerializedFileWriter writer;
    for (const std::string& path : externals)
    {
        // Paths are added in the order given; keep it, since references name a file by index.
        SerializedFileWriterExternal external;
        external.path = path;
        writer.AddExternal(external);
    }
    for (const AssetSpec& entry : assets)
    {
        // A source object made at run time, written and thrown away.
        TestAsset* source = static_cast<TestAsset*>(Object::Produce(TestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        source->value = entry.value;
        constexpr int kReferenceStandIn = -424242;
        source->reference.SetInstanceID(kReferenceStandIn);
        // The source's reference holds a made-up instance ID, which the writer translates to the
        // file index and local identifier wanted; {0, 1} means object 1 of the same file. The
        // number is mapped anew for each asset, so SerializeObject must run before the next round.
        writer.MapInstanceID(kReferenceStandIn, entry.reference.localSerializedFileIndex, entry.reference.localIdentifierInFile);
        SerializedFileWriterObject object;
        object.localIdentifier = entry.localIdentifier;
        object.classID = entry.classID;
        object.destroyed = entry.destroyed;
        object.bytes = writer.SerializeObject(*source, kTransferSerializedFile);
        writer.AddObjectBytes(object);
        // This also raises TestAsset::destroyedCount, so a test that counts destructions must take
        // its starting count after writing its files.
        DestroySingleObject(source);
    }
    return writer.Build();
}

std::string PersistentManagerTest::WriteAssets(const std::string& name, const std::vector<AssetSpec>& assets,
                                               const std::vector<std::string>& externals)
{
    return WriteBytes(name, BuildAssets(assets, externals));
}

std::string PersistentManagerTest::WriteManagers(const std::string& name, const std::vector<ManagerSpec>& managers)
{
    SerializedFileWriter writer;
    for (const ManagerSpec& entry : managers)
    {
        SerializedFileWriterObject object;
        object.localIdentifier = entry.localIdentifier;
        object.classID = entry.classID;
        const std::uint32_t value = std::uint32_t(entry.value);
        // The value is laid out by hand, lowest byte first, so no manager object has to be
        // created: 258 gives 2, 1, 0, 0. The unsigned copy keeps the shifts well defined for
        // negative values.
        object.bytes = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
        writer.AddObjectBytes(object);
    }
    return WriteBytes(name, writer.Build());
}

std::string PersistentManagerTest::WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = PathOf(name);
    // Binary mode keeps bytes equal to a newline from being translated. The stream closes on
    // return, so the file is complete before a test opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}
