/*
 * Turns a mesh into bit-packed vectors and back. Compress quantizes float channels with a bit
 * count chosen by level, stores normals and tangents as x, y and sign bits, and keeps indices and
 * colors exact. Decompress first checks that the vectors fit together, then writes the indices,
 * lays out the vertices and fills the channels, returning null or the reason it stopped. The two
 * methods depend on the same packing order, above all for the second UV set and for skin weights,
 * which carry no count per vertex.
 */
#include "Runtime/Meshes/CompressedMesh.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// Weights are whole steps of 1/31, and those of one vertex add up to 31. The sum is also how the
// reader finds where a vertex ends.
constexpr int kWeightScale = 31;

struct LevelBits
{
    int positions, uvs, normals;
};

// Bits per stored component; a higher level means fewer bits and coarser values. A level outside 1
// to 3 gives 0 bits for all of them.
LevelBits BitsForLevel(int level)
{
    switch (level)
    {
    case 1: return {20, 16, 8};
    case 2: return {16, 10, 8};
    case 3: return {10, 8, 6};
    default: return {0, 0, 0};
    }
}

// The packers read and write plain 32-bit floats through a pointer, so a channel in another format
// must not reach them.
bool IsFloatChannel(const VertexData& data, int channel)
{
    return data.HasChannel(channel) && data.m_Channels[channel].format == kChannelFormatFloat;
}

// Per element x and y of a float channel of `dimension` components.
std::vector<float> TakeXY(const VertexData& data, int channel)
{
    std::vector<float> out;
    out.reserve(std::size_t(data.m_VertexCount) * 2);
    const StrideIterator<float> in = data.MakeStrideIterator<float>(channel);
    for (uint32_t i = 0; i < data.m_VertexCount; ++i)
    {
        const float* v = &in[i];
        out.push_back(v[0]);
        out.push_back(v[1]);
    }
    return out;
}

void CompressSkin(const DynamicArray<BoneInfluence>& skin, PackedIntVector& weights, PackedIntVector& bones)
{
    std::vector<uint32_t> storedWeights, storedBones;
    for (const BoneInfluence& influence : skin)
    {
        // Position of the last weight that is not zero. A zero weight between two others is still
        // stored, since position is the only link between the two lists.
        int last = 0;
        for (int k = 1; k < 4; ++k)
            if (influence.weight[k] != 0)
                last = k;
        int sum = 0;
        int k = 0;
        // Runs at least once, as last is 0 or more, so back() further down always has an element
        // of this vertex. A vertex whose weights are all zero therefore ends up bound fully to its
        // first bone.
        for (; k <= last && k <= 2 && sum <= kWeightScale - 1; ++k)
        {
            const int quantized = int(influence.weight[k] * float(kWeightScale));
            // Negative weights and bone indices are stored as 0, because the packed values are
            // unsigned.
            storedWeights.push_back(uint32_t(std::max(quantized, 0)));
            storedBones.push_back(uint32_t(std::max(influence.boneIndex[k], 0)));
            sum += std::max(quantized, 0);
        }
        // The fourth weight is implied by the other three, so its bone index is stored alone. This
        // happens just when the sum is still below 31, which is the condition the reader tests.
        if (last == 3 && k == 3 && sum <= kWeightScale - 1)
            storedBones.push_back(uint32_t(std::max(influence.boneIndex[3], 0)));
        else if (sum <= kWeightScale - 1)
            storedWeights.back() += uint32_t(kWeightScale - sum);
    }
    weights.PackInts(storedWeights.data(), uint32_t(storedWeights.size()));
    bones.PackInts(storedBones.data(), uint32_t(storedBones.size()));
}

// Null when every vertex found its weights and bones.
const char* DecompressSkin(const PackedIntVector& weights, const PackedIntVector& bones, uint32_t vertexCount,
                           DynamicArray<BoneInfluence>& skin)
{
    // Two cursors are needed because the lists differ in length: a vertex with four bones has
    // three weights and four indices.
    std::vector<uint32_t> w(weights.m_NumItems), b(bones.m_NumItems);
    weights.UnpackInts(w.data());
    bones.UnpackInts(b.data());
    skin.resize(vertexCount);
    std::size_t wi = 0, bi = 0;
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        BoneInfluence& influence = skin[v];
        influence = BoneInfluence();
        uint32_t sum = 0;
        int k = 0;
        // Mirrors the writer: stops as soon as the sum reaches 31 or three weights are read. With
        // 15 and 16 stored, it stops after two.
        for (; k < 3 && sum < uint32_t(kWeightScale); ++k)
        {
            if (wi >= w.size() || bi >= b.size())
                return "its skin weights or bone indices run out";
            sum += w[wi];
            influence.weight[k] = float(double(w[wi++]) / kWeightScale);
            influence.boneIndex[k] = int(b[bi++]);
        }
        if (k == 3 && sum < uint32_t(kWeightScale))
        {
            if (bi >= b.size())
                return "its skin weights or bone indices run out";
            // The fourth weight is whatever is left of 31; after 7, 7 and 7 that is 10/31.
            influence.weight[3] = float(double(kWeightScale - sum) / kWeightScale);
            influence.boneIndex[3] = int(b[bi++]);
        }
    }
    return nullptr;
}

// z rebuilt from x and y; the sign value 0 flips z's sign bit.
Vector3f RebuildUnit(float x, float y, uint32_t positive)
{
    float z = 0;
    // Quantized x and y can lie slightly outside the unit circle. Then z stays 0 and x and y are
    // scaled back to length 1: 1 and 0.1 become about 0.995 and 0.0995. Inside the circle, 0.6 and
    // 0 give a z of 0.8, or -0.8 with sign value 0.
    const float zz = 1.0f - x * x - y * y;
    if (zz >= 0)
        z = std::sqrt(zz);
    else
    {
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
    }
    if (positive == 0)
        z = -z;
    return Vector3f(x, y, z);
}
} // namespace

void CompressedMesh::Compress(const Mesh& mesh, int level)
{
    *this = CompressedMesh();
    const VertexData& data = mesh.m_VertexData;
    const uint32_t n = data.m_VertexCount;
    const LevelBits bits = BitsForLevel(level);

    if (IsFloatChannel(data, kChannelVertex))
        m_Vertices.PackFloats(reinterpret_cast<const float*>(data.GetChannelPointer(kChannelVertex)), 3,
                              int(data.GetChannelStride(kChannelVertex)), int(n), bits.positions, false);

    // The index buffer is raw bytes with 2 per index; they are copied into a typed vector before
    // packing.
    const std::size_t indexCount = mesh.m_IndexBuffer.size() / 2;
    std::vector<uint16_t> indices(indexCount);
    if (indexCount > 0)
        std::memcpy(indices.data(), mesh.m_IndexBuffer.data(), indexCount * 2);
    m_Triangles.PackInts(indices.data(), uint32_t(indexCount));

    const bool uv0 = IsFloatChannel(data, kChannelTexCoord0), uv1 = IsFloatChannel(data, kChannelTexCoord1);
    // With two UV sets, all of the first is followed by all of the second in one packed vector.
    // The reader tells the cases apart by the item count, 2 or 4 floats per vertex, and finds the
    // second set 2 * n floats in.
    if (uv0 && uv1)
    {
        std::vector<Vector2f> both(std::size_t(n) * 2);
        mesh.GetUv(0, both.data());
        mesh.GetUv(1, both.data() + n);
        m_UV.PackFloats(&both[0].x, 2, 8, int(2 * n), bits.uvs, true);
    }
    else if (uv0)
        m_UV.PackFloats(reinterpret_cast<const float*>(data.GetChannelPointer(kChannelTexCoord0)), 2,
                        int(data.GetChannelStride(kChannelTexCoord0)), int(n), bits.uvs, true);
    else if (uv1)
        ErrorString("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs "
                    "will be dropped.");

    if (IsFloatChannel(data, kChannelNormal))
    {
        // z is left out because a unit normal's x and y determine it up to its sign, which is
        // stored separately. A normal that is not of unit length comes back with a different z.
        const std::vector<float> xy = TakeXY(data, kChannelNormal);
        m_Normals.PackFloats(xy.data(), 2, 8, int(n), bits.normals, false);
        std::vector<uint32_t> signs(n);
        const StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(kChannelNormal);
        for (uint32_t i = 0; i < n; ++i)
            signs[i] = normals[i].z > 0 ? 1 : 0;
        m_NormalSigns.PackInts(signs.data(), n);
    }
    if (IsFloatChannel(data, kChannelTangent))
    {
        const std::vector<float> xy = TakeXY(data, kChannelTangent);
        m_Tangents.PackFloats(xy.data(), 2, 8, int(n), bits.normals, false);
        // Two bits for each tangent, the sign of z and then the sign of w. The size of w is not
        // kept: it comes back as 1 or -1.
        std::vector<uint32_t> signs(std::size_t(n) * 2);
        const StrideIterator<Vector4f> tangents = data.MakeStrideIterator<Vector4f>(kChannelTangent);
        for (uint32_t i = 0; i < n; ++i)
        {
            signs[2 * i] = tangents[i].z > 0 ? 1 : 0;
            signs[2 * i + 1] = tangents[i].w > 0 ? 1 : 0;
        }
        m_TangentSigns.PackInts(signs.data(), 2 * n);
    }
    if (data.HasChannel(kChannelColor) && data.m_Channels[kChannelColor].format == kChannelFormatColor)
    {
        std::vector<ColorRGBA32> colors(n);
        mesh.GetColors32(colors.data());
        std::vector<uint32_t> words(n);
        for (uint32_t i = 0; i < n; ++i)
            words[i] = std::bit_cast<uint32_t>(colors[i]);
        m_Colors.PackInts(words.data(), n);
    }
    if (!mesh.m_Skin.empty())
        CompressSkin(mesh.m_Skin, m_Weights, m_BoneIndices);
}

const char* CompressedMesh::Decompress(Mesh& mesh) const
{
    // Items of 0 bits take no bytes: the count alone must stay allocatable.
    constexpr uint32_t kMaxItems = 1u << 26;
    // These checks come before any allocation or unpacking, since all later sizes are derived from
    // the item counts.
    for (const PackedFloatVector* v : {&m_Vertices, &m_UV, &m_BindPoses, &m_Normals, &m_Tangents})
        if (!v->IsConsistent())
            return "a packed vector's bytes are too few for its items or its bit size is above 32";
        else if (v->m_NumItems > kMaxItems)
            return "a packed vector holds more items than a mesh can";
    for (const PackedIntVector* v : {&m_Weights, &m_NormalSigns, &m_TangentSigns, &m_BoneIndices, &m_Triangles, &m_Colors})
        if (!v->IsConsistent())
            return "a packed vector's bytes are too few for its items or its bit size is above 32";
        else if (v->m_NumItems > kMaxItems)
            return "a packed vector holds more items than a mesh can";
    if (m_Vertices.m_NumItems % 3 != 0)
        return "its packed positions are not whole vertices";
    const uint32_t n = m_Vertices.m_NumItems / 3;
    // Indices of 16 bits reach vertices 0 to 65535, so exactly 65536 vertices still pass. The
    // limit also keeps products such as 4 * n below from overflowing.
    if (n > 0xFFFF + 1u)
        return "it has more vertices than 16-bit indices reach";
    // Normals, tangents and colors may cover fewer vertices than the mesh has, but not more. Each
    // normal needs one sign and each tangent two. For 100 vertices, UVs must have 200 or 400
    // floats and full tangents need 200 floats with 200 signs.
    if ((!m_UV.IsEmpty() && m_UV.m_NumItems != 2 * n && m_UV.m_NumItems != 4 * n) ||
        m_Normals.m_NumItems > 2 * n || m_Tangents.m_NumItems > 2 * n || m_Colors.m_NumItems > n ||
        m_NormalSigns.m_NumItems < m_Normals.m_NumItems / 2 || m_TangentSigns.m_NumItems < m_Tangents.m_NumItems ||
        m_BindPoses.m_NumItems % 16 != 0)
        return "its packed vectors disagree on the vertex count";

    // The mesh is changed from here on, so an error returned later leaves it partly rebuilt.
    mesh.m_IndexBuffer.assign(std::size_t(m_Triangles.m_NumItems) * 2, 0);
    std::vector<uint16_t> indices(m_Triangles.m_NumItems);
    m_Triangles.UnpackInts(indices.data());
    // Checked before the vertex data is laid out: an index beyond the last vertex would make later
    // users of the mesh read outside it.
    for (uint16_t index : indices)
        if (index >= n)
            return "its triangles name vertices it does not have";
    if (!indices.empty())
        std::memcpy(mesh.m_IndexBuffer.data(), indices.data(), indices.size() * 2);

    // Collects the channels that have packed data, so that the layout holds those and no others.
    // The unpacking below tests the same bits.
    uint32_t mask = 0;
    if (!m_Vertices.IsEmpty())
        mask |= kVertexMask;
    if (!m_Normals.IsEmpty())
        mask |= kNormalMask;
    if (!m_Colors.IsEmpty())
        mask |= kColorMask;
    if (!m_UV.IsEmpty())
        mask |= kTexCoord0Mask;
    if (!m_UV.IsEmpty() && m_UV.m_NumItems == 4 * n)
        mask |= kTexCoord1Mask;
    if (!m_Tangents.IsEmpty())
        mask |= kTangentMask;
    if (!m_Weights.IsEmpty())
        mesh.m_Skin.resize(n); // the skin layout before the vertex layout
    mesh.ResizeVertices(n, mask);
    // Has to be read after the resize, which sets up the storage and the channel layout that the
    // pointers below depend on.
    const VertexData& data = mesh.m_VertexData;
    if (n > 0 && data.m_Data == nullptr)
        return "its vertex data cannot be allocated";
    // The layout is the mesh's choice, not this method's. Writing 32-bit floats into a channel
    // with smaller elements would run over its neighbours.
    for (int channel : {kChannelVertex, kChannelNormal, kChannelTexCoord0, kChannelTexCoord1, kChannelTangent})
        if ((mask & (1u << channel)) && !IsFloatChannel(data, channel))
            return "its vertex layout is not full precision";
    if ((mask & kColorMask) && data.m_Channels[kChannelColor].format != kChannelFormatColor)
        return "its vertex layout is not full precision";

    if (mask & kVertexMask)
        m_Vertices.UnpackFloats(reinterpret_cast<float*>(data.GetChannelPointer(kChannelVertex)), 3,
                                int(data.GetChannelStride(kChannelVertex)), 0, int(n));
    if (mask & kTexCoord0Mask)
        m_UV.UnpackFloats(reinterpret_cast<float*>(data.GetChannelPointer(kChannelTexCoord0)), 2,
                          int(data.GetChannelStride(kChannelTexCoord0)), 0, int(n));
    if (mask & kTexCoord1Mask)
        m_UV.UnpackFloats(reinterpret_cast<float*>(data.GetChannelPointer(kChannelTexCoord1)), 2,
                          int(data.GetChannelStride(kChannelTexCoord1)), int(2 * n), int(n));
    if (!m_BindPoses.IsEmpty())
    {
        // One matrix is 16 floats; the earlier check for whole multiples of 16 makes this division
        // exact.
        mesh.m_BindPose.resize(m_BindPoses.m_NumItems / 16);
        m_BindPoses.UnpackFloats(mesh.m_BindPose.data()->m_Data, 16, int(sizeof(Matrix4x4f)), 0, -1);
    }
    if (mask & kNormalMask)
    {
        // May be smaller than the vertex count, in which case the remaining vertices get no normal
        // from here. The earlier check ensures at least this many signs.
        const uint32_t count = m_Normals.m_NumItems / 2;
        std::vector<float> xy(std::size_t(count) * 2);
        std::vector<uint32_t> signs(m_NormalSigns.m_NumItems);
        m_Normals.UnpackFloats(xy.data(), 2, 8, 0, int(count));
        m_NormalSigns.UnpackInts(signs.data());
        const StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(kChannelNormal);
        for (uint32_t i = 0; i < count; ++i)
            normals[i] = RebuildUnit(xy[2 * i], xy[2 * i + 1], signs[i]);
    }
    if (mask & kTangentMask)
    {
        const uint32_t count = m_Tangents.m_NumItems / 2;
        std::vector<float> xy(std::size_t(count) * 2);
        std::vector<uint32_t> signs(m_TangentSigns.m_NumItems);
        m_Tangents.UnpackFloats(xy.data(), 2, 8, 0, int(count));
        m_TangentSigns.UnpackInts(signs.data());
        const StrideIterator<Vector4f> tangents = data.MakeStrideIterator<Vector4f>(kChannelTangent);
        for (uint32_t i = 0; i < count; ++i)
        {
            const Vector3f t = RebuildUnit(xy[2 * i], xy[2 * i + 1], signs[2 * i]);
            // The sign of w is taken from the second bit of the pair; any value but 0 means
            // positive.
            tangents[i] = Vector4f{t.x, t.y, t.z, signs[2 * i + 1] != 0 ? 1.0f : -1.0f};
        }
    }
    if (mask & kColorMask)
    {
        std::vector<uint32_t> words(m_Colors.m_NumItems);
        m_Colors.UnpackInts(words.data());
        const StrideIterator<ColorRGBA32> colors = data.MakeStrideIterator<ColorRGBA32>(kChannelColor);
        for (uint32_t i = 0; i < m_Colors.m_NumItems; ++i)
            colors[i] = std::bit_cast<ColorRGBA32>(words[i]);
    }
    // The weights are checked while they are read, so running out of them is found here, after all
    // other data is in place.
    if (!m_Weights.IsEmpty())
        return DecompressSkin(m_Weights, m_BoneIndices, n, mesh.m_Skin);
    return nullptr;
}
