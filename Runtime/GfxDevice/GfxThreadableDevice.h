#pragma once
// The base of the real devices (those that talk to a graphics API and may be
// driven from a render thread). Programs reach them prepared, through the
// operations appended here, never through SetShadersMainThread.
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDevice.h"

struct PreparedTexture;
class ChannelAssigns;
class GpuProgram;
class GpuProgramParameters;

class GfxThreadableDevice : public GfxDevice
{
public:
    GfxThreadableDevice() { m_IsThreadable = true; }

    // Logs that programs must come prepared; binds nothing.
    void SetShadersMainThread(ZudadoDor::SubProgram* const programs[kShaderTypeCount],
                              const ZudadoDor::PropertySheet* sheet) override;

    virtual void SetOnRenderThread(bool) {}
    virtual bool ThreadableQuery() { return true; }
    virtual void SetTextureCombinersPrepared(TextureCombinersHandle* handle, const PreparedTexture* textures,
                                             const Vector4f* constantColors) = 0;
    // Binds a pass's programs; `channels` is the pass's vertex-input
    // assignment (null when the pass has no vertex program or the caller
    // does not know it), which immediate-mode draws with a shader use.
    virtual void SetShadersPrepared(const ChannelAssigns* channels, GpuProgram* const programs[kShaderTypeCount],
                                    const GpuProgramParameters* const params[kShaderTypeCount],
                                    const uint8_t* const values[kShaderTypeCount]) = 0;
    // The fog mode whose variant of a sub-program is usable, given its base
    // program, the parameter set of that fog mode and its vertex inputs.
    virtual int PrepareFogVariant(GpuProgram* program, GpuProgramParameters& params, ChannelAssigns& channels,
                                  int fogMode) = 0;
    virtual int SetTextureNameNative(TextureID, const char*) { return 0; }
};
