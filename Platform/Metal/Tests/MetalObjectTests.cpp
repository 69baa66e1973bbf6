/*
 * Checks the ownership rules that the other objects build on, then call logging and class lookup.
 * Reference counts are read directly after each step, and the live object count shows whether an
 * object was really destroyed. The descriptor test relies on storing by copy, and the bundle test
 * walks through the states a lookup depends on: switched off, unloaded and loaded.
 */
#include "Platform/Metal/MetalBundle.h"
#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/Testing/MetalStandInScope.h"
#include "Platform/Metal/MetalStandIn.h"

#include <gtest/gtest.h>

TEST(MetalObjectGLES3, RetainReleaseAndAutoreleaseKeepCounts)
{
    const int liveBefore = GetLiveMetalObjectCount();
    // A new object starts with one reference, owned by its creator.
    auto* buffer = new MTLBuffer(64);
    EXPECT_EQ(buffer->retainCount(), 1);
    MetalRetain(buffer);
    EXPECT_EQ(buffer->retainCount(), 2);
    // Hands the extra reference to the pool; the count drops from 2 to 1 at the drain.
    buffer->autorelease();
    EXPECT_EQ(buffer->retainCount(), 2) << "autorelease releases only when the pool drains";
    DrainMetalAutoreleasePool();
    EXPECT_EQ(buffer->retainCount(), 1);
    EXPECT_EQ(GetLiveMetalObjectCount(), liveBefore + 1);
    buffer->release();
    EXPECT_EQ(GetLiveMetalObjectCount(), liveBefore);
}

TEST(MetalObjectGLES3, AssignRetainsTheNewAndReleasesTheOld)
{
    auto* first = new MTLBuffer(16);
    auto* second = new MTLBuffer(16);
    MTLBuffer* slot = nullptr;
    MetalAssign(slot, first);
    // The first buffer goes from 1 to 2 and back to 1 as the slot moves on, while the second rises
    // to 2 for its creator and the slot.
    MetalAssign(slot, second);
    EXPECT_EQ(first->retainCount(), 1);
    EXPECT_EQ(second->retainCount(), 2);
    // Assigning null empties the slot and gives up its reference.
    MetalAssign(slot, static_cast<MTLBuffer*>(nullptr));
    EXPECT_EQ(second->retainCount(), 1);
    first->release();
    second->release();
}

TEST(MetalObjectGLES3, StoringADescriptorCopiesIt)
{
    // One attribute configured and stored again and again must leave one
    // entry per index, as the immediate layout builds them.
    auto* vertex = new MTLVertexDescriptor();
    auto* attribute = new MTLVertexAttributeDescriptor();
    for (NSUInteger i = 0; i < 3; ++i)
    {
        attribute->setFormat(MTLVertexFormatFloat3);
        // Offsets are 0, 12 and 24, as three 4-byte floats take 12 bytes. If the descriptor were
        // stored by reference, all three entries would end up at 24.
        attribute->setOffset(12 * i);
        attribute->setBufferIndex(1);
        vertex->attributes()->setObject(attribute, i);
    }
    for (NSUInteger i = 0; i < 3; ++i)
    {
        ASSERT_NE(vertex->Attribute(i), nullptr);
        EXPECT_EQ(vertex->Attribute(i)->offset(), 12 * i);
        EXPECT_NE(vertex->Attribute(i), attribute);
    }
    EXPECT_EQ(vertex->Attribute(3), nullptr);
    // Storing copies takes no reference on the original, so one release is enough to free it.
    EXPECT_EQ(attribute->retainCount(), 1);
    // An index beyond the table answers null instead of reading past it.
    EXPECT_EQ(vertex->attributes()->objectAtIndexedSubscript(40), nullptr);
    attribute->release();
    vertex->release();
}

TEST(MetalObjectGLES3, CallsAreLoggedWithTheirArguments)
{
    MetalStandInScope scope; // the record belongs to a running stand-in
    auto* color = new MTLRenderPassColorAttachmentDescriptor();
    color->setLoadAction(MTLLoadActionClear);
    color->setClearColor({0.25, 0.5, 1.0, 1.0});
    const auto loads = FindMetalCalls("setLoadAction:");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].receiver, color->Describe());
    // Enum arguments are logged as their number.
    EXPECT_EQ(loads[0].arguments, "2");
    ASSERT_EQ(FindMetalCalls("setClearColor:").size(), 1u);
    // Numbers are logged in short form, so 1.0 appears as 1.
    EXPECT_EQ(FindMetalCalls("setClearColor:")[0].arguments, "0.25 0.5 1 1");
    color->release();
}

TEST(MetalBundleGLES3, DescriptorClassesAreFoundByNameOnceLoaded)
{
    // Sets the state explicitly, so the result does not depend on which test ran before.
    SetMetalStandInEnabled(false);
    EXPECT_EQ(NSBundle::bundleWithPath(kMetalFrameworkPath), nullptr) << "no framework while the stand-in is off";
    SetMetalStandInEnabled(true);
    EXPECT_EQ(NSBundle::bundleWithPath("/System/Library/Frameworks/Other.framework"), nullptr);
    NSBundle* bundle = NSBundle::bundleWithPath(kMetalFrameworkPath);
    ASSERT_NE(bundle, nullptr);
    // Puts the bundle in a known unloaded state before the lookup is tried.
    bundle->unload();
    EXPECT_EQ(bundle->classNamed("MTLVertexDescriptor"), nullptr) << "classes come only from a loaded bundle";
    ASSERT_TRUE(bundle->load());
    const char* names[] = {"MTLDepthStencilDescriptor",
                           "MTLStencilDescriptor",
                           "MTLRenderPipelineDescriptor",
                           "MTLRenderPipelineColorAttachmentDescriptor",
                           "MTLRenderPassDescriptor",
                           "MTLRenderPassAttachmentDescriptor",
                           "MTLRenderPassColorAttachmentDescriptor",
                           "MTLRenderPassDepthAttachmentDescriptor",
                           "MTLRenderPassStencilAttachmentDescriptor",
                           "MTLSamplerDescriptor",
                           "MTLVertexDescriptor",
                           "MTLVertexAttributeDescriptor",
                           "MTLVertexBufferLayoutDescriptor",
                           "MTLTextureDescriptor"};
    for (const char* name : names)
    {
        const MetalClass* metalClass = bundle->classNamed(name);
        ASSERT_NE(metalClass, nullptr) << name;
        MTLDescriptor* instance = metalClass->alloc();
        // The instance must report the name it was looked up by, which catches a table entry that
        // points to the wrong class.
        EXPECT_STREQ(instance->className(), name);
        EXPECT_EQ(instance->retainCount(), 1);
        instance->release();
    }
    // The device is not a descriptor, so it is not found even in a loaded bundle.
    EXPECT_EQ(bundle->classNamed("MTLDevice"), nullptr);
    EXPECT_EQ(MetalNew<MTLVertexDescriptor>(bundle->classNamed("MTLTextureDescriptor")), nullptr)
        << "a class of another kind answers nil";
    // No scope object is used here, so the test switches off by hand.
    SetMetalStandInEnabled(false);
}
