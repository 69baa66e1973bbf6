#pragma once
// The key arrays and names of one clip's loaded curves, bump-allocated from
// a few large blocks instead of one allocation per curve: a streamed curve's
// keys, or the copied bytes of records parsed in place. A loaded curve's key
// array and names point into these blocks without owning them (the array's
// first growth and a name's assignment copy out), and the clip frees them
// all at once.
#include "Runtime/Base/Assert.h"

#include <cstddef>
#include <cstdint>

class CurveKeyStorage
{
public:
    CurveKeyStorage() = default;
    ~CurveKeyStorage() { Release(); }
    CurveKeyStorage(const CurveKeyStorage&) = delete;
    CurveKeyStorage& operator=(const CurveKeyStorage&) = delete;
    // Takes over other's blocks, leaving it empty.
    CurveKeyStorage(CurveKeyStorage&& other) noexcept;

    // size bytes at a 16-byte boundary, or null without memory. limit is the
    // most the rest of the read can still ask for: a new block never holds
    // more than that.
    void* Allocate(std::size_t size, std::size_t limit)
    {
        const std::size_t rounded = RoundUp(size);
        if (rounded > std::size_t(m_End - m_Position))
            return AllocateInNewBlock(rounded, limit);
        void* result = m_Position;
        m_Position += rounded;
        return result;
    }
    // Bytes an allocation can take without a new block.
    std::size_t Room() const { return std::size_t(m_End - m_Position); }
    // Gives back the end of the latest allocation, from `end` (which lies in
    // it) on, for the next allocations.
    void GiveBack(const void* end)
    {
        auto* from = reinterpret_cast<std::uint8_t*>(RoundUp(reinterpret_cast<std::uintptr_t>(end)));
        RUVOV_ASSERT(from <= m_Position);
        m_Position = from;
    }
    // Frees every block.
    void Release();
    bool IsEmpty() const { return m_Head == nullptr; }

    static constexpr std::size_t kFirstBlockSize = 8 * 1024;

private:
    struct Block
    {
        Block* next;
    };
    static std::size_t RoundUp(std::size_t size) { return (size + 15) & ~std::size_t(15); }
    void* AllocateInNewBlock(std::size_t rounded, std::size_t limit);

    Block* m_Head = nullptr;
    std::uint8_t* m_Position = nullptr;
    std::uint8_t* m_End = nullptr;
    std::size_t m_NextBlockSize = kFirstBlockSize;
};
