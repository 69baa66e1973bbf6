// Side by side: visitor reads against memcpy, the file cacher against
// read(2), and type-tree construction of a 50-field class.
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Files/FileCacherRead.h"
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr std::size_t kFieldCount = 1000000;
constexpr int kBundleBlockSize = 102400;

struct IntStream
{
    IntStream()
    {
        std::size_t size = kFieldCount * sizeof(std::int32_t);
        for (std::size_t at = 0; at < size; at += kBundleBlockSize)
        {
            storage.emplace_back(kBundleBlockSize, static_cast<unsigned char>(at));
            table.push_back(storage.back().data());
        }
    }
    std::vector<std::vector<unsigned char>> storage;
    std::vector<unsigned char*> table;
};

const IntStream& SharedIntStream()
{
    static IntStream stream;
    return stream;
}

void BinaryReadTransferInt32Fields(benchmark::State& state)
{
    const IntStream& stream = SharedIntStream();
    const std::size_t size = kFieldCount * sizeof(std::int32_t);
    for (auto _ : state)
    {
        MemoryCacherReadBlocks cacher(stream.table.data(), size, kBundleBlockSize);
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cacher, 0, size);
        std::int32_t sum = 0;
        for (std::size_t i = 0; i < kFieldCount; ++i)
        {
            std::int32_t value;
            transfer.Transfer(value, "value");
            sum += value;
        }
        transfer.GetCachedReader().End();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}
BENCHMARK(BinaryReadTransferInt32Fields);

void MemcpySameBytes(benchmark::State& state)
{
    const IntStream& stream = SharedIntStream();
    const std::size_t size = kFieldCount * sizeof(std::int32_t);
    std::vector<unsigned char> destination(size);
    for (auto _ : state)
    {
        for (std::size_t at = 0, block = 0; at < size; at += kBundleBlockSize, ++block)
            std::memcpy(destination.data() + at, stream.table[block], std::min<std::size_t>(kBundleBlockSize, size - at));
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}
BENCHMARK(MemcpySameBytes);

constexpr std::size_t kFileSize = 50u * 1024 * 1024;

const std::string& SharedLargeFile()
{
    static const std::string path = [] {
        std::string name = "/tmp/ruvov_cacher_bench_" + std::to_string(getpid());
        FILE* file = std::fopen(name.c_str(), "wb");
        std::vector<unsigned char> chunk(1 << 20, 0x5A);
        for (std::size_t written = 0; written < kFileSize; written += chunk.size())
            std::fwrite(chunk.data(), 1, chunk.size(), file);
        std::fclose(file);
        std::atexit([] { std::remove(SharedLargeFile().c_str()); });
        return name;
    }();
    return path;
}

void FileCacherReadSequential(benchmark::State& state)
{
    const std::string& path = SharedLargeFile();
    std::vector<unsigned char> destination(FileCacherRead::kSerializedFileBlockSize);
    for (auto _ : state)
    {
        FileCacherRead cacher(path, FileCacherRead::kSerializedFileBlockSize, FileCacherRead::kSerializedFileCacheBlockCount);
        int blocks = int((kFileSize + destination.size() - 1) / destination.size());
        for (int block = 0; block < blocks; ++block)
        {
            unsigned char* start;
            unsigned char* end;
            cacher.LockCacheBlock(block, &start, &end);
            std::memcpy(destination.data(), start, std::size_t(end - start));
            cacher.UnlockCacheBlock(block);
        }
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileSize));
}
BENCHMARK(FileCacherReadSequential)->Unit(benchmark::kMillisecond);

void Read2Sequential(benchmark::State& state)
{
    const std::string& path = SharedLargeFile();
    std::vector<unsigned char> destination(FileCacherRead::kSerializedFileBlockSize);
    for (auto _ : state)
    {
        int fd = open(path.c_str(), O_RDONLY);
        while (read(fd, destination.data(), destination.size()) > 0)
            benchmark::DoNotOptimize(destination.data());
        close(fd);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileSize));
}
BENCHMARK(Read2Sequential)->Unit(benchmark::kMillisecond);

// Fifty fields of mixed kinds.
struct FiftyFields
{
    static constexpr int kCount = 50;
    std::int32_t ints[20] = {};
    float floats[20] = {};
    std::string strings[5];
    std::vector<std::int32_t> vectors[5];

    static const char* GetTypeString() { return "FiftyFields"; }
    static const char* Name(int i)
    {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> result;
            for (int n = 0; n < kCount; ++n)
                result.push_back("m_Field" + std::to_string(n));
            return result;
        }();
        return names[i].c_str();
    }
    template<class T> void Transfer(T& transfer)
    {
        int n = 0;
        for (auto& value : ints)
            transfer.Transfer(value, Name(n++));
        for (auto& value : floats)
            transfer.Transfer(value, Name(n++));
        for (auto& value : strings)
            transfer.Transfer(value, Name(n++));
        for (auto& value : vectors)
            transfer.Transfer(value, Name(n++));
    }
};

void TypeTreeOfFiftyFieldClass(benchmark::State& state)
{
    FiftyFields object;
    for (auto _ : state)
    {
        TypeTree tree;
        TypeTreeTransfer transfer(tree, 0, &object, sizeof(object));
        transfer.Transfer(object, "Base");
        benchmark::DoNotOptimize(tree.m_Children.size());
    }
}
BENCHMARK(TypeTreeOfFiftyFieldClass);
} // namespace
