/*
 * Asks GL what a linked program uses and records it as parameters that can be filled by property
 * name. Blocks are listed first when the capability is present, then each active uniform is named,
 * located, classified by GL type and added as a vector, matrix or texture parameter. Arrays are
 * split by a shared template, to which the vector and matrix functions pass their own way of
 * adding one element. Uniforms inside a block carry a byte offset and a block index in place of a
 * GL location.
 */
#include "Runtime/GfxDevice/GLES/UniformReflectionGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLSLUtilities.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr int kMaxNameLength = 1024;
// Larger arrays are cut to this count after an error is logged; the uniform is still registered.
constexpr int kMaxArraySize = 99;

// Maps a GLSL name, compared in full, to the name its parameter is registered under.
struct UniformAlias
{
    const char* glslName;
    const char* registeredName;
};

// Entries whose GLSL name starts with "gl_" never take effect: such names
// are skipped before the lookup.
const UniformAlias kAliases[] = {
    {"_glesLightSource[0].diffuse", "ruvov_LightColor0"},
    {"_glesLightSource[1].diffuse", "ruvov_LightColor1"},
    {"_glesLightSource[2].diffuse", "ruvov_LightColor2"},
    {"_glesLightSource[3].diffuse", "ruvov_LightColor3"},
    {"_glesLightSource[0].position", "ruvov_LightPosition0"},
    {"_glesLightSource[1].position", "ruvov_LightPosition1"},
    {"_glesLightSource[2].position", "ruvov_LightPosition2"},
    {"_glesLightSource[3].position", "ruvov_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "ruvov_SpotDirection0"},
    {"_glesLightSource[1].spotDirection", "ruvov_SpotDirection1"},
    {"_glesLightSource[2].spotDirection", "ruvov_SpotDirection2"},
    {"_glesLightSource[3].spotDirection", "ruvov_SpotDirection3"},
    {"_glesLightSource[0].atten", "ruvov_LightAtten0"},
    {"_glesLightSource[1].atten", "ruvov_LightAtten1"},
    {"_glesLightSource[2].atten", "ruvov_LightAtten2"},
    {"_glesLightSource[3].atten", "ruvov_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};

// What a GL uniform type means for registration. The default `kNone` makes the caller pass over
// the uniform.
struct UniformKind
{
    enum Class
    {
        kNone,
        kVector,
        kMatrix,
        kSampler,
    } kind = kNone;
    int type = 0;      // vectors: 0 float, 1 integer, 2 boolean
    int dimension = 0; // vector components, matrix rows or texture dimension
};

// Types without a case, such as GL_FLOAT_MAT2, come back as `kNone` and get no parameter. Shadow
// samplers share the dimension of their plain forms, and cube maps are given dimension 4.
UniformKind ClassifyUniform(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT: return {UniformKind::kVector, 0, 1};
    case GL_FLOAT_VEC2: return {UniformKind::kVector, 0, 2};
    case GL_FLOAT_VEC3: return {UniformKind::kVector, 0, 3};
    case GL_FLOAT_VEC4: return {UniformKind::kVector, 0, 4};
    case GL_INT: return {UniformKind::kVector, 1, 1};
    case GL_INT_VEC2: return {UniformKind::kVector, 1, 2};
    case GL_INT_VEC3: return {UniformKind::kVector, 1, 3};
    case GL_INT_VEC4: return {UniformKind::kVector, 1, 4};
    case GL_BOOL: return {UniformKind::kVector, 2, 1};
    case GL_BOOL_VEC2: return {UniformKind::kVector, 2, 2};
    case GL_BOOL_VEC3: return {UniformKind::kVector, 2, 3};
    case GL_BOOL_VEC4: return {UniformKind::kVector, 2, 4};
    case GL_FLOAT_MAT3: return {UniformKind::kMatrix, 0, 3};
    case GL_FLOAT_MAT4: return {UniformKind::kMatrix, 0, 4};
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW: return {UniformKind::kSampler, 0, 2};
    case GL_SAMPLER_3D: return {UniformKind::kSampler, 0, 3};
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW: return {UniformKind::kSampler, 0, 4};
    default: return {};
    }
}

void FillUniformBlocks(GLuint program, GpuProgramParameters& params)
{
    const ExtensionFunctionsGLES& gl = GetGLESExtensions();
    // All three entry points are needed; without them the constant buffer list is left as it was.
    if (!gl.GetActiveUniformBlockiv || !gl.GetActiveUniformBlockName || !gl.UniformBlockBinding)
        return;
    GLint blockCount = 0;
    gGL->GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
    std::vector<GpuProgramParameters::ConstantBufferInfo>& buffers = params.GetConstantBuffers();
    // Reflecting a program again replaces the list instead of appending to it.
    buffers.clear();
    buffers.reserve(blockCount);
    for (GLint block = 0; block < blockCount; ++block)
    {
        char name[kMaxNameLength] = {};
        GLsizei length = 0;
        gl.GetActiveUniformBlockName(program, block, kMaxNameLength, &length, name);
        GLint size = 0;
        gl.GetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        GpuProgramParameters::ConstantBufferInfo info;
        info.name.Init(name);
        info.size = size;
        info.bindIndex = block;
        buffers.push_back(std::move(info));
        // Block i is tied to binding point i, the value stored in `bindIndex`, so a buffer bound
        // at that point feeds this block. GL starts every block at point 0, where they would all
        // read the same buffer.
        gl.UniformBlockBinding(program, block, block);
    }
}

// The element name "A[i]" written over the GLSL name at the element position.
std::string ElementName(const char* glslName, int elementPosition, int element)
{
    // Only the first `elementPosition` characters are kept: "weights[0]" with position 7 and
    // element 3 becomes "weights[3]".
    return std::string(glslName, elementPosition) + "[" + std::to_string(element) + "]";
}

// Calls `addOne` once for a plain uniform and once per element for an array. `elementPosition` is
// where the index belongs in the GLSL name, and `location` is used for the plain case alone.
template <typename AddOne>
void AddElements(GLuint program, const char* glslName, const char* registeredName, int location, int arraySize,
                 int elementPosition, AddOne addOne)
{
    if (arraySize <= 1)
    {
        addOne(registeredName, location);
        return;
    }
    // "A[0]" registers its single form as "A0"; elements are "A" followed by i.
    std::string base = registeredName;
    // "weights[0]" arrives registered as "weights0"; dropping the zero gives "weights0",
    // "weights1" and so on, where keeping it would give "weights00". A name taken from the alias
    // table does not match this pattern and is kept whole.
    if (base == std::string(glslName, elementPosition) + "0")
        base.pop_back();
    for (int element = 0; element < arraySize; ++element)
    {
        const std::string glslElement = ElementName(glslName, elementPosition, element);
        // Each element is looked up by name, so the code does not rely on consecutive locations.
        // GL answers -1 for an element it has no location for.
        const int elementLocation = gGL->GetUniformLocation(program, glslElement.c_str());
        addOne((base + std::to_string(element)).c_str(), elementLocation);
    }
}
} // namespace

// The returned pointer refers to a string literal and stays valid for the whole run. The match
// includes any index, so callers must pass the name before its "[0]" is cut off.
const char* LookupUniformAliasGLES(const char* name)
{
    for (const UniformAlias& alias : kAliases)
        if (std::strcmp(alias.glslName, name) == 0)
            return alias.registeredName;
    return nullptr;
}

// `registeredName` is used unchanged for a single value and as the stem of the element names for
// an array. Type, dimension and constant buffer are the same for every element.
void AddVectorUniformGLES(uint32_t program, GpuProgramParameters& params, const char* glslName,
                          const char* registeredName, int location, int arraySize, int elementPosition, int type,
                          int dimension, int constantBuffer, PropertyNamesSet* names)
{
    AddElements(program, glslName, registeredName, location, arraySize, elementPosition,
                [&](const char* name, int elementLocation) {
                    params.AddVectorParam(elementLocation, type, dimension, name, constantBuffer, names);
                });
}

void AddMatrixUniformGLES(uint32_t program, GpuProgramParameters& params, const char* glslName,
                          const char* registeredName, int location, int arraySize, int elementPosition, int rows,
                          int constantBuffer, PropertyNamesSet* names)
{
    AddElements(program, glslName, registeredName, location, arraySize, elementPosition,
                [&](const char* name, int elementLocation) {
                    // `rows` serves as both row and column count, so only square matrices can be
                    // described; the type is fixed at 0, float.
                    params.AddMatrixParam(elementLocation, 0, name, rows, rows, constantBuffer, names);
                });
}

// `params` receives the results and `names` is handed on to each add call. Texture parameters
// already in `params` affect the units given out, as numbering continues from their count.
void FillUniformsGLES(uint32_t program, GpuProgramParameters& params, PropertyNamesSet* names, bool assignSamplers)
{
    if (GetGraphicsCaps().gles.hasUniformBuffers)
        FillUniformBlocks(program, params);

    GLint uniformCount = 0;
    gGL->GetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint uniform = 0; uniform < uniformCount; ++uniform)
    {
        char name[kMaxNameLength] = {};
        GLsizei length = 0;
        GLint arraySize = 0;
        GLenum type = 0;
        gGL->GetActiveUniform(program, uniform, kMaxNameLength, &length, &arraySize, &type, name);
        // The positions below are counted back from the end of the string, so the length is
        // measured on the text actually received.
        length = static_cast<GLsizei>(std::strlen(name));
        if (std::strcmp(name, "_ruvov_FogParams") == 0 || std::strcmp(name, "_ruvov_FogColor") == 0)
            continue;
        // GL can list its own built-ins as active uniforms. They have no location either, so they
        // must be gone before the -1 test below takes a uniform for a block member.
        if (std::strncmp(name, "gl_", 3) == 0)
            continue;
        // The lookup needs the name as GL reported it, so it comes before the index is cut off.
        const char* alias = LookupUniformAliasGLES(name);
        std::string registered = alias ? alias : name;

        int location = gGL->GetUniformLocation(program, name);
        int constantBuffer = -1;
        const auto getActiveUniforms = GetGLESExtensions().GetActiveUniformsiv;
        // An active uniform without a location lives in a uniform block. Its byte offset then
        // takes the place of the location and its block index becomes the constant buffer: a
        // vector at byte 32 of block 1 is passed on as 32 and 1. Uniforms outside blocks keep
        // constant buffer -1.
        if (location == -1 && getActiveUniforms)
        {
            const GLuint index = uniform;
            GLint offset = -1, block = -1;
            getActiveUniforms(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
            getActiveUniforms(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
            location = offset;
            constantBuffer = block;
        }

        // For an array reported without an index, element suffixes go after the full name.
        int elementPosition = length;
        bool endsWithIndex = false;
        if (IsGLSLArrayUniform(name, length, arraySize, endsWithIndex))
        {
            if (arraySize > kMaxArraySize)
            {
                ErrorString("GLSL: array sizes larger than 99 not supported");
                arraySize = kMaxArraySize;
            }
            if (endsWithIndex)
            {
                // "[0]" is three characters: "weights[0]" has length 10, so the position is 7 and
                // the name is cut to "weights". The registered name becomes "weights0", which
                // AddElements recognises when it numbers the elements; an alias is left as it is.
                elementPosition = length - 3;
                name[elementPosition] = '\0';
                if (!alias)
                    registered = std::string(name) + "0";
            }
        }

        const UniformKind kind = ClassifyUniform(type);
        switch (kind.kind)
        {
        case UniformKind::kVector:
            AddVectorUniformGLES(program, params, name, registered.c_str(), location, arraySize, elementPosition,
                                 kind.type, kind.dimension, constantBuffer, names);
            break;
        case UniformKind::kMatrix:
            AddMatrixUniformGLES(program, params, name, registered.c_str(), location, arraySize, elementPosition,
                                 kind.dimension, constantBuffer, names);
            break;
        case UniformKind::kSampler:
            if (assignSamplers)
            {
                // The unit is the number of texture parameters so far, read before this one is
                // added, so an empty list starts at unit 0. Samplers cannot be block members, so
                // `location` is a real GL location here.
                const int unit = static_cast<int>(params.GetTextureParams().size());
                gGL->Uniform1i(location, unit);
                params.AddTextureParam(unit, unit, registered.c_str(), kind.dimension, names);
            }
            break;
        case UniformKind::kNone: break;
        }
    }
}
