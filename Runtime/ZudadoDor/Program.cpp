/*
 * Stores a program's variants beside their keyword masks and chooses among them by score.
 * AddSubProgram takes ownership and keeps or destroys what it is given; a lookup scores the kept
 * variants once per keyword mask and then answers from the cache. Variants have to be added before
 * the first lookup, because adding one leaves earlier cached choices in place.
 */
#include "Runtime/ZudadoDor/Program.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ZudadoDor/SubProgram.h"
#include "Runtime/ZudadoDor/TexParamLookups.h"

#include <climits>

namespace ZudadoDor
{
namespace
{
// The cast has to come before the shift, since shifting a 32-bit value by 32 is undefined. Low 1
// and high 1 give 0x100000001.
uint64_t ToMask(uint32_t low, uint32_t high) { return low | static_cast<uint64_t>(high) << 32; }

constexpr uint64_t kShadowKeywordMask = uint64_t{1} << kShaderKeywordShadowsDepth |
                                        uint64_t{1} << kShaderKeywordShadowsCube |
                                        uint64_t{1} << kShaderKeywordShadowsScreen;
} // namespace

void BindTexGenChannel(ChannelAssigns& channels, int unit, int texGenMode)
{
    switch (texGenMode)
    {
    case 1: // sphere map
    case 4: // cube reflection
    case 5: // cube normal
        channels.Bind(1, 3);
        break;
    case 2: // object space: nothing read
        break;
    // Also takes -1; unit 2 binds source 3 to target 7.
    default:
        channels.Bind(3, 5 + unit);
        break;
    }
}

Program::Program(int capacity, int kind) : m_Kind(kind)
{
    // The two arrays run in parallel: index i is one variant and its mask.
    m_SubPrograms.reserve(capacity);
    m_KeywordMasks.reserve(capacity);
}

Program::~Program()
{
    // The device may defer its part (a render thread still drawing with it);
    // the record itself is ours.
    GfxDevice* device = GetGfxDevice();
    for (SubProgram* subProgram : m_SubPrograms)
    {
        // The device is told first, while the record still exists.
        if (device)
            device->DestroySubProgram(subProgram);
        delete subProgram;
    }
}

void Program::AddSubProgram(SubProgram* subProgram, uint32_t keywordsLow, uint32_t keywordsHigh)
{
    if (!subProgram)
        return;
    m_Offered = true;
    const GpuProgram* gpuProgram = subProgram->GetGpuProgram();
    const GfxDevice* device = GetGfxDevice();
    if ((gpuProgram && gpuProgram->IsSupported()) || (device && device->GetRenderer() == kGfxRendererNull))
    {
        m_SubPrograms.push_back(subProgram);
        m_KeywordMasks.push_back(ToMask(keywordsLow, keywordsHigh));
        return;
    }
    // One refusal makes IsSupported false for the whole program, even with other variants kept.
    m_Rejected = true;
    if (GfxDevice* owner = GetGfxDevice())
        owner->DestroySubProgram(subProgram);
    delete subProgram;
}

uint32_t Program::GetChannelMask()
{
    const uint64_t shadows = kShadowKeywordMask;
    m_HasShadowVariants = false;
    uint32_t mask = 0;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i)
    {
        m_HasShadowVariants |= (m_KeywordMasks[i] & shadows) != 0;
        mask |= m_SubPrograms[i]->GetChannels().GetSourceMap();
    }
    return mask;
}

SubProgram* Program::LookUpSubProgram(uint64_t mask)
{
    if (m_GpuProgramID == -1 && m_SubPrograms.empty())
        return nullptr;
    auto cached = m_VariantCache.find(mask);
    SubProgram* match = cached != m_VariantCache.end() ? cached->second : nullptr;
    // Tested by iterator, not by a null match, because a null choice is cached too.
    if (cached == m_VariantCache.end())
    {
        match = FindBestMatch(mask);
        m_VariantCache.emplace(mask, match);
    }
    m_HasLastLookup = true;
    m_LastKeywords = mask;
    m_LastMatch = match;
    return match;
}

SubProgram* Program::FindBestMatch(uint64_t keywords) const
{
    SubProgram* best = nullptr;
    int bestScore = INT_MIN;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i)
    {
        const int score = ScoreKeywordVariant(m_KeywordMasks[i], keywords);
        // Strictly greater, so a tie goes to the variant added first. With A and B enabled,
        // variant {A, B} scores 2, {A} 1, the empty one 0 and {A, C} 1 - 16 = -15; starting at
        // INT_MIN lets even a negative score win when nothing fits better.
        if (score > bestScore)
        {
            bestScore = score;
            best = m_SubPrograms[i];
        }
    }
    return best;
}

void Program::BindTextureChannels(ChannelAssigns& channels, const PropertySheet* sheet) const
{
    for (const SubProgram* subProgram : m_SubPrograms)
    {
        const auto& textures = subProgram->GetParams(0).GetTextureParams();
        for (size_t i = 0; i < textures.size(); ++i)
        {
            int dimension = -1, texGen = -1;
            GetTexParamDimensionAndTexGen(textures[i], sheet, dimension, texGen);
            BindTexGenChannel(channels, static_cast<int>(i), texGen);
        }
    }
}
} // namespace ZudadoDor
