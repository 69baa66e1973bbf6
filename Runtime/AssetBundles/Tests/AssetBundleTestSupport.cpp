/*
 * Supplies the bundle tests with objects, service answers and streams. The fake answers from maps
 * the tests fill in and records what loading does to it. Streams are real ones, fed with a
 * container built in memory and waited for, so a test starts from a finished state.
 */
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Tools/BundleWriter/BundleWriter.h"

#include <cstdlib>
#include <mutex>

void TestGameObject::RegisterClass() { RegisterObjectClass<TestGameObject>("GameObject", false); }
void TestTextAsset::RegisterClass() { RegisterObjectClass<TestTextAsset>("TextAsset", false); }

ObjectTestStartup MakeAssetBundleTestStartup()
{
    ObjectTestStartup startup;
    // A test that creates objects of another class needs it added here, since NewObject aborts
    // when production fails.
    startup.classes = {MakeClassImplementation<AssetBundle>(), MakeClassImplementation<TestGameObject>(),
                       MakeClassImplementation<TestTextAsset>()};
    return startup;
}

bool FakeBundleServices::AddMemoryFile(const std::string& path, uint8_t** blocks, uint32_t start, uint32_t end)
{
    // Once false it stays false, so a single registration outside the lock is enough to show.
    registeredUnderLock = registeredUnderLock && lockDepth > 0;
    // Tested before anything is recorded, so a refused file appears in neither list.
    if (path == refusedFile || blocks == nullptr || end < start)
        return false;
    addedFiles.push_back(path);
    loadedFiles.insert(path);
    return true;
}

int FakeBundleServices::GetClassIDOfFileObject(const std::string& path, int localIdentifier)
{
    auto it = fileObjects.find({path, localIdentifier});
    // A missing object gives class ID -1 here and instance ID 0 below.
    return it == fileObjects.end() ? -1 : it->second.first;
}

int FakeBundleServices::GetInstanceIDOfFileObject(const std::string& path, int localIdentifier)
{
    auto it = fileObjects.find({path, localIdentifier});
    return it == fileObjects.end() ? 0 : it->second.second;
}

bool FakeBundleServices::FindScriptHash(const std::string& className, const std::string& nameSpace,
                                        const std::string& assemblyName, uint32_t& hash)
{
    // For class Hero in namespace Game the key is Game.Hero@Assembly-CSharp.dll.
    auto it = scriptHashes.find(nameSpace + "." + className + "@" + assemblyName);
    if (it == scriptHashes.end())
        return false;
    hash = it->second;
    return true;
}

uint32_t FakeBundleServices::GetRuntimeClassHash(int classID)
{
    auto it = classHashes.find(classID);
    return it == classHashes.end() ? 0 : it->second;
}

void FakeBundleServices::UnloadAssetBundle(AssetBundle& bundle, bool unloadAllObjects)
{
    // The ID has to be noted before the bundle is destroyed.
    if (unloadAllObjects)
        unloadedBundles.push_back(bundle.GetInstanceID());
    DestroySingleObject(&bundle);
}

namespace
{
WebStream* ProcessContainer(const std::vector<std::string>& fileNames, uint32_t crc, bool corruptCRC)
{
    std::vector<BundleWriter::File> files;
    // File 0 gets 100 bytes of 'a', file 1 gets 101 bytes of 'b', so the files differ in size and
    // content.
    for (size_t i = 0; i < fileNames.size(); ++i)
        files.push_back({fileNames[i], BundleWriter::Bytes(100 + i, static_cast<uint8_t>('a' + i))});
    if (corruptCRC)
    {
        uint32_t value = CRC32Init();
        for (const auto& file : files)
            value = CRC32Update(value, file.data.data(), file.data.size());
        // The checksum runs over the file contents in order. Flipping its lowest bit makes it
        // wrong for certain, whatever the files hold, and replaces the crc argument.
        crc = CRC32Finish(value) ^ 1;
    }
    WebStream* stream = new WebStream("", 0, crc);
    // This is the reference that the FinishedStream destructor releases.
    stream->Retain();
    BundleWriter::ContainerOptions options;
    options.compressed = false;
    const BundleWriter::Bytes container = BundleWriter::BuildContainer(options, files);
    stream->FeedData(container.data(), static_cast<uint32_t>(container.size()), true);
    // Without the wait a test could look at the stream before its outcome is settled.
    stream->WaitForProcessing();
    return stream;
}
} // namespace

FinishedStream::FinishedStream(const std::vector<std::string>& fileNames, uint32_t crc, bool corruptCRC)
    : stream(ProcessContainer(fileNames, crc, corruptCRC))
{
}

Object* ClassTypeQuery::FindComponentOfType(Object& gameObject) const
{
    auto it = components.find(gameObject.GetInstanceID());
    return it == components.end() ? nullptr : it->second;
}

Object* NewObject(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    // Stopping here lets callers use the result without a null check.
    if (object == nullptr)
        std::abort();
    return object;
}

AssetBundle* NewBundle()
{
    // The cast holds because the object was produced with the class ID of AssetBundle.
    return static_cast<AssetBundle*>(NewObject(AssetBundle::kClassID));
}
