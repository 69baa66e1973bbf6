#pragma once
// One linked fixed-function program. Its two shaders belong to the device's
// shader caches and are not deleted with it.
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"

#include <cstdint>

class BuiltinShaderParamValues;
struct UniformBufferStoreGLES;

class FixedFunctionProgramGLES
{
public:
    // Links at once; GetProgram() is 0 when linking failed. currentProgram
    // is the device's record of the program last made current.
    FixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader, uint32_t& currentProgram);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    uint32_t GetProgram() const { return m_Program; }
    const GpuProgramParameters& GetParams() const { return m_Params; }
    UniformCacheGLES& GetUniformCache() { return m_UniformCache; }

private:
    UniformCacheGLES m_UniformCache;
    uint32_t m_Program = 0;
    uint32_t m_VertexShader;
    uint32_t m_FragmentShader;
    GpuProgramParameters m_Params;
};

// Binds the fixed attribute locations, links and reflects; 0 on failure.
uint32_t LinkFixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader, GpuProgramParameters& params,
                                      UniformCacheGLES& cache, uint32_t& currentProgram);

// Makes the program current and uploads its values from the built-in block.
void ApplyFixedFunctionProgramGLES(FixedFunctionProgramGLES& program, const BuiltinShaderParamValues& values,
                                   UniformBufferStoreGLES& uniformBuffers, uint32_t& currentProgram);
