/*
 * Turns device and buffer calls into log lines and keeps the little state that tests and getters
 * read back. The setters log first and then store, so a line appears even where the rest of the
 * call is skipped, as for a light index out of range or a null buffer. Buffers made here write
 * into the device's own log, which puts their lines in order with those of the device.
 */
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"

#include <algorithm>

size_t GfxCallLog::Count(const std::string& name) const
{
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
        // The space after the name keeps longer names apart: "SetTexture" counts "SetTexture 0 1"
        // but not "SetTextureName 5 x". Arguments may be part of the name too: "SetLight 1" does
        // not count "SetLight 10".
        return call == name || call.rfind(name + " ", 0) == 0;
    });
}

void RecordingVBO::UploadVertexData(const SourceVertexData& data) { m_Log.Record("VBO::UploadVertexData", data.vertexCount); }
void RecordingVBO::UploadIndexData(const SourceIndexData& data) { m_Log.Record("VBO::UploadIndexData", data.count); }

void RecordingVBO::DrawSubMesh(const ChannelAssigns&, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                               uint32_t firstVertex, uint32_t vertexCount)
{
    m_Log.Record("VBO::DrawSubMesh", firstIndexByte, indexCount, topology, firstVertex, vertexCount);
}

void RecordingVBO::DrawWithIndices(const ChannelAssigns&, const uint16_t*, uint32_t indexCount, int topology,
                                   uint32_t begin, uint32_t end, uint32_t vertexCount)
{
    m_Log.Record("VBO::DrawWithIndices", indexCount, topology, begin, end, vertexCount);
}

// Gives the caller zeroed memory for a stream that exists and has a mode other than 0; otherwise
// answers false and leaves the output untouched. Neither mapping nor unmapping is logged.
bool RecordingVBO::MapVertexStream(MappedVertexStream& out, uint32_t stream)
{
    // The range test must come first, as it guards the array index after it.
    if (stream >= kMaxVertexStreams || m_StreamModes[stream] == 0)
        return false;
    // Room for 64 vertices, so a stride of 20 gives 1280 bytes. The streams share this one buffer:
    // mapping again clears it and may move it, which ends the use of an earlier pointer.
    m_Mapped.assign(m_Streams[stream].stride * 64u, 0);
    out.data = m_Mapped.data();
    out.channelMask = m_Streams[stream].channelMask;
    out.stride = m_Streams[stream].stride;
    out.vertexCount = 0;
    m_StreamMapped[stream] = 1;
    return true;
}

void RecordingVBO::UnmapVertexStream(uint32_t stream)
{
    if (stream < kMaxVertexStreams)
        m_StreamMapped[stream] = 0;
}

bool RecordingDynamicVBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                       void** outVertices, void** outIndices)
{
    m_Log.Record("DynamicVBO::AcquireChunk", channelMask, maxVertices, maxIndices, renderMode);
    m_ChunkChannelMask = channelMask;
    m_ChunkRenderMode = renderMode;
    m_ChunkOutstanding = true;
    // Takes 64 bytes a vertex whatever the channel mask, so 4 vertices get 256 bytes. The pointers
    // handed out hold until the next acquire refills the vectors.
    vertices.assign(maxVertices * 64u, 0);
    indices.assign(maxIndices, 0);
    *outVertices = vertices.data();
    *outIndices = indices.data();
    return true;
}

// Leaves the written data in the public vectors, where a test can read it after the commit.
void RecordingDynamicVBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    m_Log.Record("DynamicVBO::CommitChunk", vertexCount, indexCount);
    m_ChunkVertexCount = vertexCount;
    m_ChunkIndexCount = indexCount;
    m_ChunkOutstanding = false;
}

RecordingGfxDevice::RecordingGfxDevice(int renderer)
{
    m_Renderer = renderer;
    // Makes "InvalidateState" the first line of a new device's log.
    InvalidateState();
}

RecordingGfxDevice::~RecordingGfxDevice() = default;

// A new object for each call, even for an equal description. The deque grows at its end without
// moving its elements, so pointers given out earlier stay valid while the device lives.
DeviceBlendState* RecordingGfxDevice::CreateBlendState(const BlendStateDesc& desc)
{
    log.Record("CreateBlendState");
    return &m_BlendStates.emplace_back(DeviceBlendState{desc});
}

DeviceDepthState* RecordingGfxDevice::CreateDepthState(const DepthStateDesc& desc)
{
    log.Record("CreateDepthState");
    return &m_DepthStates.emplace_back(DeviceDepthState{desc});
}

DeviceStencilState* RecordingGfxDevice::CreateStencilState(const StencilStateDesc& desc)
{
    log.Record("CreateStencilState");
    return &m_StencilStates.emplace_back(DeviceStencilState{desc});
}

DeviceRasterState* RecordingGfxDevice::CreateRasterState(const RasterStateDesc& desc)
{
    log.Record("CreateRasterState");
    return &m_RasterStates.emplace_back(DeviceRasterState{desc});
}

void RecordingGfxDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    log.Record("SetWorldMatrix");
    m_World = matrix;
}

void RecordingGfxDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    log.Record("SetViewMatrix");
    m_View = matrix;
    // A new view drops the world matrix, so callers set the view first and the world after it.
    m_World.SetIdentity();
    m_BuiltinParamValues.SetMatrixParam(kShaderMatView, matrix);
}

void RecordingGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    log.Record("SetProjectionMatrix");
    m_Projection = matrix;
    m_BuiltinParamValues.SetMatrixParam(kShaderMatProjection, matrix);
}

// View times world, in that order; right after SetViewMatrix the result is the view itself.
void RecordingGfxDevice::GetWorldViewMatrix(Matrix4x4f& out) const { MultiplyMatrices4x4(&m_View, &m_World, &out); }

void RecordingGfxDevice::SetViewport(int x, int y, int width, int height)
{
    log.Record("SetViewport", x, y, width, height);
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
}

void RecordingGfxDevice::GetViewport(int* values) const { std::copy(m_Viewport, m_Viewport + 4, values); }

void RecordingGfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    log.Record("SetScissorRect", x, y, width, height);
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    // Setting a rectangle also turns the scissor on; there is no separate enabling call.
    m_ScissorEnabled = true;
}

void RecordingGfxDevice::GetScissorRect(int* values) const { std::copy(m_Scissor, m_Scissor + 4, values); }

void RecordingGfxDevice::SetLight(int light, const FixedFunctionLight& data)
{
    log.Record("SetLight", light);
    if (light >= 0 && light < kMaxSupportedVertexLights)
        SetupVertexLightParams(*this, light, data);
}

void RecordingGfxDevice::EnableFog(const GfxFogParams& fog)
{
    log.Record("EnableFog", fog.mode);
    m_FogParams = fog;
}

void RecordingGfxDevice::DisableFog()
{
    log.Record("DisableFog");
    // Only the mode is cleared; the other fog values stay as the last EnableFog left them.
    m_FogParams.mode = 0;
}

VBO* RecordingGfxDevice::CreateVBO()
{
    log.Record("CreateVBO");
    VBO* vbo = new RecordingVBO(log);
    // Registered here and unregistered in DeleteVBO before the delete, so the base does not keep a
    // pointer to a dead buffer.
    RegisterVBO(*vbo);
    return vbo;
}

void RecordingGfxDevice::DeleteVBO(VBO* vbo)
{
    log.Record("DeleteVBO");
    if (!vbo)
        return;
    UnregisterVBO(*vbo);
    delete vbo;
}
