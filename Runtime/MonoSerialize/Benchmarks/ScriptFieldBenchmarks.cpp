// Reading and writing script fields through the command tables: 10k
// behaviours of 20 mixed fields, and a float array of a million elements
// against a plain memcpy of the same bytes.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/MonoSerialize/ScriptSerializationServices.h"
#include "Runtime/MonoSerialize/TransferScriptFields.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
using namespace ScriptRuntime;
using Bytes = std::vector<unsigned char>;

// These structs are copied byte for byte into the engine's value types, so the number, type and
// order of their floats must match: Vector3 is three floats, 12 bytes.
struct Vector3 { float x = 0, y = 0, z = 0; };
struct Quaternion { float x = 0, y = 0, z = 0, w = 1; };
struct Color { float r = 1, g = 1, b = 1, a = 1; };
struct Rect { float x = 0, y = 0, width = 1, height = 1; };
enum class Mode : std::int32_t { Idle, Busy };

// Twenty fields of different widths, so that a run meets four and eight byte numbers, single
// bytes, structs, an enum and a string. A new member also needs its Field call in
// DescribeScriptClass, and changing the mix makes earlier timings incomparable.
class Mixed : public System::Object
{
public:
    std::int32_t a = 1, b = 2, c = 3, d = 4, e = 5;
    float speed = 1, angle = 2, range = 3, weight = 4;
    bool active = true, visible = false;
    Vector3 position, velocity;
    Quaternion rotation;
    Color tint;
    Ref<System::String> label;
    Mode mode = Mode::Busy;
    Rect area;
    double time = 6;
    std::uint8_t layer = 7;

    static void DescribeScriptClass(ClassBuilder<Mixed>& m)
    {
        m.Name("Bench", "Mixed").Field("a", &Mixed::a).Field("b", &Mixed::b).Field("c", &Mixed::c)
            .Field("d", &Mixed::d).Field("e", &Mixed::e).Field("speed", &Mixed::speed).Field("angle", &Mixed::angle)
            .Field("range", &Mixed::range).Field("weight", &Mixed::weight).Field("active", &Mixed::active)
            .Field("visible", &Mixed::visible).Field("position", &Mixed::position).Field("velocity", &Mixed::velocity)
            .Field("rotation", &Mixed::rotation).Field("tint", &Mixed::tint).Field("label", &Mixed::label)
            .Field("mode", &Mixed::mode).Field("area", &Mixed::area).Field("time", &Mixed::time)
            .Field("layer", &Mixed::layer);
    }
};

// Holds a single field, so the cost of walking the commands is negligible beside that of moving
// the elements.
class FloatArray : public System::Object
{
public:
    System::ArrayOf<float> values;
    static void DescribeScriptClass(ClassBuilder<FloatArray>& f) { f.Name("Bench", "FloatArray").Field("values", &FloatArray::values); }
};

// Each benchmark that uses script objects calls this first. The static variable makes the setup
// run once per process, whichever benchmark comes first.
void Start()
{
    static bool started = [] {
        Initialize("Bench");
        Image& image = CreateImage("Bench.dll");
        ClassBuilder<Vector3>(image).Name("DivivUvozev", "Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
        ClassBuilder<Quaternion>(image).Name("DivivUvozev", "Quaternion").Field("x", &Quaternion::x).Field("y", &Quaternion::y)
            .Field("z", &Quaternion::z).Field("w", &Quaternion::w);
        ClassBuilder<Color>(image).Name("DivivUvozev", "Color").Field("r", &Color::r).Field("g", &Color::g)
            .Field("b", &Color::b).Field("a", &Color::a);
        ClassBuilder<Rect>(image).Name("DivivUvozev", "Rect").Field("x", &Rect::x).Field("y", &Rect::y)
            .Field("width", &Rect::width).Field("height", &Rect::height);
        ClassBuilder<Mode>(image).Name("Bench", "Mode");
        RegisterClass<Mixed>(image);
        RegisterClass<FloatArray>(image);
        // The engine hooks keep the address of this object, so it has to outlive the function.
        static ScriptSerializationServices services;
        // Set after the classes are registered, since ClassOf needs them. Only the classes used by
        // the benchmark fields are filled in.
        services.classes.systemObject = ClassOf<System::Object>();
        services.classes.vector3 = ClassOf<Vector3>();
        services.classes.quaternion = ClassOf<Quaternion>();
        services.classes.color = ClassOf<Color>();
        services.classes.rect = ClassOf<Rect>();
        GetEngineHooks().scriptSerialization = &services;
        return true;
    }();
    (void)started;
}

// Serves a byte vector to the reader as if it were a cached file, in blocks of 64 KB. It keeps a
// reference and copies nothing, so the vector must live, and keep its size, as long as the source
// is in use.
class ByteSource : public CacheReaderBase
{
public:
    explicit ByteSource(const Bytes& bytes) : m_Bytes(bytes) {}
    // The caller must keep position plus size within the vector; no length is checked here.
    void DirectRead(void* destination, std::size_t position, std::size_t size) override
    {
        std::memcpy(destination, m_Bytes.data() + position, size);
    }
    int LockCacheBlock(int block, unsigned char** start, unsigned char** end) override
    {
        // Both ends are clamped to the data. With 100000 bytes, block 1 spans 65536 to 100000 and
        // block 2 is empty.
        std::size_t begin = std::min(m_Bytes.size(), std::size_t(block) * kBlockSize);
        *start = const_cast<unsigned char*>(m_Bytes.data()) + begin;
        *end = const_cast<unsigned char*>(m_Bytes.data()) + std::min(m_Bytes.size(), begin + kBlockSize);
        return 1;
    }
    // The blocks point straight into the vector, so there is nothing to release.
    void UnlockCacheBlock(int) override {}
    int GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "bench"; }
    std::size_t GetFileLength() const override { return m_Bytes.size(); }

private:
    static constexpr int kBlockSize = 1 << 16;
    const Bytes& m_Bytes;
};

// Writes the objects one after another into a single stream. The slot is shared by the calls, so
// the field commands need not be worked out for each object. CompleteWriting has to come last,
// when the writer's remaining data is handed over.
template<class T> void WriteAll(const std::vector<Ref<T>>& objects, FieldCommandTableSlot& slot, BlockMemoryCacheWriter& writer)
{
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    for (const Ref<T>& object : objects)
        TransferScriptFields(transfer, object.Get(), object->GetClass(), &slot);
    transfer.GetCachedWriter().CompleteWriting();
}

template<class T> Bytes WriteToBytes(const std::vector<Ref<T>>& objects, FieldCommandTableSlot& slot)
{
    BlockMemoryCacheWriter writer;
    WriteAll(objects, slot, writer);
    Bytes bytes(writer.GetFileLength());
    // The writer stores its data in separate blocks, so byte i lies in block i / kBlockSize at
    // offset i % kBlockSize. This slow copy belongs to the preparation and is not timed.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = writer.GetBlocks()[i / BlockMemoryCacheWriter::kBlockSize][i % BlockMemoryCacheWriter::kBlockSize];
    return bytes;
}

// Reads back into existing objects. They must match, in class, number and order, those the bytes
// were written from, because the position in the stream alone decides which field a value goes to.
template<class T> void ReadAll(const std::vector<Ref<T>>& objects, const Bytes& bytes, FieldCommandTableSlot& slot)
{
    ByteSource source(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    for (const Ref<T>& object : objects)
        TransferScriptFields(transfer, object.Get(), object->GetClass(), &slot);
    transfer.GetCachedReader().End();
}

std::vector<Ref<Mixed>> MakeBehaviours()
{
    std::vector<Ref<Mixed>> objects;
    for (int i = 0; i < 10000; ++i)
    {
        objects.push_back(MakeRef<Mixed>());
        // The label is the one field without a default value; unset, it would leave the string
        // path with no text to carry.
        objects.back()->label = System::String::New("lamp");
    }
    return objects;
}

// Objects and writer are made before the loop, so only the transfer is timed.
void BM_Write10kBehaviours(benchmark::State& state)
{
    Start();
    FieldCommandTableSlot slot{nullptr};
    std::vector<Ref<Mixed>> objects = MakeBehaviours();
    BlockMemoryCacheWriter writer;
    for (auto _ : state)
        WriteAll(objects, slot, writer);
    // Every iteration handles 10000 behaviours, so the reported rate is in behaviours per second.
    state.SetItemsProcessed(state.iterations() * std::int64_t(objects.size()));
    // The table in the slot belongs to this function and is released after the timed loop.
    ReleaseFieldCommandTable(slot);
}
BENCHMARK(BM_Write10kBehaviours)->Unit(benchmark::kMillisecond);

void BM_Read10kBehaviours(benchmark::State& state)
{
    Start();
    FieldCommandTableSlot slot{nullptr};
    std::vector<Ref<Mixed>> objects = MakeBehaviours();
    // The input is produced once, by the same writing code. Every iteration then overwrites the
    // objects with the values they already hold, so later runs do the same work as the first.
    Bytes bytes = WriteToBytes(objects, slot);
    for (auto _ : state)
        ReadAll(objects, bytes, slot);
    state.SetItemsProcessed(state.iterations() * std::int64_t(objects.size()));
    ReleaseFieldCommandTable(slot);
}
BENCHMARK(BM_Read10kBehaviours)->Unit(benchmark::kMillisecond);

constexpr std::size_t kMillion = 1000000;

// Returns a vector of one object so that WriteAll and ReadAll can be used unchanged. Each index
// converts to a float exactly, since whole numbers up to 16777216 fit.
std::vector<Ref<FloatArray>> MakeFloatArray()
{
    std::vector<Ref<FloatArray>> objects{MakeRef<FloatArray>()};
    objects[0]->values = System::ArrayOf<float>::New(kMillion);
    for (std::size_t i = 0; i < kMillion; ++i)
        objects[0]->values.begin()[i] = float(i);
    return objects;
}

// The array already has a million elements, so the read refills it without allocating a new script
// array. The elements go through a temporary vector first, which is a second copy that the plain
// memcpy below does not have.
void BM_ReadFloatArrayOfAMillion(benchmark::State& state)
{
    Start();
    FieldCommandTableSlot slot{nullptr};
    std::vector<Ref<FloatArray>> objects = MakeFloatArray();
    Bytes bytes = WriteToBytes(objects, slot);
    for (auto _ : state)
        ReadAll(objects, bytes, slot);
    state.SetBytesProcessed(state.iterations() * std::int64_t(kMillion * sizeof(float)));
    ReleaseFieldCommandTable(slot);
}
BENCHMARK(BM_ReadFloatArrayOfAMillion)->Unit(benchmark::kMillisecond);

// Here too the elements are copied into a temporary vector before they enter the stream.
void BM_WriteFloatArrayOfAMillion(benchmark::State& state)
{
    Start();
    FieldCommandTableSlot slot{nullptr};
    std::vector<Ref<FloatArray>> objects = MakeFloatArray();
    BlockMemoryCacheWriter writer;
    for (auto _ : state)
        WriteAll(objects, slot, writer);
    // Counts the four million bytes of elements only, the same figure as in the memcpy run, so the
    // two rates can be compared directly.
    state.SetBytesProcessed(state.iterations() * std::int64_t(kMillion * sizeof(float)));
    ReleaseFieldCommandTable(slot);
}
BENCHMARK(BM_WriteFloatArrayOfAMillion)->Unit(benchmark::kMillisecond);

// The floor: one copy of the same four megabytes.
void BM_MemcpyFloatsOfAMillion(benchmark::State& state)
{
    // Both buffers are filled on construction, which touches their memory before the timing
    // starts.
    std::vector<float> source(kMillion, 1.0f), destination(kMillion);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), kMillion * sizeof(float));
        // Makes the compiler assume that memory is read here, so it does not treat the repeated
        // copies as unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kMillion * sizeof(float)));
}
BENCHMARK(BM_MemcpyFloatsOfAMillion)->Unit(benchmark::kMillisecond);
} // namespace
