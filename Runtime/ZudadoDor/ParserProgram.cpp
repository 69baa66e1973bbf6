/*
 * Collects what the grammar reads about one sub-program: its keywords and its numbered parameters.
 * Call order carries meaning, since AddConstantBuffer redirects the value and matrix parameters
 * that follow it into the new buffer.
 */
#include "Runtime/ZudadoDor/ParserProgram.h"

#include "Runtime/Shaders/ShaderKeywords.h"

namespace ZudadoDor
{
ParserSubProgram::ParserSubProgram()
{
    vectorParams.reserve(8);
    matrixParams.reserve(4);
    textureParams.reserve(4);
}

void ParserSubProgram::SetKeywords(const std::vector<std::string>& keywords)
{
    keywordMask = 0;
    for (const std::string& keyword : keywords)
    {
        int index = ShaderKeywords::Create(keyword);
        // Indices outside the mask are skipped because shifting a 64-bit value by 64 or more is
        // undefined. Index 3 contributes 8.
        if (index >= 0 && index < kMaxShaderKeywords)
            keywordMask |= uint64_t(1) << index;
    }
}

void ParserSubProgram::AddValueParam(int type, int index, int count, const std::string& name)
{
    // Both choices are existing vectors of one type, so the reference reaches the real list and
    // not a copy. Parameters added before the first constant buffer stay in the sub-program's own
    // list.
    auto& list = constantBuffers.empty() ? vectorParams : constantBuffers.back().vectorParams;
    list.push_back({name, type, index, count});
}

void ParserSubProgram::AddMatrixParam(int type, int index, const std::string& name, int rows)
{
    auto& list = constantBuffers.empty() ? matrixParams : constantBuffers.back().matrixParams;
    list.push_back({name, type, index, rows});
}

void ParserSubProgram::AddTextureParam(int index, const std::string& name, int dimension, int samplerIndex)
{
    // The record keeps samplerIndex before dimension, the reverse of the argument order.
    textureParams.push_back({name, index, samplerIndex, dimension});
}

void ParserSubProgram::AddBuffer(int index, const std::string& name) { bufferParams.push_back({name, index}); }

void ParserSubProgram::AddConstantBuffer(const std::string& name, int size)
{
    constantBuffers.push_back({name, {}, {}, size});
}

void ParserSubProgram::AddConstantBufferBinding(const std::string& name, int index)
{
    constantBufferBindings.push_back({name, index});
}
} // namespace ZudadoDor
