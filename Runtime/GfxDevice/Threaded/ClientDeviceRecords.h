#pragma once
// What the client device hands out before the render side has made the real
// object: each record answers what the client must answer itself and holds
// one field for the real object, filled by the render side when it runs the
// creating command (or at once when the client calls the device directly).
// Commands carry pointers to these records.
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

struct TextureCombinersHandle;
namespace ZudadoDor
{
struct TextureBinding;
}

// State records begin with the description, so callers read them as the
// device state they asked for.
struct ClientDeviceBlendState : DeviceBlendState
{
    DeviceBlendState* real = nullptr;
};
struct ClientDeviceDepthState : DeviceDepthState
{
    DeviceDepthState* real = nullptr;
};
struct ClientDeviceStencilState : DeviceStencilState
{
    DeviceStencilState* real = nullptr;
};
struct ClientDeviceRasterState : DeviceRasterState
{
    DeviceRasterState* real = nullptr;
};

// Content states of a render surface, kept on the client only.
enum ClientSurfaceContents : int32_t
{
    kSurfaceContentsNotNeeded = 0,
    kSurfaceContentsCleared = 1,
    kSurfaceContentsDrawn = 2,
    kSurfaceContentsKept = 3, // switched away while holding contents
};

struct ClientDeviceRenderSurface : RenderSurfaceBase
{
    RenderSurfaceBase* real = nullptr;
    int32_t depthFormat = 0; // depth surfaces: their creation argument
    int32_t contents = kSurfaceContentsNotNeeded;
};

struct ClientDeviceTextureCombiners
{
    TextureCombinersHandle* real = nullptr;
    ZudadoDor::TextureBinding* stages = nullptr; // the caller's stages, copied
    int32_t count = 0;
};
// Frees the record and its copy of the stages (the real combiners are the
// device's to delete).
void DestroyClientTextureCombiners(ClientDeviceTextureCombiners* record);

// The client's wrapper of a real skinning info: the plain fields pass to the
// real info, the destination is the client-side buffer (the wrapper's own
// field), and the work is carried by the device operations.
class ClientGPUSkinningInfo : public GPUSkinningInfo
{
public:
    explicit ClientGPUSkinningInfo(GPUSkinningInfo* realInfo) : m_Real(realInfo) {}

    GPUSkinningInfo* GetRealInfo() const { return m_Real; }

    int GetVertexCount() const override { return m_Real->GetVertexCount(); }
    uint32_t GetChannelMask() const override { return m_Real->GetChannelMask(); }
    int GetStride() const override { return m_Real->GetStride(); }
    int GetBonesPerVertex() const override { return m_Real->GetBonesPerVertex(); }
    void SetVertexCount(int count) override { m_Real->SetVertexCount(count); }
    void SetChannelMask(uint32_t mask) override { m_Real->SetChannelMask(mask); }
    void SetStride(int stride) override { m_Real->SetStride(stride); }
    void SetBonesPerVertex(int bones) override { m_Real->SetBonesPerVertex(bones); }

    void UploadSourceData(const void*, const void*, bool) override {}
    void UploadBonePoses(int, const Matrix4x4f*) override {}
    void Skin(bool) override {}

private:
    GPUSkinningInfo* m_Real;
};
