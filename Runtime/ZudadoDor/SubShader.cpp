/*
 * Keeps a subshader's passes by reference count, drops those that report themselves unsupported
 * and derives the flags and indices by which a subshader is chosen. The pass array and passCount
 * normally move together; an unsupported shadow pass is the exception, staying in the array while
 * the count falls. Filtering changes pass positions, so it has to come before
 * ComputeSelectionInfo, which stores them. Tags are compared through registry IDs, where -1 means
 * that the tag is absent.
 */
#include "Runtime/ZudadoDor/SubShader.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringUtility.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/ZudadoDor/LightModes.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/RenderQueueNames.h"

#include <cstring>
#include <string>

namespace ZudadoDor
{
namespace
{
void PrintUnsupportedSubShader(const std::string& text)
{
    LogPrintf("WARNING: Shader ");
    LogPrintf("%s", text.c_str());
}

// Tag IDs are looked up each time: a clean-up of the registry hands out new ones.
int LightModeTag() { return GetShaderTagID("LIGHTMODE"); }
} // namespace

SubShader::~SubShader()
{
    for (Pass* pass : m_Passes)
        pass->Release();
}

SubShader* SubShader::Clone(const SubShader& source)
{
    SubShader* copy = new SubShader();
    for (Pass* pass : source.m_Passes)
        copy->AddPass(pass);
    copy->tags = source.tags;
    copy->channelMask = source.channelMask;
    copy->lod = source.lod;
    copy->castsShadows = source.castsShadows;
    copy->shadowCasterPass = source.shadowCasterPass;
    copy->shadowCollectorPass = source.shadowCollectorPass;
    return copy;
}

void SubShader::AddPass(Pass* pass)
{
    pass->Retain();
    m_Passes.push_back(pass);
    // The count is taken from the array, not incremented: adding to three passes with passCount 2
    // gives 4, so a pass left out earlier is counted again. Clone gets its count this way too.
    passCount = static_cast<int>(m_Passes.size());
}

bool SubShader::IsShadowPass(const Pass& pass) const
{
    const int value = pass.tags.Find(LightModeTag());
    return value != -1 && (value == GetShaderTagID("SHADOWCASTER") || value == GetShaderTagID("SHADOWCOLLECTOR"));
}

void SubShader::RemovePassAt(size_t index)
{
    // The reference is given up while the array still holds the pointer. It may be the last one,
    // so callers must be done with the pass by now.
    m_Passes[index]->Release();
    m_Passes.erase(m_Passes.begin() + index);
    --passCount;
}

bool SubShader::RemoveUnsupportedPasses(const PropertySheet* sheet)
{
    if (m_Passes.empty())
        return true;
    // This decides how an unsupported ordinary pass is treated: without fixed function it is
    // removed and reported, with it the whole subshader fails at once.
    const bool fixedFunction = GetGraphicsCaps().hasFixedFunction;
    const char* shaderName = gCurrentShaderName.c_str();
    bool removed = false;
    // The index advances only past a pass that stays; after a removal the next pass has moved into
    // the same position.
    for (size_t index = 0; index < m_Passes.size();)
    {
        Pass& pass = *m_Passes[index];
        if (pass.IsSupported(sheet))
        {
            ++index;
            continue;
        }
        if (IsShadowPass(pass))
        {
            // Kept in the array for the shadow rendering, but not counted.
            --passCount;
            ++index;
            continue;
        }
        if (!fixedFunction)
        {
            PrintUnsupportedSubShader("Unsupported: '" + std::string(shaderName) + "' - Pass '" + pass.name.c_str() +
                                      "' removed.\n");
            RemovePassAt(index);
            removed = true;
            continue;
        }
        // With fixed function, only a VertexLMRGBM pass may be missing. It goes without setting
        // removed, so a subshader with a supported Vertex pass and an unsupported VertexLMRGBM
        // pass still returns true.
        const int value = pass.tags.Find(LightModeTag());
        if (value == -1 || value != GetShaderTagID("VertexLMRGBM"))
            return false;
        RemovePassAt(index);
    }
    if (!removed)
        return true;
    if (m_Passes.empty())
    {
        PrintUnsupportedSubShader("Unsupported: '" + std::string(shaderName) + "' - All passes removed\n");
        return false;
    }
    // After a reported removal, the subshader survives only if shadow passes are all that is left.
    // One ordinary pass rejects it, even a supported one.
    for (const Pass* pass : m_Passes)
    {
        if (!IsShadowPass(*pass))
        {
            PrintUnsupportedSubShader("Unsupported: '" + std::string(shaderName) + "' - Has unsupported passes\n");
            return false;
        }
    }
    passesRemoved = true;
    return true;
}

void SubShader::ComputeSelectionInfo()
{
    pathFlags = 0;
    forwardAddShadows = false;
    bool always = false;
    for (Pass* pass : m_Passes)
    {
        switch (pass->ReadLightMode())
        {
        case kLightModeVertex:
            pathFlags |= kPathVertexLit;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            pathFlags |= kPathVertexLitLightmaps;
            break;
        case kLightModeForwardBase:
            pathFlags |= kPathForward;
            break;
        case kLightModePrepassBase:
        case kLightModePrepassFinal:
            pathFlags |= kPathPrepass;
            break;
        case kLightModeForwardAdd:
            forwardAdd = true;
            // SHADOWSUPPORT counts by its presence alone; its value is not read.
            if (pass->state.HasShadowVariants() || pass->tags.Find(GetShaderTagID("SHADOWSUPPORT")) != -1)
                forwardAddShadows = true;
            break;
        case kLightModeAlways:
            always = true;
            break;
        default:
            break;
        }
    }
    // Always passes decide the paths only when no other pass has set a flag: Always alone gives 1
    // | 4 = 5, while Vertex with Always stays at 1.
    if (pathFlags == 0 && always)
        pathFlags = kPathVertexLit | kPathForward;
    // These are positions in the pass array and hold only until it changes: after
    // InsertPassAtFront a caster at 1 sits at 2.
    shadowCasterPass = FindPassWithLightMode(kLightModeShadowCaster);
    shadowCollectorPass = FindPassWithLightMode(kLightModeShadowCollector);
    if (tags.Find(GetShaderTagID("ForceNoShadowCasting")) == GetShaderTagID("true"))
        castsShadows = false;
    queue = -1;
    const int queueValue = tags.Find(GetShaderTagID("QUEUE"));
    if (queueValue != -1)
    {
        const std::string text = GetShaderTagName(queueValue);
        if (!ParseQueueName(text, queue))
        {
            // Set again whatever the failed parse left in queue, so that an unknown name falls
            // back to the shader's queue.
            queue = -1;
            ErrorString("Undefined Queue: '" + text + "'");
        }
    }
}

int SubShader::FindPassWithLightMode(int lightMode) const
{
    const char* wanted = GetLightModeName(lightMode);
    if (passCount <= 0 || !wanted)
        return -1;
    const int key = LightModeTag();
    // Both limits are needed, since passCount is a public field and may differ from the array's
    // size. The comparison is by text and ignores case, unlike the ID comparison in IsShadowPass.
    for (int i = 0; i < passCount && i < static_cast<int>(m_Passes.size()); ++i)
    {
        const int value = m_Passes[i]->tags.Find(key);
        if (value != -1 && StrICmp(GetShaderTagName(value), wanted) == 0)
            return i;
    }
    return -1;
}

void SubShader::FindPassesByName(const char* passName, std::vector<Pass*>& out) const
{
    const size_t length = std::strlen(passName);
    for (Pass* pass : m_Passes)
    {
        // The length is compared first, so memcmp stays within both names and a prefix does not
        // match: "Base" does not find "BaseAdd". Case matters here.
        if (pass->name.size() == length && std::memcmp(pass->name.c_str(), passName, length) == 0)
        {
            pass->Retain();
            out.push_back(pass);
        }
    }
}

void SubShader::InsertPassAtFront(Pass* pass)
{
    pass->Retain();
    m_Passes.insert(m_Passes.begin(), pass);
    ++passCount;
}

void SubShader::ComputeChannelMask(const PropertySheet* sheet)
{
    channelMask = 0;
    // Runs over the whole array, so passes left out of passCount also add their channels.
    for (Pass* pass : m_Passes)
        channelMask |= pass->PrepareChannels(sheet);
}

void SubShader::ReleaseGpuResources()
{
    for (Pass* pass : m_Passes)
        pass->ReleaseGpuResources();
}
} // namespace ZudadoDor
