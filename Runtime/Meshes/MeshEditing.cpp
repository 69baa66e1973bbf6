// The editing operations of Mesh: vertex channels, index runs, triangles,
// clearing, transformed copies and per-owner copies.
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStrips.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// "Mesh.%s is out of bounds. ..." with the array's name for %s.
void LogOutOfBounds(const char* name)
{
    ErrorString(std::string("Mesh.") + name +
                " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
}

// The caller has to create the channel and make sure count fits the vertex count, as neither is
// reported here: a channel that is absent is skipped without a message.
template<class T> void CopyIntoChannel(const VertexData& data, int channel, const T* source, uint32_t count)
{
    StrideIterator<T> out = data.MakeStrideIterator<T>(channel);
    if (out.pointer == nullptr || count == 0)
        return;
    // A stride equal to the element size means there is nothing between the elements, so one block
    // copy does it. With a 12-byte position in a 24-byte stride, a block copy would overwrite the
    // neighbouring channel, so the elements are written one by one.
    if (out.stride == sizeof(T))
        std::memcpy(out.pointer, source, size_t(count) * sizeof(T)); // the channel alone in its stream
    else
        for (uint32_t i = 0; i < count; ++i)
            out[i] = source[i];
}

// The output needs room for m_VertexCount elements. It is left untouched when the mesh lacks the
// channel, so a caller that can't be sure should check the available channels first.
template<class T> void CopyFromChannel(const VertexData& data, int channel, T* out)
{
    StrideIterator<T> in = data.MakeStrideIterator<T>(channel);
    if (in.pointer == nullptr)
        return;
    for (uint32_t i = 0; i < data.m_VertexCount; ++i)
        out[i] = in[i];
}

uint32_t ReadIndex(const void* indices, uint32_t i, bool sixteenBit)
{
    return sixteenBit ? static_cast<const uint16_t*>(indices)[i] : static_cast<const uint32_t*>(indices)[i];
}

Vector3f TransformDirection(const Matrix3x3f& m, const Vector3f& v)
{
    const Vector3f r = m.MultiplyVector3(v);
    const float length = Magnitude(r);
    // A vector that is almost zero after the transform has no usable direction. It becomes exactly
    // zero rather than being divided by a tiny length.
    return length > 0.00001f ? r / length : Vector3f(0, 0, 0);
}
} // namespace

// Called before vertex or index data is changed, so that the render thread has finished with it.
// The flag is cleared after the wait, and further edits go straight through until it is set again.
void Mesh::WaitOnRenderThreadUse()
{
    if (!m_WaitOnCPUFence)
        return;
    if (GfxDevice* device = GetGfxDevice())
        device->WaitOnCPUFence(m_CurrentCPUFence);
    m_WaitOnCPUFence = false;
}

// Returns the mask of channels that were added, or 0 when nothing had to change. A mesh with
// positions that is resized to positions and normals returns the normal bit. Filling the new
// channels is left to the caller, for example through InitChannelsToDefault.
uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams,
                              const ChannelsLayout& channels)
{
    const uint32_t before = m_VertexData.m_CurrentChannels;
    // Count, channels and both layouts must all match for the shortcut. It comes before the wait,
    // so a call that changes nothing doesn't stall on the render thread.
    if (vertexCount == m_VertexData.m_VertexCount && channelMask == before &&
        m_VertexData.ConformsToStreamsLayout(streams) && m_VertexData.ConformsToChannelsLayout(channels))
        return 0;
    WaitOnRenderThreadUse();
    m_VertexData.Resize(vertexCount, channelMask, streams, channels);
    // Keeps one skin entry per vertex, which GetCachedBonesBounds relies on. A mesh without skin
    // stays without one.
    if (!m_Skin.empty())
        m_Skin.resize(m_VertexData.m_VertexCount, BoneInfluence());
    return m_VertexData.m_CurrentChannels & ~before;
}

uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channelMask)
{
    return ResizeVertices(vertexCount, channelMask, GetStreamsLayout(), GetChannelsLayout());
}

void Mesh::InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channelMask)
{
    const VertexData& data = m_VertexData;
    const uint32_t mask = channelMask & data.m_CurrentChannels;
    // The sum is taken in 64 bits: first 10 with count 0xFFFFFFFF would wrap to 9 in 32 bits and
    // pass the test. A range that doesn't fit is ignored as a whole.
    if (data.m_Data == nullptr || first + uint64_t(count) > data.m_VertexCount)
        return;
    for (uint32_t i = first; i < first + count; ++i)
    {
        if (mask & kVertexMask)
            data.MakeStrideIterator<Vector3f>(kChannelVertex)[i] = Vector3f(0, 0, 0);
        if (mask & kNormalMask)
            data.MakeStrideIterator<Vector3f>(kChannelNormal)[i] = Vector3f(0, 0, 0);
        if (mask & kColorMask)
            data.MakeStrideIterator<ColorRGBA32>(kChannelColor)[i] = ColorRGBA32{255, 255, 255, 255};
        if (mask & kTexCoord0Mask)
            data.MakeStrideIterator<Vector2f>(kChannelTexCoord0)[i] = Vector2f{0, 0};
        // The second uv set repeats the first where there is one. It must come after the first
        // set's own default, so that when both are being reset it copies the new zero and not old
        // memory.
        if (mask & kTexCoord1Mask)
            data.MakeStrideIterator<Vector2f>(kChannelTexCoord1)[i] =
                data.HasChannel(kChannelTexCoord0) ? data.MakeStrideIterator<Vector2f>(kChannelTexCoord0)[i]
                                                   : Vector2f{0, 0};
        if (mask & kTangentMask)
            data.MakeStrideIterator<Vector4f>(kChannelTangent)[i] = Vector4f{0, 0, 0, 0};
    }
}

// Replaces the positions and, if the count differs, resizes the whole mesh to it. The refusals
// come before the first change, so a rejected call leaves the mesh as it was.
void Mesh::SetVertices(const Vector3f* vertices, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    // Indices are stored in 16 bits, so the largest count let through is 65535, whose last vertex
    // has index 65534.
    if (count >= 0x10000)
    {
        ErrorString("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
        return;
    }
    if (vertices == nullptr && count != 0)
        return; // nothing to copy from
    const uint32_t oldCount = m_VertexData.m_VertexCount;
    // Shrinking must not leave an index pointing past the end. If the buffer holds index 7, a new
    // count of 7 is refused and 8 is accepted. Growing can't break an index, so the search is
    // skipped.
    if (count < oldCount)
    {
        const auto* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
        for (size_t i = 0; i < m_IndexBuffer.size() / 2; ++i)
            if (indices[i] >= count)
            {
                ErrorString("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                            "referenced by the triangles array.");
                return;
            }
    }
    WaitOnRenderThreadUse();
    if (count != oldCount)
    {
        const uint32_t mask = m_VertexData.m_CurrentChannels | kVertexMask;
        ResizeVertices(count, mask);
        // Vertices added behind existing ones get defaults in their other channels. Positions are
        // left out of the mask, because the copy below writes them for the full count.
        if (oldCount != 0 && oldCount < count && (mask & ~kVertexMask) != 0)
            InitChannelsToDefault(oldCount, count - oldCount, mask & ~kVertexMask);
    }
    else if (!m_VertexData.HasChannel(kChannelVertex))
        ResizeVertices(count, m_VertexData.m_CurrentChannels | kVertexMask);
    CopyIntoChannel(m_VertexData, kChannelVertex, vertices, std::min(count, m_VertexData.m_VertexCount));
    SetChannelsDirty(kVertexMask, false);
    // With an unchanged count the bounds are not recomputed, so a caller that moves vertices
    // follows up with RecalculateBounds or SetBounds.
    if (count != oldCount)
    {
        RecalculateBoundsInternal();
        AnnounceBounds();
    }
}

// An empty or null array removes the channel; otherwise the count must equal the vertex count, and
// a mismatch is logged with nothing changed. The dirty flag is set directly because normals affect
// neither collision nor bone boxes.
void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    if (count == 0 || normals == nullptr)
        ResizeVertices(m_VertexData.m_VertexCount, m_VertexData.m_CurrentChannels & ~kNormalMask);
    else if (count == m_VertexData.m_VertexCount)
    {
        ResizeVertices(count, m_VertexData.m_CurrentChannels | kNormalMask);
        CopyIntoChannel(m_VertexData, kChannelNormal, normals, count);
    }
    else
    {
        LogOutOfBounds("normals");
        return;
    }
    m_VerticesDirty = true;
    NotifyObjectUsers(kOnDidModifyMesh);
}

void Mesh::SetUv(int uvIndex, const Vector2f* uv, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    // Index 1 selects the second set, and every other value falls back to the first.
    const uint32_t bit = uvIndex == 1 ? kTexCoord1Mask : kTexCoord0Mask;
    WaitOnRenderThreadUse();
    if (count == 0 || uv == nullptr)
        ResizeVertices(m_VertexData.m_VertexCount, m_VertexData.m_CurrentChannels & ~bit);
    else if (count == m_VertexData.m_VertexCount)
    {
        ResizeVertices(count, m_VertexData.m_CurrentChannels | bit);
        CopyIntoChannel(m_VertexData, uvIndex == 1 ? kChannelTexCoord1 : kChannelTexCoord0, uv, count);
    }
    else
    {
        LogOutOfBounds(uvIndex == 1 ? "uv2" : "uv");
        return;
    }
    SetChannelsDirty(bit, false);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    // Removing the colours is not final for rendering: when a renderer asks for the colour
    // channel, AddMissingColorChannel creates it again, filled with opaque white.
    if (count == 0 || colors == nullptr)
        ResizeVertices(m_VertexData.m_VertexCount, m_VertexData.m_CurrentChannels & ~kColorMask);
    else if (count != m_VertexData.m_VertexCount)
    {
        LogOutOfBounds("colors");
        return;
    }
    else
    {
        ResizeVertices(count, m_VertexData.m_CurrentChannels | kColorMask);
        m_VertexColorsInDeviceOrder = GetGraphicsCaps().usesDeviceVertexColorOrder;
        CopyIntoChannel(m_VertexData, kChannelColor, colors, count);
    }
    m_VerticesDirty = true;
    NotifyObjectUsers(kOnDidModifyMesh);
}

void Mesh::GetVertices(Vector3f* out) const { CopyFromChannel(m_VertexData, kChannelVertex, out); }
void Mesh::GetColors32(ColorRGBA32* out) const { CopyFromChannel(m_VertexData, kChannelColor, out); }
void Mesh::GetUv(int uvIndex, Vector2f* out) const
{
    CopyFromChannel(m_VertexData, uvIndex == 1 ? kChannelTexCoord1 : kChannelTexCoord0, out);
}

void Mesh::SetSubMeshCount(uint32_t count, bool recomputeBounds)
{
    WaitOnRenderThreadUse();
    const uint32_t current = uint32_t(m_SubMeshes.size());
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
    }
    else if (count < current)
    {
        // Runs lie one after another in sub-mesh order, so cutting at the first dropped run
        // removes it and all later ones. With three runs of 6 indices starting at bytes 0, 12 and
        // 24, a count of 1 keeps 12 bytes. The minimum keeps an offset beyond the buffer from
        // growing it.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[count].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(count);
    }
    else if (count > current)
    {
        SubMesh appended;
        // New sub-meshes are empty and all start at the buffer's end, so the runs stay in order.
        // SetIndexData moves the later ones along once an earlier one is filled.
        appended.firstByte = uint32_t(m_IndexBuffer.size());
        m_SubMeshes.resize(count, appended);
        if (recomputeBounds)
        {
            RecalculateBoundsInternal();
            AnnounceBounds();
        }
    }
}

// All checks run before SetIndexData writes, so a false result means indices and sub-meshes are
// unchanged. With kMeshResizeRunOnly the pointer may be null and the values are not checked,
// because none are read.
bool Mesh::SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int topology, uint32_t flags)
{
    WaitOnRenderThreadUse();
    const bool runOnly = (flags & kMeshResizeRunOnly) != 0;
    if (indices == nullptr && count != 0 && !runOnly)
    {
        ErrorString("failed setting triangles. triangles is NULL");
        return false;
    }
    if (subMesh >= m_SubMeshes.size())
    {
        ErrorString("Failed setting triangles. Submesh index is out of bounds.");
        return false;
    }
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        ErrorString("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    if (!runOnly)
    {
        const bool sixteenBit = (flags & kMeshIndices16Bit) != 0;
        for (uint32_t i = 0; i < count; ++i)
            if (ReadIndex(indices, i, sixteenBit) >= m_VertexData.m_VertexCount)
            {
                ErrorString("Failed setting triangles. Some indices are referencing out of bounds vertices.");
                return false;
            }
    }
    SetIndexData(subMesh, count, indices, topology, flags);
    FinishIndexRun(subMesh, flags, false);
    return true;
}

void Mesh::SetIndicesInRange(const uint16_t* indices, uint32_t count, uint32_t subMesh, int topology,
                             uint32_t firstVertex, uint32_t vertexCount)
{
    RUVOV_ASSERT(count == 0 || indices != nullptr);
    uint16_t* run = ResizeIndexRun(subMesh, count, topology);
    if (count != 0)
        std::memcpy(run, indices, size_t(count) * 2);
    SetIndexRunInRange(subMesh, count, firstVertex, vertexCount);
}

uint16_t* Mesh::ResizeIndexRun(uint32_t subMesh, uint32_t count, int topology)
{
    RUVOV_ASSERT(subMesh < m_SubMeshes.size());
    WaitOnRenderThreadUse();
    SetIndexData(subMesh, count, nullptr, topology, kMeshIndices16Bit | kMeshResizeRunOnly);
    // The address is taken after the resize, since inserting into the vector can move its memory.
    return reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[subMesh].firstByte);
}

void Mesh::SetIndexRunInRange(uint32_t subMesh, uint32_t count, uint32_t firstVertex, uint32_t vertexCount)
{
    RUVOV_ASSERT(subMesh < m_SubMeshes.size() && count <= m_SubMeshes[subMesh].indexCount);
    const int topology = m_SubMeshes[subMesh].topology;
    RUVOV_ASSERT(topology != kPrimitiveTriangles || count % 3 == 0);
    // Gives back the slots that were not written. A run made with room for 12 indices and cut to 9
    // loses its last 6 bytes, and the runs behind it move down by as much.
    if (count < m_SubMeshes[subMesh].indexCount)
        SetIndexData(subMesh, count, nullptr, topology, kMeshIndices16Bit | kMeshResizeRunOnly);
    [[maybe_unused]] const uint16_t* indices = GetSubMeshBuffer(subMesh);
    RUVOV_ASSERT(count == 0 || (vertexCount != 0 && uint64_t(firstVertex) + vertexCount <= m_VertexData.m_VertexCount));
    // The range has to be exact and not just wide enough: for indices 4, 5 and 6 the caller passes
    // firstVertex 4 and vertexCount 3.
    RUVOV_ASSERT(count == 0 || (*std::min_element(indices, indices + count) == firstVertex &&
                                *std::max_element(indices, indices + count) == firstVertex + vertexCount - 1));
    SubMesh& run = m_SubMeshes[subMesh];
    // An empty run stores a zero range whatever the caller passed, the same as
    // UpdateSubMeshVertexRange does.
    run.firstVertex = count != 0 ? firstVertex : 0;
    run.vertexCount = count != 0 ? vertexCount : 0;
    FinishIndexRun(subMesh, kMeshIndices16Bit | kMeshKeepBounds, true);
}

void Mesh::FinishIndexRun(uint32_t subMesh, uint32_t flags, bool rangeSet)
{
    // In this mode sub-mesh 0 takes the whole vertex range and the mesh's own box, whichever
    // sub-mesh was written, so neither the indices nor the positions are searched.
    if (flags & kMeshWholeMeshRange)
    {
        SubMesh& first = m_SubMeshes[0];
        first.firstVertex = 0;
        first.vertexCount = m_VertexData.m_VertexCount;
        first.localAABB = m_LocalAABB;
    }
    else
    {
        if (!rangeSet)
            UpdateSubMeshVertexRange(subMesh);
        if ((flags & kMeshKeepBounds) == 0)
        {
            RecalculateSubMeshBounds(subMesh);
            AnnounceBounds();
        }
    }
    if (flags & kMeshMarkCollisionDirty)
        m_CollisionMesh.VertexDataHasChanged();
    // Runs for every index write, with or without kMeshMarkCollisionDirty. It schedules the index
    // upload, clears the bone boxes and sends the message, so the run must be complete by now.
    SetChannelsDirty(0, true);
}

// Resizes one run in the shared buffer, shifts the runs behind it, then copies the indices unless
// only the size was wanted. Nothing is validated here: the caller has checked the sub-mesh, and
// the indices if there are any.
void Mesh::SetIndexData(uint32_t subMesh, uint32_t count, const void* indices, int topology, uint32_t flags)
{
    SubMesh& run = m_SubMeshes[subMesh];
    // Uses the old index count, so it must be worked out before run.indexCount is overwritten.
    const size_t runEnd = size_t(run.firstByte) + size_t(run.indexCount) * 2;
    if (count < run.indexCount)
    {
        // Cut from the run's end: a run written in place keeps its head.
        m_IndexBuffer.erase(m_IndexBuffer.begin() + run.firstByte + size_t(count) * 2, m_IndexBuffer.begin() + runEnd);
    }
    else if (count > run.indexCount)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + runEnd, size_t(count - run.indexCount) * 2, 0);
    run.indexCount = count;
    run.topology = topology;
    // Each start follows from the run before it, so the new count has to be stored first. If run 0
    // grows from 6 to 9 indices, 6 zero bytes go in at byte 12 and run 1 moves from byte 12 to 18.
    for (size_t i = subMesh + 1; i < m_SubMeshes.size(); ++i)
        m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + m_SubMeshes[i - 1].indexCount * 2;
    if (flags & kMeshResizeRunOnly)
        return;
    // An empty run may come with a null source and may start at the very end of the buffer, so it
    // leaves before either pointer is used.
    if (count == 0)
        return;
    auto* out = reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + run.firstByte);
    if (flags & kMeshIndices16Bit)
        std::memcpy(out, indices, size_t(count) * 2);
    else
        for (uint32_t i = 0; i < count; ++i)
            out[i] = uint16_t(static_cast<const uint32_t*>(indices)[i]);
}

void Mesh::UpdateSubMeshVertexRange(uint32_t subMesh)
{
    SubMesh& run = m_SubMeshes[subMesh];
    const uint16_t* indices = GetSubMeshBuffer(subMesh);
    if (run.indexCount == 0 || indices == nullptr)
    {
        run.firstVertex = 0;
        run.vertexCount = 0;
        return;
    }
    // Both ends count: indices 5, 9 and 7 give firstVertex 5 and vertexCount 9 - 5 + 1 = 5,
    // although vertices 6 and 8 are not used.
    const auto [low, high] = std::minmax_element(indices, indices + run.indexCount);
    run.firstVertex = *low;
    run.vertexCount = uint32_t(*high) - *low + 1;
}

// The pointer leads into m_IndexBuffer and is valid only until that buffer changes. An empty run
// behind the last index gives null, so callers need to handle null even when other sub-meshes have
// data.
const uint16_t* Mesh::GetSubMeshBuffer(uint32_t subMesh) const
{
    const SubMesh& run = m_SubMeshes[subMesh];
    if (m_IndexBuffer.empty() || run.firstByte >= m_IndexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + run.firstByte);
}

void Mesh::GetTriangles(std::vector<uint32_t>& out) const
{
    out.clear();
    for (uint32_t i = 0; i < m_SubMeshes.size(); ++i)
        AppendTriangles(out, i);
}

// Adds to the list without clearing it, which lets GetTriangles gather all sub-meshes in one.
// Strips and quads come out as plain triangles; a run of lines or points logs an error and adds
// nothing, and GetTriangles then carries on with the next.
void Mesh::AppendTriangles(std::vector<uint32_t>& out, uint32_t subMesh) const
{
    if (subMesh >= m_SubMeshes.size())
    {
        ErrorString("Failed getting triangles. Submesh index is out of bounds.");
        return;
    }
    const SubMesh& run = m_SubMeshes[subMesh];
    if (run.topology >= kPrimitiveLines && run.topology <= kPrimitivePoints)
    {
        ErrorString("Failed getting triangles. Submesh topology is lines or points.");
        return;
    }
    const uint16_t* indices = GetSubMeshBuffer(subMesh);
    if (indices == nullptr)
        return;
    // A damaged run never reads past the buffer.
    const uint32_t count =
        uint32_t(std::min<size_t>(run.indexCount, (m_IndexBuffer.size() - run.firstByte) / 2));
    if (run.topology == kPrimitiveTriangles)
        out.insert(out.end(), indices, indices + count);
    else if (run.topology == kPrimitiveTriangleStrip)
        DestripifyToInts(indices, count, out);
    else if (run.topology == kPrimitiveQuads)
        for (uint32_t q = 0; q + 4 <= count; q += 4)
            out.insert(out.end(), {indices[q], indices[q + 1], indices[q + 2], indices[q], indices[q + 2], indices[q + 3]});
}

uint32_t Mesh::GetPrimitiveCount() const
{
    uint32_t total = 0;
    // The leading colons select the free function, which this method's name would otherwise hide.
    // A negative result counts as zero, so one sub-mesh can't lower the total of the others.
    for (const SubMesh& run : m_SubMeshes)
        total += uint32_t(std::max(0, ::GetPrimitiveCount(int(run.indexCount), run.topology)));
    return total;
}

void Mesh::Clear(bool keepVertexLayout)
{
    WaitOnRenderThreadUse();
    // Saved before the vertex data is emptied, because SetChannelsDirty needs the old channels at
    // the end to see that positions went away.
    const uint32_t channelsBefore = m_VertexData.m_CurrentChannels;
    // One empty sub-mesh remains, so indices can be set for sub-mesh 0 straight after clearing.
    m_SubMeshes.assign(1, SubMesh());
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    if (m_VertexData.m_VertexCount != 0)
    {
        // Keeping the layout leaves the channels declared with zero vertices. Otherwise the data
        // is swapped into a local object, which takes the old contents with it at the end of the
        // block.
        if (keepVertexLayout)
            ResizeVertices(0, channelsBefore);
        else
        {
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    m_Skin.clear_dealloc();
    m_VertexColorsInDeviceOrder = false;
    ClearSkinCaches();
    SetChannelsDirty(channelsBefore, true);
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    const VertexData& from = source.m_VertexData;
    const uint32_t count = from.m_VertexCount;
    // Gives this mesh the source's count and channels, but in the stream and channel layout it
    // wants itself. Source and destination strides can therefore differ, which is why the channels
    // are copied through iterators.
    ResizeVertices(count, from.m_CurrentChannels);
    const VertexData& to = m_VertexData;
    if (from.m_Data != nullptr && to.m_Data != nullptr)
    {
        Matrix3x3f normalMatrix(matrix);
        // Normals need the inverse transpose to stay perpendicular under uneven scaling. For a
        // scale of 2 along x, positions are doubled in x while normals are halved in x, and
        // TransformDirection then restores unit length.
        normalMatrix.InvertTranspose();
        // Channel by channel, each channel's iterators made once.
        if (from.HasChannel(kChannelVertex))
        {
            auto in = from.MakeStrideIterator<Vector3f>(kChannelVertex);
            auto out = to.MakeStrideIterator<Vector3f>(kChannelVertex);
            for (uint32_t i = 0; i < count; ++i)
                out[i] = matrix.MultiplyPoint3(in[i]);
        }
        if (from.HasChannel(kChannelNormal))
        {
            auto in = from.MakeStrideIterator<Vector3f>(kChannelNormal);
            auto out = to.MakeStrideIterator<Vector3f>(kChannelNormal);
            for (uint32_t i = 0; i < count; ++i)
                out[i] = TransformDirection(normalMatrix, in[i]);
        }
        if (from.HasChannel(kChannelTangent))
        {
            auto in = from.MakeStrideIterator<Vector4f>(kChannelTangent);
            auto out = to.MakeStrideIterator<Vector4f>(kChannelTangent);
            for (uint32_t i = 0; i < count; ++i)
            {
                const Vector4f t = in[i];
                const Vector3f xyz = TransformDirection(normalMatrix, Vector3f(t.x, t.y, t.z));
                // Only the first three components are a direction; w is carried over as it is.
                out[i] = Vector4f{xyz.x, xyz.y, xyz.z, t.w};
            }
        }
        if (from.HasChannel(kChannelColor))
        {
            auto in = from.MakeStrideIterator<ColorRGBA32>(kChannelColor);
            auto out = to.MakeStrideIterator<ColorRGBA32>(kChannelColor);
            for (uint32_t i = 0; i < count; ++i)
                out[i] = in[i];
        }
        for (int uv : {kChannelTexCoord0, kChannelTexCoord1})
            if (from.HasChannel(uv))
            {
                auto in = from.MakeStrideIterator<Vector2f>(uv);
                auto out = to.MakeStrideIterator<Vector2f>(uv);
                for (uint32_t i = 0; i < count; ++i)
                    out[i] = in[i];
            }
    }
    // The index bytes and the sub-meshes are copied together, because each firstByte is an offset
    // into exactly this buffer.
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    m_VertexColorsInDeviceOrder = source.m_VertexColorsInDeviceOrder;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(from.m_CurrentChannels, true);
    ClearSkinCaches();
}

namespace
{
// Writes the source's stored form under the cloning flag and reads it back
// into the destination, so compressed meshes copy their real arrays.
void CopyMeshSerializedData(Mesh& source, Mesh& destination)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer write(kTransferForCloning);
    write.GetCachedWriter().InitWrite(memory);
    source.VirtualTransfer(write);
    // Writing has to be completed before the reader is set up, as the reader takes its blocks and
    // length from the memory object at that point.
    write.GetCachedWriter().CompleteWriting();
    MemoryCacherReadBlocks reader(memory.GetBlocks(), memory.GetFileLength(), BlockMemoryCacheWriter::kBlockSize);
    BinaryReadTransfer read(kTransferForCloning);
    read.GetCachedReader().InitRead(reader, 0, memory.GetFileLength());
    destination.VirtualTransfer(read);
    // Wakes the copy only once all its data is in place. InstantiateMesh must not wake it a second
    // time on this path.
    destination.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}
} // namespace

Mesh* InstantiateMesh(Mesh* current, Object& owner)
{
    // A mesh that already belongs to the owner is returned as it is, so handing the earlier result
    // back in doesn't make another copy.
    if (current != nullptr && current->m_Owner == owner.GetInstanceID())
        return current;
    // The error is only a message; the copy is still made.
    if (!IsWorldPlaying())
        ErrorString("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. Please "
                    "use MeshFilter.sharedMesh instead.",
                    owner.GetInstanceID());
    Mesh* copy = CreateMeshFromCode();
    if (copy == nullptr)
        return nullptr;
    // Without a source or without vertex data there is nothing to copy, so the owner gets an empty
    // mesh under its own name. A copy of "Rock" is called "Rock Instance".
    if (current != nullptr && current->m_VertexData.m_Data != nullptr)
    {
        CopyMeshSerializedData(*current, *copy);
        copy->SetName((std::string(current->GetName()) + " Instance").c_str());
    }
    else
    {
        copy->SetName(owner.GetName());
        copy->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
    // This mark is what the test at the top recognises on the next call.
    copy->m_Owner = owner.GetInstanceID();
    return copy;
}
