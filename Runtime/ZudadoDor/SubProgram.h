#pragma once
// One compiled variant of a shader program: the device's GPU program, its
// parameter sets (one per fog mode when the device asks for that, else one
// shared by all four slots) and the vertex inputs it reads. Made and
// destroyed through the current device.
#include "Runtime/GfxDevice/ChannelAssigns.h"

#include <string>

class GpuProgram;
class GpuProgramParameters;
class ShaderErrors;

namespace ZudadoDor
{
constexpr int kFogModeCount = 4; // off, linear, exp, exp2

class SubProgram
{
public:
    // Device compile errors replace `errors` when there are any.
    SubProgram(const std::string& source, ShaderErrors& errors);
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;
    ~SubProgram();

    // Drops the present sets, then four (one per fog mode) or one shared.
    void CreateParameters(bool perFogMode);

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    // Fog modes outside 0-3 read set 0.
    GpuProgramParameters& GetParams(int fogMode) const
    {
        return *m_Params[fogMode >= 0 && fogMode < kFogModeCount ? fogMode : 0];
    }
    ChannelAssigns& GetChannels() { return m_Channels; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }

private:
    void DeleteParameters();

    GpuProgramParameters* m_Params[kFogModeCount] = {};
    ChannelAssigns m_Channels;
    GpuProgram* m_GpuProgram = nullptr;
};
} // namespace ZudadoDor
