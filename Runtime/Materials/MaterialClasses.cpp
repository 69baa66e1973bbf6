/*
 * Hands the shader, material, compute shader and script mapper classes to the caller in one
 * vector, each wrapped by MakeClassImplementation.
 */
#include "Runtime/Materials/MaterialClasses.h"

#include "Runtime/Materials/ComputeShader.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"

std::vector<ClassImplementation> GetMaterialClassImplementations()
{
    return {MakeClassImplementation<Shader>(), MakeClassImplementation<Ruvov::Material>(),
            MakeClassImplementation<ComputeShader>(), MakeClassImplementation<ScriptMapper>()};
}
