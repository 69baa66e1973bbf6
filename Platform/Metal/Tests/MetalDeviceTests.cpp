/*
 * Checks what the device hands out and how it refuses bad requests. Refusals come back as null
 * rather than as a crash, and the library and pipeline calls also fill in an error object. The
 * creation test builds a chain, from library to function to pipeline state, where each step needs
 * the result of the one before.
 */
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/Testing/MetalStandInScope.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MetalDeviceGLES3, NoDeviceWhileTheStandInIsOff)
{
    SetMetalStandInEnabled(false);
    EXPECT_EQ(MTLCreateSystemDefaultDevice(), nullptr);
}

TEST(MetalDeviceGLES3, BuffersHaveCPUContentsOrAreNil)
{
    MetalStandInScope scope;
    MTLDevice* device = scope.device();
    MTLBuffer* empty = device->newBufferWithLength(100, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->length(), 100u);
    // The last byte shows that the whole length is zero-filled, or at least reaches its end.
    EXPECT_EQ(static_cast<const uint8_t*>(empty->contents())[99], 0);
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    MTLBuffer* filled = device->newBufferWithBytes(ones, sizeof ones, 0);
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(std::memcmp(filled->contents(), ones, sizeof ones), 0);
    filled->setLabel("Ones");
    EXPECT_EQ(filled->label(), "Ones");
    // Three refusals: no length, one byte over the limit, and no source to copy from.
    EXPECT_EQ(device->newBufferWithLength(0, 0), nullptr);
    EXPECT_EQ(device->newBufferWithLength(kMetalMaxBufferLength + 1, 0), nullptr);
    EXPECT_EQ(device->newBufferWithBytes(nullptr, 16, 0), nullptr);
    empty->release();
    filled->release();
}

TEST(MetalDeviceGLES3, CreationFailuresAnswerNilWithAnError)
{
    MetalStandInScope scope;
    MTLDevice* device = scope.device();
    NSError* error = nullptr;
    EXPECT_EQ(device->newLibraryWithSource("", nullptr, &error), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->localizedDescription().empty());
    MTLLibrary* library = device->newLibraryWithSource("vertex float4 vs_main() {}", nullptr, &error);
    ASSERT_NE(library, nullptr);
    MTLFunction* function = library->newFunctionWithName("vs_main");
    ASSERT_NE(function, nullptr);
    // A prefix of an existing name must not match.
    EXPECT_EQ(library->newFunctionWithName("vs_mai"), nullptr) << "whole names only";
    auto* pipeline = new MTLRenderPipelineDescriptor();
    // Cleared because the earlier failure left it set, which would let the later check pass by
    // itself.
    error = nullptr;
    // The descriptor has no vertex function yet, and that alone makes it fail: the same descriptor
    // succeeds once one is set.
    EXPECT_EQ(device->newRenderPipelineStateWithDescriptor(pipeline, &error), nullptr);
    EXPECT_NE(error, nullptr);
    pipeline->setVertexFunction(function);
    // Passing no error slot is allowed.
    MTLRenderPipelineState* state = device->newRenderPipelineStateWithDescriptor(pipeline, nullptr);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Description().vertexFunction(), function);
    auto* texture = new MTLTextureDescriptor();
    texture->setPixelFormat(12345);
    EXPECT_EQ(device->newTextureWithDescriptor(texture), nullptr) << "a format the stand-in cannot hold";
    texture->release();
    state->release();
    pipeline->release();
    function->release();
    library->release();
}
