// Cached uniform setters and the uniform-buffer store, on the fake GL.
#include "Runtime/GfxDevice/GLES/UniformBufferStoreGLES.h"
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"

#include "Platform/GLES/Testing/FakeGL.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Builds a cache over two vectors and two matrices, placed at different locations. The second
// argument of AddVectorParam tells float (0) from integer (1), so location 5 is sent through the
// integer call.
class UniformCacheGLESFake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        params.AddVectorParam(2, 0, 4, "_Color", -1, nullptr);
        params.AddVectorParam(5, 1, 2, "_Count", -1, nullptr);
        params.AddMatrixParam(7, 0, "_Matrix", 4, 4, -1, nullptr);
        params.AddMatrixParam(8, 0, "_Matrix3", 3, 3, -1, nullptr);
        CreateUniformCacheGLES(cache, params, -1, -1);
    }
    void TearDown() override { FreeUniformCacheGLES(cache); }

    // Declared first, so it is constructed before the cache and outlives it.
    FakeGL fake;
    GpuProgramParameters params;
    UniformCacheGLES cache;
};
} // namespace

// The cache is an array indexed by location, so its size is the highest vector location plus one.
// An extra location passed at creation can raise it, here 11 to a count of 12, and -1 adds
// nothing.
TEST_F(UniformCacheGLESFake, SizedByTheHighestVectorAndExtraLocation)
{
    EXPECT_EQ(6, cache.count); // vector location 5; matrices do not count
    UniformCacheGLES other;
    CreateUniformCacheGLES(other, params, 11, -1);
    EXPECT_EQ(12, other.count);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(other.values);
    // Each location has 16 bytes, one vec4. The 0xFF fill is a NaN pattern that no ordinary value
    // matches, so the first set is sent even when it is zero.
    for (int i = 0; i < 12 * 16; ++i)
        ASSERT_EQ(0xFF, bytes[i]);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(other.values) % 16);
    FreeUniformCacheGLES(other);
    EXPECT_EQ(0, other.count);
    EXPECT_EQ(nullptr, other.values);
}

// A set reaches GL only if its bits differ from the cached ones at that location.
TEST_F(UniformCacheGLESFake, SendsOnlyChangedBits)
{
    const float value[4] = {1, 2, 3, 4};
    SetUniform4GLES(cache, false, 2, value);
    SetUniform4GLES(cache, false, 2, value);
    EXPECT_EQ(1, fake.CountCalls("glUniform4fv"));

    const float zero[1] = {0.0f};
    // Equal to 0.0f as a float but different in the sign bit, so it is sent again and the count
    // becomes 2.
    const float negativeZero[1] = {-0.0f};
    SetUniform1GLES(cache, false, 3, zero);
    SetUniform1GLES(cache, false, 3, negativeZero);
    EXPECT_EQ(2, fake.CountCalls("glUniform1fv"));

    // Only the first two words of a 2-component set count.
    const float pair[4] = {7, 8, 100, 200};
    const float pairOther[4] = {7, 8, 300, 400};
    SetUniform2GLES(cache, false, 4, pair);
    SetUniform2GLES(cache, false, 4, pairOther);
    EXPECT_EQ(1, fake.CountCalls("glUniform2fv"));
    // Location -1 is ignored.
    SetUniform4GLES(cache, false, -1, value);
    EXPECT_EQ(1, fake.CountCalls("glUniform4fv"));
}

// Integer uniforms arrive as floats and are converted before sending. -2.7 must become -2;
// rounding down would give -3.
TEST_F(UniformCacheGLESFake, IntegerUniformsTruncateTowardZero)
{
    GLint sent[4] = {};
    // Static because the replacement entry is a plain function pointer, and a lambda that converts
    // to one cannot capture.
    static GLint* target;
    target = sent;
    fake.Dispatch().Uniform2iv = [](GLint, GLsizei, const GLint* values) { std::memcpy(target, values, 8); };
    const float values[4] = {2.7f, -2.7f, 0, 0};
    SetUniform2GLES(cache, true, 5, values);
    EXPECT_EQ(2, sent[0]);
    EXPECT_EQ(-2, sent[1]);
}

TEST_F(UniformCacheGLESFake, ValuesFromACursorAndFromTheBuiltinBlock)
{
    // Cursor: vector, integer vector, 4x4 matrix (count + 16), 3x3 matrix.
    std::vector<uint8_t> buffer(16 + 16 + 68 + 68);
    // The values are packed in parameter order: the float vector at byte 0, the integer vector at
    // 16, and the matrices at 32 and 100. Each matrix is a 4-byte count and 16 floats, 68 bytes,
    // and the 3x3 one takes the same space.
    float* floats = reinterpret_cast<float*>(buffer.data());
    floats[0] = 0.5f;
    floats[4] = 3.9f;
    const int32_t count = 16;
    std::memcpy(buffer.data() + 32, &count, 4);
    std::memcpy(buffer.data() + 100, &count, 4);
    params.MakeReady();
    const uint8_t* end = SetUniformValuesGLES(cache, params, nullptr, buffer.data());
    // The returned cursor must stand at byte 168, just past the last matrix. A wrong step for any
    // parameter would misplace all that follow.
    EXPECT_EQ(buffer.data() + buffer.size(), end);
    EXPECT_EQ(1, fake.CountCalls("glUniform4fv"));
    EXPECT_EQ(1, fake.CountCalls("glUniform2iv"));
    EXPECT_EQ(1, fake.CountCalls("glUniformMatrix4fv"));
    EXPECT_EQ(1, fake.CountCalls("glUniformMatrix3fv"));
    // Again: vectors are cached, matrices always sent.
    SetUniformValuesGLES(cache, params, nullptr, buffer.data());
    EXPECT_EQ(1, fake.CountCalls("glUniform4fv"));
    EXPECT_EQ(2, fake.CountCalls("glUniformMatrix4fv"));

    // The built-in block: a built-in vector read by its index.
    GpuProgramParameters builtins;
    builtins.AddVectorParam(0, 0, 4, "_glesFFColor", -1, nullptr);
    UniformCacheGLES builtinCache;
    CreateUniformCacheGLES(builtinCache, builtins, -1, -1);
    BuiltinShaderParamValues values;
    values.SetVectorParam(kShaderVecFFColor, {0.25f, 0.5f, 0.75f, 1.0f});
    // Drops the calls counted above, so the next count covers the built-in vector alone.
    fake.ClearCalls();
    SetUniformValuesGLES(builtinCache, builtins, reinterpret_cast<const uint8_t*>(&values), nullptr);
    ASSERT_EQ(1, fake.CountCalls("glUniform4fv"));
    // Location 0 owns the first four floats, and the cache keeps what was last sent.
    const float* sent = builtinCache.values;
    EXPECT_EQ(0.25f, sent[0]);
    EXPECT_EQ(1.0f, sent[3]);
    FreeUniformCacheGLES(builtinCache);
}

namespace
{
// Points the active extension table at one owned by the fixture, so that binding a buffer base
// goes to the fake.
class UniformBufferStoreGLESFake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered before its pointer is copied into the table below.
        fake.AddEntryPoint("glBindBufferBase");
        previous = GetExtensionTablesGLES().active;
        table.BindBufferBase = fake.Dispatch().BindBufferBase;
        GetExtensionTablesGLES().active = &table;
    }
    void TearDown() override
    {
        // The store is cleared while the fixture's table is still active. The old table is then
        // put back, because this one is destroyed with the fixture.
        ClearUniformBuffersGLES(store);
        GetExtensionTablesGLES().active = previous;
    }
    FakeGL fake;
    ExtensionFunctionsGLES table;
    ExtensionFunctionsGLES* previous = nullptr;
    UniformBufferStoreGLES store;
};
} // namespace

// A buffer is identified by its id together with its size, so creating the same pair twice makes
// one GL buffer.
TEST_F(UniformBufferStoreGLESFake, CreatedOnceFoundAndBound)
{
    CreateUniformBufferGLES(store, 12, 64);
    CreateUniformBufferGLES(store, 12, 64);
    ASSERT_EQ(1u, store.buffers.size());
    // The id sits in the low 16 bits and the size above them: 12 + 64 * 65536 = 4194316.
    EXPECT_EQ(12u | (64u << 16), store.keys[0]);
    EXPECT_EQ(1, fake.CountCalls("glGenBuffers"));
    EXPECT_EQ(-1, store.buffers[0].bindingPoint);
    EXPECT_EQ(-1, FindUniformBufferGLES(store, 12, 0, 32)); // another size
    // A lookup returns the index and records the binding point it was given. Passing -1, as below,
    // only looks and keeps the recorded point.
    EXPECT_EQ(0, FindUniformBufferGLES(store, 12, 3, 64));
    EXPECT_EQ(3, store.buffers[0].bindingPoint);
    EXPECT_EQ(0, FindUniformBufferGLES(store, 12, -1, 64));
    EXPECT_EQ(3, store.buffers[0].bindingPoint);
    ResetUniformBufferBindingsGLES(store);
    EXPECT_EQ(-1, store.buffers[0].bindingPoint);
}

// The store keeps a CPU copy of each buffer and compares writes with it. Data is uploaded only
// when dirty, but the binding is made on every upload.
TEST_F(UniformBufferStoreGLESFake, UnchangedWritesStayCleanButAreBoundAgain)
{
    CreateUniformBufferGLES(store, 5, 16);
    // Gives the buffer binding point 1, which the upload below binds it to.
    FindUniformBufferGLES(store, 5, 1, 16);
    fake.ClearCalls();
    UploadUniformBuffersGLES(store); // dirty from creation
    EXPECT_EQ(1, fake.CountCalls("glBufferData"));
    EXPECT_EQ(1, fake.CountCalls("glBindBufferBase"));

    const float zero = 0.0f; // the copy starts zero-filled
    WriteUniformBufferGLES(store, 0, 4, &zero, 4);
    EXPECT_EQ(0, store.buffers[0].dirty);
    UploadUniformBuffersGLES(store);
    EXPECT_EQ(1, fake.CountCalls("glBufferData"));
    EXPECT_EQ(2, fake.CountCalls("glBindBufferBase"));

    const float one = 1.0f;
    // Bytes 12 to 15 are the last four of 16, so this write just fits and marks the buffer dirty.
    WriteUniformBufferGLES(store, 0, 12, &one, 4);
    EXPECT_EQ(1, store.buffers[0].dirty);
    UploadUniformBuffersGLES(store);
    EXPECT_EQ(2, fake.CountCalls("glBufferData"));
    EXPECT_EQ(0, store.buffers[0].dirty);
    // A write past the end is refused.
    WriteUniformBufferGLES(store, 0, 14, &one, 4);
    // Offset 14 plus 4 bytes would end at 18, past the size of 16, so neither the copy nor the
    // dirty flag changes.
    EXPECT_EQ(0, store.buffers[0].dirty);
}
