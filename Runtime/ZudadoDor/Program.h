#pragma once
// The compiled variants of one shader program, each made for a set of
// keywords. A pass picks the variant that best fits the keywords enabled
// now; the choice is cached per keyword set. Shared between passes by an
// atomic reference count.
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/ThreadSharedObject.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

class ChannelAssigns;

namespace ZudadoDor
{
class PropertySheet;
class SubProgram;

enum ProgramKind
{
    kProgramVertex = 1,
    kProgramFragment = 2,
    kProgramGeometry = 3,
    kProgramHull = 4,
    kProgramDomain = 5,
};

class Program : public ThreadSharedObject
{
public:
    Program(int capacity, int kind);
    // Every variant goes through the device's DestroySubProgram.
    ~Program() override;

    // Keeps a variant whose GPU program is supported (any variant on the null
    // device); a refused one is destroyed at once and marks the program.
    void AddSubProgram(SubProgram* subProgram, uint32_t keywordsLow, uint32_t keywordsHigh);
    bool IsSupported() const { return (m_Offered || m_GpuProgramID != -1) && !m_Rejected; }
    // The mesh channels every variant reads; also finds the shadow variants.
    uint32_t GetChannelMask();
    // The best variant for the keywords; status is always 0. A repeat of the
    // last keywords is answered inline.
    SubProgram* GetMatchingSubProgram(const ShaderKeywordSet& keywords, int& status)
    {
        status = 0;
        const uint64_t mask = keywords.GetMask();
        return m_HasLastLookup && m_LastKeywords == mask ? m_LastMatch : LookUpSubProgram(mask);
    }
    // Per variant, the texture channels its texture parameters' tex-gen
    // modes need.
    void BindTextureChannels(ChannelAssigns& channels, const PropertySheet* sheet) const;

    int GetGpuProgramID() const { return m_GpuProgramID; }
    void SetGpuProgramID(int id)
    {
        m_GpuProgramID = id;
        m_HasLastLookup = false;
    }
    int GetKind() const { return m_Kind; }
    bool HasShadowVariants() const { return m_HasShadowVariants; }
    size_t GetSubProgramCount() const { return m_SubPrograms.size(); }
    SubProgram* GetSubProgram(size_t index) const
    {
        RUVOV_ASSERT(index < GetSubProgramCount());
        return m_SubPrograms[index];
    }
    uint64_t GetKeywordMask(size_t index) const
    {
        RUVOV_ASSERT(index < GetSubProgramCount());
        return m_KeywordMasks[index];
    }

private:
    SubProgram* LookUpSubProgram(uint64_t keywords);
    SubProgram* FindBestMatch(uint64_t keywords) const;

    DynamicArray<SubProgram*> m_SubPrograms{kMemShader};
    DynamicArray<uint64_t> m_KeywordMasks = DynamicArray<uint64_t>(kMemShader); // braces would pick the element list
    std::unordered_map<uint64_t, SubProgram*> m_VariantCache;
    // The last answer of the cache: most draws ask with the same keywords.
    bool m_HasLastLookup = false;
    uint64_t m_LastKeywords = 0;
    SubProgram* m_LastMatch = nullptr;
    int m_GpuProgramID = -1;
    int m_Kind;
    bool m_Offered = false;
    bool m_Rejected = false;
    bool m_HasShadowVariants = false;
};

// Variant V's fit to enabled keywords K: one point per keyword of V that is
// enabled, minus 16 per keyword of V that is not.
inline int ScoreKeywordVariant(uint64_t variant, uint64_t enabled)
{
    return std::popcount(variant & enabled) - 16 * std::popcount(variant & ~enabled);
}

// The tex-gen rule shared by passes and programs: the channel that texture
// unit `unit` reads for a tex-gen mode (-1: property not found).
void BindTexGenChannel(ChannelAssigns& channels, int unit, int texGenMode);
} // namespace ZudadoDor

