/*
 * Turns one GLSL text into linked GL programs, one without fog and up to three with it, and
 * applies them for drawing. Construction splits the text, builds variant 0 and reflects its
 * uniforms; a fog variant is later patched from the stored texts and takes its attribute locations
 * from variant 0, which must therefore be linked first. Each variant comes from a cached binary or
 * a compile and has its own uniform cache. Applying only selects among variants already built,
 * then uploads uniforms, textures and fog values in that order.
 */
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryFileGLES.h"
#include "Runtime/GfxDevice/GLES/UniformReflectionGLES.h"
#include "Runtime/GfxDevice/GLSLFogPatch.h"
#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

// Ties an attribute name searched for in the vertex text to a fixed location and a mesh channel.
// Row order matters, because the vertex input is derived from the row's position; the unused row
// keeps the later inputs in place.
struct AttributeBinding
{
    const char* name;
    int location; // -1: never bound
    const char* channel; // null: no channel
};

// Position i feeds vertex input i + 1.
const AttributeBinding kAttributes[] = {
    {"_glesVertex", 0, "Vertex"},
    {"_glesColor", 1, "Color"},
    {"_glesNormal", 2, "Normal"},
    {"_gles_unused__", -1, nullptr},
    {"_glesMultiTexCoord0", 3, "TexCoord"},
    {"_glesMultiTexCoord1", 4, "TexCoord1"},
    {"_glesMultiTexCoord2", 5, "TexCoord2"},
    {"_glesMultiTexCoord3", 6, "TexCoord3"},
    {"_glesMultiTexCoord4", 7, "TexCoord4"},
    {"_glesMultiTexCoord5", 8, "TexCoord5"},
    {"_glesMultiTexCoord6", 9, "TexCoord6"},
    {"_glesMultiTexCoord7", 10, "TexCoord7"},
};
constexpr int kTangentChannel = 5;
constexpr int kLogBufferSize = 4096;

void LogError(const char* format, const char* argument)
{
    // The first call only measures; the second writes into a string of that size, its terminator
    // landing on the string's own.
    const int size = std::snprintf(nullptr, 0, format, argument);
    std::string text(size > 0 ? size : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, format, argument);
    ErrorString(text);
}

bool IsLinked(GLuint program)
{
    // Starts as false, so a query that writes nothing counts as not linked.
    GLint linked = GL_FALSE;
    gGL->GetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

// Variant 0 binds by name; fog variants copy variant 0's bindings.
bool BindVariantAttributes(GLuint variantProgram, GLuint variant0Program, int fogMode, const std::string& vertexText,
                           ChannelAssigns& channels)
{
    if (fogMode == 0)
        return BindAttributesGLES(vertexText, channels, variantProgram);
    // Fog variants leave the channel assignments alone: with the same locations as variant 0, its
    // assignments serve them too.
    CopyAttributeBindingsGLES(variantProgram, variant0Program);
    return true;
}

bool LinkFromCache(GLuint glProgram, GLuint variant0Program, int fogMode, const std::string& path,
                   const std::string& vertexText, ChannelAssigns& channels)
{
    std::vector<uint8_t> bytes;
    if (!ReadProgramBinaryFileGLES(path, bytes))
        return false;
    // Needed even though a binary carries its own locations: for variant 0 this call also fills
    // the channel assignments, which a cache hit would otherwise leave empty.
    if (!BindVariantAttributes(glProgram, variant0Program, fogMode, vertexText, channels))
        return false;
    return LinkProgramBinaryGLES(glProgram, bytes);
}

// A plain text search, so a mention in a comment or in unused code counts as well.
bool UsesVertexTextures(const std::string& vertexText)
{
    return vertexText.find("texture2D") != std::string::npos || vertexText.find("tex2D") != std::string::npos;
}

int CountOccurrences(const std::string& text, const char* word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}
} // namespace

const char* GetCurrentShaderNameGLES()
{
    // A missing hook and a hook that answers null both end as an empty name, so callers can format
    // the result without a check.
    const auto currentShaderName = GetEngineHooks().currentShaderName;
    const char* name = currentShaderName ? currentShaderName() : nullptr;
    return name ? name : "";
}

void UseProgramGLES(uint32_t& currentProgram, uint32_t program)
{
    if (currentProgram == program)
        return;
    gGL->UseProgram(program);
    currentProgram = program;
}

void ComputeFogParamsGLES(int fogMode, float start, float end, float density, float out[4])
{
    out[0] = density * 1.2011224f;
    out[1] = density * 1.442695f;
    out[2] = 0.0f;
    out[3] = 0.0f;
    if (fogMode != 1)
        return;
    // With start 10 and end 60 the scale is 0.02, giving z = -0.02 and w = 1.2; z * d + w is then
    // 1 at distance 10 and 0 at 60. A range within 0.0001 of zero gives 0 for both instead of a
    // division by almost nothing.
    const float range = end - start;
    const float scale = std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
    out[2] = -scale;
    out[3] = end * scale;
}

// Walks the directives after the opening line, counting depth until the matching end. The block
// must not be the same string as the text, since it is cleared before the search. An "#else" is
// not a boundary and stays inside the block.
void ExtractDefineBlockGLES(std::string& block, const char* name, const std::string& text, std::string* remainder)
{
    block.clear();
    const std::string directive = std::string("#ifdef ") + name;
    const size_t found = text.find(directive);
    if (found == std::string::npos)
        return;
    const size_t start = found + directive.size();
    size_t search = start;
    int depth = 1;
    for (;;)
    {
        const size_t end = text.find("#endif", search);
        if (end == std::string::npos)
            return;
        // "#if" also matches "#ifdef" and "#ifndef", so each kind of nested conditional raises the
        // depth and its "#endif" is not taken for the block's own.
        const size_t nestedIf = text.find("#if", search);
        if (nestedIf != std::string::npos && nestedIf < end)
        {
            ++depth;
            search = nestedIf + 1;
            continue;
        }
        --depth;
        search = end + 1;
        if (depth > 0)
            continue;
        block = text.substr(start, end - start);
        if (remainder)
        {
            std::string rest = text.substr(0, found);
            // Skips the six characters of "#endif" and the line break after it. In "A#ifdef
            // VERTEX\nB#endif\nC" the directive ends before index 14 and "#endif" is at 16, so the
            // block is "\nB" and the remainder is "A" plus the text from 23, "AC".
            if (end + 7 < text.size())
                rest += text.substr(end + 7);
            *remainder = std::move(rest);
        }
        return;
    }
}

std::string AddFragmentPrecisionGLES(const std::string& fragmentText, bool highPrecision)
{
    // GLSL wants "#version" before anything else and "#extension" before other code, so the
    // precision statement cannot simply go at the very front.
    const size_t split = SkipGLSLPreprocessorLines(fragmentText, 0);
    const char* precision = highPrecision ? "precision highp float;\n" : "precision mediump float;\n";
    return fragmentText.substr(0, split) + precision + fragmentText.substr(split);
}

bool ReportGLSLErrorGLES(uint32_t object, int kind, const char* text)
{
    // Zeroed so that a driver writing no log reads as an empty one; longer logs are cut to fit the
    // buffer.
    char log[kLogBufferSize] = {};
    GLsizei length = 0;
    if (kind == 2)
        gGL->GetProgramInfoLog(object, kLogBufferSize, &length, log);
    else if (kind == 0 || kind == 1)
        gGL->GetShaderInfoLog(object, kLogBufferSize, &length, log);
    else
        return true;
    if (log[0] == '\0')
        return false;
    if (text)
    {
        LogError("-------- %s\n", GetCurrentShaderNameGLES());
        LogError("-------- failed compiling %s:\n", kind == 0 ? "vertex program" : "fragment shader");
        PrintLongMessage(text);
    }
    LogError("-------- GLSL error: %s\n\n", log);
    return true;
}

// On failure the shader object is not deleted here; it stays with the caller.
bool CompileShaderGLES(uint32_t shader, int kind, const std::string& text)
{
    const char* source = text.c_str();
    gGL->ShaderSource(shader, 1, &source, nullptr);
    gGL->CompileShader(shader);
    GLint compiled = GL_FALSE;
    gGL->GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;
    ReportGLSLErrorGLES(shader, kind, source);
    return false;
}

// Finds attributes by searching the text, so it works before anything is compiled. The locations
// take effect at the program's next link, while the channel assignments change at once.
bool BindAttributesGLES(const std::string& vertexText, ChannelAssigns& channels, uint32_t program)
{
    const int maxAttributes = GetGraphicsCaps().gles.maxVertexAttributes;
    for (int position = 0; position < static_cast<int>(std::size(kAttributes)); ++position)
    {
        const AttributeBinding& attribute = kAttributes[position];
        if (vertexText.find(attribute.name) == std::string::npos)
            continue;
        // With a limit of 8, locations 0 to 7 pass and "_glesMultiTexCoord5" at 8 fails. Names
        // bound before that stay bound, and the tangent step below is not reached.
        if (attribute.location >= maxAttributes)
        {
            ErrorString("Shader uses too many vertex attributes for this platform");
            return false;
        }
        if (attribute.location < 0)
            continue;
        gGL->BindAttribLocation(program, attribute.location, attribute.name);
        const int channel = attribute.channel ? GetShaderChannelFromName(attribute.channel) : -1;
        // "_glesMultiTexCoord0" is at position 4, so its channel feeds input 5 although its
        // location is 3.
        if (channel >= 0)
            channels.Bind(channel, position + 1);
    }
    // A single occurrence, such as a declaration that is never read, does not claim an input.
    if (CountOccurrences(vertexText, "TANGENT") >= 2)
    {
        // Tangents have no row of their own and borrow the first free input among those of texture
        // coordinates 2 to 6. If coordinate 2 is in use, input 7 is taken and tangents go to input
        // 8, location 6. With none free they stay unbound.
        for (int input = 7; input <= 11; ++input)
        {
            if (channels.GetSourceForTarget(input) != kNoChannel)
                continue;
            channels.Bind(kTangentChannel, input);
            gGL->BindAttribLocation(program, input - 2, "_glesTANGENT");
            break;
        }
    }
    return true;
}

// The source program must already be linked, as GL lists active attributes only from a link.
// Attributes its linker dropped are not listed and so not copied.
void CopyAttributeBindingsGLES(uint32_t to, uint32_t from)
{
    GLint count = 0;
    gGL->GetProgramiv(from, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gGL->GetActiveAttrib(from, i, sizeof(name), &length, &size, &type, name);
        const GLint location = gGL->GetAttribLocation(from, name);
        // Built-in inputs such as gl_VertexID can be listed as active but have location -1 and
        // cannot be bound.
        if (location >= 0)
            gGL->BindAttribLocation(to, location, name);
    }
}

// The caller must have created the GL program of this variant, and for a fog variant variant 0
// must be linked. On failure, objects made so far stay in the program's arrays for DeleteVariant
// to release.
bool CompileAndLinkGLES(GlslGpuProgramGLES& program, int fogMode, const std::string& vertexText,
                        const std::string& fragmentText, ChannelAssigns& channels)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GLuint glProgram = program.m_GLPrograms[fogMode];
    const GLuint variant0 = program.m_GLPrograms[0];
    const bool useCache = caps.gles.hasProgramBinaryCache && GetProgramBinaryCacheFolderGLES()[0] != '\0';
    std::string cachePath;
    if (useCache)
    {
        cachePath = ProgramBinaryPathGLES(vertexText, fragmentText);
        if (LinkFromCache(glProgram, variant0, fogMode, cachePath, vertexText, channels))
            return true;
    }

    // Checked before any shader object is created, and only when the cache gave no program.
    if (caps.gles.maxVertexTextureUnits == 0 && UsesVertexTextures(vertexText))
    {
        LogError("GLES20: %s:\n", GetCurrentShaderNameGLES());
        ErrorString("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }

    // A reference into the program's array, so that the early returns below do not lose the shader
    // name.
    GLuint& vertexShader = program.m_VertexShaders[fogMode];
    vertexShader = gGL->CreateShader(GL_VERTEX_SHADER);
    // After the attribute message the remaining names stay unbound.
    BindVariantAttributes(glProgram, variant0, fogMode, vertexText, channels);
    if (!CompileShaderGLES(vertexShader, 0, vertexText))
        return false;

    GLuint& fragmentShader = program.m_FragmentShaders[fogMode];
    fragmentShader = gGL->CreateShader(GL_FRAGMENT_SHADER);
    const std::string fragmentSource =
        AddFragmentPrecisionGLES(fragmentText, caps.gles.useHighpDefaultFragmentPrecision);
    if (!CompileShaderGLES(fragmentShader, 1, fragmentSource))
        return false;

    gGL->AttachShader(glProgram, vertexShader);
    gGL->AttachShader(glProgram, fragmentShader);
    // The attribute locations set above take effect here; binding them after this call would
    // change nothing until another link.
    gGL->LinkProgram(glProgram);
    if (!IsLinked(glProgram))
    {
        ReportGLSLErrorGLES(glProgram, 2, nullptr);
        return false;
    }
    if (useCache)
        StoreProgramBinaryGLES(glProgram, cachePath);
    return true;
}

// The common part goes in front of each block, so a text of C, a vertex block V and a fragment
// block F gives the shaders C + V and C + F.
bool CreateGLSLProgramGLES(GlslGpuProgramGLES& program, const std::string& text, ChannelAssigns& channels)
{
    program.m_GLPrograms[0] = gGL->CreateProgram();
    program.m_ProgramKind = GlslGpuProgramGLES::kProgramKind;

    std::string vertexBlock, fragmentBlock;
    // Starts as the whole text because the extraction leaves the remainder untouched when it finds
    // no block; the same holds for the copy made before the second extraction.
    std::string common = text;
    ExtractDefineBlockGLES(vertexBlock, "VERTEX", text, &common);
    std::string rest = common;
    ExtractDefineBlockGLES(fragmentBlock, "FRAGMENT", common, &rest);
    common = std::move(rest);
    const std::string vertexText = common + vertexBlock;
    const std::string fragmentText = common + fragmentBlock;

    if (!CompileAndLinkGLES(program, 0, vertexText, fragmentText, channels))
    {
        ReportGLSLErrorGLES(program.m_GLPrograms[0], 2, nullptr);
        return false;
    }
    // Kept only after success, since fog variants are patched from them. The fragment text is
    // stored without the precision statement, which each compile adds again.
    program.m_VertexText = vertexText;
    program.m_Source = fragmentText;
    return true;
}

void FillParametersGLES(uint32_t program, GpuProgramParameters& params, PropertyNamesSet* names)
{
    // Program 0 has nothing to reflect, and the parameters stay as they are.
    if (program == 0)
        return;
    // Sampler units are set on the current program; the previous one is put
    // back so that the devices' record of the current program stays true.
    GLint previous = 0;
    gGL->GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gGL->UseProgram(program);
    FillUniformsGLES(program, params, names, true);
    gGL->UseProgram(previous);
    // Without a real device the uniforms are still filled in; only the constant buffers are
    // skipped.
    GfxDevice* device = GetUncheckedRealGfxDevice();
    if (!device)
        return;
    for (const GpuProgramParameters::ConstantBufferInfo& buffer : params.GetConstantBuffers())
        device->EnsureConstantBuffer(buffer.name, buffer.size);
}

GlslGpuProgramGLES::GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output)
{
    output.flags = 1;
    m_ProgramKind = kProgramKind;
    if (source.empty())
        return;
    // Set before the build so that each early return below leaves the program marked; only the
    // last line clears it.
    m_NotSupported = true;
    ChannelAssigns& channels = output.CreateChannelAssigns();
    if (!CreateGLSLProgramGLES(*this, source, channels))
    {
        LogPrintf("Warning: Creation of shader '%s' failed.", GetCurrentShaderNameGLES());
        return;
    }
    GpuProgramParameters& params = output.CreateParams();
    FillParametersGLES(m_GLPrograms[0], params, nullptr);
    // Variant 0 has no fog uniforms, hence -1, GL's own answer for a uniform that is not there.
    CreateUniformCacheGLES(m_UniformCaches[0], params, -1, -1);
    // A count equal to the limit still passes. Beyond it the linked program is kept but stays
    // marked as unsupported.
    if (static_cast<int>(params.GetTextureParams().size()) > GetGraphicsCaps().maxTexImageUnits)
    {
        LogPrintf("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.",
                  GetCurrentShaderNameGLES());
        return;
    }
    m_NotSupported = false;
}

// A variant loaded from the cache has no shader objects, hence the separate checks. Clearing the
// names makes a second call harmless and lets the variant count as not built.
void GlslGpuProgramGLES::DeleteVariant(int fogMode)
{
    if (m_VertexShaders[fogMode])
        gGL->DeleteShader(m_VertexShaders[fogMode]);
    if (m_FragmentShaders[fogMode])
        gGL->DeleteShader(m_FragmentShaders[fogMode]);
    if (m_GLPrograms[fogMode])
        gGL->DeleteProgram(m_GLPrograms[fogMode]);
    m_VertexShaders[fogMode] = m_FragmentShaders[fogMode] = m_GLPrograms[fogMode] = 0;
}

// Deletes GL objects, so the context that owns them has to be current.
GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    for (int fogMode = 0; fogMode < 4; ++fogMode)
    {
        DeleteVariant(fogMode);
        FreeUniformCacheGLES(m_UniformCaches[fogMode]);
    }
}

// Returns an object even when the build failed; the failure shows in its not-supported mark. The
// caller owns the result.
GpuProgram* CreateGlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output)
{
    return new GlslGpuProgramGLES(source, output);
}

int GetFogVariantGLES(GlslGpuProgramGLES& program, int fogMode, GpuProgramParameters& params, ChannelAssigns& channels)
{
    // A failed variant is remembered and not tried again, so a shader that cannot take fog costs
    // one attempt per mode. An empty source means variant 0 was never built successfully.
    if (fogMode <= 0 || fogMode > 3 || program.m_FogFailed[fogMode] || program.m_Source.empty())
        return 0;
    if (program.m_GLPrograms[fogMode])
        return fogMode;

    // Copies, because patching changes both texts and the other fog modes must start from the
    // unpatched ones.
    std::string vertexText = program.m_VertexText;
    std::string fragmentText = program.m_Source;
    const bool perVertex = CanUsePerVertexFog(vertexText, GetGraphicsCaps().gles.maxVaryings);
    if (!PatchGLSLShaderForFog(vertexText, fragmentText, fogMode, perVertex))
    {
        LogPrintf("failed to patch fog code into shader");
        program.m_FogFailed[fogMode] = true;
        return 0;
    }
    program.m_GLPrograms[fogMode] = gGL->CreateProgram();
    if (!CompileAndLinkGLES(program, fogMode, vertexText, fragmentText, channels))
    {
        // Resets the program name to 0, so that neither the check above nor ApplyGLSLProgramGLES
        // takes the broken variant for a usable one.
        program.DeleteVariant(fogMode);
        program.m_FogFailed[fogMode] = true;
        return 0;
    }
    const GLuint glProgram = program.m_GLPrograms[fogMode];
    // Sampler units belong to each GL program, so those assigned for variant 0 do not carry over
    // to this one.
    FillParametersGLES(glProgram, params, nullptr);
    program.m_FogParamsLocations[fogMode] = gGL->GetUniformLocation(glProgram, "_ruvov_FogParams");
    program.m_FogColorLocations[fogMode] = gGL->GetUniformLocation(glProgram, "_ruvov_FogColor");
    params.MakeReady();
    CreateUniformCacheGLES(program.m_UniformCaches[fogMode], params, program.m_FogParamsLocations[fogMode],
                           program.m_FogColorLocations[fogMode]);
    return fogMode;
}

// Builds nothing: a fog variant has to be made by GetFogVariantGLES beforehand. The values must
// hold the uniform data followed by one PreparedTexture per texture parameter, in the order of the
// parameters.
int ApplyGLSLProgramGLES(GlslGpuProgramGLES& program, const GpuProgramParameters& params, const uint8_t* values,
                         GfxDevice& device, uint32_t& currentProgram)
{
    if (!program.m_GLPrograms[0])
        return 0;
    const GfxFogParams& fog = device.GetFogParams();
    int fogMode = fog.mode > 0 && fog.mode <= 3 ? fog.mode : 0;
    // A fog variant that failed to build draws without fog.
    if (!program.m_GLPrograms[fogMode])
        fogMode = 0;
    // Has to come before the uploads, because glUniform calls write to the current program.
    UseProgramGLES(currentProgram, program.m_GLPrograms[fogMode]);
    UniformCacheGLES& cache = program.m_UniformCaches[fogMode];
    const uint8_t* cursor = SetUniformValuesGLES(cache, params, nullptr, values);

    for (const GpuProgramParameters::TextureParameter& texture : params.GetTextureParams())
    {
        PreparedTexture prepared;
        // Copied out because the cursor runs through packed bytes and need not be aligned for the
        // structure.
        std::memcpy(&prepared, cursor, sizeof(prepared));
        cursor += sizeof(prepared);
        ApplyPreparedTexture(device, texture.index, texture.samplerIndex, prepared);
    }

    if (fogMode > 0)
    {
        // Fog values come from the device, not from the value buffer. A location of -1 means the
        // linked variant does not use that uniform.
        if (program.m_FogColorLocations[fogMode] != -1)
            SetUniform4GLES(cache, false, program.m_FogColorLocations[fogMode], &fog.color.r);
        float fogParams[4];
        ComputeFogParamsGLES(fogMode, fog.start, fog.end, fog.density, fogParams);
        if (program.m_FogParamsLocations[fogMode] != -1)
            SetUniform4GLES(cache, false, program.m_FogParamsLocations[fogMode], fogParams);
    }
    return fogMode;
}
