/*
 * Packs the parts of the GL state cache that shape a fixed-function program into one
 * FixedFunctionState record, and orders such records so that they can be sorted and looked up as
 * keys. The builder normalises as it packs: alpha functions that need no test become one value,
 * and combiner slots not in use keep a fixed fill. The comparators share the helpers here and
 * differ in which fields they look at. Each compares the unit count before the per-unit arrays,
 * which CompareUnits relies on.
 */
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"

#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GLES/StateCacheGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kCubeDimension = 4;
constexpr int kAlphaTestAlways = 8;

// -1, 0 or 1 as a < b, equal, a > b; the first field that differs decides.
template <typename T>
int Compare(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Per unit: tex-gen mode, colour combiner, alpha combiner.
int CompareUnits(const FixedFunctionState& a, const FixedFunctionState& b)
{
    // Only a.unitCount bounds the loop, so the caller must already have found both counts equal;
    // slots past the count are not looked at.
    for (int unit = 0; unit < a.unitCount && unit < 8; ++unit)
    {
        if (int c = Compare(a.texGen[unit], b.texGen[unit]))
            return c;
        if (int c = Compare(a.colorCombiners[unit], b.colorCombiners[unit]))
            return c;
        if (int c = Compare(a.alphaCombiners[unit], b.alphaCombiners[unit]))
            return c;
    }
    return 0;
}

// Takes differences already computed and returns the first that isn't zero: (0, -1, 1) gives -1.
// The fold runs left to right, so argument order is sort priority.
template <typename... Fields>
int CompareInOrder(Fields... differences)
{
    int result = 0;
    ((result == 0 ? (result = differences, 0) : 0), ...);
    return result;
}
} // namespace

void BuildFixedFunctionStateGLES(const StateCacheGLES20& state, int fogMode, FixedFunctionState& out)
{
    std::memset(&out, 0xFF, sizeof(out));
    std::memset(out.texGen, 0, sizeof(out.texGen));
    // Both masks are built by OR-ing bits in, so they must start at zero and not at the 0xFF fill.
    out.cubeMask = 0;
    out.unitMatrixBits = 0;

    const bool lighting = state.lightingOn != 0;
    out.flags = lighting ? FixedFunctionState::kLighting : 0;
    if (lighting)
    {
        out.lightCount = static_cast<uint8_t>(state.lightCount);
        bool allDirectional = true;
        for (int light = 0; light < state.lightCount && light < 8; ++light)
        {
            const uint32_t type = static_cast<uint32_t>(state.lightTypes[light]) & 15;
            // Clears the light's four bits, then sets them: type 1 for light 0 and type 2 for
            // light 1 turn the fill 0xFFFFFFFF into 0xFFFFFF21.
            out.lightTypes = (out.lightTypes & ~(15u << (4 * light))) | (type << (4 * light));
            allDirectional = allDirectional && type == static_cast<uint32_t>(kFixedFunctionLightDirectional);
        }
        // With lighting on and no lights the loop doesn't run, so this flag is set as well.
        if (allDirectional)
            out.flags |= FixedFunctionState::kAllLightsDirectional;
        if (state.separateSpecular)
            out.flags |= FixedFunctionState::kSeparateSpecular;
        switch (state.colorMaterial)
        {
        case 0: break;
        case 1: out.flags |= FixedFunctionState::kColorMaterialEmission; break;
        case 2: out.flags |= FixedFunctionState::kColorMaterialAmbientDiffuse; break;
        default: ErrorString("Unsupported color material mode"); break;
        }
    }
    else
        out.lightCount = 0;

    if (!state.vertexColorBound)
        out.flags |= FixedFunctionState::kNoVertexColor;

    out.unitCount = static_cast<uint8_t>(std::clamp(state.activeTextureUnitCount, 0, 8));
    for (int unit = 0; unit < out.unitCount; ++unit)
    {
        const TextureUnitStateGLES& source = state.textureUnits[unit];
        if (source.dimension == kCubeDimension)
            out.cubeMask |= 1 << unit;
        out.colorCombiners[unit] = source.colorCombiner;
        out.alphaCombiners[unit] = source.alphaCombiner;
        out.texGen[unit] = source.texGen;
        // A tex-gen mode counts as matrix use even when the matrix is identity. Unit 3 owns bits 6
        // and 7.
        if (!source.identityMatrix || source.texGen > 0)
            out.unitMatrixBits |= 1u << (2 * unit);
        if (source.projected)
            out.unitMatrixBits |= 1u << (2 * unit + 1);
    }

    out.fogMode = static_cast<uint8_t>(fogMode < 0 ? 0 : fogMode);

    // 255 and -1 are treated alike. They, 0, 8 and any function on a device with the QCOM alpha
    // test all become 0, so they don't split the key.
    const int function = state.alphaFunction == 255 ? -1 : state.alphaFunction;
    const bool noTest = GetGraphicsCaps().gles.hasAlphaTestQCOM || function == -1 || function == 0 ||
                        function == kAlphaTestAlways;
    out.alphaTestFunction = noTest ? 0 : static_cast<uint8_t>(function);

    if (state.topology == kPrimitivePoints)
        out.flags |= FixedFunctionState::kPoints;
}

bool FixedFunctionStateCompareFull::operator()(const FixedFunctionState& a, const FixedFunctionState& b) const
{
    int c = CompareInOrder(Compare(a.lightTypes, b.lightTypes), Compare(a.unitMatrixBits, b.unitMatrixBits),
                           Compare(a.cubeMask, b.cubeMask), Compare(a.unitCount, b.unitCount),
                           Compare(a.lightCount, b.lightCount), Compare(a.fogMode, b.fogMode),
                           Compare(a.alphaTestFunction, b.alphaTestFunction), Compare(a.flags, b.flags));
    return (c ? c : CompareUnits(a, b)) < 0;
}

// Keys that differ only in alphaTestFunction are equivalent here, so they find the same entry in a
// container sorted by this.
bool FixedFunctionStateCompareVertex::operator()(const FixedFunctionState& a, const FixedFunctionState& b) const
{
    int c = CompareInOrder(Compare(a.lightTypes, b.lightTypes), Compare(a.unitMatrixBits, b.unitMatrixBits),
                           Compare(a.cubeMask, b.cubeMask), Compare(a.unitCount, b.unitCount),
                           Compare(a.lightCount, b.lightCount), Compare(a.fogMode, b.fogMode),
                           Compare(a.flags, b.flags));
    return (c ? c : CompareUnits(a, b)) < 0;
}

// Lights, flags and matrix bits don't separate keys here, but tex-gen modes still do, through
// CompareUnits.
bool FixedFunctionStateCompareFragment::operator()(const FixedFunctionState& a, const FixedFunctionState& b) const
{
    int c = CompareInOrder(Compare(a.cubeMask, b.cubeMask), Compare(a.unitCount, b.unitCount),
                           Compare(a.fogMode, b.fogMode), Compare(a.alphaTestFunction, b.alphaTestFunction));
    return (c ? c : CompareUnits(a, b)) < 0;
}
