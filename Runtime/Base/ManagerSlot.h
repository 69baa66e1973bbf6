#pragma once
// The storage of one global manager: its create function (a row of the
// ordered start-up, or a class's initialize callback) makes it, its destroy
// function ends it, and its accessors read it in between. Get() asserts it
// exists; GetIfExists() answers null outside that span.
#include "Runtime/Base/Assert.h"

#include <memory>
#include <utility>

template<class T> class ManagerSlot
{
public:
    constexpr ManagerSlot() = default;
    ManagerSlot(const ManagerSlot&) = delete;
    ManagerSlot& operator=(const ManagerSlot&) = delete;

    // Makes the manager; one already there is destroyed after the new one
    // is made and in place.
    template<class... Args> T& Create(Args&&... args)
    {
        m_Object = std::make_unique<T>(std::forward<Args>(args)...);
        return *m_Object;
    }

    // The manager, made with no arguments when there is none yet.
    T& GetOrCreate() { return m_Object ? *m_Object : Create(); }

    // Ends the manager; while its destructor runs the slot already reads null.
    void Destroy() { m_Object.reset(); }

    T& Get() const
    {
        RUVOV_ASSERT(m_Object != nullptr);
        return *m_Object;
    }
    T* GetIfExists() const { return m_Object.get(); }
    bool Exists() const { return m_Object != nullptr; }

private:
    std::unique_ptr<T> m_Object;
};
