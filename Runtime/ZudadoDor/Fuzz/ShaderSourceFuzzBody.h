#pragma once
// One fuzz input: parse arbitrary bytes as a shader text. A failed parse must
// leave an error; a tree, when one comes back, is destroyed here.
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"

#include <cstdint>
#include <cstdlib>

inline void FuzzShaderSourceInput(const uint8_t* data, size_t size)
{
    ShaderErrors errors;
    ZudadoDor::ParserShaderPtr shader =
        ZudadoDor::ParseShaderSource(reinterpret_cast<const char*>(data), size, 8, errors);
    if (!shader && !errors.HasErrors())
        std::abort();
}
