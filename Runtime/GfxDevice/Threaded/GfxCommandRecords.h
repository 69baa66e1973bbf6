#pragma once
// The fixed records of the graphics command stream. A command is its
// GfxCommandId followed by its items; the records below are the multi-field
// items, each written as one block at its own alignment (4, or 8 for those
// holding pointers). Single-value items (an int, a flag word, a pointer) are
// written as plain values; raw bytes, counted arrays and buffer data follow
// the records whose fields give their sizes. Writer and reader share these
// definitions, so a change here changes both sides. Padding is named, so
// that records are written with zero bytes there.
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"

#include <cstddef>
#include <cstdint>

class CreateGpuProgramOutput;
class GpuProgram;
class GpuProgramParameters;
class ImageReference;
struct ClientDeviceRenderSurface;
struct PresentFrameInfo;

// Streamed data goes in chunks of this size, each followed by the marker.
constexpr uint32_t kGfxStreamChunkSize = 4096;
// ReadbackGraphicsCaps: the answer area of one chunk, and how much of the
// capability record (after its strings) one answer carries.
constexpr uint32_t kGfxReadbackChunkSize = 16384;
constexpr uint32_t kGfxCapsReadbackSize = 288;
constexpr int kGfxMaxRenderTargets = 4;

namespace GfxCmd
{
struct Clear
{
    uint32_t flags;
    float color[4];
    float depth;
    int32_t stencil;
};
static_assert(sizeof(Clear) == 28 && offsetof(Clear, depth) == 20 && offsetof(Clear, stencil) == 24);

struct Matrix
{
    float m[16];
};
static_assert(sizeof(Matrix) == 64);

struct Vector4
{
    float v[4];
};
static_assert(sizeof(Vector4) == 16);

struct Rect
{
    int32_t x, y, width, height;
};
static_assert(sizeof(Rect) == 16);

struct NormalizationBackface
{
    int32_t mode;
    uint8_t backface;
    uint8_t padding[3];
};
static_assert(sizeof(NormalizationBackface) == 8 && offsetof(NormalizationBackface, backface) == 4);

struct FFLighting
{
    uint8_t on;
    uint8_t separateSpecular;
    uint8_t padding[2];
    int32_t colorMaterial;
};
static_assert(sizeof(FFLighting) == 8 && offsetof(FFLighting, separateSpecular) == 1 &&
              offsetof(FFLighting, colorMaterial) == 4);

struct Material
{
    float ambient[4], diffuse[4], specular[4], emissive[4];
    float shininess;
};
static_assert(sizeof(Material) == 68 && offsetof(Material, emissive) == 48 && offsetof(Material, shininess) == 64);

struct TextureCombinersInfo
{
    int32_t count;
    uint8_t hasVertexColor;
    uint8_t separateSpecular;
    uint8_t padding[2];
};
static_assert(sizeof(TextureCombinersInfo) == 8 && offsetof(TextureCombinersInfo, separateSpecular) == 5);

struct SetTexture
{
    int32_t shaderType, unit, sampler, texture, dimension;
    float mipBias;
};
static_assert(sizeof(SetTexture) == 24);

struct TextureParams
{
    int32_t texture, dimension, filter, wrap, anisoLevel;
    uint8_t hasMipMaps;
    uint8_t padding[3];
    int32_t colorSpace;
};
static_assert(sizeof(TextureParams) == 28 && offsetof(TextureParams, hasMipMaps) == 20 &&
              offsetof(TextureParams, colorSpace) == 24);

struct TextureTransform
{
    int32_t unit, dimension, texGenMode;
    uint8_t identity;
    uint8_t padding[3];
    float matrix[16];
};
static_assert(sizeof(TextureTransform) == 80 && offsetof(TextureTransform, identity) == 12 &&
              offsetof(TextureTransform, matrix) == 16);

// Followed by `length` raw bytes (the name with its terminating zero).
struct TextureName
{
    int32_t texture;
    int32_t length;
};
static_assert(sizeof(TextureName) == 8);

// Followed by the property records and the value words, each one block.
struct MaterialProperties
{
    int32_t propertyCount;
    int32_t valueCount;
};
static_assert(sizeof(MaterialProperties) == 8);

struct CreateGpuProgram
{
    const char* source;
    CreateGpuProgramOutput* output;
    GpuProgram** result;
};
static_assert(sizeof(CreateGpuProgram) == 3 * sizeof(void*));

// Followed, for each shader type whose size is above 0, by its values as
// raw bytes, one after the other.
struct SetShaders
{
    GpuProgram* programs[6];
    const GpuProgramParameters* params[6];
    int32_t sizes[6];
};
static_assert(offsetof(SetShaders, params) == 6 * sizeof(void*) && offsetof(SetShaders, sizes) == 12 * sizeof(void*));

// The fog variant of a sub-program, made by the real device; answers the
// fog mode whose parameters are usable.
struct CreateShaderParameters
{
    GpuProgram* program;
    GpuProgramParameters* params;
    ChannelAssigns* channels;
    int32_t fogMode;
    int32_t* result;
};

struct ConstantBuffer
{
    int32_t name;
    int32_t size;
};
static_assert(sizeof(ConstantBuffer) == 8);

static_assert(sizeof(FixedFunctionLight) == 56, "lights cross the stream as the device takes them");
static_assert(sizeof(GfxFogParams) == 32);
static_assert(sizeof(ChannelAssigns) == 40);

struct StaticBatchBegin
{
    ChannelAssigns channels;
    int32_t topology;
};
static_assert(sizeof(StaticBatchBegin) == 44 && offsetof(StaticBatchBegin, topology) == 40);

// The index range of a sub-mesh: its first byte, index count and topology.
struct IndexRange
{
    uint32_t firstByte;
    uint32_t indexCount;
    int32_t topology;
};
static_assert(sizeof(IndexRange) == 12);

struct StaticBatchMesh
{
    uint32_t firstVertex;
    uint32_t vertexCount;
    IndexRange range;
    const uint16_t* indices;
    uint32_t indexCount;
};
static_assert(offsetof(StaticBatchMesh, range) == 8 && offsetof(StaticBatchMesh, indices) == 24);

struct StaticBatchEnd
{
    VBO* const* buffer; // the client buffer's link to its real buffer
    float matrix[16];
    int32_t transformType;
};
static_assert(offsetof(StaticBatchEnd, matrix) == sizeof(void*));

struct DynamicBatchBegin
{
    ChannelAssigns channels;
    uint32_t channelMask;
    uint32_t vertexCount;
    uint32_t indexCount;
    int32_t topology;
};
static_assert(sizeof(DynamicBatchBegin) == 56 && offsetof(DynamicBatchBegin, topology) == 52);

struct DynamicBatchMesh
{
    float matrix[16];
    SourceVertexData vertices;
    uint32_t firstVertex;
    uint32_t vertexCount;
    const uint16_t* indices;
    uint32_t firstIndexByte;
    uint32_t indexCount;
};
static_assert(offsetof(DynamicBatchMesh, vertices) == 64);

struct DynamicBatchSprite
{
    float matrix[16];
    const void* vertices;
    uint32_t vertexCount;
    const uint16_t* indices;
    uint32_t indexCount;
    uint32_t color;
    uint32_t hasMatrix; // a null matrix draws untransformed
};
static_assert(offsetof(DynamicBatchSprite, vertices) == 64);

struct BatchingStats
{
    int32_t triangles, vertices, drawCalls;
};
static_assert(sizeof(BatchingStats) == 12);

struct SkinMesh
{
    SkinMeshInfo info;
    VBO* const* buffer;
};

struct ColorSurfaceArgs
{
    int32_t texture, width, height, samples, depth, dimension, format;
    uint32_t createFlags;
};
static_assert(sizeof(ColorSurfaceArgs) == 32);

struct DepthSurfaceArgs
{
    int32_t texture, width, height, samples, dimension, depthFormat;
    uint32_t createFlags;
};
static_assert(sizeof(DepthSurfaceArgs) == 28);

struct RenderTargets
{
    ClientDeviceRenderSurface* colors[kGfxMaxRenderTargets];
    ClientDeviceRenderSurface* depth;
    int32_t count, mipLevel, face;
};
static_assert(offsetof(RenderTargets, depth) == 4 * sizeof(void*) &&
              offsetof(RenderTargets, count) == 5 * sizeof(void*));

struct SurfacePair
{
    ClientDeviceRenderSurface* color;
    ClientDeviceRenderSurface* depth;
};

struct SurfaceOption
{
    ClientDeviceRenderSurface* surface;
    uint32_t value;
    uint32_t keepMask;
};

// Upload records hold the operation's arguments in order without the data
// pointer; the data follows as buffer data of `dataSize` bytes.
struct UploadTexture2D
{
    int32_t texture, dimension, dataSize, width, height, format, mipCount;
    uint32_t uploadFlags;
    int32_t skipMipLevels, usageMode, colorSpace;
};
static_assert(sizeof(UploadTexture2D) == 44 && offsetof(UploadTexture2D, dataSize) == 8);

struct UploadTextureSubData2D
{
    int32_t texture, dataSize, mipLevel, x, y, width, height, format, colorSpace;
};
static_assert(sizeof(UploadTextureSubData2D) == 36);

struct UploadTextureCube
{
    int32_t texture, dataSize, faceDataSize, size, format, mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
};
static_assert(sizeof(UploadTextureCube) == 32);

struct UploadTexture3D
{
    int32_t texture, dataSize, width, height, depth, format, mipCount;
    uint32_t uploadFlags;
};
static_assert(sizeof(UploadTexture3D) == 32);

struct QueryValuePair
{
    int32_t values[6];
    int32_t* result; // two ints
};
static_assert(offsetof(QueryValuePair, result) == 24);

// Followed by the data as buffer data only when dataSize is not 0.
struct UploadTextureRegion
{
    int32_t values[4];
    int32_t dataSize;
    int32_t last;
};
static_assert(sizeof(UploadTextureRegion) == 24);

struct PresentFrame
{
    uint8_t signal; // 1: the render side signals its present semaphore
    uint8_t info; // 1: a present record follows
    uint8_t padding[2];
    int32_t frame;
};
static_assert(sizeof(PresentFrame) == 8 && offsetof(PresentFrame, frame) == 4);

struct Vertex3
{
    float x, y, z;
};
static_assert(sizeof(Vertex3) == 12);

struct TexCoord
{
    int32_t unit;
    float x, y, z;
};
static_assert(sizeof(TexCoord) == 16);

struct CaptureScreenshot
{
    int32_t x, y, width, height;
    uint8_t* pixels;
    uint8_t* result;
};
static_assert(offsetof(CaptureScreenshot, pixels) == 16);

struct ReadbackImage
{
    ImageReference* image;
    int32_t x, y, width, height, destX, destY;
    uint8_t* result;
};

struct GrabIntoRenderTexture
{
    ClientDeviceRenderSurface* color;
    ClientDeviceRenderSurface* depth;
    int32_t x, y, width, height;
};

struct SkinOnGPU
{
    GPUSkinningInfo* info;
    VBO* const* buffer;
};

struct SkinSourceData
{
    GPUSkinningInfo* info;
    const void* vertices;
    const void* influences;
};

// Followed by the bone matrices as one block.
struct SkinBonePoses
{
    GPUSkinningInfo* info;
    int32_t boneCount;
};

struct ComputeBufferRead
{
    uintptr_t buffer;
    int32_t size;
    void* destination; // after the size, unlike the operation
};

struct ComputeProgram
{
    uintptr_t* handle;
    int32_t size; // followed by the code as streamed data
};
// Threaded vertex buffers: every record names the proxy's cell, which holds
// the real buffer once the render side has created it.
struct VertexData
{
    VBO** cell;
    SourceVertexData data; // followed by data.dataSize bytes of buffer data when data.data is set
};

struct IndexData
{
    VBO** cell;
    uint32_t count; // followed by count x 2 bytes of buffer data
    uint32_t topologyMask;
};

struct DrawVBO
{
    VBO** cell;
    ChannelAssigns channels;
    uint32_t firstIndexByte, indexCount;
    int32_t topology;
    uint32_t firstVertex, vertexCount;
};

struct DrawCustomIndexed
{
    VBO** cell;
    ChannelAssigns channels;
    uint32_t indexCount; // followed by the indices as streamed data
    int32_t topology;
    uint32_t vertexRangeBegin, vertexRangeEnd, vertexCount;
};

struct UnmapVertexStream
{
    VBO** cell;
    uint32_t stream;
    uint32_t size; // followed by the stream's bytes as streamed data
};

struct VertexStreamMode
{
    VBO** cell;
    uint32_t stream;
    uint32_t mode;
};

struct IndicesDynamic
{
    VBO** cell;
    uint32_t dynamic;
};

struct DynamicVBOChunk
{
    uint32_t channelMask, stride, vertexCount, indexCount;
    int32_t renderMode; // followed by the vertices and, when indexCount is set, the indices as streamed data
};
} // namespace GfxCmd
