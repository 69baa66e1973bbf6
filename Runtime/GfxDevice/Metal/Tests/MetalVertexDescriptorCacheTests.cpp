// The vertex descriptors of Metal draws: attributes and layouts built from
// the channel assignment, the mesh layout and the tex-gen masks, and the
// cache that keeps them.
#include "Platform/Metal/MetalDescriptors.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"

#include <gtest/gtest.h>

namespace
{
// Inputs a channel can be bound to. In these tests the lower ones are packed into attributes 0, 1,
// 2 in order, while those from 13 up keep input - 13 as their attribute index.
constexpr int kPositionInput = 1, kNormalInput = 3, kTexCoord0Input = 5, kGenericInput = 13;

// bufferIndex is the mesh stream plus 1, or 5 for the default attribute.
struct AttributeExpectation
{
    NSUInteger index, format, offset, bufferIndex;
};

// Only the listed indices are checked, so a test that needs an attribute to be absent asks for it
// separately. The ASSERT leaves this helper, not the calling test.
void ExpectAttributes(const MTLVertexDescriptor& descriptor, std::initializer_list<AttributeExpectation> expected)
{
    for (const AttributeExpectation& e : expected)
    {
        const MTLVertexAttributeDescriptor* attribute = descriptor.Attribute(e.index);
        ASSERT_NE(attribute, nullptr) << "attribute " << e.index;
        EXPECT_EQ(attribute->format(), e.format) << "attribute " << e.index;
        EXPECT_EQ(attribute->offset(), e.offset) << "attribute " << e.index;
        EXPECT_EQ(attribute->bufferIndex(), e.bufferIndex) << "attribute " << e.index;
    }
}

class MetalVertexDescriptorCacheGLES3 : public ::testing::Test
{
protected:
    MetalVertexDescriptorCache& cache() { return scope.device().GetVertexDescriptorCache(); }
    MetalDeviceTestScope scope;
    // A new fixture is made for each test, and an entry a test does not fill counts as a channel
    // the mesh lacks.
    ChannelInfo layout[kShaderChannelCount];
};
} // namespace

TEST(MetalVertexFormat, ChannelFormatsAndDimensions)
{
    struct Case
    {
        int format, dimension;
        uint32_t metal;
    };
    // 0 is MTLVertexFormatInvalid, expected for dimensions 0 and 5 and for a single component of
    // format 1 or 3. Format 2 gives 9, four normalized bytes, for dimensions 1 and 4 alike.
    const Case cases[] = {{0, 1, 28}, {0, 3, 30}, {0, 4, 31}, {1, 1, 0}, {1, 2, 25}, {1, 4, 27}, {2, 1, 9},
                          {2, 4, 9},  {3, 1, 0},  {3, 3, 2},  {3, 4, 3}, {4, 2, 0},  {0, 0, 0},  {0, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetMetalVertexFormat(c.format, c.dimension), c.metal) << c.format << " " << c.dimension;
}

// Colour is bound but has no layout entry, so attribute 1 is pointed at buffer 5 instead of the
// mesh. Its constant step makes each vertex read the same 16 bytes, one float4, and
// usesDefaultAttribute reports that buffer 5 is needed.
TEST_F(MetalVertexDescriptorCacheGLES3, AMissingColourReadsTheDefaultAttribute)
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, kPositionInput);
    channels.Bind(kChannelColor, kColorInput);
    layout[kChannelVertex] = {0, 0, 0, 3};
    const MetalVertexDescriptorEntry entry = cache().GetVertexDescriptorForChannels(channels, layout, 12, {});
    ASSERT_NE(entry.descriptor, nullptr);
    EXPECT_EQ(entry.usesDefaultAttribute, 1);
    ExpectAttributes(*entry.descriptor, {{0, MTLVertexFormatFloat3, 0, 1}, {1, MTLVertexFormatFloat4, 0, 5}});
    ASSERT_NE(entry.descriptor->Layout(5), nullptr);
    EXPECT_EQ(entry.descriptor->Layout(5)->stride(), 16u);
    EXPECT_EQ(entry.descriptor->Layout(5)->stepFunction(), NSUInteger(MTLVertexStepFunctionConstant));
    EXPECT_EQ(entry.descriptor->Layout(1)->stride(), 12u);
    EXPECT_EQ(entry.descriptor->Layout(1)->stepFunction(), NSUInteger(MTLVertexStepFunctionPerVertex));
}

TEST_F(MetalVertexDescriptorCacheGLES3, SphereMapTexGenFeedsTheTexCoordFromTheNormal)
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, kPositionInput);
    channels.Bind(kChannelNormal, kNormalInput);
    layout[kChannelVertex] = {0, 0, 0, 3};
    layout[kChannelNormal] = {0, 12, 0, 3};
    MetalTexGenMasks texGen;
    // Bit 0 stands for unit 0: its coordinate becomes attribute 2 and reads the normal's own bytes
    // at offset 12, though no texture-coordinate channel is bound.
    texGen.normal = 1;
    const MetalVertexDescriptorEntry entry = cache().GetVertexDescriptorForChannels(channels, layout, 24, texGen);
    ASSERT_NE(entry.descriptor, nullptr);
    EXPECT_EQ(entry.usesDefaultAttribute, 0);
    ExpectAttributes(*entry.descriptor, {{0, MTLVertexFormatFloat3, 0, 1},
                                         {1, MTLVertexFormatFloat3, 12, 1},
                                         {2, MTLVertexFormatFloat3, 12, 1}});
    // One bit set, one coordinate added.
    EXPECT_EQ(entry.descriptor->Attribute(3), nullptr);
}

TEST_F(MetalVertexDescriptorCacheGLES3, AStreamWithoutStrideGetsNoLayout)
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, kPositionInput);
    channels.Bind(kChannelTexCoord0, kTexCoord0Input);
    layout[kChannelVertex] = {0, 0, 0, 3};
    // Stream 1 maps to buffer 2. The call below gives a stride for stream 0 only, so the attribute
    // is described while buffer 2 gets no layout.
    layout[kChannelTexCoord0] = {1, 0, 0, 2};
    const MetalVertexDescriptorEntry entry = cache().GetVertexDescriptorForChannels(channels, layout, 12, {});
    ASSERT_NE(entry.descriptor, nullptr);
    ExpectAttributes(*entry.descriptor, {{1, MTLVertexFormatFloat2, 0, 2}});
    EXPECT_NE(entry.descriptor->Layout(1), nullptr);
    EXPECT_EQ(entry.descriptor->Layout(2), nullptr);
}

TEST_F(MetalVertexDescriptorCacheGLES3, ShaderInputsKeepTheirGenericIndex)
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, kGenericInput);
    // 13 + 2 gives attribute 2, and index 1 stays a gap rather than being closed up. The stride is
    // 12 bytes of position plus 4 of half2.
    channels.Bind(kChannelTexCoord0, kGenericInput + 2);
    layout[kChannelVertex] = {0, 0, 0, 3};
    layout[kChannelTexCoord0] = {0, 12, 1, 2};
    const MetalVertexDescriptorEntry entry = cache().GetVertexDescriptorForChannels(channels, layout, 16, {});
    ASSERT_NE(entry.descriptor, nullptr);
    ExpectAttributes(*entry.descriptor, {{0, MTLVertexFormatFloat3, 0, 1}, {2, MTLVertexFormatHalf2, 12, 1}});
    EXPECT_EQ(entry.descriptor->Attribute(1), nullptr);
}

TEST_F(MetalVertexDescriptorCacheGLES3, LookupsHitUntilTheKeyDiffers)
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, kPositionInput);
    layout[kChannelVertex] = {0, 0, 0, 3};
    const MetalVertexDescriptorEntry first = cache().GetVertexDescriptorForChannels(channels, layout, 12, {});
    EXPECT_EQ(cache().GetVertexDescriptorForChannels(channels, layout, 12, {}).descriptor, first.descriptor);
    EXPECT_EQ(cache().GetEntryCount(), 1u);
    // The same bit in the position mask and in the normal mask has to make two different keys.
    MetalTexGenMasks position;
    position.position = 1;
    MetalTexGenMasks normal;
    normal.normal = 1;
    const MTLVertexDescriptor* byPosition = cache().GetVertexDescriptorForChannels(channels, layout, 12, position).descriptor;
    const MTLVertexDescriptor* byNormal = cache().GetVertexDescriptorForChannels(channels, layout, 12, normal).descriptor;
    EXPECT_NE(byPosition, first.descriptor);
    EXPECT_NE(byNormal, byPosition);
    EXPECT_NE(cache().GetVertexDescriptorForChannels(channels, layout, 16, {}).descriptor, first.descriptor);
    // The plain one, two tex-gen variants and the stride of 16; the repeated lookup added none.
    EXPECT_EQ(cache().GetEntryCount(), 4u);
    cache().Clear();
    EXPECT_EQ(cache().GetEntryCount(), 0u);
}

TEST_F(MetalVertexDescriptorCacheGLES3, ChunksUseTheInterleavedDefaultLayout)
{
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, kPositionInput);
    channels.Bind(kChannelColor, kColorInput);
    channels.Bind(kChannelTexCoord0, kTexCoord0Input);
    // Channels are packed in order with no gaps: position at 0, colour at 12, coordinate at 12 + 4
    // = 16, stride 16 + 8 = 24.
    const MetalVertexDescriptorEntry entry =
        cache().GetVertexDescriptorForDefaultLayout(channels, kVertexMask | kColorMask | kTexCoord0Mask, {});
    ASSERT_NE(entry.descriptor, nullptr);
    ExpectAttributes(*entry.descriptor, {{0, MTLVertexFormatFloat3, 0, 1},
                                         {1, MTLVertexFormatUChar4Normalized, 12, 1},
                                         {2, MTLVertexFormatFloat2, 16, 1}});
    EXPECT_EQ(entry.descriptor->Layout(1)->stride(), 24u);
}

TEST_F(MetalVertexDescriptorCacheGLES3, TheImmediateVertexHasItsFixedOffsets)
{
    MetalTexGenMasks texGen;
    texGen.position = 2; // unit 1 from the position
    // With a count of 0 the channel mask decides the attributes. Colour sits at 24 and unit 0 at
    // 28; bit 1 of the position mask makes unit 1 read offset 0; the tangent has no place in an
    // immediate vertex and falls back to buffer 5.
    const MetalVertexDescriptorEntry entry =
        cache().GetImmediateVertexDescriptor(0, kVertexMask | kColorMask | kTexCoord0Mask | kTangentMask, texGen);
    ASSERT_NE(entry.descriptor, nullptr);
    EXPECT_EQ(entry.usesDefaultAttribute, 1);
    ExpectAttributes(*entry.descriptor, {{0, MTLVertexFormatFloat3, 0, 1},
                                         {1, MTLVertexFormatUChar4Normalized, 24, 1},
                                         {2, MTLVertexFormatFloat3, 28, 1},
                                         {3, MTLVertexFormatFloat3, 0, 1},
                                         {4, MTLVertexFormatFloat4, 0, 5}});
    EXPECT_EQ(entry.descriptor->Layout(1)->stride(), NSUInteger(kMetalImmediateVertexStride));
    EXPECT_EQ(entry.descriptor->Layout(5)->stepFunction(), NSUInteger(MTLVertexStepFunctionConstant));
    // With a count every unit below it gets a coordinate, at 28 + 12 i.
    const MetalVertexDescriptorEntry three = cache().GetImmediateVertexDescriptor(3, kVertexMask, {});
    // Attribute 0 is the position and units 0 to 2 follow, so attribute 3 is unit 2: 28 + 12 * 2 =
    // 52.
    ExpectAttributes(*three.descriptor, {{1, MTLVertexFormatFloat3, 28, 1}, {3, MTLVertexFormatFloat3, 52, 1}});
    EXPECT_EQ(three.usesDefaultAttribute, 0);
    EXPECT_EQ(cache().GetImmediateVertexDescriptor(3, kVertexMask, {}).descriptor, three.descriptor);
}
