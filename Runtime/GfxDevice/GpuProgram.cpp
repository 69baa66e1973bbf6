/*
 * Decides by text prefix whether a program text suits a renderer and, if so, has the device's
 * factory build it. CreateGpuProgramFromSource and IsGpuProgramUsable test the same prefixes, so a
 * prefix added to one has to be added to the other. They part on texts with no known prefix: the
 * usability check accepts them, and creation then reports them. The output object owns what is
 * created in it and frees it at the end.
 */
#include "Runtime/GfxDevice/GpuProgram.h"

#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderErrors.h"

#include <cstring>

namespace
{
// Back ends this system never runs.
const char* const kForeignPrefixes[] = {"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL"};
const char* const kConsolePrefixes[] = {
    "vs_1_1",  "vs_2_0",  "vs_3_0",      "ps_2_0",      "ps_3_0",     "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11",
    "vs_4_0",  "vs_5_0",  "ps_dx11",     "ps_4_0",      "ps_5_0",     "gs_4_0",         "gs_5_0",         "hs_5_0",
    "ds_5_0",  "vs_360",  "ps_360",      "sce_vp_rsx",  "sce_fp_rsx", "agal_vs",        "agal_ps",        "sce_vp_psp2",
    "sce_fp_psp2", "sce_vs", "sce_ps", "sce_hs", "sce_ds", "sce_gs"};

const char kGLES3Prefix[] = "!!GLES3";
const char kGLESPrefix[] = "!!GLES";
const char kATIPrefix[] = "!!ATIfs1.0";

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// N is deduced from the array, so a prefix list can grow without a separate count.
template <size_t N>
bool StartsWithAny(const char* text, const char* const (&prefixes)[N])
{
    for (const char* prefix : prefixes)
        if (StartsWith(text, prefix))
            return true;
    return false;
}

bool IsMetalText(const char* text) { return StartsWith(text, "metal_vs") || StartsWith(text, "metal_fs"); }

void ReportATIProgram() { LogPrintf("@TODO: found ATIfs1.0 shader; those are not supported anymore\n"); }

int CurrentRenderer()
{
    const GfxDevice* device = GetRealGfxDevice();
    return device ? device->GetRenderer() : kGfxRendererNull;
}

bool IsGLES20Renderer(int renderer) { return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Alt; }

// A null factory gives a null program and leaves the output untouched, so no error is recorded for
// it.
GpuProgram* MakeProgram(GpuProgramFactory factory, const std::string& text, CreateGpuProgramOutput& output)
{
    return factory ? factory(text, output) : nullptr;
}
} // namespace

// The header only forward declares these types, so the deletes have to stand here, where the types
// are complete.
CreateGpuProgramOutput::~CreateGpuProgramOutput()
{
    delete params;
    delete errors;
    delete channelAssigns;
}

// A second call frees the earlier set, so a reference from the first call must not be used after
// it.
GpuProgramParameters& CreateGpuProgramOutput::CreateParams()
{
    delete params;
    params = new GpuProgramParameters;
    return *params;
}

ChannelAssigns& CreateGpuProgramOutput::CreateChannelAssigns()
{
    delete channelAssigns;
    channelAssigns = new ChannelAssigns;
    return *channelAssigns;
}

ShaderErrors& CreateGpuProgramOutput::GetOrCreateErrors()
{
    if (!errors)
        errors = new ShaderErrors;
    return *errors;
}

GpuProgram* CreateGpuProgramFromSource(const std::string& source, CreateGpuProgramOutput& output, int renderer,
                                       GpuProgramFactory factory)
{
    const char* text = source.c_str();
    if (StartsWithAny(text, kForeignPrefixes))
        return nullptr;
    // This test has to come before the "!!GLES" one, which a "!!GLES3" text also matches. sizeof
    // counts the terminating zero, hence the minus one: 7 characters are cut, and "!!GLES3abc"
    // reaches the factory as "abc".
    if (StartsWith(text, kGLES3Prefix))
        return renderer == kGfxRendererOpenGLES30
                   ? MakeProgram(factory, source.substr(sizeof(kGLES3Prefix) - 1), output)
                   : nullptr;
    if (StartsWith(text, kGLESPrefix))
        return IsGLES20Renderer(renderer) ? MakeProgram(factory, source.substr(sizeof(kGLESPrefix) - 1), output)
                                          : nullptr;
    if (StartsWith(text, kATIPrefix))
    {
        ReportATIProgram();
        return nullptr;
    }
    if (StartsWithAny(text, kConsolePrefixes))
        return nullptr;
    if (IsMetalText(text))
        return renderer == kGfxRendererMetal ? MakeProgram(factory, source, output) : nullptr;
    // The whole text must equal this marker; it is logged but adds nothing to the output's errors.
    if (source == "!!error")
    {
        LogPrintf("Shader had programs with errors, disabling subshader\n");
        return nullptr;
    }

    if (source.empty())
        output.GetOrCreateErrors().AddShaderError("Empty program string", -1, false);
    else
        output.GetOrCreateErrors().AddShaderError("Unrecognized program string: " + source.substr(0, 10) + " ...", -1, false);
    return nullptr;
}

bool IsGpuProgramUsable(const char* source) { return IsGpuProgramUsable(source, CurrentRenderer()); }

bool IsGpuProgramUsable(const char* source, int renderer)
{
    // A null text is handled as an empty one, which matches no prefix and so counts as usable.
    if (!source)
        source = "";
    // The null renderer accepts every text, even one with a foreign prefix, so this test has to
    // precede the prefix tests.
    if (renderer == kGfxRendererNull)
        return true;
    if (StartsWithAny(source, kForeignPrefixes) || StartsWithAny(source, kConsolePrefixes))
        return false;
    if (StartsWith(source, kGLES3Prefix))
        return renderer == kGfxRendererOpenGLES30;
    if (StartsWith(source, kGLESPrefix))
        return IsGLES20Renderer(renderer);
    if (StartsWith(source, kATIPrefix))
    {
        ReportATIProgram();
        return false;
    }
    if (IsMetalText(source))
        return renderer == kGfxRendererMetal;
    return true;
}
