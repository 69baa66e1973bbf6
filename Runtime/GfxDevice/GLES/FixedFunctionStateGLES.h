#pragma once
// The key of the fixed-function state a generated program is made for. The
// builder fills the record with 0xFF first, so unused slots compare equal.
#include <cstdint>

struct StateCacheGLES20;

struct FixedFunctionState
{
    enum Flags : uint16_t
    {
        kLighting = 1 << 0,
        kSeparateSpecular = 1 << 1,
        kAllLightsDirectional = 1 << 2,
        kPoints = 1 << 3,
        kNoVertexColor = 1 << 4, // "_glesFFColor" stands in
        kColorMaterialAmbientDiffuse = 1 << 5,
        kColorMaterialEmission = 1 << 6,
    };

    uint32_t colorCombiners[8];
    uint32_t alphaCombiners[8];
    int32_t texGen[8];       // tex-gen mode per unit
    uint32_t lightTypes;     // 4 bits per light: 0 spot, 1 directional, 2 point
    uint32_t unitMatrixBits; // bit 2i matrix or tex-gen in use, bit 2i+1 projected
    uint16_t flags;
    uint8_t cubeMask;
    uint8_t unitCount;
    uint8_t lightCount;
    uint8_t fogMode;
    uint8_t alphaTestFunction; // 0 none, else the engine compare function

    int LightType(int light) const { return (lightTypes >> (4 * light)) & 15; }
    bool IsCube(int unit) const { return (cubeMask >> unit) & 1; }
    bool UsesMatrix(int unit) const { return (unitMatrixBits >> (2 * unit)) & 1; }
    bool IsProjected(int unit) const { return (unitMatrixBits >> (2 * unit + 1)) & 1; }
};

// The key for the device's fixed-function state and fog mode (-1: none).
void BuildFixedFunctionStateGLES(const StateCacheGLES20& state, int fogMode, FixedFunctionState& out);

// Strict orderings: the whole key, what the vertex program depends on (no
// alpha test) and what the fragment program depends on (no lighting, unit
// matrices or flags).
struct FixedFunctionStateCompareFull
{
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const;
};
struct FixedFunctionStateCompareVertex
{
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const;
};
struct FixedFunctionStateCompareFragment
{
    bool operator()(const FixedFunctionState& a, const FixedFunctionState& b) const;
};
