/*
 * Builds the runtime shader from source text: the text is parsed into a tree, and the tree is
 * converted level by level into subshaders, passes, programs and variants. Each level creates its
 * object, fills it from the tree and hands it to the level above, which takes over the reference
 * or the ownership. Two records travel down with the calls: the error list, and the names of the
 * properties a pass reads with an estimate of their size. A subshader that cannot be completed is
 * dropped while the rest of the shader goes on.
 */
#include "Runtime/ZudadoDor/ShaderBuilder.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/SubProgram.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace ZudadoDor
{
namespace
{
// A named value loses its number, so two values that name the same property come out equal
// whatever number the tree held.
ParserValue CopyValue(const ParserValue& value)
{
    return {value.name.IsValid() ? 0.0f : value.value, value.name};
}

ParserVector CopyVector(const ParserVector& vector)
{
    ParserVector out;
    // A name on the whole vector wins: the components keep their defaults and any names they carry
    // are not copied. PropertyRecorder::Vector follows the same rule, so what is recorded matches
    // what is copied.
    if (vector.name.IsValid())
    {
        out.name = vector.name;
        return out;
    }
    out.x = CopyValue(vector.x);
    out.y = CopyValue(vector.y);
    out.z = CopyValue(vector.z);
    out.w = CopyValue(vector.w);
    return out;
}

// Notes the properties named by parsed values, in the subshader's list and the pass's set at once.
// It holds references, so both containers must outlive it. A vector named as a whole counts 16
// bytes; one with just x and w named counts 4 + 4 = 8.
struct PropertyRecorder
{
    DynamicArray<FastPropertyName>& subShaderNames;
    PropertyNamesSet& passProperties;

    void Value(const ParserValue& value) { AddPropertyReference(subShaderNames, passProperties, value.name, 4); }
    void Vector(const ParserVector& vector)
    {
        if (vector.name.IsValid())
        {
            AddPropertyReference(subShaderNames, passProperties, vector.name, 16);
            return;
        }
        for (const ParserValue* component : {&vector.x, &vector.y, &vector.z, &vector.w})
            Value(*component);
    }
};

// The tree keeps (pass, fail, depth fail, compare); the state (compare, pass, fail, depth fail).
StencilOperationSet CopyStencil(const ParserStencilOps& ops)
{
    return {CopyValue(ops.comp), CopyValue(ops.pass), CopyValue(ops.fail), CopyValue(ops.zFail)};
}

// Copies the parsed state into the pass and records the properties behind the colours, fog values,
// shininess, alpha reference and stencil reference. Recording reads the tree rather than the
// copies, so the order of copying and recording does not matter.
void ConvertRenderState(const ParserRenderState& from, ShaderState& to, PropertyRecorder& record)
{
    to.colors.Set({CopyVector(from.color), CopyVector(from.ambient), CopyVector(from.diffuse),
                   CopyVector(from.specular), CopyVector(from.emission), CopyValue(from.shininess)});
    to.fogColor = CopyVector(from.fogColor);
    for (const ParserVector* vector : {&from.color, &from.diffuse, &from.ambient, &from.specular, &from.emission,
                                        &from.fogColor})
        record.Vector(*vector);
    to.alphaTestRef = CopyValue(from.alphaTestRef);
    to.fogStart = CopyValue(from.fogStart);
    to.fogEnd = CopyValue(from.fogEnd);
    to.fogDensity = CopyValue(from.fogDensity);
    to.stencilRef = CopyValue(from.stencilRef);
    for (const ParserValue* value : {&from.shininess, &from.alphaTestRef, &from.fogStart, &from.fogEnd,
                                     &from.fogDensity, &from.stencilRef})
        record.Value(*value);

    // From here on values are copied without being recorded: a property named by a blend, depth,
    // cull or offset value does not enter the pass's property set through this function.
    to.srcBlend = CopyValue(from.srcBlend);
    to.dstBlend = CopyValue(from.dstBlend);
    to.srcBlendAlpha = CopyValue(from.srcBlendAlpha);
    to.dstBlendAlpha = CopyValue(from.dstBlendAlpha);
    to.blendOp = CopyValue(from.blendOp);
    to.blendOpAlpha = CopyValue(from.blendOpAlpha);
    to.colorMask = CopyValue(from.colorMask);
    to.alphaTestFunc = CopyValue(from.alphaTestFunc);
    to.alphaToMask = CopyValue(from.alphaToMask);
    to.zWrite = CopyValue(from.zWrite);
    to.zTest = CopyValue(from.zTest);
    to.cull = CopyValue(from.cull);
    to.offsetUnits = CopyValue(from.offsetUnits);
    to.offsetFactor = CopyValue(from.offsetFactor);
    to.stencilReadMask = CopyValue(from.stencilReadMask);
    to.stencilWriteMask = CopyValue(from.stencilWriteMask);
    to.stencilOps = CopyStencil(from.stencilOps);
    to.stencilOpsFront = CopyStencil(from.stencilOpsFront);
    to.stencilOpsBack = CopyStencil(from.stencilOpsBack);
    to.fogMode = from.fogMode;
    to.colorMaterial = from.colorMaterial;
    to.lighting = from.lighting;
    to.separateSpecular = from.separateSpecular;
}

void CopyChannelBindings(const ParserChannelBindings& from, ChannelAssigns& to)
{
    for (int target = 0; target < kParserChannelTargetCount; ++target)
        if (from.sources[target] >= 0 && from.sources[target] < 32)
            to.Bind(from.sources[target], target);
}

// Gives the sheet one entry per declared property, so a lookup finds the shader's default until a
// material supplies its own value. Colours and vectors are stored alike; the colour mark is what
// tells them apart. A float or range uses just the first of the default numbers.
void FillDefaultSheet(const ParserPropertyList& properties, PropertySheet& sheet)
{
    for (const ParserProperty& property : properties)
    {
        const FastPropertyName name(property.name.c_str());
        const float* d = property.defaultValue;
        switch (property.kind)
        {
        case ParserProperty::kColor:
            sheet.MarkColorProperty(name);
            sheet.SetVector(name, {d[0], d[1], d[2], d[3]});
            break;
        case ParserProperty::kVector:
            sheet.SetVector(name, {d[0], d[1], d[2], d[3]});
            break;
        case ParserProperty::kFloat:
        case ParserProperty::kRange:
            sheet.SetFloat(name, d[0]);
            break;
        case ParserProperty::kTexture:
        {
            PropertySheet::TexEnvProperty entry;
            entry.texEnv = new TexEnv(property.textureOptions);
            sheet.AddTexEnv(name, entry, nullptr);
            break;
        }
        default:
            break;
        }
    }
}

// The subshader takes over the caller's reference.
void AdoptPass(SubShader& subShader, Pass* pass)
{
    // The order matters: a new pass starts with one reference, and releasing it before the
    // subshader holds its own would destroy it.
    subShader.AddPass(pass);
    pass->Release();
}

// Appends the passes a UsePass names; false when it appended none.
bool ResolveUsePass(const std::string& reference, const FindShader& find, ShaderErrors& errors, SubShader& subShader)
{
    // Splits at the last slash because shader names may contain slashes themselves:
    // "Custom/Lit/SHADOW" gives shader "Custom/Lit" and pass "SHADOW". The slash's position is
    // also the length of the shader name, hence the comparison with the limit; position 0 would
    // mean an empty name.
    const size_t slash = reference.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash > kMaxUsePassShaderName)
    {
        errors.AddShaderError("UsePass: unable to separate shader/passname part in '" + reference + "'", -1, false);
        return false;
    }
    const std::string shaderName = reference.substr(0, slash);
    const std::string passName = reference.substr(slash + 1);
    const ParsedShader* parsed = nullptr;
    // A shader that is not found, or has no subshaders, fails without an error entry here.
    if (!find(shaderName.c_str(), parsed) || !parsed || parsed->subShaders.empty())
        return false;
    std::vector<Pass*> passes;
    // Just the first subshader is searched. AdoptPass gives up one reference per pass, so the
    // passes in this list must each arrive with a reference of their own.
    parsed->subShaders[0]->FindPassesByName(passName.c_str(), passes);
    for (Pass* pass : passes)
        AdoptPass(subShader, pass);
    return !passes.empty();
}

void MergeErrors(const ShaderErrors& from, ShaderErrors& into)
{
    for (const ShaderError& error : from.GetErrors())
        into.AddShaderError(error.message, error.line, error.warning, error.keep);
}
} // namespace

void AddPropertyReference(DynamicArray<FastPropertyName>& subShaderNames, PropertyNamesSet& passProperties,
                          FastPropertyName name, float weight)
{
    // Names that are unset or built in are not tracked, which lets callers pass a value's name
    // without testing it first.
    if (!name.IsValid() || name.IsBuiltin())
        return;
    // The size grows on the first mention in this pass alone: a float property used for both fog
    // start and fog end adds 4, not 8. If later mentions carry another weight, the first one
    // stands.
    if (passProperties.names.insert(name).second)
        passProperties.valueSize += static_cast<unsigned>(weight);
    // Tested apart from the set above, because an earlier pass may already have listed the name
    // for the subshader while this pass still has to count it. The linear search keeps the names
    // in order of first use.
    if (std::find(subShaderNames.begin(), subShaderNames.end(), name) == subShaderNames.end())
        subShaderNames.push_back(name);
}

ParsedShader* ParseAndBuildShader(const char* text, size_t length, const FindShader& find, ParserShaderPtr& outTree,
                                  ShaderErrors& errors, int rendererType)
{
    errors.ClearUnkept();
    outTree = ParseShaderSource(text, length, rendererType, errors);
    // The tree has already been handed out through outTree, so the caller can still hold one when
    // the result is null.
    if (!outTree || errors.HasErrors())
        return nullptr;
    ParsedShader* shader = CreateParsedShader(*outTree, find, errors);
    // Tested after the fallback was appended, so a shader with no usable subshader of its own can
    // still succeed through its fallback.
    if (!shader->subShaders.empty())
        return shader;
    // With the fallback switched off, an empty shader is an accepted outcome and gets no warning;
    // the result is null either way.
    if (!outTree->fallbackOff)
        errors.AddShaderError("No subshaders can run on this graphics card", -1, true);
    delete shader;
    return nullptr;
}

ParsedShader* CreateParsedShader(const ParserShader& tree, const FindShader& find, ShaderErrors& errors)
{
    ParsedShader* shader = new ParsedShader();
    // A shader naming itself as fallback is left without one and gets a warning. The empty test
    // comes first because an unnamed shader without a fallback would otherwise compare equal and
    // be warned about.
    if (tree.fallback.empty() || tree.fallback != tree.name)
        shader->fallback = tree.fallback.c_str();
    else
    {
        char message[512];
        std::snprintf(message, sizeof(message), "can't fallback to the same shader name '%s'", tree.fallback.c_str());
        errors.AddShaderError(message, 0, true);
    }
    shader->customEditor = tree.customEditor.c_str();
    for (const auto& [dependency, shaderName] : tree.dependencies)
        shader->dependencies.emplace_back(dependency.c_str(), shaderName.c_str());

    PropertySheet* sheet = new PropertySheet();
    FillDefaultSheet(tree.properties, *sheet);
    shader->SetProperties(sheet);

    shader->subShaders.reserve(tree.subShaders.size());
    // A null result means a UsePass could not be resolved; that subshader is left out and the
    // others keep their order.
    for (const auto& treeSubShader : tree.subShaders)
        if (SubShader* subShader = CreateSubShader(*treeSubShader, find, errors))
            shader->subShaders.push_back(subShader);
    // These steps come after the shader's own subshaders are in place, so those stand before
    // anything the fallback adds, and pruning sees the combined list.
    shader->AppendFallback(find);
    shader->CheckDependenciesAndPrune(find);
    return shader;
}

// Converts the passes in tree order, which becomes their order in the subshader. A UsePass is
// replaced by the passes it names, so one entry of the tree can yield several; if it yields none,
// the whole subshader is discarded with the passes already added, and the caller gets null.
SubShader* CreateSubShader(const ParserSubShader& tree, const FindShader& find, ShaderErrors& errors)
{
    SubShader* subShader = new SubShader();
    for (const auto& treePass : tree.passes)
    {
        switch (treePass->kind)
        {
        case ParserBasePass::kPass:
            AdoptPass(*subShader, CreatePass(static_cast<const ParserPass&>(*treePass), errors, subShader->propertyNames));
            break;
        case ParserBasePass::kUsePass:
            if (!ResolveUsePass(treePass->name.c_str(), find, errors, *subShader))
            {
                delete subShader;
                return nullptr;
            }
            break;
        case ParserBasePass::kGrabPass:
            AdoptPass(*subShader, CreateGrabPass(static_cast<const ParserGrabPass&>(*treePass)));
            break;
        default:
            break;
        }
    }
    subShader->tags.InsertMissing(tree.tags);
    subShader->lod = tree.lod;
    return subShader;
}

// Builds a normal pass from state, programs and texture stages, in that order. One property set
// collects names from all three, so it can be copied into the pass only after the last stage. The
// caller receives the pass with one reference.
Pass* CreatePass(const ParserPass& tree, ShaderErrors& errors, DynamicArray<FastPropertyName>& subShaderNames)
{
    Pass* pass = new Pass(Pass::kNormalPass);
    PropertyNamesSet properties;
    PropertyRecorder record{subShaderNames, properties};
    ConvertRenderState(tree.state, pass->state, record);
    CopyChannelBindings(tree.state.channels, pass->channels);
    pass->tags.InsertMissing(tree.tags);
    pass->name = tree.name;

    for (int slot = 0; slot < kParserProgramSlotCount; ++slot)
    {
        // A slot without a program in the tree is left unset.
        if (!tree.programs[slot])
            continue;
        Program* program = CreateProgram(*tree.programs[slot], slot, tree.state.gpuProgramID, errors, properties);
        pass->programChannels |= pass->state.SetProgram(slot, program);
        // Drops the creator's reference; from here the program lives by the one the pass state
        // holds.
        program->Release();
    }

    pass->stages.reserve(tree.textureStages.size());
    for (const ParserTextureStage& treeStage : tree.textureStages)
    {
        TextureBinding stage;
        stage.texture = treeStage.texture;
        stage.matrix = treeStage.matrix;
        stage.colorCombiner = treeStage.colorCombiner;
        stage.alphaCombiner = treeStage.alphaCombiner;
        AddPropertyReference(subShaderNames, properties, stage.texture, 80);
        AddPropertyReference(subShaderNames, properties, stage.matrix, 64);
        stage.hasConstantColor = treeStage.hasConstantColor;
        // A constant colour that is not in use is neither copied nor recorded, so its properties
        // do not count for the pass.
        if (stage.hasConstantColor)
        {
            stage.constantColor = CopyVector(treeStage.constantColor);
            record.Vector(treeStage.constantColor);
        }
        pass->stages.push_back(stage);
    }
    // The vector takes over the set's iteration order, and the pass expects its names sorted.
    pass->parameterProperties.assign(properties.names.begin(), properties.names.end());
    pass->parameterBytes = properties.valueSize;
    // Comes after the state and its programs are complete, since it works on what they hold.
    pass->state.PrepareStateObjects(0, nullptr);
    return pass;
}

Pass* CreateGrabPass(const ParserGrabPass& tree)
{
    Pass* pass = new Pass(Pass::kGrabPass);
    pass->name = tree.name;
    pass->tags.InsertMissing(tree.tags);
    // Without a name grabTextureName stays unset, which selects the default grab texture.
    if (!tree.textureName.empty())
        pass->grabTextureName.Init(tree.textureName.c_str());
    return pass;
}

// Compiles the usable variants, groups them by keyword mask and offers the best of each group to
// the program. Where a mask has a supported variant, its unsupported ones are deleted here instead
// of being offered, because one refusal in AddSubProgram marks the whole program unsupported.
// Where a mask has none, the unsupported ones are offered, and the program is marked unless the
// device is the null one. A device must exist.
Program* CreateProgram(const ParserProgram& tree, int kind, int gpuProgramID, ShaderErrors& errors,
                       PropertyNamesSet& passProperties)
{
    constexpr uint64_t shadowsNativeBit = uint64_t{1} << kShaderKeywordShadowsNative;
    GfxDevice& device = *GetGfxDevice();
    // The null device counts as having native shadow maps, so those variants are kept there.
    const bool nativeShadows = device.GetRenderer() == kGfxRendererNull || GetGraphicsCaps().hasNativeShadowMap;

    struct Variants
    {
        uint64_t mask = 0;
        std::vector<SubProgram*> supported, others;
    };
    std::vector<Variants> byMask; // in order of the masks' first appearance
    std::map<uint64_t, size_t> maskIndex;
    size_t chosen = 0;
    for (const auto& treeSub : tree.subPrograms)
    {
        const uint64_t mask = treeSub->keywordMask;
        // Stores a position rather than a pointer, because growing byMask can move its elements.
        auto [at, added] = maskIndex.try_emplace(mask, byMask.size());
        if (added)
            byMask.push_back({mask, {}, {}});
        // The group was already created above; if its variants are all skipped it stays empty and
        // adds nothing to the program.
        if ((mask & shadowsNativeBit) && !nativeShadows)
            continue;
        if (!IsGpuProgramUsable(treeSub->text.c_str(), device.GetRenderer()))
            continue;
        // The variant's parameters enter passProperties now, even if it is dropped below, so the
        // pass's byte estimate can cover more than the kept variants read.
        SubProgram* sub = CreateSubProgram(*treeSub, errors, passProperties);
        const GpuProgram* gpu = sub->GetGpuProgram();
        Variants& variants = byMask[at->second];
        (gpu && gpu->IsSupported() ? variants.supported : variants.others).push_back(sub);
        ++chosen;
    }

    // An upper bound for the reservation, as some of the chosen variants may still be dropped.
    Program* program = new Program(static_cast<int>(chosen), kind);
    program->SetGpuProgramID(gpuProgramID);
    for (Variants& variants : byMask)
    {
        std::vector<SubProgram*>& take = variants.supported.empty() ? variants.others : variants.supported;
        std::vector<SubProgram*>& drop = variants.supported.empty() ? variants.supported : variants.others;
        // Ownership passes to the program, which joins the two halves of the mask again.
        for (SubProgram* sub : take)
            program->AddSubProgram(sub, static_cast<uint32_t>(variants.mask),
                                   static_cast<uint32_t>(variants.mask >> 32));
        // These were never offered, so they are still owned here.
        for (SubProgram* sub : drop)
            delete sub;
    }
    return program;
}

SubProgram* CreateSubProgram(const ParserSubProgram& tree, ShaderErrors& errors, PropertyNamesSet& passProperties)
{
    // Compile messages are gathered apart and then appended, so the caller's list keeps what it
    // already held.
    ShaderErrors compileErrors;
    SubProgram* sub = new SubProgram(tree.text, compileErrors);
    MergeErrors(compileErrors, errors);
    // Channel bindings are sought in three steps: those the compiled program brought along, then
    // the tree's, and last a single binding of source 0 to target 1, so a variant does not end up
    // without any.
    if (sub->GetChannels().GetTargetMap() == 0)
        CopyChannelBindings(tree.channels, sub->GetChannels());
    if (sub->GetChannels().GetTargetMap() == 0)
        sub->GetChannels().Bind(0, 1);

    GpuProgramParameters& params = sub->GetParams(0);
    // The -1 marks a parameter that lies outside the constant buffers; those inside pass their
    // buffer's index instead.
    for (const ParserValueParam& param : tree.vectorParams)
        params.AddVectorParam(param.index, param.type, param.count, param.name.c_str(), -1, &passProperties);
    for (const ParserValueParam& param : tree.matrixParams)
        params.AddMatrixParam(param.index, param.type, param.name.c_str(), param.count, 4, -1, &passProperties);
    if (!tree.constantBuffers.empty())
    {
        auto& buffers = params.GetConstantBuffers();
        // Sized before any parameter is added, so that the buffer index given with each one
        // already exists.
        buffers.resize(tree.constantBuffers.size());
        for (size_t i = 0; i < tree.constantBuffers.size(); ++i)
        {
            const ParserConstantBuffer& treeBuffer = tree.constantBuffers[i];
            GpuProgramParameters::ConstantBufferInfo& buffer = buffers[i];
            buffer.name.Init(treeBuffer.name.c_str());
            // Rounds up to a multiple of 16: 20 becomes 35 / 16 * 16 = 32, while 16 stays 16 and 0
            // stays 0.
            buffer.size = (treeBuffer.size + 15) / 16 * 16;
            buffer.bindIndex = -1;
            // A buffer without a binding of its name keeps -1; if several match, the last one
            // wins.
            for (const ParserBufferParam& binding : tree.constantBufferBindings)
                if (binding.name == treeBuffer.name)
                    buffer.bindIndex = binding.index;
            GetGfxDevice()->EnsureConstantBuffer(buffer.name, buffer.size);
            const int index = static_cast<int>(i);
            for (const ParserValueParam& param : treeBuffer.vectorParams)
                params.AddVectorParam(param.index, param.type, param.count, param.name.c_str(), index, &passProperties);
            for (const ParserValueParam& param : treeBuffer.matrixParams)
                params.AddMatrixParam(param.index, param.type, param.name.c_str(), param.count, 4, index,
                                      &passProperties);
        }
    }
    params.MakeReady();
    for (const ParserTextureParam& param : tree.textureParams)
        params.AddTextureParam(param.index, param.samplerIndex, param.name.c_str(), param.dimension, &passProperties);
    // Checked once the texture parameters are all in. With a limit of 16, a variant with 17 is
    // marked unsupported, and CreateProgram then prefers another variant of the same mask.
    if (GpuProgram* gpu = sub->GetGpuProgram())
        if (static_cast<int>(params.GetTextureParams().size()) > GetGraphicsCaps().maxTexImageUnits)
            gpu->SetNotSupported(true);
    for (const ParserBufferParam& param : tree.bufferParams)
        params.AddBufferParam(param.index, param.name.c_str(), &passProperties);
    return sub;
}
} // namespace ZudadoDor
