/*
 * Turns shader text into a ParsedShader and serves passes, shadow passes and dependencies from it.
 * ParseSource builds the tree or falls back to the default one, which the module state holds and
 * several shaders may share; SetupDerived then selects sub-shaders and looks up the shadow passes,
 * so it has to follow a parse. A parse can be put off through m_NeedsParse, which EnsureParsed
 * settles before a lookup hands the shader out. Ownership rests on a pointer comparison: a tree
 * other than the current default belongs to its shader.
 */
#include "Runtime/Materials/Shader.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/ZudadoDor/LightModes.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ShaderModuleState.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/PassContext.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/ShaderBuilder.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using ZudadoDor::ParsedShader;
using ZudadoDor::Pass;

namespace
{
// Null while the run has no error shader (or no run is going).
ParsedShader* DefaultParsedShader()
{
    const ShaderModuleState* state = GetShaderModuleStateIfExists();
    return state ? state->defaultParsedShader : nullptr;
}

Shader* ErrorShader()
{
    const ShaderModuleState* state = GetShaderModuleStateIfExists();
    return state ? state->errorShader : nullptr;
}

// Gives the state of the first pass in the default tree's active sub-shader, or null without a
// tree, a sub-shader or a pass. SetDefault installs it as an engine hook.
const ZudadoDor::ShaderState* DefaultPassState()
{
    const ParsedShader* parsed = DefaultParsedShader();
    if (!parsed || parsed->subShaders.empty())
        return nullptr;
    const ZudadoDor::SubShader& sub = *parsed->subShaders[static_cast<size_t>(parsed->activeSubShader)];
    return sub.GetPassArraySize() ? &sub.GetPass(0)->state : nullptr;
}

// Old name on the left, current name on the right. The match is exact, so the leading blank in "
// Diffuse" counts, and a result is not looked up in the table again.
constexpr const char* kLegacyShaderNames[][2] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};

// Lookups parse other shaders, which overwrites the current name.
struct KeepCurrentShaderName
{
    EngineString saved = ZudadoDor::gCurrentShaderName;
    // Runs on every way out of the scope, early returns included.
    ~KeepCurrentShaderName() { ZudadoDor::gCurrentShaderName = saved; }
};

// Searches the sub-shaders in stored order and takes the first match, whichever sub-shader is
// active. The pass found may therefore belong to another sub-shader than the one being drawn.
Pass* FindPassWithLightMode(const ParsedShader& parsed, int lightMode)
{
    for (const ZudadoDor::SubShader* subShader : parsed.subShaders)
    {
        const int index = subShader->FindPassWithLightMode(lightMode);
        if (index >= 0)
            return subShader->GetPass(static_cast<size_t>(index));
    }
    return nullptr;
}
} // namespace

Shader::Shader(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode)
{
    // A new shader starts on the shared tree, so it has something to draw with before its text is
    // parsed. When no default exists yet, m_Parsed stays null and StartUp is called.
    m_Parsed = DefaultParsedShader();
    if (!m_Parsed)
        ZudadoDor::StartUp();
    // SetupDerived works on the shared tree here, so an object made off the main thread leaves
    // that step to AwakeFromLoad.
    if (mode != kCreateObjectFromNonMainThread)
        SetupDerived();
}

Shader::~Shader()
{
    DeleteOwnParsedShader();
    // The module state keeps a plain pointer to the error shader, which must not outlive the
    // object. The default tree stays in the state, since DeleteOwnParsedShader passes over it.
    if (ShaderModuleState* state = GetShaderModuleStateIfExists(); state && state->errorShader == this)
        state->errorShader = nullptr;
}

void Shader::RegisterClass() { RegisterObjectClass<Shader>("Shader", false); }

bool Shader::MainThreadCleanup()
{
    // The shared tree keeps its GPU resources, because other shaders may still draw with it.
    if (m_Parsed && m_Parsed != DefaultParsedShader())
        m_Parsed->ReleaseGpuResources();
    return true;
}

void Shader::DeleteOwnParsedShader()
{
    // The default tree belongs to the module state and is freed by DeleteDefaultParsedShader. A
    // null m_Parsed may reach the delete, which then does nothing.
    if (m_Parsed != DefaultParsedShader())
        delete m_Parsed;
    m_Parsed = nullptr;
}

void Shader::UseDefaultParsedShader()
{
    DeleteOwnParsedShader();
    m_Parsed = DefaultParsedShader();
}

void Shader::AwakeFromLoadThreaded()
{
    // A shader with a tree of its own keeps it. One on the shared tree lets go of the pointer
    // without deleting anything and is marked for parsing, so a lookup that reaches it before
    // AwakeFromLoad parses it through EnsureParsed.
    if (m_Parsed != DefaultParsedShader())
        return;
    m_Parsed = nullptr;
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    m_NeedsParse = true;
}

void Shader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ParseSource(GetScript());
    SetupDerived();
}

bool Shader::SetScriptText(const EngineString& text, bool flag)
{
    // The base class has to take the text first, because the parse below reads it back through
    // GetScript.
    Super::SetScriptText(text, flag);
    // These point into the tree that ParseSource is about to delete.
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    ParseSource(GetScript());
    SetupDerived();
    return IsSupported();
}

void Shader::ParseSource(const EngineString& text)
{
    // The old tree goes before the device test, so a postponed parse leaves m_Parsed null rather
    // than on outdated passes.
    DeleteOwnParsedShader();
    // Programs are made by the device: without one (tools that only load
    // assets) the parse waits for EnsureParsed.
    if (!GetGfxDevice())
    {
        m_NeedsParse = true;
        m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
        return;
    }
    m_NeedsParse = false;

    // An unbaked shader gathers its dependencies afresh while it is parsed. A baked one must keep
    // the stored list, as that is the only place its lookups search.
    if (!m_ShaderIsBaked)
        m_Dependencies.clear();
    std::vector<PPtr<Shader>>& dependencies = m_Dependencies;
    const bool baked = m_ShaderIsBaked;
    // The parser calls this for other shaders the text refers to. FindShaderByName parses the one
    // it finds, so a parse can nest inside this one.
    ZudadoDor::FindShader find = [&dependencies, baked](const char* name, const ParsedShader*& parsed) {
        Shader* found = FindShaderByName(name, dependencies, baked);
        if (!found)
            return false;
        parsed = found->GetParsedShader();
        return true;
    };
    ShaderErrors errors;
    ZudadoDor::ParserShaderPtr tree;
    const int renderer = GetGfxDevice()->GetRenderer();
    // Set for the length of the build so that a cycle ends: if A refers to B and B to A, parsing A
    // parses B, whose lookup of A sees the flag and gets null instead of starting A again.
    m_Building = true;
    ParsedShader* parsed = ZudadoDor::ParseAndBuildShader(text.c_str(), text.size(), find, tree, errors, renderer);
    m_Building = false;
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    // The parser leaves the name in a global that the next parse overwrites. It is copied before
    // the result is checked, as the messages below print it after a failure too.
    m_ShaderName = ZudadoDor::gCurrentShaderName;

    const ParsedShader* defaultParsed = DefaultParsedShader();
    // Without fixed-function support, a first sub-shader that had passes removed gets the first
    // pass of the default tree's active sub-shader at its front. This runs ahead of the failure
    // checks below, so it tests for a null tree and an empty list itself.
    if (parsed && defaultParsed && !GetGraphicsCaps().hasFixedFunction && !parsed->subShaders.empty() &&
        parsed->subShaders[0]->passesRemoved)
    {
        const ParsedShader& fallback = *defaultParsed;
        const ZudadoDor::SubShader* active = fallback.subShaders.empty() ? nullptr
                                             : fallback.subShaders[static_cast<size_t>(fallback.activeSubShader)];
        if (active && active->GetPassArraySize() > 0)
        {
            LogPrintf("WARNING: Shader ");
            LogPrintf("Unsupported: '%s' - Inserting default pass.\n", m_ShaderName.c_str());
            parsed->subShaders[0]->InsertPassAtFront(active->GetPass(0));
        }
    }
    if (!parsed)
    {
        LogPrintf("WARNING: Shader ");
        LogPrintf("Unsupported: '%s' - Setting to default shader.\n", m_ShaderName.c_str());
        // The default may itself be null while no error shader has been set; SetupDerived copes
        // with that.
        m_Parsed = DefaultParsedShader();
        return;
    }
    if (parsed->subShaders.empty())
    {
        LogPrintf("ERROR: Shader ");
        LogPrintf("%s - Has No SubShaders - Setting to default shader.\n", m_ShaderName.c_str());
        char message[256];
        // snprintf cuts a long name so that the message and its terminator fit the 256 bytes.
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_ShaderName.c_str());
        ErrorString(message, GetInstanceID());
        // This tree was never stored in m_Parsed, so nothing else would free it.
        delete parsed;
        m_Parsed = DefaultParsedShader();
        return;
    }
    m_Parsed = parsed;
}

void Shader::SetupDerived()
{
    if (!m_Parsed)
    {
        m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
        return;
    }
    m_Parsed->SelectSubShaders();
    // Both searches span the whole shader. The results are fallbacks for sub-shaders that have no
    // shadow pass of their own.
    m_ShadowCasterPass = FindPassWithLightMode(*m_Parsed, ZudadoDor::kLightModeShadowCaster);
    m_ShadowCollectorPass = FindPassWithLightMode(*m_Parsed, ZudadoDor::kLightModeShadowCollector);
}

void Shader::EnsureParsed()
{
    if (!m_NeedsParse)
        return;
    // This may run in the middle of another shader's parse, whose current name must survive.
    // Without a device ParseSource sets m_NeedsParse again, so a later call makes a new attempt.
    KeepCurrentShaderName keep;
    ParseSource(GetScript());
    SetupDerived();
}

// Answers by pointer, not by asking the device: false once a parse has fallen back to the shared
// tree, and false for the error shader whose own tree serves as the default.
bool Shader::IsSupported() const { return m_Parsed != DefaultParsedShader(); }

ZudadoDor::PropertySheet* Shader::MakeProperties() const
{
    // An unparsed shader yields a new empty sheet, so callers need no null case for it.
    return m_Parsed ? m_Parsed->MakeProperties() : new ZudadoDor::PropertySheet();
}

const ChannelAssigns* Shader::SetPass(int subShader, int pass, uint32_t stateHash, const ZudadoDor::PropertySheet* sheet)
{
    // An index out of range, negative ones included, returns null before any pass is applied.
    if (!m_Parsed || subShader < 0 || static_cast<size_t>(subShader) >= m_Parsed->subShaders.size())
        return nullptr;
    ZudadoDor::SubShader& sub = *m_Parsed->subShaders[static_cast<size_t>(subShader)];
    if (pass < 0 || static_cast<size_t>(pass) >= sub.GetPassArraySize())
        return nullptr;
    return sub.GetPass(static_cast<size_t>(pass))->ApplyPass(stateHash, sheet, this);
}

int Shader::GetActiveSubShaderIndex() const { return m_Parsed ? m_Parsed->activeSubShader : 0; }

Pass* Shader::GetShadowCasterPass(int subShader) const
{
    if (!m_Parsed || subShader < 0 || static_cast<size_t>(subShader) >= m_Parsed->subShaders.size())
        return nullptr;
    const ZudadoDor::SubShader& sub = *m_Parsed->subShaders[static_cast<size_t>(subShader)];
    // castsShadows overrules both the sub-shader's own caster pass and the shader-wide fallback,
    // so a sub-shader with it off casts nothing even when another one has a caster pass.
    if (!sub.castsShadows)
        return nullptr;
    return sub.shadowCasterPass >= 0 ? sub.GetPass(static_cast<size_t>(sub.shadowCasterPass)) : m_ShadowCasterPass;
}

Pass* Shader::GetShadowCollectorPass(int subShader) const
{
    if (!m_Parsed || subShader < 0 || static_cast<size_t>(subShader) >= m_Parsed->subShaders.size())
        return nullptr;
    const ZudadoDor::SubShader& sub = *m_Parsed->subShaders[static_cast<size_t>(subShader)];
    // A negative index means the sub-shader has no collector pass; the shader-wide one is returned
    // then, and it can be null.
    return sub.shadowCollectorPass >= 0 ? sub.GetPass(static_cast<size_t>(sub.shadowCollectorPass))
                                        : m_ShadowCollectorPass;
}

int Shader::GetSubShaderWithTagValue(int tag, int value) const
{
    if (!m_Parsed)
        return -1;
    // The first match in stored order wins, and the active sub-shader gets no preference.
    for (size_t i = 0; i < m_Parsed->subShaders.size(); ++i)
        if (m_Parsed->subShaders[i]->tags.Find(tag) == value)
            return static_cast<int>(i);
    return -1;
}

Shader* Shader::GetDependency(const char* name)
{
    const char* shaderName = m_Parsed ? m_Parsed->FindDependency(name) : nullptr;
    if (!shaderName || !*shaderName)
        return nullptr;
    // For an unbaked shader this lookup may append to m_Dependencies, so the call can change the
    // object.
    return FindShaderByName(shaderName, m_Dependencies, m_ShaderIsBaked);
}

const char* Shader::FindLegacyShaderName(const char* oldName)
{
    for (const auto& row : kLegacyShaderNames)
        if (std::strcmp(row[0], oldName) == 0)
            return row[1];
    return nullptr;
}


// Resolves a name to a parsed shader: a baked caller searches its stored list, another one asks
// the engine hook and records the answer in the list. Null means not found, no hook installed, or
// a shader that is still being built.
Shader* Shader::FindShaderByName(const char* name, std::vector<PPtr<Shader>>& dependencies, bool baked)
{
    KeepCurrentShaderName keep;
    Shader* found = nullptr;
    if (baked)
    {
        // Both the given name and its current form are accepted in a single walk, so the order of
        // the list decides between them, not the older or newer name.
        const char* newName = FindLegacyShaderName(name);
        for (const PPtr<Shader>& dependency : dependencies)
        {
            Shader* shader = dependency;
            if (!shader || shader->m_Building)
                continue;
            // m_ShaderName is set by the parse, so a waiting candidate has to be parsed before its
            // name can be compared.
            shader->EnsureParsed();
            if (shader->m_ShaderName == name || (newName && shader->m_ShaderName == newName))
            {
                found = shader;
                break;
            }
        }
    }
    else if (const auto shaderByName = GetEngineHooks().shaderByName)
        found = shaderByName(name);
    // A shader still being built (a cycle) counts as not found.
    if (!found || found->m_Building)
        return nullptr;
    found->EnsureParsed();
    // A shader referred to several times is listed once. The baked list is never extended here.
    if (!baked && std::find(dependencies.begin(), dependencies.end(), PPtr<Shader>(found)) == dependencies.end())
        dependencies.emplace_back(found);
    return found;
}

void Shader::QueueFailedShader(Shader* shader)
{
    // Instance IDs are queued instead of pointers, so a shader destroyed before
    // ReplaceFailedShadersWithDefault runs is simply skipped there. A null shader is queued as 0.
    GetShaderModuleState().failedShaders.push_back(shader ? shader->GetInstanceID() : 0);
}

void Shader::ReplaceFailedShadersWithDefault()
{
    ShaderModuleState* state = GetShaderModuleStateIfExists();
    if (!state || state->failedShaders.empty())
        return;
    for (int instanceID : state->failedShaders)
    {
        Shader* shader = PPtr<Shader>(instanceID);
        // A shader queued twice is switched the first time and skipped the second, since it is on
        // the default tree by then.
        if (!shader || shader->m_Parsed == state->defaultParsedShader)
            continue;
        shader->UseDefaultParsedShader();
        shader->m_ShadowCasterPass = shader->m_ShadowCollectorPass = nullptr;
    }
    state->failedShaders.clear();
    // Lists recorded with the replaced passes must not be played back.
    Ruvov::Material::InvalidateAllDisplayLists();
}

void Shader::UnloadAllShaders(std::vector<int>& unloaded)
{
    unloaded.clear();
    // The list receives the IDs of shaders on the default tree too, although the loop leaves those
    // untouched. ReloadAllShaders passes it on, which gives shaders that had fallen back another
    // parse.
    Object::FindAllDerivedObjects(kClassID, &unloaded, false);
    const ParsedShader* defaultParsed = DefaultParsedShader();
    for (int instanceID : unloaded)
    {
        Shader* shader = PPtr<Shader>(instanceID);
        if (!shader || shader->m_Parsed == defaultParsed)
            continue;
        shader->DeleteOwnParsedShader();
        shader->m_ShadowCasterPass = shader->m_ShadowCollectorPass = nullptr;
        // Lets a lookup from another shader's reload parse this one on demand, before its own turn
        // comes.
        shader->m_NeedsParse = true;
    }
    Ruvov::Material::InvalidateAllDisplayLists();
}

void Shader::ReloadShaders(const std::vector<int>& shaders)
{
    const Shader* errorShader = ErrorShader();
    for (int instanceID : shaders)
    {
        Shader* shader = PPtr<Shader>(instanceID);
        // The error shader's tree normally is the shared default, which unloading leaves in place.
        // Parsing it again would give it a tree apart from the one other shaders compare against.
        if (!shader || shader == errorShader)
            continue;
        shader->ParseSource(shader->GetScript());
        shader->SetupDerived();
    }
    // Comes after the loop, when the new passes are in place for the hashes to be computed from.
    Ruvov::Material::UpdateAllHashes();
}

void Shader::ReloadAllShaders()
{
    std::vector<int> shaders;
    UnloadAllShaders(shaders);
    ReloadShaders(shaders);
}

// Installs the error shader together with the two hooks that depend on it; null takes the hooks
// away again.
void Shader::SetDefault(Shader* errorShader)
{
    ShaderModuleState& state = GetShaderModuleState();
    state.errorShader = errorShader;
    EngineHooks& hooks = GetEngineHooks();
    hooks.defaultPassState = errorShader ? &DefaultPassState : nullptr;
    // The plus turns the captureless lambda into a plain function pointer, a type nullptr can
    // share in the conditional.
    hooks.queueFailedShader = errorShader ? +[](Shader* shader) { QueueFailedShader(shader); } : nullptr;
    // From here on the error shader's tree counts as shared, and its destructor no longer deletes
    // it. With a null or unparsed shader the previous default tree stays in the state.
    if (errorShader && errorShader->m_Parsed)
        state.defaultParsedShader = errorShader->m_Parsed;
}

Shader* Shader::GetDefault() { return ErrorShader(); }

bool Shader::LoadDefaultShader()
{
    Shader* errorShader = FindBuiltinShader("Internal-ErrorShader.shader");
    if (!errorShader)
        return false;
    // The parse has to come first, because SetDefault takes the shared tree from m_Parsed.
    errorShader->EnsureParsed();
    SetDefault(errorShader);
    return true;
}

Shader* Shader::FindBuiltinShader(const char* resourceName)
{
    const auto builtinShader = GetEngineHooks().builtinShader;
    return builtinShader != nullptr ? builtinShader(resourceName) : nullptr;
}

Shader* Shader::GetClearShader()
{
    const auto builtinShader = GetEngineHooks().builtinShader;
    ShaderModuleState& state = GetShaderModuleState();
    // The cached ID counts only while the same hook is installed. Since it is an ID, a destroyed
    // shader resolves to null and is searched for again; a failed search stores 0, so the next
    // call also searches.
    if (state.clearShaderID != 0 && state.clearShaderFoundBy == builtinShader)
        if (Shader* cached = PPtr<Shader>(state.clearShaderID))
            return cached;
    Shader* clear = FindBuiltinShader("Internal-Clear.shader");
    state.clearShaderID = clear ? clear->GetInstanceID() : 0;
    state.clearShaderFoundBy = builtinShader;
    return clear;
}

ParsedShader* Shader::GetDefaultParsedShader() { return DefaultParsedShader(); }

void Shader::DeleteDefaultParsedShader()
{
    ShaderModuleState* state = GetShaderModuleStateIfExists();
    if (!state)
        return;
    // Once the state's pointer is null, the error shader would take this tree for its own and
    // delete it a second time, so its pointer is cleared first.
    if (state->errorShader && state->errorShader->m_Parsed == state->defaultParsedShader)
        state->errorShader->m_Parsed = nullptr;
    delete state->defaultParsedShader;
    state->defaultParsedShader = nullptr;
}

void Shader::CleanupShaders()
{
    // The default tree is reached through the module state, so it has to be deleted before that
    // state is destroyed.
    DeleteDefaultParsedShader();
    DestroyShaderModuleState();
    ZudadoDor::ForgetPassContext();
    ZudadoDor::ShutDown();
}

void Shader::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Shader::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Shader::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Shader::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
