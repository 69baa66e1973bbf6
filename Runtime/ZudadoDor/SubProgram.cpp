/*
 * Compiles a source text through the current device and copies the parameter and channel records
 * that come back into members. The parameter slots are set up before that copy, because it writes
 * through slot 0. The destructor hands back the GPU program first, then frees the sets.
 */
#include "Runtime/ZudadoDor/SubProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderErrors.h"

namespace ZudadoDor
{
SubProgram::SubProgram(const std::string& source, ShaderErrors& errors)
{
    CreateGpuProgramOutput output;
    m_GpuProgram = GetGfxDevice()->CreateGpuProgram(source, output);
    CreateParameters(output.flags != 0);
    // With one shared set this copy serves all four fog slots; with a set per mode it fills slot 0
    // only.
    if (output.params)
        *m_Params[0] = *output.params;
    if (output.channelAssigns)
        m_Channels = *output.channelAssigns;
    if (output.errors && !output.errors->empty())
        errors = *output.errors;
}

SubProgram::~SubProgram()
{
    if (m_GpuProgram)
    {
        GetGfxDevice()->DeleteGpuProgram(m_GpuProgram);
        m_GpuProgram = nullptr;
    }
    DeleteParameters();
}

void SubProgram::DeleteParameters()
{
    // Slots 1 to 3 may alias slot 0, so each is freed only when it differs, and slot 0 goes last
    // because the comparison needs it. A shared set is thus deleted once.
    for (int i = 1; i < kFogModeCount; ++i)
        if (m_Params[i] != m_Params[0])
            delete m_Params[i];
    delete m_Params[0];
    for (GpuProgramParameters*& params : m_Params)
        params = nullptr;
}

void SubProgram::CreateParameters(bool perFogMode)
{
    DeleteParameters();
    if (perFogMode)
    {
        for (GpuProgramParameters*& params : m_Params)
            params = new GpuProgramParameters();
        return;
    }
    GpuProgramParameters* shared = new GpuProgramParameters();
    for (GpuProgramParameters*& params : m_Params)
        params = shared;
}
} // namespace ZudadoDor
