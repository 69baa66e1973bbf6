/*
 * Resolves the render settings of a pass into clamped descriptions, makes device state objects
 * from them once per key, and sends the whole state to the device. The programs held by kind and
 * their bit mask drive variant selection, which in turn feeds the program upload. Apply sets fog
 * first because the upload reads the device's fog mode back, then lighting and colours, then the
 * state set found by key. Collecting the property names has to come before Apply, which uses those
 * names and the undeclared flag to decide whether to compute the key afresh.
 */
#include "Runtime/ZudadoDor/ShaderState.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ParserValueLookup.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/GraphicsHelper.h"
#include "Runtime/ZudadoDor/PassContext.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/StatePropertyHash.h"
#include "Runtime/ZudadoDor/SubProgram.h"

#include <algorithm>
#include <bit>

namespace ZudadoDor
{
namespace
{
constexpr int kGlslProgramKind = 6;

// A value without a valid name is its own number; with a name, the number comes from a sheet when
// resolved.
bool IsLiteral(const ParserValue& value) { return !value.name.IsValid(); }

// Property values can be any float, so they are limited to the setting's range here: a zTest
// property of 12 becomes 8, and -1 becomes 0.
int ResolveClamped(const ParserValue& value, const PropertySheet* sheet, int low, int high)
{
    return ClampToInt(ResolveParserValue(value, sheet), low, high);
}

// Fills one face of the stencil description from a set that is not unset.
void FillStencilFace(const StencilOperationSet& set, const PropertySheet* sheet, int32_t& comp, int32_t& pass,
                     int32_t& fail, int32_t& zFail, uint8_t& enabled)
{
    // An unset face keeps the description's initial values and leaves enabled alone. The flag is
    // shared by both faces, so one set face is enough to turn it on.
    if (set.IsUnset())
        return;
    comp = ResolveClamped(set.comp, sheet, 0, 8);
    pass = ResolveClamped(set.pass, sheet, 0, 7);
    fail = ResolveClamped(set.fail, sheet, 0, 7);
    zFail = ResolveClamped(set.zFail, sheet, 0, 7);
    enabled = 1;
}

bool UsesOpenGLFog(int renderer)
{
    return renderer == kGfxRendererOpenGL || renderer == kGfxRendererOpenGLES20 ||
           renderer == kGfxRendererOpenGLES20Alt || renderer == kGfxRendererOpenGLES30;
}
} // namespace

// A set that reads any property counts as set, even if the property would resolve to 8 or 0,
// because the answer must hold for every sheet.
bool StencilOperationSet::IsUnset() const
{
    return IsLiteral(comp) && IsLiteral(pass) && IsLiteral(fail) && IsLiteral(zFail) && comp.value == 8 &&
           pass.value == 0 && fail.value == 0 && zFail.value == 0;
}

ShaderState::ShaderState() = default;

ShaderState::~ShaderState() { ReleasePrograms(); }

// Answers 0 for a null program or a kind out of range without touching the state. An unsupported
// program leaves the slot as it was but marks the whole state, and no method here clears that
// mark.
uint32_t ShaderState::SetProgram(int kind, Program* program)
{
    if (!program || kind < 0 || kind >= kShaderTypeCount)
        return 0;
    if (!program->IsSupported())
    {
        notSupported = true;
        return 0;
    }
    if (programs[kind])
        programs[kind]->Release();
    programs[kind] = program;
    // The mask must mirror the non-null slots: SelectSubPrograms dereferences the program of each
    // set bit without a null check.
    m_ProgramKinds |= 1u << kind;
    program->AddRef();
    return program->GetChannelMask();
}

// Clears slots and mask together, so it can be called again, as the destructor may do, without
// releasing a program twice.
void ShaderState::ReleasePrograms()
{
    for (Program*& program : programs)
    {
        if (program)
            program->Release();
        program = nullptr;
    }
    m_ProgramKinds = 0;
}

bool ShaderState::HasShadowVariants() const
{
    return std::any_of(std::begin(programs), std::end(programs),
                       [](const Program* program) { return program && program->HasShadowVariants(); });
}

// Compares the resolved blend settings with what the device can do. The answer reflects one set of
// property values, so another sheet may resolve to factors or operations that were not tested
// here.
bool ShaderState::IsSupported() const
{
    if (notSupported)
        return false;
    // Set 0 exists once the builder prepared the state; before that the
    // description is built against the global sheet.
    const BlendStateDesc blend = !stateObjects.empty() && stateObjects[0].blend
                                     ? stateObjects[0].blend->desc
                                     : BuildDescs(GetGlobalPropertySheet()).blend;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool colorFactors = blend.srcBlend == 3 || blend.srcBlend == 6 || blend.dstBlend == 2 || blend.dstBlend == 4;
    if (colorFactors && !caps.hasBlendSrcDstColor)
        return false;
    // Alpha counts as separate only when its resolved numbers differ from the colour ones: factors
    // 5 and 10 for both need no capability, while a srcBlendAlpha of 1 beside a srcBlend of 5
    // does.
    const bool separateAlpha = blend.srcBlendAlpha != blend.srcBlend || blend.dstBlendAlpha != blend.dstBlend ||
                               blend.blendOpAlpha != blend.blendOp;
    if (separateAlpha && !caps.hasSeparateAlphaBlend)
        return false;
    auto isOneOf = [](int op, int low, int high) { return op >= low && op <= high; };
    if ((isOneOf(blend.blendOp, 1, 2) || isOneOf(blend.blendOpAlpha, 1, 2)) && !caps.hasBlendSub)
        return false;
    if ((isOneOf(blend.blendOp, 3, 4) || isOneOf(blend.blendOpAlpha, 3, 4)) && !caps.hasBlendMinMax)
        return false;
    if (isOneOf(blend.blendOp, 5, 20) && !caps.hasBlendLogicOps)
        return false;
    return true;
}

// Rebuilds this state's own list and flag on each call, but only adds to the shader's list, which
// several states can share.
void ShaderState::CollectStatePropertyNames(const PropertySheet& defaults, DynamicArray<FastPropertyName>& shaderNames)
{
    statePropertyNames.clear();
    usesUndeclaredProperties = false;
    // These are the values BuildDescs reads. A setting read there but left out here would not
    // affect the key, and a state object made for another value would be reused. The stencil and
    // alpha test references are absent because Apply resolves them on each call. The order matters
    // too, since the hash follows the list.
    const ParserValue* visited[] = {
        &alphaTestFunc, &srcBlend, &dstBlend, &srcBlendAlpha, &dstBlendAlpha, &colorMask, &alphaToMask,
        &blendOp, &blendOpAlpha, &zWrite, &zTest, &cull, &offsetUnits, &offsetFactor, &stencilReadMask,
        &stencilWriteMask,
        &stencilOps.comp, &stencilOps.pass, &stencilOps.fail, &stencilOps.zFail,
        &stencilOpsFront.comp, &stencilOpsFront.pass, &stencilOpsFront.fail, &stencilOpsFront.zFail,
        &stencilOpsBack.comp, &stencilOpsBack.pass, &stencilOpsBack.fail, &stencilOpsBack.zFail,
    };
    auto contains = [](const DynamicArray<FastPropertyName>& list, FastPropertyName name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (const ParserValue* value : visited)
    {
        if (!IsOrdinaryPropertyName(value->name))
            continue;
        if (!contains(statePropertyNames, value->name))
            statePropertyNames.push_back(value->name);
        // One name without a default float is enough to make Apply compute the key itself instead
        // of using the caller's.
        if (!defaults.GetFloats().count(value->name))
            usesUndeclaredProperties = true;
    }
    for (FastPropertyName name : statePropertyNames)
        if (!contains(shaderNames, name))
            shaderNames.push_back(name);
}

// Depends only on the settings and the sheet and makes no device objects, so IsSupported can also
// use it before any set is prepared.
ShaderStateDescs ShaderState::BuildDescs(const PropertySheet* sheet) const
{
    ShaderStateDescs descs;
    BlendStateDesc& blend = descs.blend;
    blend.srcBlend = ResolveClamped(srcBlend, sheet, 0, 10);
    blend.dstBlend = ResolveClamped(dstBlend, sheet, 0, 10);
    blend.srcBlendAlpha = ResolveClamped(srcBlendAlpha, sheet, 0, 10);
    blend.dstBlendAlpha = ResolveClamped(dstBlendAlpha, sheet, 0, 10);
    blend.blendOp = ResolveClamped(blendOp, sheet, 0, 20);
    blend.blendOpAlpha = ResolveClamped(blendOpAlpha, sheet, 0, 20);
    blend.colorMask = ResolveClamped(colorMask, sheet, 0, 15);
    blend.alphaTestFunc = ResolveClamped(alphaTestFunc, sheet, 0, 8);
    blend.alphaToMask = ResolveParserValue(alphaToMask, sheet) != 0;

    descs.depth.zWrite = ResolveParserValue(zWrite, sheet) != 0.0f;
    descs.depth.zTest = ResolveClamped(zTest, sheet, 0, 8);

    descs.raster.cull = ResolveClamped(cull, sheet, 0, 2);
    // The constant bias is cut to an integer, while the slope bias below stays a float.
    descs.raster.depthBias = ClampToInt(ResolveParserValue(offsetUnits, sheet));
    descs.raster.slopeDepthBias = ResolveParserValue(offsetFactor, sheet);

    StencilStateDesc& stencil = descs.stencil;
    // Masks keep their low eight bits rather than being clamped: 257 becomes 1, not 255.
    stencil.readMask = static_cast<uint8_t>(ClampToInt(ResolveParserValue(stencilReadMask, sheet)) & 0xFF);
    stencil.writeMask = static_cast<uint8_t>(ClampToInt(ResolveParserValue(stencilWriteMask, sheet)) & 0xFF);
    const StencilOperationSet* front = &stencilOpsFront;
    const StencilOperationSet* back = &stencilOpsBack;
    // With cull 0 both face sets are replaced by the common one. With cull 1 only the back is
    // replaced and the front keeps its own set; with cull 2 it is the other way round. The cull
    // mode must therefore be resolved before this point.
    if (!stencilOps.IsUnset())
    {
        // The both-faces set goes to the faces that are drawn.
        if (descs.raster.cull != 2)
            back = &stencilOps;
        if (descs.raster.cull != 1)
            front = &stencilOps;
    }
    FillStencilFace(*front, sheet, stencil.frontComp, stencil.frontPass, stencil.frontFail, stencil.frontZFail,
                    stencil.enabled);
    FillStencilFace(*back, sheet, stencil.backComp, stencil.backPass, stencil.backFail, stencil.backZFail,
                    stencil.enabled);
    return descs;
}

// The sheet is read only when the key is new; for a known key the existing objects stand, so the
// key has to represent the values in the sheet. The first set made becomes set 0, which
// IsSupported tests and FindStateSet falls back to.
void ShaderState::PrepareStateObjects(uint32_t key, const PropertySheet* sheet)
{
    for (const DeviceStateSet& set : stateObjects)
        if (set.key == key)
            return;
    GfxDevice& device = *GetGfxDevice();
    const ShaderStateDescs descs = BuildDescs(sheet);
    DeviceStateSet set;
    set.key = key;
    set.blend = device.CreateBlendState(descs.blend);
    set.depth = device.CreateDepthState(descs.depth);
    set.raster = device.CreateRasterState(descs.raster);
    set.stencil = device.CreateStencilState(descs.stencil);
    stateObjects.push_back(set);
}

const DeviceStateSet* ShaderState::FindStateSet(uint32_t key) const
{
    for (const DeviceStateSet& set : stateObjects)
        if (set.key == key)
            return &set;
    return stateObjects.empty() ? nullptr : &stateObjects[0];
}

// Kinds without a program or a matching variant are left null in out, and their bits stay clear in
// the answer.
uint32_t ShaderState::SelectSubPrograms(Shader* shader, SubProgram* out[kShaderTypeCount]) const
{
    const ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    std::fill(out, out + kShaderTypeCount, nullptr);
    uint32_t selected = 0;
    // Each round clears the lowest set bit: a mask of binary 101 visits kind 0, then kind 2.
    for (uint32_t left = m_ProgramKinds; left; left &= left - 1)
    {
        const int kind = std::countr_zero(left);
        int status = 0;
        out[kind] = programs[kind]->GetMatchingSubProgram(keywords, status);
        selected |= out[kind] ? 1u << kind : 0u;
    }
    const SubProgram* fragment = out[kProgramFragment];
    const bool needsVertex = !out[kProgramVertex] && fragment && fragment->GetGpuProgram() &&
                             fragment->GetGpuProgram()->GetProgramKind() == kGlslProgramKind;
    if (!needsVertex)
        return selected;
    // The fallback replaces every kind, not just the missing vertex one, so programs of two
    // shaders are never mixed. It takes the first variant whatever the keywords are; without a
    // default state all kinds end up null and the answer is 0.
    const ShaderState* fallback = GetDefaultPassState();
    selected = 0;
    for (int kind = 0; kind < kShaderTypeCount; ++kind)
    {
        const Program* program = fallback ? fallback->programs[kind] : nullptr;
        out[kind] = program && program->GetSubProgramCount() ? program->GetSubProgram(0) : nullptr;
        selected |= out[kind] ? 1u << kind : 0u;
    }
    QueueFailedShader(shader);
    return selected;
}

void ShaderState::ApplyPrograms(GfxDevice& device, SubProgram* const subPrograms[kShaderTypeCount], uint32_t kinds,
                                const PropertySheet* sheet) const
{
    // Such a device gets the variants and the sheet directly; the cast below relies on this check.
    if (!device.IsThreadable())
    {
        device.SetShadersMainThread(subPrograms, sheet);
        return;
    }
    auto& threadable = static_cast<GfxThreadableDevice&>(device);
    // Value sets are indexed by fog mode only on the OpenGL renderers listed above; others use set
    // 0. The mode is the one Apply has just given the device.
    int fogIndex = UsesOpenGLFog(device.GetRenderer()) ? device.GetFogParams().mode : 0;
    if (fogIndex < 0)
        fogIndex = 0;
    GpuProgram* gpuPrograms[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    // Read once and shared by all kinds in the loop.
    const GpuProgramParameters::ValueInputs inputs = GpuProgramParameters::ValueInputs::Read(sheet);
    for (uint32_t left = kinds; left; left &= left - 1)
    {
        const int kind = std::countr_zero(left);
        SubProgram* subProgram = subPrograms[kind];
        // A variant the device cannot make draws with the set of mode 0, as
        // the device then draws the program without fog.
        int usedFog = fogIndex;
        if (subProgram->GetParams(fogIndex).GetStatus() != GpuProgramParameters::kStatusReady)
            usedFog = threadable.PrepareFogVariant(subProgram->GetGpuProgram(), subProgram->GetParams(fogIndex),
                                                   subProgram->GetChannels(), fogIndex);
        // Values must come from the set of the mode really used, which may differ from fogIndex
        // after the call above.
        GpuProgramParameters& set = subProgram->GetParams(usedFog);
        gpuPrograms[kind] = subProgram->GetGpuProgram();
        params[kind] = &set;
        // The set keeps its values: unchanged inputs are not prepared again.
        if (set.GetValuesSize() > 0)
            values[kind] = set.PrepareKeptValues(sheet, inputs);
    }
    // The vertex program's inputs go with the pass (immediate mode reads them).
    const SubProgram* vertex = subPrograms[kShaderVertex];
    threadable.SetShadersPrepared(vertex ? &vertex->GetChannels() : nullptr, gpuPrograms, params, values);
}

// Needs a current device. The channels answered belong to the selected vertex variant, which may
// be the default shader's, and are null when none was selected.
const ChannelAssigns* ShaderState::Apply(uint32_t key, const PropertySheet* sheet, Shader* shader)
{
    GfxDevice& device = *GetGfxDevice();
    const int mode = fogMode == -1 ? GetSceneFogMode() : fogMode;
    if (mode != 0)
        GraphicsHelper::EnableFog(device, mode, fogStart, fogEnd, fogDensity, fogColor, sheet);
    else
        device.DisableFog();

    SubProgram* subPrograms[kShaderTypeCount];
    const uint32_t kinds = SelectSubPrograms(shader, subPrograms);
    ApplyPrograms(device, subPrograms, kinds, sheet);

    device.SetFFLighting(lighting, separateSpecular, colorMaterial);
    if (lighting || subPrograms[kProgramVertex])
        colors.ApplyMaterial(device, sheet);
    colors.ApplyColor(device, sheet);

    if (usesUndeclaredProperties)
    {
        // Computed on every call from the current values; preparing the set right away ensures the
        // lookup below finds this key and not set 0.
        key = ComputeStatePropertyHash(statePropertyNames, sheet);
        PrepareStateObjects(key, sheet);
    }
    // With no set prepared, the device keeps its previous blend, depth, raster and stencil state.
    if (const DeviceStateSet* set = FindStateSet(key))
    {
        GraphicsHelper::SetBlendState(device, set->blend, alphaTestRef, sheet);
        device.SetDepthState(set->depth);
        device.SetRasterState(set->raster);
        if (IsPassStencilEnabled())
            device.SetStencilState(set->stencil, ClampToInt(ResolveParserValue(stencilRef, sheet)));
    }
    return subPrograms[kProgramVertex] ? &subPrograms[kProgramVertex]->GetChannels() : nullptr;
}
} // namespace ZudadoDor
