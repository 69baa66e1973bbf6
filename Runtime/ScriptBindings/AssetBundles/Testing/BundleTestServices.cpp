/*
 * Serves one ready-made bundle to the bundle loading code. The constructor builds the game object
 * and the bundle that lists it, then installs the object as the services; loading then registers
 * its files here and asks for object 1 of kFile, which is answered with that bundle's ID.
 * BundleBytes makes the download to go with it, and its first file name decides whether the lookup
 * succeeds.
 */
#include "Runtime/ScriptBindings/AssetBundles/Testing/BundleTestServices.h"
#include <vector>
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Tools/BundleWriter/BundleWriter.h"

namespace
{
template <class T> T* Produce(int classID)
{
    return static_cast<T*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
}
} // namespace

BundleTestServices::BundleTestServices()
{
    hero = Produce<Ruvov::GameObject>(Ruvov::GameObject::kClassID);
    hero->SetName("Hero");
    bundle = Produce<AssetBundle>(AssetBundle::kClassID);
    AssetInfo info;
    info.asset = PPtr<Object>(hero->GetInstanceID());
    bundle->m_Container.emplace("hero", info);
    bundle->m_MainAsset = info;
    bundleID = bundle->GetInstanceID();
    // Installed last, when the bundle and its ID are ready to be served.
    SetAssetBundleServices(this);
}

BundleTestServices::~BundleTestServices() { SetAssetBundleServices(nullptr); }

bool BundleTestServices::AddMemoryFile(const std::string& path, uint8_t**, uint32_t, uint32_t)
{
    files.insert(path);
    return true;
}

int BundleTestServices::GetClassIDOfFileObject(const std::string& path, int localIdentifier)
{
    // Only object 1 of kFile exists; any other pair gets class -1 here and instance ID 0 below.
    return path == kFile && localIdentifier == 1 ? AssetBundle::kClassID : -1;
}

int BundleTestServices::GetInstanceIDOfFileObject(const std::string& path, int localIdentifier)
{
    return path == kFile && localIdentifier == 1 ? bundleID : 0;
}

// Destroys the bundle alone and ignores the flag, so the hero outlives its bundle.
void BundleTestServices::UnloadAssetBundle(AssetBundle& unloaded, bool) { DestroySingleObject(&unloaded); }

std::string BundleBytes(const std::string& firstFile)
{
    BundleWriter::ContainerOptions options;
    options.compressed = false;
    BundleWriter::Bytes container =
        BundleWriter::BuildContainer(options, std::vector<BundleWriter::File>{{firstFile, BundleWriter::Bytes(2000, 3)}});
    return std::string(container.begin(), container.end());
}
