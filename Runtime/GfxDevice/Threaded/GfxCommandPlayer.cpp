/*
 * Replays the commands a client wrote into a ThreadedStreamBuffer on the device behind m_Device.
 * Play offers each command word to the state, target, frame and buffer groups in turn, and the
 * frame group passes what it does not know to the compute group. A case must read its payload in
 * the order and sizes it was written, since nothing marks where the next command starts. Objects
 * travel as pointers to client records, whose real field is filled by the creating command before
 * later ones use it. Cases that call Done write their results first.
 */
#include "Runtime/GfxDevice/Threaded/GfxCommandPlayer.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Threaded/ClientDeviceRecords.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecords.h"
#include "Runtime/Shaders/PreparedTexture.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace
{
// The sixteen floats are copied as they stand, without transposing, so the writer must store them
// in the layout of Matrix4x4f itself.
Matrix4x4f PlayerMatrix(const float m[16])
{
    Matrix4x4f matrix;
    std::memcpy(matrix.GetPtr(), m, 16 * sizeof(float));
    return matrix;
}

ColorRGBAf PlayerColor(const float c[4]) { return ColorRGBAf(c[0], c[1], c[2], c[3]); }

// Null comes back both for a null record and for a record whose real surface has not been made, so
// a caller cannot tell the two apart.
RenderSurfaceBase* PlayerRealSurface(ClientDeviceRenderSurface* surface) { return surface ? surface->real : nullptr; }
} // namespace

// Gathers a block that arrives in chunks of kGfxStreamChunkSize into m_Scratch, so the device sees
// it in one piece. The next call reuses the same memory, so the returned pointer is good only
// until then. A negative size counts as zero.
const uint8_t* GfxCommandPlayer::ReadStreamed(ThreadedStreamBuffer& queue, int size)
{
    m_Scratch.resize(static_cast<size_t>(std::max(size, 0)));
    queue.ReadStreamingData(m_Scratch.data(), static_cast<uint32_t>(std::max(size, 0)), 4, kGfxStreamChunkSize);
    return m_Scratch.data();
}

// Picks the way a data block was sent by the same test the writer has to use; if the two sides
// disagreed, the reader would lose its place in the queue. The pointer leads either into the queue
// or into m_Scratch, so the data must be used before the command ends.
const uint8_t* GfxCommandPlayer::ReadBufferData(ThreadedStreamBuffer& queue, int size)
{
    // With 1000 bytes allocated, half is 500: a block of 500 bytes is read in place, while one of
    // 501 is streamed. A growing queue can make room for a block of any size, so there it is
    // always read in place.
    const int half = static_cast<int>(queue.GetAllocatedSize() / 2);
    if (size > half && queue.GetMode() != ThreadedStreamBuffer::kModeGrowing)
        return ReadStreamed(queue, size);
    // Hands back the space of the record read so far, so the writer can use it for the block. The
    // record must therefore have been copied out before this call.
    queue.ReadReleaseData();
    // Rounds up to a multiple of four to match the space the block takes in the queue: 10 bytes
    // become 13 & ~3 = 12, and 12 stay 12.
    const uint32_t rounded = (static_cast<uint32_t>(std::max(size, 0)) + 3u) & ~3u;
    return static_cast<const uint8_t*>(queue.GetReadDataPointer(rounded, 4));
}

// Tells a waiting caller that its command has run. The barrier comes first, so that results
// written through the caller's pointers are visible before onDone wakes it. Without a callback
// only the barrier remains.
void GfxCommandPlayer::Done()
{
    GfxFullMemoryBarrier();
    if (onDone)
        onDone();
}

// Reads one command word and plays it. False means either that no word could be read or that no
// group handled it; only the second case sets m_Failed.
bool GfxCommandPlayer::PlayOne(ThreadedStreamBuffer& queue)
{
    const uint32_t* word = queue.ReadValueType<uint32_t>();
    return word && Play(*word, queue);
}

// Runs the command whose word has already been taken from the queue, then records it and releases
// what it read.
bool GfxCommandPlayer::Play(uint32_t word, ThreadedStreamBuffer& queue)
{
    const auto id = static_cast<GfxCommandId>(word);
    // The groups are tried in order and the first that returns true ends the search. This works
    // only because a group that does not know the id returns false without touching the queue,
    // leaving the payload whole for the next one.
    const bool played = PlayStateCommand(id, queue) || PlayTargetCommand(id, queue) || PlayFrameCommand(id, queue) ||
                        PlayBufferCommand(id, queue);
    if (!played)
    {
        // m_LastCommand still holds the previous command here, which tells where the stream was
        // last understood. The payload of the unknown command stays unread, so whatever follows it
        // can no longer be trusted to start at a command word; m_Failed records that.
        ErrorString(Format("Gfx command not handled: %d (Last command: %d)", int(word), int(m_LastCommand)));
        m_Failed = true;
    }
    m_LastCommand = id;
    // Released only now, because many cases give the device pointers straight into the queue, and
    // the writer may reuse that memory once it is released.
    queue.ReadReleaseData();
    return played;
}

// Plays render state, fixed-function, texture binding and shader commands. Returns false, with
// nothing read, for an id that belongs to another group.
bool GfxCommandPlayer::PlayStateCommand(GfxCommandId id, ThreadedStreamBuffer& queue)
{
    GfxDevice& d = m_Device;
    switch (id)
    {
    case GfxCommandId::InvalidateState: d.InvalidateState(); return true;
    case GfxCommandId::SetDeviceSetting: d.SetReservedValue(Read<int32_t>(queue)); return true;
    case GfxCommandId::Clear:
    {
        auto r = Read<GfxCmd::Clear>(queue);
        d.Clear(r.flags, PlayerColor(r.color), r.depth, r.stencil);
        return true;
    }
    case GfxCommandId::SetUserBackfaceMode: d.SetUserBackfaceMode(Read<uint32_t>(queue) != 0); return true;
    case GfxCommandId::SetInvertProjectionMatrix: d.SetInvertProjectionMatrix(Read<uint32_t>(queue) != 0); return true;
    case GfxCommandId::CreateBlendState:
    {
        // The queue carries only the address of the record, which has to stay alive until this
        // runs. The client already holds the record, so no Done is needed: later commands in the
        // same queue find real filled in. The other state records work alike.
        auto* record = Read<ClientDeviceBlendState*>(queue);
        record->real = d.CreateBlendState(record->desc);
        return true;
    }
    case GfxCommandId::CreateDepthState:
    {
        auto* record = Read<ClientDeviceDepthState*>(queue);
        record->real = d.CreateDepthState(record->desc);
        return true;
    }
    case GfxCommandId::CreateStencilState:
    {
        auto* record = Read<ClientDeviceStencilState*>(queue);
        record->real = d.CreateStencilState(record->desc);
        return true;
    }
    case GfxCommandId::CreateRasterState:
    {
        auto* record = Read<ClientDeviceRasterState*>(queue);
        record->real = d.CreateRasterState(record->desc);
        return true;
    }
    case GfxCommandId::SetBlendState:
    {
        // The record is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; two reads inside one call could swap the payload. A null record
        // passes on a null state.
        auto* record = Read<const ClientDeviceBlendState*>(queue);
        d.SetBlendState(record ? record->real : nullptr, Read<float>(queue));
        return true;
    }
    case GfxCommandId::SetDepthState:
    {
        auto* record = Read<const ClientDeviceDepthState*>(queue);
        d.SetDepthState(record ? record->real : nullptr);
        return true;
    }
    case GfxCommandId::SetStencilState:
    {
        auto* record = Read<const ClientDeviceStencilState*>(queue);
        d.SetStencilState(record ? record->real : nullptr, Read<int32_t>(queue));
        return true;
    }
    case GfxCommandId::SetRasterState:
    {
        auto* record = Read<const ClientDeviceRasterState*>(queue);
        d.SetRasterState(record ? record->real : nullptr);
        return true;
    }
    case GfxCommandId::SetSRGBWrite: d.SetSRGBWrite(Read<uint32_t>(queue) != 0); return true;
    case GfxCommandId::SetWorldMatrix: d.SetWorldMatrix(PlayerMatrix(Read<GfxCmd::Matrix>(queue).m)); return true;
    case GfxCommandId::SetViewMatrix: d.SetViewMatrix(PlayerMatrix(Read<GfxCmd::Matrix>(queue).m)); return true;
    case GfxCommandId::SetProjectionMatrix:
        d.SetProjectionMatrix(PlayerMatrix(Read<GfxCmd::Matrix>(queue).m));
        return true;
    case GfxCommandId::SetScaleValue: d.SetRuvovScale(Read<float>(queue)); return true;
    case GfxCommandId::SetNormalizationBackface:
    {
        auto r = Read<GfxCmd::NormalizationBackface>(queue);
        d.SetNormalizationBackface(r.mode, r.backface != 0);
        return true;
    }
    case GfxCommandId::SetFFLighting:
    {
        auto r = Read<GfxCmd::FFLighting>(queue);
        d.SetFFLighting(r.on != 0, r.separateSpecular != 0, r.colorMaterial);
        return true;
    }
    case GfxCommandId::SetMaterial:
    {
        auto r = Read<GfxCmd::Material>(queue);
        d.SetMaterial(PlayerColor(r.ambient), PlayerColor(r.diffuse), PlayerColor(r.specular), PlayerColor(r.emissive),
                      r.shininess);
        return true;
    }
    case GfxCommandId::SetColor: d.SetColor(PlayerColor(Read<GfxCmd::Vector4>(queue).v)); return true;
    case GfxCommandId::SetViewport:
    {
        auto r = Read<GfxCmd::Rect>(queue);
        d.SetViewport(r.x, r.y, r.width, r.height);
        return true;
    }
    case GfxCommandId::SetScissorRect:
    {
        auto r = Read<GfxCmd::Rect>(queue);
        d.SetScissorRect(r.x, r.y, r.width, r.height);
        return true;
    }
    case GfxCommandId::DisableScissor: d.DisableScissor(); return true;
    case GfxCommandId::SetWireframe: d.SetWireframe(Read<uint32_t>(queue) != 0); return true;
    case GfxCommandId::CreateTextureCombiners:
    {
        auto* record = Read<ClientDeviceTextureCombiners*>(queue);
        auto info = Read<GfxCmd::TextureCombinersInfo>(queue);
        // The device is given the stages held by the record, not the caller's array, which may be
        // gone by the time this command runs.
        record->real = d.CreateTextureCombiners(info.count, record->stages, nullptr, info.hasVertexColor != 0,
                                                info.separateSpecular != 0);
        return true;
    }
    case GfxCommandId::DeleteTextureCombiners:
    {
        auto* record = Read<ClientDeviceTextureCombiners*>(queue);
        // The real combiners go first, since their pointer lives in the record that the next call
        // frees. No later command may carry this record.
        d.DeleteTextureCombiners(record->real);
        DestroyClientTextureCombiners(record);
        return true;
    }
    case GfxCommandId::SetTextureCombiners:
    {
        auto* record = Read<ClientDeviceTextureCombiners*>(queue);
        // The count comes from the record and not from the queue, so the writer must have sent
        // exactly that many textures and colours. With a count of 2 the colours take 2 * 16 = 32
        // bytes.
        const uint32_t count = static_cast<uint32_t>(record->count);
        auto* textures =
            static_cast<const PreparedTexture*>(queue.GetReadDataPointer(count * sizeof(PreparedTexture), 4));
        auto* colors = static_cast<const Vector4f*>(queue.GetReadDataPointer(count * 16, 4));
        // Both arrays have been read by now, so skipping the call for missing combiners or for a
        // device that is not threadable still leaves the queue at the next command.
        if (record->real && d.IsThreadable())
            static_cast<GfxThreadableDevice&>(d).SetTextureCombinersPrepared(record->real, textures, colors);
        return true;
    }
    case GfxCommandId::SetTexture:
    {
        auto r = Read<GfxCmd::SetTexture>(queue);
        d.SetTexture(r.shaderType, r.unit, r.sampler, TextureID(r.texture), r.dimension, r.mipBias);
        return true;
    }
    case GfxCommandId::SetTextureParams:
    {
        auto r = Read<GfxCmd::TextureParams>(queue);
        d.SetTextureParams(TextureID(r.texture), r.dimension, r.filter, r.wrap, r.anisoLevel, r.hasMipMaps != 0,
                           r.colorSpace);
        return true;
    }
    case GfxCommandId::SetTextureTransform:
    {
        auto r = Read<GfxCmd::TextureTransform>(queue);
        d.SetTextureTransform(r.unit, r.dimension, r.texGenMode, r.identity != 0, r.matrix);
        return true;
    }
    case GfxCommandId::SetTextureName:
    {
        auto r = Read<GfxCmd::TextureName>(queue);
        // The device receives only the pointer, so the terminating zero must be among the bytes
        // that length counts.
        auto* name = static_cast<const char*>(queue.GetReadDataPointer(uint32_t(r.length), 1));
        d.SetTextureName(TextureID(r.texture), name);
        return true;
    }
    case GfxCommandId::SetMaterialProperties:
    {
        auto r = Read<GfxCmd::MaterialProperties>(queue);
        // The property records come first and the float values they draw on follow as a second
        // block; both are passed on in place, without a copy.
        auto* records = static_cast<const MaterialPropertyRecord*>(
            queue.GetReadDataPointer(uint32_t(r.propertyCount) * sizeof(MaterialPropertyRecord), 4));
        auto* values = static_cast<const float*>(queue.GetReadDataPointer(uint32_t(r.valueCount) * 4, 4));
        d.SetMaterialProperties(records, size_t(r.propertyCount), values, size_t(r.valueCount));
        return true;
    }
    case GfxCommandId::CreateGpuProgram:
    {
        auto r = Read<GfxCmd::CreateGpuProgram>(queue);
        *r.result = d.CreateGpuProgram(std::string(r.source), *r.output);
        // The result, the output and the source all belong to the caller, which must keep them
        // alive until this signal.
        Done();
        return true;
    }
    case GfxCommandId::SetShaders:
    {
        auto r = Read<GfxCmd::SetShaders>(queue);
        // Each shader type with a size above zero has its own block, sent in type order. A type
        // without values keeps a null pointer and takes no space in the queue, so sizes of 8, 0
        // and 4 mean a block of 8 bytes followed directly by one of 4.
        const uint8_t* values[kShaderTypeCount] = {};
        for (int type = 0; type < kShaderTypeCount; ++type)
            if (r.sizes[type] > 0)
                values[type] = static_cast<const uint8_t*>(queue.GetReadDataPointer(uint32_t(r.sizes[type]), 1));
        // The cast is valid only for a device that reports itself threadable. The blocks above are
        // read either way to keep the queue in step.
        if (d.IsThreadable())
            static_cast<GfxThreadableDevice&>(d).SetShadersPrepared(nullptr, r.programs, r.params, values);
        return true;
    }
    case GfxCommandId::CreateShaderParameters:
    {
        auto r = Read<GfxCmd::CreateShaderParameters>(queue);
        if (d.IsThreadable())
            *r.result =
                static_cast<GfxThreadableDevice&>(d).PrepareFogVariant(r.program, *r.params, *r.channels, r.fogMode);
        // Called whether or not the device was threadable, since the caller waits in both cases.
        // When it was not, the result cell keeps the value it had.
        Done();
        return true;
    }
    case GfxCommandId::DestroySubProgram: d.DestroySubProgram(Read<ZudadoDor::SubProgram*>(queue)); return true;
    case GfxCommandId::DeclareConstantBuffer:
    {
        auto r = Read<GfxCmd::ConstantBuffer>(queue);
        // The name travels as its bare index and is rebuilt here without looking up any string.
        FastPropertyName name;
        name.index = r.name;
        d.EnsureConstantBuffer(name, r.size);
        return true;
    }
    case GfxCommandId::DisableLights: d.DisableLights(Read<int32_t>(queue)); return true;
    case GfxCommandId::SetLight:
    {
        // The index is read on its own line so that it surely leaves the queue before the light
        // that follows it.
        const int index = Read<int32_t>(queue);
        d.SetLight(index, Read<FixedFunctionLight>(queue));
        return true;
    }
    case GfxCommandId::SetAmbient: d.SetAmbient(PlayerColor(Read<GfxCmd::Vector4>(queue).v)); return true;
    case GfxCommandId::EnableFog: d.EnableFog(Read<GfxFogParams>(queue)); return true;
    case GfxCommandId::DisableFog: d.DisableFog(); return true;
    default: return false;
    }
}

// Plays skinning, batching, render surface and texture upload commands. Returns false, with
// nothing read, for an id that belongs to another group.
bool GfxCommandPlayer::PlayTargetCommand(GfxCommandId id, ThreadedStreamBuffer& queue)
{
    GfxDevice& d = m_Device;
    switch (id)
    {
    case GfxCommandId::BeginSkinning: d.BeginSkinning(Read<int32_t>(queue)); return true;
    case GfxCommandId::SkinMesh:
    {
        auto r = Read<GfxCmd::SkinMesh>(queue);
        // The buffer is sent as the address of a pointer and followed only now, so the command
        // uses whatever that pointer holds when it runs. A null address means no destination
        // buffer.
        d.SkinMesh(r.info, r.buffer ? *r.buffer : nullptr);
        return true;
    }
    case GfxCommandId::EndSkinning: d.EndSkinning(); return true;
    case GfxCommandId::BeginStaticBatching:
    {
        auto r = Read<GfxCmd::StaticBatchBegin>(queue);
        d.BeginStaticBatching(r.channels, r.topology);
        return true;
    }
    case GfxCommandId::StaticBatchMesh:
    {
        auto r = Read<GfxCmd::StaticBatchMesh>(queue);
        // Devices read a sub-mesh record only by its first word, the first
        // byte, which the range record also starts with.
        const auto& subMesh = *reinterpret_cast<const SubMesh*>(&r.range);
        d.StaticBatchMesh(r.firstVertex, r.vertexCount, subMesh, r.indices, r.indexCount);
        return true;
    }
    case GfxCommandId::EndStaticBatching:
    {
        auto r = Read<GfxCmd::StaticBatchEnd>(queue);
        // Both levels of the buffer pointer are followed without a test, so the writer must send a
        // cell that already holds a buffer by the time this runs.
        d.EndStaticBatching(**r.buffer, PlayerMatrix(r.matrix), r.transformType);
        return true;
    }
    case GfxCommandId::BeginDynamicBatching:
    {
        auto r = Read<GfxCmd::DynamicBatchBegin>(queue);
        d.BeginDynamicBatching(r.channels, r.channelMask, r.vertexCount, r.indexCount, r.topology);
        return true;
    }
    case GfxCommandId::DynamicBatchMesh:
    {
        auto r = Read<GfxCmd::DynamicBatchMesh>(queue);
        d.DynamicBatchMesh(PlayerMatrix(r.matrix), r.vertices, r.firstVertex, r.vertexCount, r.indices,
                           r.firstIndexByte, r.indexCount);
        return true;
    }
    case GfxCommandId::DynamicBatchSprite:
    {
        auto r = Read<GfxCmd::DynamicBatchSprite>(queue);
        // Kept in a local because the device takes an address, which must stay valid for the whole
        // call. When hasMatrix is zero the device gets null and the local is ignored.
        const Matrix4x4f matrix = PlayerMatrix(r.matrix);
        d.DynamicBatchSprite(r.hasMatrix ? &matrix : nullptr, r.vertices, r.vertexCount, r.indices, r.indexCount,
                             r.color);
        return true;
    }
    case GfxCommandId::EndDynamicBatching: d.EndDynamicBatching(Read<int32_t>(queue)); return true;
    case GfxCommandId::AddBatchingStats:
    {
        auto r = Read<GfxCmd::BatchingStats>(queue);
        d.AddBatchingStats(r.triangles, r.vertices, r.drawCalls);
        return true;
    }
    case GfxCommandId::CreateRenderColorSurface:
    {
        auto* record = Read<ClientDeviceRenderSurface*>(queue);
        auto a = Read<GfxCmd::ColorSurfaceArgs>(queue);
        // Filling real here is what lets later commands in the queue name the surface by its
        // record, although the client got that record before any real surface existed.
        record->real = d.CreateRenderColorSurface(TextureID(a.texture), a.width, a.height, a.samples, a.depth,
                                                  a.dimension, a.format, a.createFlags);
        return true;
    }
    case GfxCommandId::CreateRenderDepthSurface:
    {
        auto* record = Read<ClientDeviceRenderSurface*>(queue);
        auto a = Read<GfxCmd::DepthSurfaceArgs>(queue);
        record->real = d.CreateRenderDepthSurface(TextureID(a.texture), a.width, a.height, a.samples, a.dimension,
                                                  a.depthFormat, a.createFlags);
        return true;
    }
    case GfxCommandId::DestroyRenderSurface:
    {
        auto* record = Read<ClientDeviceRenderSurface*>(queue);
        // A record whose real surface was never made has nothing to give back to the device, but
        // it is still deleted.
        if (record->real)
            d.DestroyRenderSurface(record->real);
        // The player owns the record from this command on. Deleting it here, rather than on the
        // client, keeps it alive for earlier commands in the queue that still point to it.
        delete record;
        return true;
    }
    case GfxCommandId::DiscardContents:
    {
        RenderSurfaceBase* real = PlayerRealSurface(Read<ClientDeviceRenderSurface*>(queue));
        d.DiscardContents(real);
        return true;
    }
    case GfxCommandId::SetRenderTargets:
    case GfxCommandId::SetRenderTarget:
    {
        // Both ids share this record; SetRenderTarget alone has a word of flags after it, which is
        // read further down.
        auto r = Read<GfxCmd::RenderTargets>(queue);
        RenderSurfaceBase* colors[kGfxMaxRenderTargets] = {};
        // A slot without a real surface falls back to the back buffer of the real device, which
        // the client cannot name itself. With a count of 2 and a null second record, slot 1 gets
        // the back buffer colour surface. The count must not exceed kGfxMaxRenderTargets.
        for (int i = 0; i < r.count; ++i)
            colors[i] = PlayerRealSurface(r.colors[i]) ? PlayerRealSurface(r.colors[i]) : d.GetBackBufferColorSurface();
        RenderSurfaceBase* depth =
            PlayerRealSurface(r.depth) ? PlayerRealSurface(r.depth) : d.GetBackBufferDepthSurface();
        // The flags may be read inside the call, as this is the only read left and no other
        // argument touches the queue.
        if (id == GfxCommandId::SetRenderTarget)
            d.SetRenderTargetsWithFlags(r.count, colors, depth, r.mipLevel, r.face, Read<uint32_t>(queue));
        else
            d.SetRenderTargets(r.count, colors, depth, r.mipLevel, r.face);
        return true;
    }
    case GfxCommandId::ResolveColorSurface:
    {
        // Source and destination are sent as two separate pointers, in this order; reading them
        // inside the call below could exchange them.
        auto* source = Read<ClientDeviceRenderSurface*>(queue);
        auto* destination = Read<ClientDeviceRenderSurface*>(queue);
        d.ResolveColorSurface(PlayerRealSurface(source), PlayerRealSurface(destination));
        return true;
    }
    case GfxCommandId::ResolveDepthIntoTexture:
    {
        auto r = Read<GfxCmd::SurfacePair>(queue);
        d.ResolveDepthIntoTexture(PlayerRealSurface(r.color), PlayerRealSurface(r.depth));
        return true;
    }
    case GfxCommandId::SetRenderSurfaceOption:
    {
        auto r = Read<GfxCmd::SurfaceOption>(queue);
        d.SetSurfaceFlags(PlayerRealSurface(r.surface), r.value, r.keepMask);
        return true;
    }
    case GfxCommandId::UploadTexture2D:
    {
        auto r = Read<GfxCmd::UploadTexture2D>(queue);
        // The record r is a copy, so it survives the release inside ReadBufferData. The device has
        // to take the pixels during the call, because neither the queue nor m_Scratch keeps them
        // afterwards. The other uploads follow the same pattern.
        const uint8_t* data = ReadBufferData(queue, r.dataSize);
        d.UploadTexture2D(TextureID(r.texture), r.dimension, data, r.dataSize, r.width, r.height, r.format, r.mipCount,
                          r.uploadFlags, r.skipMipLevels, r.usageMode, r.colorSpace);
        return true;
    }
    case GfxCommandId::UploadTextureSubData2D:
    {
        auto r = Read<GfxCmd::UploadTextureSubData2D>(queue);
        const uint8_t* data = ReadBufferData(queue, r.dataSize);
        d.UploadTextureSubData2D(TextureID(r.texture), data, r.dataSize, r.mipLevel, r.x, r.y, r.width, r.height,
                                 r.format, r.colorSpace);
        return true;
    }
    case GfxCommandId::UploadTextureCube:
    {
        auto r = Read<GfxCmd::UploadTextureCube>(queue);
        const uint8_t* data = ReadBufferData(queue, r.dataSize);
        d.UploadTextureCube(TextureID(r.texture), data, r.dataSize, r.faceDataSize, r.size, r.format, r.mipCount,
                            r.uploadFlags, r.colorSpace);
        return true;
    }
    case GfxCommandId::UploadTexture3D:
    {
        auto r = Read<GfxCmd::UploadTexture3D>(queue);
        const uint8_t* data = ReadBufferData(queue, r.dataSize);
        d.UploadTexture3D(TextureID(r.texture), data, r.dataSize, r.width, r.height, r.depth, r.format, r.mipCount,
                          r.uploadFlags);
        return true;
    }
    case GfxCommandId::DeleteTexture: d.DeleteTexture(TextureID(Read<int32_t>(queue))); return true;
    case GfxCommandId::QueryValuePair:
    {
        auto r = Read<GfxCmd::QueryValuePair>(queue);
        const auto answer =
            d.SpareTextureQuery(r.values[0], r.values[1], r.values[2], r.values[3], r.values[4], r.values[5]);
        // The pair goes into two neighbouring cells of the caller, both written before Done lets
        // it read them.
        r.result[0] = answer.first;
        r.result[1] = answer.second;
        Done();
        return true;
    }
    case GfxCommandId::UploadTextureRegion:
    {
        auto r = Read<GfxCmd::UploadTextureRegion>(queue);
        // A size of zero means that no block was sent, so nothing is read and the device gets
        // null. For any other size the block must be taken off the queue.
        const uint8_t* data = r.dataSize != 0 ? ReadBufferData(queue, r.dataSize) : nullptr;
        d.SpareTextureUpload(r.values[0], r.values[1], r.values[2], r.values[3], data, r.dataSize, r.last);
        return true;
    }
    default: return false;
    }
}

// Plays frame, immediate mode, readback, thread ownership, GPU skinning and compute program
// commands. An id it does not know goes on to PlayComputeCommand.
bool GfxCommandPlayer::PlayFrameCommand(GfxCommandId id, ThreadedStreamBuffer& queue)
{
    GfxDevice& d = m_Device;
    switch (id)
    {
    case GfxCommandId::BeginFrame: d.BeginFrame(); return true;
    case GfxCommandId::EndFrame: d.EndFrame(); return true;
    case GfxCommandId::PresentFrame:
    {
        auto r = Read<GfxCmd::PresentFrame>(queue);
        // Bit 0 of info says that a PresentFrameInfo follows the record. Reading it without the
        // bit, or leaving it unread with the bit set, would shift every later command.
        if (r.info & 1)
            d.PresentFrameWithInfo(queue.ReadValueType<PresentFrameInfo>());
        else
            d.PresentFrame();
        // The signal goes out after the present call has returned, and only if the client asked
        // for it in bit 0 and a callback is set.
        if ((r.signal & 1) && onPresentSignal)
            onPresentSignal();
        GfxFullMemoryBarrier();
        // The frame number is published last and with release order, so a thread that loads it
        // with acquire order and sees this frame also sees what was done to present it.
        m_PresentedFrame.store(r.frame, std::memory_order_release);
        return true;
    }
    case GfxCommandId::FinishRendering:
        d.FinishRendering();
        Done();
        return true;
    case GfxCommandId::HandleInvalidState:
        *Read<uint8_t*>(queue) = d.HandleInvalidState() ? 1 : 0;
        // The answer has been written through the caller's byte pointer by now, as 1 or 0.
        Done();
        return true;
    case GfxCommandId::InsertCPUFence:
        // The space is released before the count rises, so anyone who sees the new count can rely
        // on the queue read so far having been handed back.
        queue.ReadReleaseData();
        ++m_Fences;
        return true;
    case GfxCommandId::ImmediateVertex:
    {
        auto r = Read<GfxCmd::Vertex3>(queue);
        d.ImmediateVertex(r.x, r.y, r.z);
        return true;
    }
    case GfxCommandId::ImmediateNormal:
    {
        auto r = Read<GfxCmd::Vertex3>(queue);
        d.ImmediateNormal(r.x, r.y, r.z);
        return true;
    }
    case GfxCommandId::ImmediateColor:
    {
        auto r = Read<GfxCmd::Vector4>(queue);
        d.ImmediateColor(r.v[0], r.v[1], r.v[2], r.v[3]);
        return true;
    }
    case GfxCommandId::ImmediateTexCoordAll:
    {
        auto r = Read<GfxCmd::Vertex3>(queue);
        d.ImmediateTexCoordAll(r.x, r.y, r.z);
        return true;
    }
    case GfxCommandId::ImmediateTexCoord:
    {
        auto r = Read<GfxCmd::TexCoord>(queue);
        d.ImmediateTexCoord(r.unit, r.x, r.y, r.z);
        return true;
    }
    case GfxCommandId::ImmediateBegin: d.ImmediateBegin(Read<int32_t>(queue)); return true;
    case GfxCommandId::ImmediateEnd: d.ImmediateEnd(); return true;
    case GfxCommandId::CaptureScreenshot:
    {
        auto r = Read<GfxCmd::CaptureScreenshot>(queue);
        *r.result = d.CaptureScreenshot(r.x, r.y, r.width, r.height, r.pixels) ? 1 : 0;
        // The pixels went straight into the caller's memory, so the caller must keep both the
        // buffer and the result cell until this signal.
        Done();
        return true;
    }
    case GfxCommandId::ReadbackImage:
    {
        auto r = Read<GfxCmd::ReadbackImage>(queue);
        *r.result = d.ReadbackImage(*r.image, r.x, r.y, r.width, r.height, r.destX, r.destY) ? 1 : 0;
        Done();
        return true;
    }
    case GfxCommandId::GrabIntoRenderTexture:
    {
        auto r = Read<GfxCmd::GrabIntoRenderTexture>(queue);
        d.GrabIntoRenderTexture(PlayerRealSurface(r.color), PlayerRealSurface(r.depth), r.x, r.y, r.width, r.height);
        return true;
    }
    case GfxCommandId::SyncWithValue:
        d.SpareSyncCommand(Read<int32_t>(queue));
        Done();
        return true;
    case GfxCommandId::BeginFrameStats: d.BeginFrameStats(); return true;
    case GfxCommandId::EndFrameStats: d.StartFrameTimer(); return true;
    case GfxCommandId::StopFrameTiming: d.StopFrameTimer(); return true;
    case GfxCommandId::SaveStats: d.SaveStats(); return true;
    case GfxCommandId::RestoreStats: d.RestoreStats(); return true;
    case GfxCommandId::SyncFrameStats:
        // Runs without Done, so a client that needs to wait for the statistics must be told by the
        // callback itself.
        if (onSyncFrameStats)
            onSyncFrameStats();
        return true;
    case GfxCommandId::Quit:
        // Set before Done, so that the thread it wakes finds the quit already recorded. The
        // command does not touch the device.
        m_Quit = true;
        Done();
        return true;
    case GfxCommandId::AcquireThreadOwnership:
        // The device takes the thread first, then the global mark is set from this same thread,
        // and only then is the caller released, so it never goes on with half of the change made.
        d.AcquireThreadOwnership();
        SetRealGfxDeviceThreadOwnership();
        Done();
        return true;
    case GfxCommandId::ReleaseThreadOwnership:
        d.ReleaseThreadOwnership();
        Done();
        return true;
    case GfxCommandId::ReadbackGraphicsCaps:
    {
        const int32_t chunk = Read<int32_t>(queue);
        // The area is one length word plus the chunk, rounded up to four: a chunk of 10 gives 17 &
        // ~3 = 16 bytes.
        const uint32_t area = (4u + uint32_t(chunk) + 3u) & ~3u;
        // The answer travels back through the queue's own memory, hence the cast that drops const.
        // The alignment of four suits the atomic length word at the front.
        auto* word = static_cast<std::atomic<int32_t>*>(const_cast<void*>(queue.GetReadDataPointer(area, 4)));
        // The copy is limited by both sides: a chunk of 1024 with an answer of 300 bytes sends
        // 300, while an answer of 2000 bytes sends its first 1024.
        const int32_t length = std::min<int32_t>(chunk, int32_t(capsAnswer.size()));
        std::memcpy(reinterpret_cast<uint8_t*>(word) + 4, capsAnswer.data(), size_t(length));
        GfxFullMemoryBarrier();
        // The length is stored after the bytes and with release order, because the client learns
        // from this word, not from Done, that the answer is there. Storing it earlier would let
        // the client read bytes not yet copied.
        word->store(length, std::memory_order_release);
        return true;
    }
    case GfxCommandId::DeleteGPUSkinningInfo: d.DeleteGPUSkinningInfo(Read<GPUSkinningInfo*>(queue)); return true;
    case GfxCommandId::SkinOnGPU:
    {
        auto r = Read<GfxCmd::SkinOnGPU>(queue);
        // The flag is a single byte behind the record, read with an alignment of one, so it is not
        // part of the struct.
        const bool last = *static_cast<const uint8_t*>(queue.GetReadDataPointer(1, 1)) != 0;
        // The destination is set on the info just before skinning, from the buffer its cell holds
        // at this moment. A null cell clears the destination.
        if (r.info)
            r.info->SetDestVBO(r.buffer ? *r.buffer : nullptr);
        d.SkinOnGPU(r.info, last);
        return true;
    }
    case GfxCommandId::UpdateSkinSourceData:
    {
        auto r = Read<GfxCmd::SkinSourceData>(queue);
        // The flag is read before the device call, like the one of SkinOnGPU, since it sits behind
        // the record as a lone byte.
        const bool dirty = *static_cast<const uint8_t*>(queue.GetReadDataPointer(1, 1)) != 0;
        d.UpdateSkinSourceData(r.info, r.vertices, r.influences, dirty);
        return true;
    }
    case GfxCommandId::UpdateSkinBonePoses:
    {
        auto r = Read<GfxCmd::SkinBonePoses>(queue);
        // A negative bone count reads no matrices, though the device still receives the count as
        // it was sent. The poses are used in place, inside the queue.
        auto* poses = static_cast<const Matrix4x4f*>(
            queue.GetReadDataPointer(uint32_t(std::max(r.boneCount, 0)) * sizeof(Matrix4x4f), 4));
        d.UpdateSkinBonePoses(r.info, r.boneCount, poses);
        return true;
    }
    case GfxCommandId::RunRenderCallbacks: d.SendPluginEvent(Read<int32_t>(queue)); return true;
    case GfxCommandId::SetStereoTarget: d.SetStereoActiveEye(Read<int32_t>(queue)); return true;
    case GfxCommandId::ApplyCameraSetting: d.SpareCameraTargetHook(Read<RenderTexture*>(queue)); return true;
    case GfxCommandId::SetComputeBufferData:
    {
        // Handle and size are read first, in that order, because the size decides how much
        // ReadStreamed takes. This block is streamed whatever its size, unlike the texture
        // uploads.
        const auto buffer = Read<uintptr_t>(queue);
        const int size = Read<int32_t>(queue);
        d.SetComputeBufferData(buffer, ReadStreamed(queue, size), size);
        return true;
    }
    case GfxCommandId::GetComputeBufferData:
    {
        auto r = Read<GfxCmd::ComputeBufferRead>(queue);
        // The device writes directly into the caller's memory, so the caller must wait for Done
        // before it reads or frees the destination.
        d.GetComputeBufferData(r.buffer, r.destination, r.size);
        Done();
        return true;
    }
    case GfxCommandId::CreateComputeProgram:
    {
        // The handle cell is filled without a signal. Later commands carry the address of the cell
        // and read it when they run, so the client need not wait.
        auto r = Read<GfxCmd::ComputeProgram>(queue);
        *r.handle = d.CreateComputeProgram(ReadStreamed(queue, r.size), size_t(r.size));
        return true;
    }
    case GfxCommandId::DestroyComputeProgram:
    {
        auto* cell = Read<uintptr_t*>(queue);
        d.DestroyComputeProgram(*cell);
        // The cell is freed after its handle has been used, and here rather than on the client,
        // because earlier commands still in the queue may read it.
        delete cell;
        return true;
    }
    case GfxCommandId::CreateComputeConstantBuffers:
    {
        const int32_t count = Read<int32_t>(queue);
        uintptr_t* cells[16] = {};
        uint32_t sizes[16] = {};
        uintptr_t handles[16] = {};
        for (int32_t i = 0; i < count && i < 16; ++i)
        {
            cells[i] = Read<uintptr_t*>(queue);
            // A cell is an array of two words: the second holds the size sent by the client, the
            // first takes the handle once the device has made the buffer.
            sizes[i] = uint32_t(cells[i][1]);
        }
        d.CreateComputeConstantBuffers(unsigned(count), sizes, handles);
        // The handles go back only after the one call that makes all the buffers, each into the
        // cell it came with.
        for (int32_t i = 0; i < count && i < 16; ++i)
            cells[i][0] = handles[i];
        return true;
    }
    case GfxCommandId::DestroyComputeConstantBuffers:
    {
        const int32_t count = Read<int32_t>(queue);
        uintptr_t handles[16] = {};
        for (int32_t i = 0; i < count && i < 16; ++i)
        {
            uintptr_t* cell = Read<uintptr_t*>(queue);
            // A null cell gives a zero handle and keeps its place, so the handles stay in the
            // order they were sent.
            handles[i] = cell ? cell[0] : 0;
            // The array form matches the two-word cells of the creating command. The handle was
            // copied out above, so the cell can go before the device call.
            delete[] cell;
        }
        d.DestroyComputeConstantBuffers(unsigned(count), handles);
        return true;
    }
    default: return PlayComputeCommand(id, queue);
    }
}

// The compute and generated-geometry hooks: every device here ignores them,
// but their records still leave the queue exactly.
bool GfxCommandPlayer::PlayComputeCommand(GfxCommandId id, ThreadedStreamBuffer& queue)
{
    GfxDevice& d = m_Device;
    switch (id)
    {
    case GfxCommandId::CopyBetweenComputeBuffers:
    {
        // The batching record serves here only as a carrier of three integers; its field names say
        // nothing about these arguments.
        auto r = Read<GfxCmd::BatchingStats>(queue);
        d.SpareComputeOperationA(r.triangles, r.vertices, r.drawCalls);
        return true;
    }
    case GfxCommandId::SetComputeTextureTarget:
    {
        // The first value is read on its own line, so the two integers cannot change places in the
        // call.
        const int32_t index = Read<int32_t>(queue);
        d.SpareComputeOperationB(index, Read<int32_t>(queue));
        return true;
    }
    case GfxCommandId::SetComputeBufferTarget:
    {
        const int32_t index = Read<int32_t>(queue);
        d.SpareComputeOperationC(index, Read<int32_t>(queue));
        return true;
    }
    case GfxCommandId::ClearComputeTargets: d.SpareComputeOperationD(); return true;
    case GfxCommandId::CreateComputeBuffer:
    {
        // The rectangle record is borrowed in the same way, for four plain integers.
        auto r = Read<GfxCmd::Rect>(queue);
        d.SpareComputeOperationE(r.x, r.y, r.width, r.height);
        return true;
    }
    case GfxCommandId::DestroyComputeBuffer: d.SpareComputeOperationF(Read<uintptr_t>(queue)); return true;
    case GfxCommandId::DispatchComputeProgram:
    {
        // The cell is followed when the command runs, after an earlier CreateComputeProgram in the
        // queue has filled it. It is read before the three counts because it was written first.
        const uintptr_t* cell = Read<uintptr_t*>(queue);
        auto r = Read<GfxCmd::BatchingStats>(queue);
        d.SpareComputeOperationI(*cell, r.triangles, r.vertices, r.drawCalls);
        return true;
    }
    case GfxCommandId::DrawGeneratedGeometry:
    {
        auto r = Read<GfxCmd::BatchingStats>(queue);
        d.SpareComputeOperationJ(r.triangles, r.vertices, r.drawCalls);
        return true;
    }
    case GfxCommandId::DrawGeneratedGeometryIndirect:
    {
        auto r = Read<GfxCmd::BatchingStats>(queue);
        d.SpareComputeOperationK(r.triangles, r.vertices, r.drawCalls);
        return true;
    }
    // The last group in the chain that starts in PlayFrameCommand: false here sends the id back to
    // Play, which still tries the buffer commands.
    default: return false;
    }
}
