#pragma once
// The GPU programs of a parsed pass: per program kind one ParserProgram, a
// list of sub-programs (one per platform variant) with the keywords, channel
// bindings and numbered parameters each needs.
#include "Runtime/ZudadoDor/ParserChannelBindings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZudadoDor
{
struct ParserValueParam
{
    std::string name;
    int type = 0; // 0 float, 1 int, 2 bool, 3 half, 4 short
    int index = 0;
    int count = 0; // components, or rows for matrices
};

struct ParserTextureParam
{
    std::string name;
    int index = 0;
    int samplerIndex = 0;
    int dimension = 0;
};

struct ParserBufferParam
{
    std::string name;
    int index = 0;
};

struct ParserConstantBuffer
{
    std::string name;
    std::vector<ParserValueParam> matrixParams;
    std::vector<ParserValueParam> vectorParams;
    int size = 0;
};

struct ParserSubProgram
{
    std::string text;
    ParserChannelBindings channels;
    uint64_t keywordMask = 0;
    std::vector<ParserValueParam> vectorParams;
    std::vector<ParserValueParam> matrixParams;
    std::vector<ParserTextureParam> textureParams;
    std::vector<ParserBufferParam> bufferParams;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserBufferParam> constantBufferBindings;

    ParserSubProgram();
    // Replaces the mask; a keyword index of 64 or more sets no bit.
    void SetKeywords(const std::vector<std::string>& keywords);
    // Value and matrix parameters join the last constant buffer when there is one.
    void AddValueParam(int type, int index, int count, const std::string& name);
    void AddMatrixParam(int type, int index, const std::string& name, int rows);
    void AddTextureParam(int index, const std::string& name, int dimension, int samplerIndex);
    void AddBuffer(int index, const std::string& name);
    void AddConstantBuffer(const std::string& name, int size);
    void AddConstantBufferBinding(const std::string& name, int index);
};

struct ParserProgram
{
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};
} // namespace ZudadoDor
