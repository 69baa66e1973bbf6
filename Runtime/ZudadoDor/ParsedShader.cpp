/*
 * Holds a built shader and decides which of its subshaders serves which render path. Building
 * first appends clones of the fallback's subshaders, then prunes what cannot run and gathers the
 * property names that pass states use. SelectSubShaders stores plain indices into the subShaders
 * list, so it has to run again after anything adds or erases entries. Tag, queue and dependency
 * queries then read the stored result.
 */
#include "Runtime/ZudadoDor/ParsedShader.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/RenderQueueNames.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <string>

namespace ZudadoDor
{
ParsedShader::ParsedShader() = default;

ParsedShader::~ParsedShader()
{
    // The sheet is reference counted and only this object's reference is given up, while the
    // subshaders are owned outright and deleted.
    if (m_Properties)
        m_Properties->Release();
    for (SubShader* subShader : subShaders)
        delete subShader;
}

void ParsedShader::SetProperties(PropertySheet* sheet)
{
    if (m_Properties)
        m_Properties->Release();
    m_Properties = sheet;
}

// The active subshader is the first one whose LOD is within the limit, whatever paths it serves.
// With a limit of 300 and LODs 600, 300, 200 it is index 1. Each path then looks for its own first
// match under the same limit.
void ParsedShader::SelectSubShaders()
{
    for (SubShader* subShader : subShaders)
        subShader->ComputeSelectionInfo();
    const int limit = maximumLOD != -1 ? maximumLOD : GetGlobalMaximumShaderLOD();
    int active = -1;
    for (int path = 0; path < kRenderPathCount; ++path)
    {
        pathSubShaders[path] = -1;
        for (size_t j = 0; j < subShaders.size(); ++j)
        {
            if (subShaders[j]->lod > limit)
                continue;
            if (active == -1)
                active = static_cast<int>(j);
            if (subShaders[j]->pathFlags & (1 << path))
            {
                pathSubShaders[path] = static_cast<int>(j);
                break;
            }
        }
        // A path is served only when no earlier path found an earlier
        // subshader; lightmapped vertex-lit keeps its choice.
        if (path == 1 || pathSubShaders[path] == -1)
            continue;
        // Subshaders stand in order of preference, so a later path must not pull in a less
        // preferred one. If path 0 found subshader 0 and path 2 found subshader 1, path 2 goes
        // back to -1; had both found subshader 0, both would keep it.
        for (int earlier = 0; earlier < path; ++earlier)
            if (pathSubShaders[earlier] != -1 && pathSubShaders[earlier] < pathSubShaders[path])
            {
                pathSubShaders[path] = -1;
                break;
            }
    }
    // When no subshader fits the limit, index 0 is used anyway. For an empty list the index is 0
    // too, which is why readers check the size before using it.
    activeSubShader = active == -1 ? 0 : active;

    queue = kDefaultRenderQueue;
    ignoreProjector = false;
    if (subShaders.empty())
        return;
    const SubShader& chosen = *subShaders[activeSubShader];
    const int queueValue = chosen.tags.Find(GetShaderTagID("QUEUE"));
    if (queueValue != -1)
    {
        const std::string text = GetShaderTagName(queueValue);
        if (!ParseQueueName(text, queue))
            ErrorString("Undefined Queue: '" + text + "'");
    }
    // Tag values are stored as registry IDs, so the text "true" is turned into its ID and the IDs
    // are compared. A missing tag gives -1.
    ignoreProjector = chosen.tags.Find(GetShaderTagID("IGNOREPROJECTOR")) == GetShaderTagID("true");
}

int ParsedShader::GetTag(int tag, bool activeOnly) const
{
    if (activeOnly)
        return activeSubShader < static_cast<int>(subShaders.size()) ? subShaders[activeSubShader]->tags.Find(tag) : -1;
    // Without activeOnly the first subshader that carries the tag answers, even one that was not
    // selected.
    for (const SubShader* subShader : subShaders)
    {
        const int value = subShader->tags.Find(tag);
        if (value != -1)
            return value;
    }
    return -1;
}

int ParsedShader::GetSubShaderQueue(int index) const
{
    // A subshader queue of -1 means it sets none and inherits the shader's. The index is not
    // checked, so it must be within the list.
    const int own = subShaders[index]->queue;
    return own == -1 ? queue : own;
}

const char* ParsedShader::FindDependency(const char* name) const
{
    for (const auto& [dependency, shaderName] : dependencies)
        if (dependency == name)
            return shaderName.c_str();
    return nullptr;
}

PropertySheet* ParsedShader::MakeProperties() const
{
    return m_Properties ? new PropertySheet(*m_Properties) : new PropertySheet();
}

void ParsedShader::AppendFallback(const FindShader& find)
{
    if (fallback.empty())
        return;
    const ParsedShader* parsed = nullptr;
    if (!find(fallback.c_str(), parsed))
    {
        LogPrintf("Shader '%s': fallback shader '%s' not found\n", gCurrentShaderName.c_str(), fallback.c_str());
        return;
    }
    if (!parsed)
        return;
    // The clones belong to this shader, so the fallback can be destroyed without affecting it.
    // Being appended last, they are chosen only where the shader's own subshaders do not serve.
    for (const SubShader* subShader : parsed->subShaders)
        subShaders.push_back(SubShader::Clone(*subShader));
}

void ParsedShader::CheckDependenciesAndPrune(const FindShader& find)
{
    for (const auto& [dependency, shaderName] : dependencies)
    {
        const ParsedShader* parsed = nullptr;
        // A missing dependency is only logged; the entry stays, and FindDependency still returns
        // its shader name.
        if (!find(shaderName.c_str(), parsed))
            LogPrintf("Shader '%s': dependency '%s' shader '%s' not found\n", gCurrentShaderName.c_str(),
                      dependency.c_str(), shaderName.c_str());
    }
    // Walking from the back keeps the indices still to be visited valid while entries are erased.
    for (size_t i = subShaders.size(); i-- > 0;)
    {
        if (subShaders[i]->RemoveUnsupportedPasses(m_Properties))
            continue;
        delete subShaders[i];
        subShaders.erase(subShaders.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const PropertySheet noDefaults;
    const PropertySheet& defaults = m_Properties ? *m_Properties : noDefaults;
    // Runs after the pruning, so stateProperties lists only names used by passes that survived.
    for (SubShader* subShader : subShaders)
    {
        subShader->ComputeChannelMask(m_Properties);
        for (size_t p = 0; p < subShader->GetPassArraySize(); ++p)
            subShader->GetPass(p)->state.CollectStatePropertyNames(defaults, stateProperties);
    }
}

void ParsedShader::PrepareStateObjects(uint32_t stateHash, const PropertySheet* sheet)
{
    for (SubShader* subShader : subShaders)
        for (size_t p = 0; p < subShader->GetPassArraySize(); ++p)
            subShader->GetPass(p)->state.PrepareStateObjects(stateHash, sheet);
}

void ParsedShader::ReleaseGpuResources()
{
    for (SubShader* subShader : subShaders)
        subShader->ReleaseGpuResources();
}
} // namespace ZudadoDor
