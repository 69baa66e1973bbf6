#pragma once
// The bytes of a run's forward light blocks, back to back. Unlike a byte
// vector it grows without clearing: a block's builder takes room at the
// end, writes every byte it keeps and commits that many.
#include "Runtime/Base/Assert.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

class ForwardLightsBytes
{
public:
    ForwardLightsBytes() = default;
    ForwardLightsBytes(ForwardLightsBytes&&) = default;
    ForwardLightsBytes& operator=(ForwardLightsBytes&&) = default;

    const std::uint8_t* data() const { return Bytes(); }
    std::size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    void clear() { m_Size = 0; }
    void reserve(std::size_t bytes)
    {
        if (bytes > m_Capacity)
            Reallocate(bytes);
    }

    // Room for `bytes` more at the end, uncleared, 8-byte aligned when every
    // block's size is a multiple of 8. It stays valid until the next call.
    std::uint8_t* Room(std::size_t bytes)
    {
        if (bytes > m_Capacity - m_Size)
            Reallocate(m_Size + bytes > 2 * m_Capacity ? m_Size + bytes : 2 * m_Capacity);
        m_Room = bytes;
        return Bytes() + m_Size;
    }
    // Keeps the first `bytes` of the last room; returns where they start.
    std::size_t Commit(std::size_t bytes)
    {
        RUVOV_ASSERT(bytes <= m_Room);
        const std::size_t at = m_Size;
        m_Size += bytes;
        m_Room = 0;
        return at;
    }

private:
    // Whole 16-byte words, so the storage is aligned for any block field and
    // `new` leaves it uninitialised.
    struct alignas(16) Word
    {
        std::uint8_t bytes[16];
    };

    std::uint8_t* Bytes() const { return reinterpret_cast<std::uint8_t*>(m_Words.get()); }
    void Reallocate(std::size_t bytes)
    {
        const std::size_t words = (bytes + sizeof(Word) - 1) / sizeof(Word);
        std::unique_ptr<Word[]> grown(new Word[words]);
        if (m_Size != 0)
            std::memcpy(grown.get(), m_Words.get(), m_Size);
        m_Words = std::move(grown);
        m_Capacity = words * sizeof(Word);
    }

    std::unique_ptr<Word[]> m_Words;
    std::size_t m_Size = 0;
    std::size_t m_Capacity = 0;
    std::size_t m_Room = 0;
};
