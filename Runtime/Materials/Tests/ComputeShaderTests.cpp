/*
 * Checks how ComputeShader turns its kernels and constant buffers into run-time tables, refuses
 * overfull ones and lays out its stored bytes. The tests that build run-time data first declare a
 * device that installs itself globally and counts live programs and buffers. They destroy the
 * shader before that device leaves scope, so the releases still reach the counters.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/Materials/ComputeShader.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Counts the compute calls and hands out non-null handles.
class ComputeTestDevice : public RecordingGfxDevice
{
public:
    // Remembers the installed device and takes its place; the destructor puts it back, so such
    // devices must be destroyed in the reverse order of their creation.
    ComputeTestDevice() : RecordingGfxDevice(kGfxRendererOpenGLES20)
    {
        previous = GetGfxDevice();
        SetGfxDevice(this);
    }
    ~ComputeTestDevice() override { SetGfxDevice(previous); }
    // The live count doubles as the handle: the first program gets 1, so a handle is not null. A
    // number can be handed out again after a destroy.
    ComputeProgramHandle CreateComputeProgram(const uint8_t*, size_t) override { return ++programs; }
    void DestroyComputeProgram(ComputeProgramHandle& program) override
    {
        --programs;
        program = 0;
    }
    void CreateComputeConstantBuffers(unsigned count, const uint32_t*, uintptr_t*) override { buffers += int(count); }
    void DestroyComputeConstantBuffers(unsigned count, uintptr_t*) override { buffers -= int(count); }

    GfxDevice* previous = nullptr;
    uintptr_t programs = 0;
    int buffers = 0;
};

// The caller owns the object and ends it with DestroySingleObject.
ComputeShader* NewComputeShader()
{
    return static_cast<ComputeShader*>(Object::Produce(ComputeShader::kClassID, 0, kMemShader, kCreateObjectDefault));
}

ComputeShaderCB MakeCB(const char* name, int size)
{
    ComputeShaderCB cb;
    cb.name.Init(name);
    cb.byteSize = size;
    return cb;
}

ComputeShaderResource MakeResource(const char* name, int bindPoint)
{
    ComputeShaderResource resource;
    resource.name.Init(name);
    resource.bindPoint = bindPoint;
    return resource;
}
} // namespace

TEST(ComputeShader, TablesAndConstantBufferLayout)
{
    ComputeTestDevice device;
    ComputeShader* shader = NewComputeShader();
    // The name "A" appears twice, to show which buffer a kernel's binding by name reaches.
    shader->constantBuffers = {MakeCB("A", 16), MakeCB("B", 64), MakeCB("A", 32)};
    ComputeShaderKernel kernel;
    kernel.cbs = {MakeResource("A", 7), MakeResource("Missing", 9)};
    kernel.builtinSamplers = {{3, 5}};
    kernel.outBuffers = {MakeResource("Out", 2)};
    shader->kernels = {kernel};
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);

    ASSERT_EQ(shader->GetRuntimeKernels().size(), 1u);
    const ComputeKernelRuntime& runtime = shader->GetRuntimeKernels()[0];
    // The table has one entry per constant buffer, not per kernel binding. "A" gives 7 to buffer 0
    // only; "B" is not bound by the kernel and the second "A" is passed over, so both hold -1.
    // "Missing" matches no buffer and leaves no trace.
    EXPECT_EQ(runtime.cbBindPoints[0], 7) << "the first buffer of the name";
    EXPECT_EQ(runtime.cbBindPoints[1], -1);
    EXPECT_EQ(runtime.cbBindPoints[2], -1);
    // The pair {3, 5} is packed with its first number in the upper 16 bits: 3 << 16 | 5 is
    // 0x30005.
    EXPECT_EQ(runtime.builtinSamplerBindings[0], 0x30005u);
    EXPECT_EQ(runtime.outBufferBindPoints[0], 2);
    // Offsets are running sums of the sizes: 0, 16, then 16 + 64 = 80. The data ends at 80 + 32 =
    // 112 bytes, all zero at first.
    EXPECT_EQ(shader->GetConstantBufferOffset(1), 16);
    EXPECT_EQ(shader->GetConstantBufferOffset(2), 80);
    EXPECT_EQ(shader->GetConstantBufferData(), std::vector<uint8_t>(112, 0));

    // Waking again rebuilds everything; without releasing the earlier data first, the counters
    // would read 2 programs and 6 buffers.
    shader->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(device.programs, 1u) << "the first wake-up's program was released";
    EXPECT_EQ(device.buffers, 3);
    DestroySingleObject(shader);
    EXPECT_EQ(device.programs, 0u);
    EXPECT_EQ(device.buffers, 0);
}

TEST(ComputeShader, EmptyShaderStillAsksForZeroBuffers)
{
    ComputeTestDevice device;
    ComputeShader* shader = NewComputeShader();
    EXPECT_TRUE(shader->CreateRuntimeData());
    EXPECT_TRUE(shader->GetRuntimeKernels().empty());
    EXPECT_TRUE(shader->GetConstantBufferData().empty());
    DestroySingleObject(shader);
}

TEST(ComputeShader, OverfullTablesAreRefusedWithTheAssetName)
{
    ComputeTestDevice device;
    LogCapture log;
    ComputeShader* shader = NewComputeShader();
    shader->SetName("Blur");
    ComputeShaderKernel kernel;
    kernel.textures.assign(17, MakeResource("T", 0));
    shader->kernels = {kernel};
    // The refusal must leave nothing behind: no run-time kernel and no program on the device.
    EXPECT_FALSE(shader->CreateRuntimeData());
    EXPECT_NE(log.Text().find("'Blur'"), std::string::npos) << log.Text();
    EXPECT_TRUE(shader->GetRuntimeKernels().empty());
    EXPECT_EQ(device.programs, 0u);

    // With the kernels gone, only the 17 constant buffers can cause the second refusal.
    shader->kernels.clear();
    shader->constantBuffers.assign(17, MakeCB("C", 16));
    EXPECT_FALSE(shader->CreateRuntimeData());
    EXPECT_EQ(device.buffers, 0);
    DestroySingleObject(shader);
}

TEST(ComputeShader, StoredFormPadsTheCode)
{
    ComputeShader* shader = NewComputeShader();
    ComputeShaderKernel kernel;
    kernel.name.Init("K");
    kernel.code = {1, 2, 3, 4, 5};
    shader->kernels = {kernel};
    ComputeShaderCB cb = MakeCB("C", 16);
    ComputeShaderParam param;
    param.name.Init("p");
    param.offset = 4;
    cb.params = {param};
    shader->constantBuffers = {cb};
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(*shader, data);
    // Strings and lists start with a four-byte count, low byte first, and their bytes are padded
    // to a multiple of four: the five code bytes are followed by three zeros. In the last row,
    // after the parameter's name, the offset 4 is the second four-byte value.
    const std::vector<std::uint8_t> expected = {
        0, 0, 0, 0,                                         // m_Name
        1, 0, 0, 0, 1, 0, 0, 0, 'K', 0, 0, 0,               // one kernel, its name
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // five empty lists
        5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0,                 // code, padded
        1, 0, 0, 0, 1, 0, 0, 0, 'C', 0, 0, 0, 16, 0, 0, 0,  // one buffer: name, byteSize
        1, 0, 0, 0, 1, 0, 0, 0, 'p', 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.end()), expected);
    DestroySingleObject(shader);
}
