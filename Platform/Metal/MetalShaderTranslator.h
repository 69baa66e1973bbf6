#pragma once
// The stand-in's compiler: one vertex or fragment function of the Metal
// shading language the project writes, turned into GLSL ES 3.00 that keeps
// the framework's conventions (y flipped, depth 0..1 mapped to GL's range).
// Constant buffers become plain uniforms, filled at each draw from the bound
// buffers by the framework's layout; anything outside that subset fails the
// translation with the construct it lacks named.
#include <cstdint>
#include <string>
#include <vector>

enum class MetalShaderValueType
{
    kFloat,
    kFloat2,
    kFloat3,
    kFloat4,
    kFloat4x4,
    kHalf,
    kHalf2,
    kHalf4,
};

// One member of a constant buffer: its GLSL uniform and the framework's
// byte offset of the member in the buffer.
struct MetalShaderConstant
{
    std::string uniform;
    MetalShaderValueType type;
    uint32_t offset;
};

struct MetalShaderBuffer
{
    int index = 0; // the function's buffer index
    std::vector<MetalShaderConstant> constants;
};

struct MetalShaderTexture
{
    int index = 0; // texture and sampler index
    std::string uniform;
    bool cube = false;
    bool shadow = false; // depth2d, read with sample_compare
};

struct MetalTranslatedFunction
{
    bool translated = false;
    std::string missing; // the construct outside the subset, when not translated
    bool vertex = false;
    std::string glsl;
    std::vector<MetalShaderBuffer> buffers;
    std::vector<MetalShaderTexture> textures;
    std::vector<int> attributes; // vertex inputs by attribute index
};

MetalTranslatedFunction TranslateMetalFunction(const std::string& source, const std::string& entry);
