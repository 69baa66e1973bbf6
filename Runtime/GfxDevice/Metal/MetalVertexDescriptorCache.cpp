/*
 * Turns a channel assignment, a vertex layout and the tex-gen masks into a Metal vertex descriptor
 * and remembers the result in an ordered map. A lookup packs its inputs into a key, and on a miss
 * the builder works from that key alone, so whatever shapes a descriptor has to be part of the
 * key. Meshes and per-frame chunks share one map and one builder; immediate-mode draws have their
 * own pair with a fixed interleaved vertex. An entry without a descriptor is returned but not
 * stored, so the next lookup tries again.
 */
#include "Runtime/GfxDevice/Metal/MetalVertexDescriptorCache.h"

#include "Platform/Metal/MetalDescriptors.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/MetalClassTable.h"

#include <cstddef>
#include <cstring>
#include <tuple>

namespace
{
// Inputs 5 to 12 are texture units 0 to 7, and the generic inputs 13 to 28 become attributes 0 to
// 15.
constexpr int kFirstFixedInput = 1, kLastFixedInput = 12;
constexpr int kFirstTexCoordInput = 5;
constexpr int kFirstGenericInput = 13, kLastGenericInput = 28;
// Attributes read from buffer stream + 1, so this pseudo stream must stay one below
// kMetalDefaultAttributeBufferIndex.
constexpr int kDefaultStream = 4;
constexpr uint32_t kDefaultAttributeStride = 16;

// Copies kShaderChannelCount entries from `layout`, so the pointer must refer to a full array.
MetalVertexDescriptorCache::MainKey MakeMainKey(const ChannelAssigns& channels, const ChannelInfo* layout,
                                                uint32_t strides, const MetalTexGenMasks& texGen)
{
    MetalVertexDescriptorCache::MainKey key;
    key.strides = strides;
    key.targetMask = channels.GetTargetMap();
    key.sourceMask = channels.GetSourceMap();
    for (int input = 0; input < kVertexInputCount; ++input)
    {
        const int source = channels.GetSourceForTarget(input);
        // An input without a channel is stored as -1, which SourceOfInput turns back into
        // kNoChannel.
        key.inputs[input] = source == kNoChannel ? int8_t(-1) : int8_t(source);
    }
    key.directlyWired = channels.IsDirectlyWired() ? 1 : 0;
    std::memcpy(key.layout, layout, sizeof(key.layout));
    key.positionMask = texGen.position;
    key.normalMask = texGen.normal;
    return key;
}

// The class method hands out an autoreleased object; the retain added here is the reference that
// Clear gives back. The result is null when the class or the object is unavailable.
MTLVertexDescriptor* NewVertexDescriptor()
{
    const MetalClass* metalClass = GetMetalClass(kMetalClassVertexDescriptor);
    MTLDescriptor* made = metalClass ? metalClass->newAutoreleased("vertexDescriptor") : nullptr;
    return MetalRetain(dynamic_cast<MTLVertexDescriptor*>(made));
}

// Callers pass one attribute object again and again, so all three properties are rewritten on each
// call and nothing carries over from the previous input.
void StoreAttribute(MTLVertexDescriptor& descriptor, MTLVertexAttributeDescriptor& attribute, uint32_t format,
                    uint32_t offset, uint32_t bufferIndex, uint32_t index)
{
    attribute.setFormat(format);
    attribute.setOffset(offset);
    attribute.setBufferIndex(bufferIndex);
    descriptor.attributes()->setObject(&attribute, index);
}

void StoreLayout(MTLVertexDescriptor& descriptor, uint32_t index, uint32_t stride, uint32_t stepFunction,
                 uint32_t stepRate)
{
    MTLVertexBufferLayoutDescriptor* layout = NewMetalObject<MTLVertexBufferLayoutDescriptor>(
        kMetalClassVertexBufferLayoutDescriptor);
    if (!layout)
        return;
    layout->setStride(stride);
    layout->setStepFunction(stepFunction);
    layout->setStepRate(stepRate);
    descriptor.layouts()->setObject(layout, index);
    layout->release();
}

// The channel an input reads from, or -1 when the input is skipped.
int SourceOfInput(const MetalVertexDescriptorCache::MainKey& key, int input, bool fixedFunction)
{
    const bool listed = (key.targetMask >> input) & 1u;
    // Tex-gen overrides the assignment and applies even to an input missing from the target mask.
    // With bit 2 set in positionMask, input 7 (5 + 2) reads the position; if both masks have the
    // bit, position wins.
    if (fixedFunction && input >= kFirstTexCoordInput)
    {
        const int unit = input - kFirstTexCoordInput;
        if ((key.positionMask >> unit) & 1u)
            return kChannelVertex;
        if ((key.normalMask >> unit) & 1u)
            return kChannelNormal;
    }
    // A listed input without a channel yields kNoChannel, not -1: it still needs an attribute,
    // which the builder feeds from the default buffer.
    return listed ? (key.inputs[input] < 0 ? kNoChannel : key.inputs[input]) : -1;
}

MetalVertexDescriptorEntry BuildMainDescriptor(const MetalVertexDescriptorCache::MainKey& key)
{
    // One real channel on inputs 1 to 12 makes the whole descriptor fixed-function, and inputs 13
    // to 28 are then ignored. Otherwise just the generic range is read. Tex-gen bits alone do not
    // switch the mode.
    bool fixedFunction = false;
    for (int input = kFirstFixedInput; input <= kLastFixedInput; ++input)
        fixedFunction |= key.inputs[input] >= 0 && key.inputs[input] < kShaderChannelCount;
    MetalVertexDescriptorEntry entry;
    entry.descriptor = NewVertexDescriptor();
    MTLVertexAttributeDescriptor* attribute = NewMetalObject<MTLVertexAttributeDescriptor>(
        kMetalClassVertexAttributeDescriptor);
    if (!entry.descriptor || !attribute)
    {
        MetalRelease(attribute);
        return entry;
    }
    const int first = fixedFunction ? kFirstFixedInput : kFirstGenericInput;
    const int last = fixedFunction ? kLastFixedInput : kLastGenericInput;
    // Records which streams the attributes refer to, so that layouts are written for those alone;
    // the last slot stands for the default attribute.
    bool streamUsed[kDefaultStream + 1] = {};
    uint32_t attributeIndex = 0;
    for (int input = first; input <= last; ++input)
    {
        const int source = SourceOfInput(key, input, fixedFunction);
        if (source == -1)
            continue;
        ChannelInfo channel = source == kNoChannel ? ChannelInfo() : key.layout[source];
        // Covers both an input with no channel and a channel the layout leaves empty. The
        // replacement is four floats at offset 0 of buffer 5, and the flag tells the caller that
        // the draw depends on that buffer.
        if (channel.dimension == 0)
        {
            channel = MetalVertexDescriptorCache::kDefaultChannel;
            entry.usesDefaultAttribute = 1;
        }
        // Fixed-function attributes are packed: if inputs 1, 3 and 5 are used they become 0, 1 and
        // 2. Generic ones keep their place, so input 15 is attribute 2 even when 13 and 14 are
        // skipped.
        const uint32_t index = fixedFunction ? attributeIndex++ : uint32_t(input - kFirstGenericInput);
        StoreAttribute(*entry.descriptor, *attribute, GetMetalVertexFormat(channel.format, channel.dimension),
                       channel.offset, channel.stream + 1u, index);
        if (channel.stream <= kDefaultStream)
            streamUsed[channel.stream] = true;
    }
    attribute->release();
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        // With strides 0x0C20, stream 0 has a stride of 32 and stream 1 of 12; the remaining bytes
        // are 0 and get no layout.
        const uint32_t stride = (key.strides >> (8 * stream)) & 0xFFu;
        if (stride != 0 && streamUsed[stream])
            StoreLayout(*entry.descriptor, uint32_t(stream) + 1u, stride, MTLVertexStepFunctionPerVertex, 1);
    }
    // A constant step goes with a rate of 0 in Metal: every vertex reads the same 16 bytes.
    if (streamUsed[kDefaultStream])
        StoreLayout(*entry.descriptor, kMetalDefaultAttributeBufferIndex, kDefaultAttributeStride,
                    MTLVertexStepFunctionConstant, 0);
    return entry;
}

// Attribute indices are handed out in the order position, normal, colour, texture coordinates,
// tangent, without gaps. Position and colour with one texture coordinate give 0, 1 and 2, so
// reordering these blocks would renumber the shader's inputs.
MetalVertexDescriptorEntry BuildImmediateDescriptor(const MetalVertexDescriptorCache::ImmediateKey& key)
{
    MetalVertexDescriptorEntry entry;
    entry.descriptor = NewVertexDescriptor();
    MTLVertexAttributeDescriptor* attribute = NewMetalObject<MTLVertexAttributeDescriptor>(
        kMetalClassVertexAttributeDescriptor);
    if (!entry.descriptor || !attribute)
    {
        MetalRelease(attribute);
        return entry;
    }
    constexpr uint32_t kVertexBuffer = 1;
    uint32_t index = 0;
    if (key.sourceMask & kVertexMask)
        StoreAttribute(*entry.descriptor, *attribute, MTLVertexFormatFloat3, 0, kVertexBuffer, index++);
    if (key.sourceMask & kNormalMask)
        StoreAttribute(*entry.descriptor, *attribute, MTLVertexFormatFloat3, 12, kVertexBuffer, index++);
    if (key.sourceMask & kColorMask)
        StoreAttribute(*entry.descriptor, *attribute, MTLVertexFormatUChar4Normalized, 24, kVertexBuffer, index++);
    // A count below 1 means that the masks decide: units 0 and 1 are tried, and one that is
    // neither listed nor generated is skipped. With a positive count every unit below it gets an
    // attribute, listed or not.
    const int units = key.texCoordCount < 1 ? 2 : key.texCoordCount;
    for (int unit = 0; unit < units; ++unit)
    {
        const bool fromPosition = (key.positionMask >> unit) & 1u;
        const bool fromNormal = (key.normalMask >> unit) & 1u;
        const bool listed = (key.sourceMask >> (kChannelTexCoord0 + unit)) & 1u;
        if (key.texCoordCount < 1 && !listed && !fromPosition && !fromNormal)
            continue;
        // Generated coordinates reuse the bytes of the position or the normal. Otherwise unit 0
        // starts at 28, after the four colour bytes, and unit 1 at 40.
        const uint32_t offset = fromPosition ? 0u : fromNormal ? 12u : 28u + 12u * uint32_t(unit);
        StoreAttribute(*entry.descriptor, *attribute, MTLVertexFormatFloat3, offset, kVertexBuffer, index++);
    }
    StoreLayout(*entry.descriptor, kVertexBuffer, kMetalImmediateVertexStride, MTLVertexStepFunctionPerVertex, 1);
    // The interleaved vertex carries no tangent, so this input reads the constant default
    // attribute instead.
    if (key.sourceMask & kTangentMask)
    {
        StoreAttribute(*entry.descriptor, *attribute, MTLVertexFormatFloat4, 0, kMetalDefaultAttributeBufferIndex,
                       index++);
        StoreLayout(*entry.descriptor, kMetalDefaultAttributeBufferIndex, kDefaultAttributeStride,
                    MTLVertexStepFunctionConstant, 0);
        entry.usesDefaultAttribute = 1;
    }
    attribute->release();
    return entry;
}
} // namespace

// Rows are channel formats, columns dimensions: format 1 with dimension 3 gives Half3. Colour is
// four normalized bytes whatever the dimension, while a single half or a single byte is invalid.
uint32_t GetMetalVertexFormat(int channelFormat, int dimension)
{
    static constexpr uint32_t kFormats[4][4] = {
        {MTLVertexFormatFloat, MTLVertexFormatFloat2, MTLVertexFormatFloat3, MTLVertexFormatFloat4},
        {MTLVertexFormatInvalid, MTLVertexFormatHalf2, MTLVertexFormatHalf3, MTLVertexFormatHalf4},
        {MTLVertexFormatUChar4Normalized, MTLVertexFormatUChar4Normalized, MTLVertexFormatUChar4Normalized,
         MTLVertexFormatUChar4Normalized},
        {MTLVertexFormatInvalid, MTLVertexFormatUChar2, MTLVertexFormatUChar3, MTLVertexFormatUChar4},
    };
    if (channelFormat < 0 || channelFormat > 3 || dimension < 1 || dimension > 4)
        return MTLVertexFormatInvalid;
    return kFormats[channelFormat][dimension - 1];
}

// The order only has to be consistent, not meaningful. Keys that differ in any compared field must
// not come out equal, or one layout would be drawn with another's descriptor.
bool MetalVertexDescriptorCache::MainKeyLess::operator()(const MainKey& a, const MainKey& b) const
{
    if (a.strides != b.strides)
        return a.strides < b.strides;
    // The channel assignment and the layout, byte-wise in field order.
    const size_t first = offsetof(MainKey, targetMask);
    // A field placed between targetMask and positionMask is compared automatically; one added
    // after them must also join the tie below. The range includes the unused bytes, which stay
    // zero so that they cannot separate equal keys.
    const size_t end = offsetof(MainKey, positionMask);
    const int bytes = std::memcmp(reinterpret_cast<const uint8_t*>(&a) + first,
                                  reinterpret_cast<const uint8_t*>(&b) + first, end - first);
    if (bytes != 0)
        return bytes < 0;
    return std::tie(a.positionMask, a.normalMask) < std::tie(b.positionMask, b.normalMask);
}

bool MetalVertexDescriptorCache::ImmediateKeyLess::operator()(const ImmediateKey& a, const ImmediateKey& b) const
{
    return std::tie(a.texCoordCount, a.sourceMask, a.positionMask, a.normalMask) <
           std::tie(b.texCoordCount, b.sourceMask, b.positionMask, b.normalMask);
}

// The returned entry lends its descriptor: the reference belongs to the cache, and callers do not
// release it.
MetalVertexDescriptorEntry MetalVertexDescriptorCache::GetVertexDescriptorForChannels(
    const ChannelAssigns& channels, const ChannelInfo layout[kShaderChannelCount], uint32_t strides,
    const MetalTexGenMasks& texGen)
{
    const MainKey key = MakeMainKey(channels, layout, strides, texGen);
    auto found = m_Main.find(key);
    if (found != m_Main.end())
        return found->second;
    const MetalVertexDescriptorEntry entry = BuildMainDescriptor(key);
    if (entry.descriptor)
        m_Main.emplace(key, entry);
    return entry;
}

// Everything is interleaved in stream 0, so its stride alone forms the packed value and the other
// bytes are 0. Because the lookup goes through the main map, a mesh with the same layout and
// assignment shares the entry.
MetalVertexDescriptorEntry MetalVertexDescriptorCache::GetVertexDescriptorForDefaultLayout(
    const ChannelAssigns& channels, uint32_t sourceMask, const MetalTexGenMasks& texGen)
{
    ChannelInfo layout[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    MakeDefaultVertexLayout(sourceMask & kAllChannelsMask, layout, streams);
    return GetVertexDescriptorForChannels(channels, layout, streams[0].stride, texGen);
}

MetalVertexDescriptorEntry MetalVertexDescriptorCache::GetImmediateVertexDescriptor(int texCoordCount,
                                                                                    uint32_t sourceMask,
                                                                                    const MetalTexGenMasks& texGen)
{
    // The count is kept as given: 0 and -1 build the same attributes but occupy separate entries.
    const ImmediateKey key{texCoordCount, sourceMask, texGen.position, texGen.normal};
    auto found = m_Immediate.find(key);
    if (found != m_Immediate.end())
        return found->second;
    const MetalVertexDescriptorEntry entry = BuildImmediateDescriptor(key);
    if (entry.descriptor)
        m_Immediate.emplace(key, entry);
    return entry;
}

// The maps hold raw pointers, so the references must be released before the entries are dropped.
// Descriptors handed out earlier are no longer kept alive by the cache afterwards. A second call
// finds empty maps and does nothing.
void MetalVertexDescriptorCache::Clear()
{
    for (auto& [key, entry] : m_Main)
        MetalRelease(entry.descriptor);
    for (auto& [key, entry] : m_Immediate)
        MetalRelease(entry.descriptor);
    m_Main.clear();
    m_Immediate.clear();
}
