#pragma once
// Engine start-up for the bundle tests, stand-ins for the engine services
// bundle loading calls, and finished web streams made to order.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/AssetBundles/AssetBundleLookup.h"
#include "Runtime/AssetBundles/AssetBundleServices.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/WebStream/WebStream.h"

#include <map>
#include <set>
#include <string>
#include <vector>

ObjectTestStartup MakeAssetBundleTestStartup();

// Class 1 as this binary knows it: an object carrying components.
class TestGameObject : public EditorExtension
{
public:
    using Super = EditorExtension;
    static constexpr int kClassID = 1;
    using EditorExtension::EditorExtension;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();
};

// Class 49, an asset that a bundle lists.
class TestTextAsset : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 49;
    using NamedObject::NamedObject;
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();
};

class FakeBundleServices : public AssetBundleServices
{
public:
    void LockPersistentManager() override { ++lockDepth; }
    void UnlockPersistentManager() override { --lockDepth; }
    bool IsFileLoaded(const std::string& path) override { return loadedFiles.count(path) != 0; }
    bool AddMemoryFile(const std::string& path, uint8_t** blocks, uint32_t start, uint32_t end) override;
    int GetClassIDOfFileObject(const std::string& path, int localIdentifier) override;
    int GetInstanceIDOfFileObject(const std::string& path, int localIdentifier) override;
    bool FindScriptHash(const std::string& className, const std::string& nameSpace, const std::string& assemblyName,
                        uint32_t& hash) override;
    uint32_t GetRuntimeClassHash(int classID) override;
    void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllObjects) override;

    int lockDepth = 0;
    std::set<std::string> loadedFiles;
    std::string refusedFile;
    std::vector<std::string> addedFiles;
    bool registeredUnderLock = true;
    // (path, local identifier) -> (class ID, instance ID)
    std::map<std::pair<std::string, int>, std::pair<int, int>> fileObjects;
    // "namespace.class@assembly" -> hash
    std::map<std::string, uint32_t> scriptHashes;
    std::map<int, uint32_t> classHashes;
    std::vector<int> unloadedBundles;
};

// Installs the services for the life of the object.
class ScopedBundleServices
{
public:
    explicit ScopedBundleServices(AssetBundleServices* services) { SetAssetBundleServices(services); }
    ~ScopedBundleServices() { SetAssetBundleServices(nullptr); }
};

// A web stream that has processed a stored container of the named files.
class FinishedStream
{
public:
    explicit FinishedStream(const std::vector<std::string>& fileNames, uint32_t crc = 0, bool corruptCRC = false);
    ~FinishedStream() { stream->Release(); }
    WebStream* stream;
};

// Matches objects of one class (and its derived classes) and the components
// registered for game objects.
class ClassTypeQuery : public AssetTypeQuery
{
public:
    explicit ClassTypeQuery(int classID) : m_ClassID(classID) {}
    bool IsOfType(Object& object) const override { return object.IsDerivedFrom(m_ClassID); }
    Object* FindComponentOfType(Object& gameObject) const override;

    std::map<int, Object*> components;

private:
    int m_ClassID;
};

// A new object of a class this binary produces; never null.
Object* NewObject(int classID);
AssetBundle* NewBundle();
