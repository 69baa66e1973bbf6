#pragma once
// Room for `count` entries: on the stack for the usual few lights, on the
// heap past that. Light selection runs once per visible renderer and frame,
// so the common case must not allocate.
#include <cstddef>
#include <memory>

template <class T, std::size_t kInline = 16>
class LightScratch
{
public:
    explicit LightScratch(std::size_t count)
    {
        if (count > kInline)
        {
            m_Heap = std::make_unique<T[]>(count);
            m_Data = m_Heap.get();
        }
    }
    LightScratch(const LightScratch&) = delete;
    LightScratch& operator=(const LightScratch&) = delete;
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    T& operator[](std::size_t i) { return m_Data[i]; }
    const T& operator[](std::size_t i) const { return m_Data[i]; }

private:
    T m_Inline[kInline];
    std::unique_ptr<T[]> m_Heap;
    T* m_Data = m_Inline;
};
