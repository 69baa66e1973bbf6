// The mesh-derived buffers of a cloth: the welded simulation buffers the kit
// reads and writes, the render set of a cloth whose seams differ from its
// welded layout, and the copy into the render set after each step.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/PhysicsKit/ClothDesc.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/PhysicsModule/Cloth.h"
#include "Runtime/PhysicsModule/ExtractCollisionData.h"

namespace
{
// Indices are 16-bit: no cloth, its tear reserve included, has more vertices.
constexpr size_t kMaxClothVertices = 65536;

// Compares two source vertices bit for bit, so 0.0 and -0.0 count as different. A channel the mesh
// lacks counts as equal and can't force a separate render set by itself.
template<class T> bool ClothChannelDiffers(const VertexData& data, int channel, uint32_t a, uint32_t b)
{
    if (!data.HasChannel(channel))
        return false;
    const StrideIterator<T> values = data.MakeStrideIterator<T>(channel);
    return std::memcmp(&values[a], &values[b], sizeof(T)) != 0;
}

// Copies the first `count` values of a mesh channel into `into`, sized to
// `capacity`; frees `into` when the mesh lacks the channel.
template<class T> void CopyClothChannel(const VertexData& data, int channel, uint32_t count, size_t capacity,
                                        DynamicArray<T>& into)
{
    if (!data.HasChannel(channel))
    {
        // The empty array marks the channel as absent: ClothRenderer::UploadVertexData compares
        // array lengths with the position array to decide what it can send.
        into.clear_dealloc();
        return;
    }
    into.clear();
    into.resize(capacity);
    const StrideIterator<T> values = data.MakeStrideIterator<T>(channel);
    // Entries from count up to capacity are the reserve for torn-off vertices; SyncRenderBuffers
    // fills them as the cloth tears.
    for (uint32_t i = 0; i < count && i < capacity; ++i)
        into[i] = values[i];
}

// Gives a torn-off vertex the channel value of the vertex it split from. A freed or too short
// array is left alone, so the caller need not know which channels the mesh has.
template<class T> void CopyClothParentEntry(DynamicArray<T>& array, uint32_t parent, uint32_t child)
{
    if (!array.empty() && parent < array.size() && child < array.size())
        array[child] = array[parent];
}
} // namespace

// Returns false without a mesh, when the extraction fails, or when the reserve would not fit. The
// counts are assigned only after those checks, so a false return leaves them as they were, though
// the arrays may have changed. The arrays are resized here, so pointers handed out earlier by
// FillMeshData must not be used afterwards.
bool Cloth::SetupMeshData(bool transformToWorld, bool externallyDriven, int tearMemoryFactor)
{
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || !ExtractCollisionData(*mesh, m_Vertices, m_Indices, m_VertexRemap))
        return false;
    const VertexData& data = mesh->GetVertexData();
    const uint32_t sourceCount = mesh->GetVertexCount();
    const uint32_t n = uint32_t(m_Vertices.size());
    const uint32_t indexCount = uint32_t(m_Indices.size());
    // A factor below 1 acts as 1, meaning no reserve. It also keeps the unsigned t - 1 further
    // down from wrapping round.
    const uint32_t t = uint32_t(std::max(1, tearMemoryFactor));

    // Weld check: the cloth draws from the simulation buffers unless a
    // welded duplicate carries texture coordinates or colours of its own.
    bool welded = externallyDriven;
    // When n equals sourceCount nothing was merged and the body never runs. The first duplicate
    // that differs ends the search.
    for (uint32_t i = n; !welded && i < sourceCount && i < m_VertexRemap.size(); ++i)
    {
        const uint32_t kept = m_VertexRemap[i];
        welded = ClothChannelDiffers<Vector2f>(data, kChannelTexCoord0, i, kept) ||
                 ClothChannelDiffers<Vector2f>(data, kChannelTexCoord1, i, kept) ||
                 ClothChannelDiffers<ColorRGBA32>(data, kChannelColor, i, kept);
    }
    // An empty remap tells SyncRenderBuffers that simulation and render indices are the same
    // numbers. An externally driven cloth keeps its remap but gets no render set.
    if (!welded)
        m_VertexRemap.clear();
    const bool renderSet = welded && !externallyDriven;

    // The count last written by the kit is included, so the new buffers are never smaller than
    // what it has already filled.
    const size_t capacity = std::max({size_t(n), size_t(m_NumVerticesWritten), size_t(n) * t});
    const size_t indexCapacity = std::max(size_t(indexCount), size_t(indexCount) * t);
    // The render set holds all source vertices plus the same reserve as the simulation. With n =
    // 100, sourceCount = 120 and t = 3, capacity is 300 and renderCapacity is 100 * 2 + 120 = 320;
    // both must stay within the 16-bit limit.
    const size_t renderCapacity = renderSet ? size_t(n) * (t - 1) + sourceCount : capacity;
    if (capacity > kMaxClothVertices || renderCapacity > kMaxClothVertices)
    {
        ErrorString(Format("Cloth mesh needs %zu vertices with its tear reserve; a cloth holds at most %zu",
                           std::max(capacity, renderCapacity), kMaxClothVertices),
                    GetInstanceID());
        m_Vertices.clear();
        m_Indices.clear();
        m_VertexRemap.clear();
        return false;
    }
    m_NumVertices = n;
    m_NumIndices = indexCount;
    m_SetupVertexCount = n;
    m_SetupSourceCount = sourceCount;

    // The first n positions survive the resize; the rest is reserve.
    m_Vertices.resize(capacity);
    m_Normals.clear();
    m_Normals.resize(capacity);
    m_Indices.resize(indexCapacity, 0);
    // Parents are needed only when there is room to tear. Without a reserve the array is freed,
    // and FillMeshData then leaves the parent fields at their defaults.
    if (t >= 2)
    {
        m_ParentIndices.clear();
        m_ParentIndices.resize(capacity, 0);
    }
    else
        m_ParentIndices.clear_dealloc();

    if (renderSet)
    {
        std::vector<uint32_t> triangles;
        mesh->GetTriangles(triangles);
        m_NumRenderIndices = uint32_t(triangles.size());
        m_RenderIndices.clear();
        m_RenderIndices.resize(size_t(indexCount) * (t - 1) + triangles.size(), 0);
        for (size_t i = 0; i < triangles.size(); ++i)
            m_RenderIndices[i] = uint16_t(triangles[i]);
        m_RenderVertices.clear();
        m_RenderVertices.resize(renderCapacity);
        m_RenderNormals.clear();
        m_RenderNormals.resize(renderCapacity);
        m_NumRenderVertices = sourceCount;
    }
    else
    {
        m_RenderVertices.clear_dealloc();
        m_RenderNormals.clear_dealloc();
        m_RenderIndices.clear_dealloc();
        m_NumRenderVertices = n;
        m_NumRenderIndices = indexCount;
    }
    m_UsesRenderSet = renderSet;

    const bool hasNormals = data.HasChannel(kChannelNormal);
    if (!hasNormals)
        WarningString("Cloth simulation requires normals!", GetInstanceID());
    else
    {
        const StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(kChannelNormal);
        // Source vertices merged into one write to the same entry, so the normal of the last one
        // wins; nothing is averaged.
        if (!m_VertexRemap.empty())
            for (uint32_t i = 0; i < sourceCount && i < m_VertexRemap.size(); ++i)
                m_Normals[m_VertexRemap[i]] = normals[i];
        else
            for (uint32_t i = 0; i < n; ++i)
                m_Normals[i] = normals[i];
    }

    if (!externallyDriven)
    {
        // The count and capacity match the position array the renderer will draw from, so a copied
        // channel ends up exactly as long as GetPositionSourceSize().
        CopyClothChannel(data, kChannelTexCoord0, m_NumRenderVertices, renderCapacity, m_UV);
        CopyClothChannel(data, kChannelTexCoord1, m_NumRenderVertices, renderCapacity, m_UV1);
        CopyClothChannel(data, kChannelColor, m_NumRenderVertices, renderCapacity, m_Colors);
        CopyClothChannel(data, kChannelTangent, m_NumRenderVertices, renderCapacity, m_Tangents);
    }

    Transform* transform = GetGameObjectPtr() ? GetGameObjectPtr()->GetTransform() : nullptr;
    if (transformToWorld && transform != nullptr)
    {
        const Matrix4x4f toWorld = transform->GetLocalToWorldMatrix();
        // Directions use the matrix without scale, so that scaling the object does not stretch
        // them; positions need the full matrix.
        const Matrix4x4f rotation = transform->GetLocalToWorldMatrixNoScale();
        for (uint32_t i = 0; i < n; ++i)
            m_Vertices[i] = toWorld.MultiplyPoint3(m_Vertices[i]);
        if (hasNormals)
            for (uint32_t i = 0; i < n; ++i)
                m_Normals[i] = rotation.MultiplyVector3(m_Normals[i]);
        for (uint32_t i = 0; i < n && i < m_Tangents.size(); ++i)
        {
            Vector4f& tangent = m_Tangents[i];
            const Vector3f turned = rotation.MultiplyVector3(Vector3f(tangent.x, tangent.y, tangent.z));
            const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y + turned.z * turned.z);
            // A tangent too short to divide by becomes zero. Otherwise it is brought to unit
            // length, (3, 0, 4) becoming (0.6, 0, 0.8), and w is carried over untouched.
            const Vector3f unit = length > 1e-5f ? turned * (1.0f / length) : Vector3f(0, 0, 0);
            tangent = Vector4f(unit.x, unit.y, unit.z, tangent.w);
        }
        // Makes the starting pose look like a finished step, so ClothRenderer::Render picks it up
        // as new data.
        m_NumVerticesWritten = n;
    }
    return true;
}

// Hands out raw pointers into this object's arrays and counters. They hold only while the cloth
// stays where it is and the arrays are not resized, so call this after SetupMeshData has sized
// them.
void Cloth::FillMeshData(PhysicsKit::MeshData& data)
{
    data = PhysicsKit::MeshData();
    data.verticesPosBegin = &m_Vertices.data()->x;
    data.verticesPosByteStride = sizeof(Vector3f);
    if (!m_Normals.empty())
    {
        data.verticesNormalBegin = &m_Normals.data()->x;
        data.verticesNormalByteStride = sizeof(Vector3f);
    }
    // The limits are the full array sizes, reserve included, not the counts in use.
    data.maxVertices = uint32_t(m_Vertices.size());
    data.numVerticesPtr = &m_NumVerticesWritten;
    data.indicesBegin = m_Indices.data();
    data.indicesByteStride = sizeof(uint16_t);
    data.maxIndices = uint32_t(m_Indices.size());
    data.numIndicesPtr = &m_NumIndicesWritten;
    data.flags = PhysicsKit::kMeshData16BitIndices;
    if (!m_ParentIndices.empty())
    {
        data.parentIndicesBegin = m_ParentIndices.data();
        data.parentIndicesByteStride = sizeof(uint16_t);
        data.maxParentIndices = uint32_t(m_ParentIndices.size());
        data.numParentIndicesPtr = &m_NumParentIndicesWritten;
    }
}

// A simulation index as a render index of a welded cloth: torn-off vertices
// follow the source vertices in step with the remap's appended entries.
uint16_t Cloth::RenderIndexOf(uint16_t simulationIndex, uint16_t untorn) const
{
    // With 100 welded and 120 source vertices at set-up, simulation index 103 is the fourth
    // torn-off vertex and becomes render index 120 + 3 = 123. An index below 100 may stand for
    // several source vertices, so the caller supplies the right one in untorn.
    if (simulationIndex < m_SetupVertexCount)
        return untorn;
    return uint16_t(m_SetupSourceCount + (simulationIndex - m_SetupVertexCount));
}

void Cloth::SyncRenderBuffers()
{
    // A written count of 0, as left by ClothRenderer::UpdateRenderData, is no tear, and a count
    // beyond the allocated vertices is ignored.
    const bool torn = m_NumVerticesWritten > m_NumVertices && m_NumVerticesWritten <= m_Vertices.size();
    if (torn)
    {
        const uint32_t added = m_NumVerticesWritten - m_NumVertices;
        const uint32_t remapSize = uint32_t(m_VertexRemap.size());
        const uint32_t firstRender = remapSize > 0 ? remapSize : m_NumVertices;
        // Each new render vertex maps to its new simulation vertex. Appending in this order keeps
        // the remap in line with the arithmetic of RenderIndexOf. Without a remap nothing is
        // appended, and firstRender is simply the old vertex count.
        for (uint32_t j = 0; j < added && remapSize > 0; ++j)
            m_VertexRemap.push_back(uint16_t(m_NumVertices + j));
        for (uint32_t j = 0; j < added; ++j)
        {
            const uint32_t at = m_NumVertices + j;
            const uint32_t parent = at < m_ParentIndices.size() ? m_ParentIndices[at] : at;
            CopyClothParentEntry(m_UV, parent, firstRender + j);
            CopyClothParentEntry(m_UV1, parent, firstRender + j);
            CopyClothParentEntry(m_Colors, parent, firstRender + j);
            CopyClothParentEntry(m_Tangents, parent, firstRender + j);
        }
        // Updated only after the loops above, which number the new vertices from the old count.
        m_NumVertices = m_NumVerticesWritten;
        m_NumRenderVertices += added;
    }
    if (!m_VertexRemap.empty())
    {
        // Taking the smallest size keeps the copy inside the render arrays, whatever the length of
        // the remap.
        const size_t count = std::min({m_VertexRemap.size(), m_RenderVertices.size(), m_RenderNormals.size()});
        for (size_t i = 0; i < count; ++i)
        {
            m_RenderVertices[i] = m_Vertices[m_VertexRemap[i]];
            m_RenderNormals[i] = m_Normals[m_VertexRemap[i]];
        }
        // Tearing re-points the corners of existing triangles at the
        // torn-off vertices: follow them in the render triangles.
        if (torn)
        {
            // Only corners present in both the old and the new lists are followed; triangles added
            // by the kit are handled below.
            const uint32_t shared = std::min(m_NumRenderIndices, std::min(m_NumIndices, m_NumIndicesWritten));
            for (uint32_t i = 0; i < shared; ++i)
                m_RenderIndices[i] = RenderIndexOf(m_Indices[i], m_RenderIndices[i]);
        }
        if (m_NumIndicesWritten > m_NumIndices)
        {
            for (uint32_t i = m_NumIndices; i < m_NumIndicesWritten && m_NumRenderIndices < m_RenderIndices.size(); ++i)
            {
                const uint16_t index = m_Indices[i];
                uint16_t untorn = index;
                // Finds the first source vertex that was welded into this index. The search stops
                // at the set-up source count, so appended entries never match; for those
                // RenderIndexOf ignores untorn anyway.
                for (uint32_t v = 0; v < m_SetupSourceCount && v < m_VertexRemap.size(); ++v)
                    if (m_VertexRemap[v] == index)
                    {
                        untorn = uint16_t(v);
                        break;
                    }
                m_RenderIndices[m_NumRenderIndices++] = RenderIndexOf(index, untorn);
            }
            m_NumIndices = m_NumIndicesWritten;
        }
    }
    else if (m_NumIndicesWritten > m_NumIndices)
        m_NumIndices = m_NumRenderIndices = m_NumIndicesWritten;
}

// These four accessors must switch on the same flag, or positions, normals and indices would come
// from different vertex numberings.
const Vector3f* Cloth::GetPositionSource() const { return m_UsesRenderSet ? m_RenderVertices.data() : m_Vertices.data(); }
const Vector3f* Cloth::GetNormalSource() const { return m_UsesRenderSet ? m_RenderNormals.data() : m_Normals.data(); }
const uint16_t* Cloth::GetIndexSource() const { return m_UsesRenderSet ? m_RenderIndices.data() : m_Indices.data(); }
// This is the allocated length with the tear reserve; the number of vertices to draw is
// m_NumRenderVertices.
size_t Cloth::GetPositionSourceSize() const { return m_UsesRenderSet ? m_RenderVertices.size() : m_Vertices.size(); }
