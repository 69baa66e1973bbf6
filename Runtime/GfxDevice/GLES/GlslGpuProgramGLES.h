#pragma once
// A shader pass's GLSL program on OpenGL ES: one text holding a common part,
// a "#ifdef VERTEX" block and a "#ifdef FRAGMENT" block, split into two
// shaders, compiled, linked and reflected. Up to four linked variants: the
// one without fog and, built on first demand, one per fog mode.
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstdint>
#include <string>

class GfxDevice;
struct PropertyNamesSet;

class GlslGpuProgramGLES : public GpuProgramGL
{
public:
    static constexpr int kProgramKind = 6;

    // An empty text makes nothing; otherwise variant 0 is built and the
    // output gets its channel assignments and parameters.
    GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output);
    ~GlslGpuProgramGLES() override;

    // The devices apply these programs through ApplyGLSLProgramGLES, which
    // needs their state; this entry does nothing.
    void ApplyGpuProgram(const GpuProgramParameters&, const uint8_t*) override {}

    const std::string& GetVertexText() const { return m_VertexText; }
    UniformCacheGLES& GetUniformCache(int fogMode) { return m_UniformCaches[fogMode]; }
    bool IsFogVariantFailed(int fogMode) const { return m_FogFailed[fogMode]; }

private:
    friend bool CreateGLSLProgramGLES(GlslGpuProgramGLES&, const std::string&, ChannelAssigns&);
    friend bool CompileAndLinkGLES(GlslGpuProgramGLES&, int, const std::string&, const std::string&, ChannelAssigns&);
    friend int GetFogVariantGLES(GlslGpuProgramGLES&, int, GpuProgramParameters&, ChannelAssigns&);
    friend int ApplyGLSLProgramGLES(GlslGpuProgramGLES&, const GpuProgramParameters&, const uint8_t*, GfxDevice&,
                                    uint32_t&);
    void DeleteVariant(int fogMode);

    UniformCacheGLES m_UniformCaches[4];
    std::string m_VertexText;
    uint32_t m_VertexShaders[4] = {};
    uint32_t m_FragmentShaders[4] = {};
    int m_FogColorLocations[4] = {-1, -1, -1, -1};
    int m_FogParamsLocations[4] = {-1, -1, -1, -1};
    bool m_FogFailed[4] = {};
};

// Factory for the "!!GLES" and "!!GLES3" texts (prefix removed).
GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output);

// Variant 0: splits the text, compiles and links.
bool CreateGLSLProgramGLES(GlslGpuProgramGLES& program, const std::string& text, ChannelAssigns& channels);
// The block between "#ifdef NAME" and its matching "#endif" (nesting kept);
// the remainder is the text without it. Not found or unterminated: an empty
// block and the remainder untouched.
void ExtractDefineBlockGLES(std::string& block, const char* name, const std::string& text, std::string* remainder);
// Loads the variant from the program-binary cache or compiles and links it
// (and stores its binary).
bool CompileAndLinkGLES(GlslGpuProgramGLES& program, int fogMode, const std::string& vertexText,
                        const std::string& fragmentText, ChannelAssigns& channels);
// kind 0 vertex, 1 fragment.
bool CompileShaderGLES(uint32_t shader, int kind, const std::string& text);
// kind 0 vertex shader, 1 fragment shader, 2 program. True when a log was
// reported (with the shader's name, the stage and the text when given).
bool ReportGLSLErrorGLES(uint32_t object, int kind, const char* text);
// False (after the message) when a named attribute's location is beyond
// the device's vertex attributes.
bool BindAttributesGLES(const std::string& vertexText, ChannelAssigns& channels, uint32_t program);
void CopyAttributeBindingsGLES(uint32_t to, uint32_t from);
// The fragment text with the default float precision after its leading
// whitespace and preprocessor lines.
std::string AddFragmentPrecisionGLES(const std::string& fragmentText, bool highPrecision);
// Makes the program current, fills its parameters with samplers assigned and
// makes sure the constant buffers exist on the real device.
void FillParametersGLES(uint32_t program, GpuProgramParameters& params, PropertyNamesSet* names);
// The fog mode whose variant is usable (0 when the fog variant cannot be had).
int GetFogVariantGLES(GlslGpuProgramGLES& program, int fogMode, GpuProgramParameters& params, ChannelAssigns& channels);
// Makes the variant for the device's fog mode current and uploads the values
// and textures; answers the fog mode used. currentProgram is the device's
// record of the program last made current.
int ApplyGLSLProgramGLES(GlslGpuProgramGLES& program, const GpuProgramParameters& params, const uint8_t* values,
                         GfxDevice& device, uint32_t& currentProgram);
// glUseProgram only for a program other than the current one.
void UseProgramGLES(uint32_t& currentProgram, uint32_t program);

// The fog parameters the programs read: (density x 1.2011224, density x
// 1.442695, z, w) with z = -1/(end - start), w = end/(end - start) for
// linear fog (0 when start and end meet), 0 otherwise.
void ComputeFogParamsGLES(int fogMode, float start, float end, float density, float out[4]);

// The name of the shader being loaded, for messages: EngineHooks'
// currentShaderName; without it the name is empty.
const char* GetCurrentShaderNameGLES();
