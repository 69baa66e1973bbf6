#pragma once
// The light blocks a thread built in its last run, kept by their place in
// the run (the k-th block since the buffer was empty), so a renderer whose
// every input is unchanged since the last frame gets its kept bytes
// appended instead of a new build. Only blocks of the usual forward path
// are kept: they read nothing of a light but what the light change count
// covers.
#include "Runtime/Base/Assert.h"
#include "Runtime/Camera/ForwardLightsBlock.h"
#include "Runtime/Effects/ForwardLightsBlock.h"
#include "Runtime/Effects/LightChangeCount.h"
#include "Runtime/Effects/SameWords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

constexpr int kKeptBlockMaxLights = 8;
constexpr int kKeptBlockPlaces = 1024;
constexpr std::uint32_t kKeptBlockRetry = 16;

// Everything a usual block reads besides its records, indices and probe
// coefficients, as plain words with no padding. Left uncleared until filled.
struct alignas(16) LightBlockInputs
{
    const ActiveLight* all; // the records' array: the block points into it
    const ActiveLight* mainLight;
    std::uint64_t changeCount;
    std::int32_t count;
    std::int32_t pixelLightCount;
    float renderer[8]; // LitRenderer's bytes
    float ambient[4]; // ColorRGBAf's bytes
    std::int32_t noAddLights;
    std::int32_t hasProbe;
    std::uint64_t unused;
};
static_assert(sizeof(LitRenderer) == 32 && sizeof(ColorRGBAf) == 16);
static_assert(sizeof(LightBlockInputs) == 96);

inline void FillLightBlockInputs(const ActiveLights& lights, const ActiveLight* mainLight, int count,
                                 const LitRenderer& renderer, const ForwardLightsOptions& options,
                                 LightBlockInputs& in)
{
    in.all = lights.lights.data();
    in.mainLight = mainLight;
    in.changeCount = GetLightChangeCount();
    in.count = count;
    in.pixelLightCount = options.pixelLightCount;
    std::memcpy(in.renderer, &renderer, sizeof(in.renderer));
    std::memcpy(in.ambient, &options.ambient, sizeof(in.ambient));
    in.noAddLights = options.noAddLights;
    in.hasProbe = options.probeSH != nullptr;
    in.unused = 0;
}

class KeptLightBlocks
{
public:
    // This call's place in the run of `out`, -1 when it has none (the
    // buffer is neither empty nor where the last call left it).
    int PlaceOf(const ForwardLightsBytes& out) const
    {
        if (out.empty())
            return 0;
        return &out == m_Out && out.size() == m_End && m_Next < kKeptBlockPlaces ? m_Next : -1;
    }
    // After a block was appended at `place`.
    void Placed(const ForwardLightsBytes& out, int place)
    {
        m_Out = place >= 0 ? &out : nullptr;
        m_End = out.size();
        m_Next = place + 1;
    }
    // Appends the block kept at `place` when its inputs are the same as
    // these; returns its offset, or -1 (nothing appended).
    [[gnu::always_inline]] std::ptrdiff_t AppendIfSame(ForwardLightsBytes& out, int place,
                                                       const LightBlockInputs& inputs, const int* indices,
                                                       const float* probeSH)
    {
        RUVOV_ASSERT(place >= 0 && inputs.count <= kKeptBlockMaxLights);
        if (place >= m_Capacity)
            return -1;
        Entry& e = m_Entries[place];
        if (e.size == 0 || !SameInputs(e, inputs, indices) ||
            (probeSH != nullptr && std::memcmp(probeSH, e.probe, sizeof(e.probe)) != 0))
            return -1;
        e.misses = 0;
        // Every word of the largest block, with no loop: the room past this
        // one is overwritten by the next.
        std::uint8_t* to = out.Room(sizeof(e.bytes));
        std::memcpy(to, e.bytes, sizeof(e.bytes));
        return std::ptrdiff_t(out.Commit(e.size));
    }
    // Keeps the block `bytes` built from these inputs at `place`, after a
    // miss there. A place whose block keeps changing is kept again only
    // every kKeptBlockRetry misses, so a renderer that moves every frame
    // pays little for it and one that stops is kept within that many frames.
    void KeepAfterMiss(int place, const LightBlockInputs& inputs, const int* indices, const float* probeSH,
                       const std::uint8_t* bytes, std::size_t size)
    {
        if (place < m_Capacity && m_Entries[place].size != 0)
        {
            const std::uint32_t misses = m_Entries[place].misses++;
            if (misses != 0 && misses % kKeptBlockRetry != 0)
                return;
        }
        Keep(place, inputs, indices, probeSH, bytes, size);
    }

private:
    void Keep(int place, const LightBlockInputs& inputs, const int* indices, const float* probeSH,
              const std::uint8_t* bytes, std::size_t size);
    void Grow(int places);

    static constexpr std::size_t kMaxBlockBytes =
        sizeof(ForwardLightsBlock) + (kKeptBlockMaxLights + 5) * sizeof(const ActiveLight*);
    struct alignas(16) Entry
    {
        LightBlockInputs inputs;
        // Of each record, what a usual block reads: its leading word and
        // its off-screen flag.
        std::uint8_t records[kKeptBlockMaxLights][kActiveLightBlockWordBytes];
        std::uint8_t offScreen[kKeptBlockMaxLights];
        std::int32_t indices[kKeptBlockMaxLights];
        std::uint32_t size = 0; // 0: nothing kept
        std::uint32_t misses = 0; // since the last hit
        std::uint8_t bytes[(kMaxBlockBytes + 15) / 16 * 16];
        // Last: most blocks read no probe, so a hit touches none of it.
        float probe[kSHCoefficientFloats];
    };
    [[gnu::always_inline]] static bool SameInputs(const Entry& e, const LightBlockInputs& inputs,
                                                  const int* indices)
    {
        WordDifference d = NoWordDifference();
        static_assert(sizeof(LightBlockInputs) == 6 * 16);
        const auto* in = reinterpret_cast<const std::uint8_t*>(&inputs);
        const auto* kept = reinterpret_cast<const std::uint8_t*>(&e.inputs);
#pragma GCC unroll 6
        for (int w = 0; w < 6; ++w)
            d = AddWordDifference(d, in + 16 * w, kept + 16 * w);
        // A moved renderer or a changed option fails here, before the records.
        if (!NoDifferenceIn(d))
            return false;
        std::int32_t indexDifference = 0, flagDifference = 0;
        const int count = inputs.count;
#pragma GCC unroll 8
        for (int i = 0; i < kKeptBlockMaxLights; ++i)
        {
            if (i == count)
                break;
            const auto* record = reinterpret_cast<const std::uint8_t*>(inputs.all + indices[i]);
            d = AddWordDifference(d, record, e.records[i]);
            flagDifference |= record[kActiveLightBlockWordBytes] ^ e.offScreen[i];
            indexDifference |= indices[i] ^ e.indices[i];
        }
        return NoDifferenceIn(d) && (indexDifference | flagDifference) == 0;
    }

    std::unique_ptr<Entry[]> m_Entries;
    int m_Capacity = 0;
    const ForwardLightsBytes* m_Out = nullptr;
    std::size_t m_End = 0;
    int m_Next = 0;
};
