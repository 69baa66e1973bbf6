#pragma once
// Vertex copies of dynamic batching: mesh vertices and sprite vertices moved
// into a packed buffer while transformed by an object matrix.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>

// Where each channel's first vertex to copy lies; null when absent or not wanted.
struct VertexChannelSources
{
    const uint8_t* pointers[kShaderChannelCount] = {};
    uint32_t strides[kShaderChannelCount] = {};
};

// The wanted channels of a vertex layout over `data`, from vertex `firstVertex` on.
VertexChannelSources MakeVertexChannelSources(const ChannelInfo* channels, const StreamInfo* streams,
                                              const uint8_t* data, uint32_t channelMask, uint32_t firstVertex);
inline VertexChannelSources MakeVertexChannelSources(const SourceVertexData& vertices, uint32_t channelMask,
                                                     uint32_t firstVertex)
{
    return MakeVertexChannelSources(vertices.channels, vertices.streams, vertices.data, channelMask, firstVertex);
}
// Some wanted channel lies in another stream than the position.
bool UsesSeveralStreams(const ChannelInfo* channels, uint32_t channelMask);

// Writes per vertex, packed and only for present channels: position (the
// matrix applied as a point), normal, colour, uv0, uv1, tangent (xyz as the
// normal, w copied). Answers the end of what was written.
uint8_t* TransformVertices(uint8_t* destination, const Matrix4x4f& matrix, const VertexChannelSources& sources,
                           uint32_t vertexCount, bool multiStream);

// Sprite vertices of 20 bytes (position, uv), `byteCount` bytes of them,
// written with the packed colour and, when asked, a normal and tangent.
uint8_t* TransformSpriteVertices(uint8_t* destination, const Matrix4x4f& matrix, uint32_t byteCount,
                                 const uint8_t* source, uint32_t color, bool normals, bool tangents);
