/*
 * Builds a new list of class implementations for Shader, Ruvov::Material, ComputeShader and
 * ScriptMapper and returns it by value, in that order.
 */
#include "Runtime/Shaders/Materials/MaterialClasses.h"

#include "Runtime/Shaders/Materials/ComputeShader.h"
#include "Runtime/Shaders/Materials/Material.h"
#include "Runtime/Shaders/Materials/ScriptMapper.h"
#include "Runtime/Shaders/Materials/Shader.h"

std::vector<ClassImplementation> GetMaterialClassImplementations()
{
    return {MakeClassImplementation<Shader>(), MakeClassImplementation<Ruvov::Material>(),
            MakeClassImplementation<ComputeShader>(), MakeClassImplementation<ScriptMapper>()};
}
