#include <benchmark/benchmark.h>

#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
void StartClasses()
{
    static bool started = [] {
        ObjectTestStartup startup;
        startup.classes = {MakeClassImplementation<TextAsset>()};
        StartObjectTestEnvironment(startup);
        return true;
    }();
    (void)started;
}

// A serialized file laid into memory blocks as a bundle holds it.
struct BlockFile
{
    std::vector<unsigned char> storage;
    std::vector<unsigned char*> blocks;
    std::size_t length = 0;

    explicit BlockFile(const std::vector<std::uint8_t>& bytes) : length(bytes.size())
    {
        const std::size_t blockSize = SerializedFile::kMemoryBlockSize;
        const std::size_t count = (length + blockSize - 1) / blockSize;
        storage.assign(count * blockSize, 0);
        std::memcpy(storage.data(), bytes.data(), bytes.size());
        for (std::size_t i = 0; i < count; ++i)
            blocks.push_back(storage.data() + i * blockSize);
    }
    bool Open(SerializedFile& file) const
    {
        return file.InitializeMemoryBlocks("bench", blocks.data(), blocks.size(), length, 0, 0);
    }
};

// 100k small entries with every other identifier, so half the lookups miss.
const BlockFile& ManyObjects()
{
    static const BlockFile file = [] {
        SerializedFileWriter writer;
        for (int i = 0; i < 100000; ++i)
        {
            SerializedFileWriterObject object;
            object.localIdentifier = 2 * i + 2;
            object.classID = TextAsset::kClassID;
            object.bytes.assign(12, 0);
            writer.AddObjectBytes(object);
        }
        return BlockFile(writer.Build());
    }();
    return file;
}

void BM_OpenFileWith100kObjects(benchmark::State& state)
{
    StartClasses();
    const BlockFile& bytes = ManyObjects();
    for (auto _ : state)
    {
        SerializedFile file;
        benchmark::DoNotOptimize(bytes.Open(file));
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_OpenFileWith100kObjects)->Unit(benchmark::kMillisecond);

void BM_LookUpIDsIn100kObjects(benchmark::State& state)
{
    StartClasses();
    SerializedFile file;
    ManyObjects().Open(file);
    std::mt19937 random(7);
    std::vector<std::int32_t> ids(4096);
    for (std::int32_t& id : ids)
        id = std::int32_t(random() % 200000);
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(file.IsAvailable(ids[next]));
        next = (next + 1) % ids.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookUpIDsIn100kObjects);

constexpr int kSmallObjects = 10000;

const BlockFile& SmallTextAssets()
{
    static const BlockFile file = [] {
        SerializedFileWriter writer;
        auto* text = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemTextAsset, kCreateObjectDefault));
        text->SetName("small");
        text->SetScript("a short text of some bytes");
        for (int i = 0; i < kSmallObjects; ++i)
            writer.AddObject(i + 1, *text);
        DestroySingleObject(text);
        return BlockFile(writer.Build());
    }();
    return file;
}

void BM_Read10kSmallObjectsFromMemoryBlocks(benchmark::State& state)
{
    StartClasses();
    SerializedFile file;
    SmallTextAssets().Open(file);
    std::vector<Object*> objects;
    for (int i = 0; i < kSmallObjects; ++i)
        objects.push_back(Object::Produce(TextAsset::kClassID, 0, kMemTextAsset, kCreateObjectDefault));
    for (auto _ : state)
        for (int i = 0; i < kSmallObjects; ++i)
            file.ReadObject(i + 1, 0, kCreateObjectDefault, true, nullptr, objects[i]);
    state.SetItemsProcessed(state.iterations() * kSmallObjects);
    for (Object* object : objects)
        DestroySingleObject(object);
}
BENCHMARK(BM_Read10kSmallObjectsFromMemoryBlocks)->Unit(benchmark::kMicrosecond);

// The floor: copying the same objects' bytes out of the blocks.
void BM_Memcpy10kSmallObjectsBytes(benchmark::State& state)
{
    StartClasses();
    const BlockFile& bytes = SmallTextAssets();
    SerializedFile file;
    bytes.Open(file);
    std::vector<unsigned char> destination(4096);
    for (auto _ : state)
        for (const SerializedObjectEntry& entry : file.GetObjects())
        {
            const std::size_t block = entry.byteStart / SerializedFile::kMemoryBlockSize;
            const std::size_t at = entry.byteStart % SerializedFile::kMemoryBlockSize;
            const std::size_t inBlock = std::min<std::size_t>(entry.byteSize, SerializedFile::kMemoryBlockSize - at);
            std::memcpy(destination.data(), bytes.blocks[block] + at, inBlock);
            if (inBlock < entry.byteSize)
                std::memcpy(destination.data() + inBlock, bytes.blocks[block + 1], entry.byteSize - inBlock);
            benchmark::DoNotOptimize(destination.data());
        }
    state.SetItemsProcessed(state.iterations() * kSmallObjects);
}
BENCHMARK(BM_Memcpy10kSmallObjectsBytes)->Unit(benchmark::kMicrosecond);
} // namespace
