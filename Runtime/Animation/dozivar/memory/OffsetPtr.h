#pragma once
// The reference inside a blob: the signed distance from the pointer's own
// first byte to its target, 0 for none. Because it is relative to itself, a
// blob laid out in one block stays valid when the block is copied anywhere.
// Eight bytes, four-aligned, so every blob layout keeps its fixed sizes and
// field offsets.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dozivar
{
template<class T>
class OffsetPtr
{
public:
    using element_type = T;

    OffsetPtr() = default;
    // A copy points at the same target from its own address.
    OffsetPtr(const OffsetPtr& other) { Set(other.Get()); }
    OffsetPtr& operator=(const OffsetPtr& other)
    {
        Set(other.Get());
        return *this;
    }

    T* Get() const
    {
        const std::int64_t offset = GetOffset();
        if (offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(this)) + offset);
    }

    void Set(const T* target)
    {
        const std::int64_t offset =
            target ? reinterpret_cast<const char*>(target) - reinterpret_cast<const char*>(this) : 0;
        // Word by word: one 8-byte copy into the word pair trips the
        // compiler's bounds warning where the pointer's owner is inlined.
        m_Offset[0] = std::uint32_t(std::uint64_t(offset));
        m_Offset[1] = std::uint32_t(std::uint64_t(offset) >> 32);
    }
    OffsetPtr& operator=(T* target)
    {
        Set(target);
        return *this;
    }

    std::int64_t GetOffset() const
    {
        return std::int64_t(std::uint64_t(m_Offset[0]) | (std::uint64_t(m_Offset[1]) << 32));
    }
    bool IsNull() const { return GetOffset() == 0; }
    explicit operator bool() const { return !IsNull(); }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](std::size_t index) const { return Get()[index]; }

private:
    // Two words rather than one 64-bit field: the pointer is four-aligned.
    std::uint32_t m_Offset[2] = {0, 0};
};

static_assert(sizeof(OffsetPtr<int>) == 8 && alignof(OffsetPtr<int>) == 4);

// A fixed-capacity array kept in place inside its structure; its count is
// the capacity and is not stored in memory.
template<class T, std::size_t N>
struct staticvector
{
    T m_Data[N];

    static constexpr std::size_t size() { return N; }
    T& operator[](std::size_t index) { return m_Data[index]; }
    const T& operator[](std::size_t index) const { return m_Data[index]; }
    T* begin() { return m_Data; }
    T* end() { return m_Data + N; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + N; }
};
} // namespace dozivar
