/*
 * Builds a small asset bundle from live engine objects and feeds it to a web stream. The objects
 * are made, linked by instance ID, serialized under local identifiers 1 to 4 and destroyed again,
 * so only bytes leave the file writer. The container writer wraps those bytes, and the stream
 * class holds the result once it has been processed.
 */
#include "Runtime/Player/Testing/TestAssetBundle.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/WebStream/WebStream.h"
#include "Tools/BundleWriter/BundleWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
template<class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// The index and size pick a run of the bundle's preload table: 0 and 2 cover the hero and its
// transform, 2 and 1 cover the notes alone. Reordering the table means changing these numbers too.
AssetInfo Asset(Object& object, std::int32_t preloadIndex, std::int32_t preloadSize)
{
    AssetInfo info;
    info.preloadIndex = preloadIndex;
    info.preloadSize = preloadSize;
    info.asset = PPtr<Object>(object.GetInstanceID());
    return info;
}
} // namespace

std::vector<std::uint8_t> WriteTestAssetBundleFile(const TestAssetBundleContents& contents)
{
    Ruvov::GameObject* hero = MakeGameObject("Hero");
    Transform* transform = hero->GetTransform();
    auto* notes = Produce<TextAsset>();
    notes->SetName("Notes");
    notes->SetScript(EngineString(contents.notesLength, 'n'));
    auto* bundle = Produce<AssetBundle>();
    bundle->m_PreloadTable = {PPtr<Object>(hero->GetInstanceID()), PPtr<Object>(transform->GetInstanceID()),
                              PPtr<Object>(notes->GetInstanceID())};
    bundle->m_MainAsset = Asset(*hero, 0, 2);
    bundle->m_Container.emplace("hero", bundle->m_MainAsset);
    bundle->m_Container.emplace("notes", Asset(*notes, 2, 1));
    bundle->m_ClassCompatibility = contents.classHashes;
    bundle->m_ScriptCompatibility = contents.scripts;
    bundle->m_RuntimeCompatibility = contents.runtimeCompatibility;

    SerializedFileWriter writer;
    const std::pair<Object*, std::int32_t> objects[] = {{bundle, 1}, {hero, 2}, {transform, 3}, {notes, 4}};
    // Every identifier is mapped before any object is written, since the bundle comes first and
    // refers to objects later in the list.
    for (const auto& [object, local] : objects)
        writer.MapInstanceID(object->GetInstanceID(), 0, local);
    for (const auto& [object, local] : objects)
        writer.AddObject(local, *object);
    std::vector<std::uint8_t> bytes = writer.Build();

    DestroySingleObject(bundle);
    DestroySingleObject(notes);
    // The transform gets no call of its own, as it belongs to the hero.
    DestroyObjectHighLevel(hero);
    // This can only shorten: 0, or a length at or past the end, keeps everything. A limit of 100
    // on a 5000-byte file leaves its first 100 bytes.
    if (contents.truncateFileTo != 0 && contents.truncateFileTo < bytes.size())
        bytes.resize(contents.truncateFileTo);
    return bytes;
}

// Any truncation has happened by the time the container is built, so the container is made around
// the short file and is not itself cut.
std::vector<std::uint8_t> WriteTestAssetBundle(const TestAssetBundleContents& contents)
{
    BundleWriter::ContainerOptions options;
    options.compressed = contents.compressed;
    return BundleWriter::BuildContainer(options,
                                        std::vector<BundleWriter::File>{{contents.fileName, WriteTestAssetBundleFile(contents)}});
}

ProcessedBundleStream::ProcessedBundleStream(const std::vector<std::uint8_t>& container) : stream(new WebStream("", 0, 0))
{
    // This reference is held until the destructor's Release, which keeps the public pointer usable
    // for the life of this object.
    stream->Retain();
    stream->FeedData(container.data(), static_cast<std::uint32_t>(container.size()), true);
    // Waiting here means a caller can read the stream's result straight after construction.
    stream->WaitForProcessing();
}

ProcessedBundleStream::~ProcessedBundleStream() { stream->Release(); }
