#pragma once
// Storage for one object built and destroyed in place, never on the heap.
#include <new>
#include <utility>

template <class T>
class InPlace
{
public:
    template <class... Args>
    T* Construct(Args&&... args)
    {
        return new (m_Bytes) T(std::forward<Args>(args)...);
    }
    void Destroy() { Get()->~T(); }
    T* Get() { return std::launder(reinterpret_cast<T*>(m_Bytes)); }

private:
    alignas(T) unsigned char m_Bytes[sizeof(T)];
};
