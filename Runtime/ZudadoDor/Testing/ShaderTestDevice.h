#pragma once
// Test support: a recording device that compiles program texts of a tiny
// language of its own, so that tests choose what each variant is:
//   "null"        no GPU program;  "bad"  a program that is not supported;
//   "glsl"        a program of the GLSL kind (6);  "fog"  per-fog-mode sets;
//   "error"       a compile error in the creation record;
//   "vec:N"       N vector parameters "_Vec0".."_VecN-1";
//   "tex:N"       N texture parameters "_Tex0".."_TexN-1";
//   "flt:N"       N float parameters "_Flt0".."_FltN-1";
//   "mat:N"       N 4x4 matrix parameters "_Mat0".."_MatN-1";
//   "tex0st"      the vector "_Tex0_ST";  "light0"  the built-in vector "ruvov_LightColor0";
//   "uv"          the program reads mesh channels 0 and 3.
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Shaders/ParserValue.h"
#include "Runtime/Shaders/ShaderErrors.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

class TestGpuProgram : public GpuProgram
{
public:
    TestGpuProgram(int kind, bool supported)
    {
        m_ProgramKind = kind;
        m_NotSupported = !supported;
    }
    void ApplyGpuProgram(const GpuProgramParameters&, const uint8_t*) override {}
};

class ShaderTestDevice : public RecordingGfxDevice
{
public:
    explicit ShaderTestDevice(int renderer = kGfxRendererOpenGLES20) : RecordingGfxDevice(renderer)
    {
        previous = GetGfxDevice();
        SetGfxDevice(this);
    }
    ~ShaderTestDevice() override { SetGfxDevice(previous); }

    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override
    {
        log.Record("CreateGpuProgram", source);
        if (source.find("fog") != std::string::npos)
            output.flags = 1;
        if (source.find("error") != std::string::npos)
            output.GetOrCreateErrors().AddShaderError("compile failed", 3, false);
        AddParams(source, "vec:", output, [](GpuProgramParameters& params, int i) {
            params.AddVectorParam(16 * i, 0, 4, ("_Vec" + std::to_string(i)).c_str(), -1, nullptr);
        });
        AddParams(source, "tex:", output, [](GpuProgramParameters& params, int i) {
            params.AddTextureParam(i, i, ("_Tex" + std::to_string(i)).c_str(), 2, nullptr);
        });
        AddParams(source, "flt:", output, [](GpuProgramParameters& params, int i) {
            params.AddVectorParam(16 * i, 0, 1, ("_Flt" + std::to_string(i)).c_str(), -1, nullptr);
        });
        AddParams(source, "mat:", output, [](GpuProgramParameters& params, int i) {
            params.AddMatrixParam(64 * i, 0, ("_Mat" + std::to_string(i)).c_str(), 4, 4, -1, nullptr);
        });
        AddNamedParam(source, "tex0st", "_Tex0_ST", output);
        AddNamedParam(source, "light0", "ruvov_LightColor0", output);
        if (source.find("uv") != std::string::npos)
        {
            output.CreateChannelAssigns().Bind(0, 1);
            output.channelAssigns->Bind(3, 5);
        }
        if (source.find("null") != std::string::npos)
            return nullptr;
        return new TestGpuProgram(source.find("glsl") != std::string::npos ? 6 : 1,
                                  source.find("bad") == std::string::npos);
    }
    void DeleteGpuProgram(GpuProgram* program) override
    {
        log.Record("DeleteGpuProgram");
        delete program;
    }

    // Combiners are made unless refused; the handle is an opaque token.
    TextureCombinersHandle* CreateTextureCombiners(int count, const ZudadoDor::TextureBinding*,
                                                   const ZudadoDor::PropertySheet*, bool vertexColor,
                                                   bool separateSpecular) override
    {
        log.Record("CreateTextureCombiners", count, vertexColor, separateSpecular);
        return refuseCombiners ? nullptr : reinterpret_cast<TextureCombinersHandle*>(&combinerToken);
    }
    // Render surfaces the temporary pool's textures can be made with.
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int, int, int, int,
                                                uint32_t) override
    {
        return NewSurface(texture, width, height, 1);
    }
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int, int, int,
                                                uint32_t) override
    {
        return NewSurface(texture, width, height, 0);
    }
    void DestroyRenderSurface(RenderSurfaceBase*) override {}
    bool IsRenderTargetSizeSupported(int, int, int) override { return true; }

    bool IsShaderActive(int kind) const override { return kind == 2 && fragmentActive; }

    // As a threaded client: programs and unresolved settings are recorded
    // for a worker instead of being applied.
    void ActAsThreadedClient() { m_IsThreadable = false; }
    void SetShadersMainThread(ZudadoDor::SubProgram* const programs[kShaderTypeCount],
                              const ZudadoDor::PropertySheet*) override
    {
        log.Record("SetShadersMainThread", programs[1] != nullptr);
    }
    void RecordSetBlendState(const DeviceBlendState*, const ZudadoDor::ParserValue& alphaRef,
                             const ZudadoDor::PropertySheet*) override
    {
        log.Record("RecordSetBlendState", alphaRef.name.index);
    }
    void RecordSetMaterial(const ZudadoDor::ParserVector&, const ZudadoDor::ParserVector&,
                           const ZudadoDor::ParserVector&, const ZudadoDor::ParserVector&,
                           const ZudadoDor::ParserValue&, const ZudadoDor::PropertySheet*) override
    {
        log.Record("RecordSetMaterial");
    }
    void RecordSetColor(const ZudadoDor::ParserVector&, const ZudadoDor::PropertySheet*) override
    {
        log.Record("RecordSetColor");
    }
    void RecordEnableFog(int fogMode, const ZudadoDor::ParserValue&, const ZudadoDor::ParserValue&,
                         const ZudadoDor::ParserValue&, const ZudadoDor::ParserVector&,
                         const ZudadoDor::PropertySheet*) override
    {
        log.Record("RecordEnableFog", fogMode);
    }

    // Fog variants: the mode answered (negative: the mode asked for); the
    // parameter sets of the last prepared programs.
    int PrepareFogVariant(GpuProgram* program, GpuProgramParameters& params, ChannelAssigns& channels,
                          int fogMode) override
    {
        RecordingGfxDevice::PrepareFogVariant(program, params, channels, fogMode);
        return fogVariantAnswer < 0 ? fogMode : fogVariantAnswer;
    }
    void SetShadersPrepared(const ChannelAssigns* channels, GpuProgram* const programs[kShaderTypeCount],
                            const GpuProgramParameters* const params[kShaderTypeCount],
                            const uint8_t* const values[kShaderTypeCount]) override
    {
        RecordingGfxDevice::SetShadersPrepared(channels, programs, params, values);
        for (int kind = 0; kind < kShaderTypeCount; ++kind)
            preparedParams[kind] = params[kind];
        if (!keepPreparedValues)
            return;
        for (int kind = 0; kind < kShaderTypeCount; ++kind)
        {
            const int size = values[kind] && params[kind] ? params[kind]->GetValuesSize() : 0;
            preparedValues[kind].assign(values[kind], values[kind] + std::max(size, 0));
        }
    }

    GfxDevice* previous = nullptr;
    int fogVariantAnswer = -1;
    const GpuProgramParameters* preparedParams[kShaderTypeCount] = {};
    // The bytes each program was given, when asked for (copying them costs a
    // benchmark's device as much as the calls it measures).
    bool keepPreparedValues = false;
    std::vector<uint8_t> preparedValues[kShaderTypeCount];
    bool refuseCombiners = false;
    bool fragmentActive = false;
    int combinerToken = 0;

private:
    RenderSurfaceBase* NewSurface(TextureID texture, int width, int height, uint8_t color)
    {
        RenderSurfaceBase& surface = m_Surfaces.emplace_back();
        surface.textureID = texture;
        surface.width = width;
        surface.height = height;
        surface.isColor = color;
        return &surface;
    }

    std::deque<RenderSurfaceBase> m_Surfaces;

    static void AddNamedParam(const std::string& source, const char* tag, const char* name, CreateGpuProgramOutput& output)
    {
        if (source.find(tag) == std::string::npos)
            return;
        GpuProgramParameters& params = output.params ? *output.params : output.CreateParams();
        params.AddVectorParam(0, 0, 4, name, -1, nullptr);
        params.MakeReady();
    }
    template<class Add> static void AddParams(const std::string& source, const char* tag, CreateGpuProgramOutput& output, Add add)
    {
        const size_t at = source.find(tag);
        if (at == std::string::npos)
            return;
        const int count = std::atoi(source.c_str() + at + 4);
        GpuProgramParameters& params = output.params ? *output.params : output.CreateParams();
        for (int i = 0; i < count; ++i)
            add(params, i);
        params.MakeReady();
    }
};
