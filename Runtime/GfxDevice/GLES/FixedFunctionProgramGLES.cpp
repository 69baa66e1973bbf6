/*
 * Links a vertex and a fragment shader into one OpenGL ES program, reflects its uniforms, and
 * uploads their values when the program is applied. Linking fixes the attribute locations first,
 * then fills the parameter list, from which the constant buffers and the uniform cache are made.
 * Linking and applying both go through the caller's record of the current program, so one context
 * needs one such record.
 */
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/UniformBufferStoreGLES.h"
#include "Runtime/GfxDevice/GLES/UniformReflectionGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <string>

namespace
{
// Location i + (i > 3 ? -1 : 0); position 3 is never bound.
const char* const kAttributeNames[] = {
    "_glesVertex",         "_glesColor",          "_glesNormal",         "_gles_unused__",
    "_glesMultiTexCoord0", "_glesMultiTexCoord1", "_glesMultiTexCoord2", "_glesMultiTexCoord3",
    "_glesMultiTexCoord4", "_glesMultiTexCoord5", "_glesMultiTexCoord6", "_glesMultiTexCoord7",
};
} // namespace

uint32_t LinkFixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader, GpuProgramParameters& params,
                                      UniformCacheGLES& cache, uint32_t& currentProgram)
{
    const GLuint program = gGL->CreateProgram();
    const int maxAttributes = GetGraphicsCaps().gles.maxVertexAttributes;
    // A bound location takes effect at the next link, so this loop has to come before LinkProgram.
    for (int position = 0; position < 12; ++position)
    {
        if (position == 3)
            continue;
        // Closes the gap left by position 3: position 2 stays at location 2, position 4 becomes 3.
        // With maxAttributes at 8, _glesMultiTexCoord4 (position 8) gets location 7 and the names
        // after it are left to the linker.
        const int location = position < 3 ? position : position - 1;
        if (location < maxAttributes)
            gGL->BindAttribLocation(program, location, kAttributeNames[position]);
    }
    gGL->AttachShader(program, vertexShader);
    gGL->AttachShader(program, fragmentShader);
    gGL->LinkProgram(program);
    GLint linked = GL_FALSE;
    gGL->GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        ReportGLSLErrorGLES(program, 2, nullptr);
        gGL->DeleteProgram(program);
        return 0;
    }
    // Uniform1i writes to the current program, so this must precede the sampler loop. Sampler
    // units are program state and need setting just once.
    UseProgramGLES(currentProgram, program);
    FillUniformsGLES(program, params, nullptr, false);
    for (int unit = 0; unit < 8; ++unit)
    {
        const std::string name = "u_sampler" + std::to_string(unit);
        const GLint location = gGL->GetUniformLocation(program, name.c_str());
        if (location != -1)
            gGL->Uniform1i(location, unit);
    }
    if (GfxDevice* device = GetUncheckedRealGfxDevice())
        for (const GpuProgramParameters::ConstantBufferInfo& buffer : params.GetConstantBuffers())
            device->EnsureConstantBuffer(buffer.name, buffer.size);
    CreateUniformCacheGLES(cache, params, -1, -1);
    return program;
}

FixedFunctionProgramGLES::FixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader,
                                                   uint32_t& currentProgram)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader)
{
    // Called in the body because m_Params is declared after m_Program: an initializer of m_Program
    // would pass on a list that is not yet constructed.
    m_Program = LinkFixedFunctionProgramGLES(vertexShader, fragmentShader, m_Params, m_UniformCache, currentProgram);
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES()
{
    if (m_Program)
        gGL->DeleteProgram(m_Program);
    FreeUniformCacheGLES(m_UniformCache);
}

// Needs a program that linked; 0 is not tested for here.
void ApplyFixedFunctionProgramGLES(FixedFunctionProgramGLES& program, const BuiltinShaderParamValues& values,
                                   UniformBufferStoreGLES& uniformBuffers, uint32_t& currentProgram)
{
    UseProgramGLES(currentProgram, program.GetProgram());
    if (GetGraphicsCaps().gles.hasUniformBuffers)
        ResetUniformBufferBindingsGLES(uniformBuffers);
    SetUniformValuesGLES(program.GetUniformCache(), program.GetParams(), reinterpret_cast<const uint8_t*>(&values),
                         nullptr);
}
