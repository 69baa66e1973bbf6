#pragma once
// Root of every script object. The header (vtable, class, reference count,
// collector word) precedes the object's fields; boxed value data starts right
// after it. Objects die when their count reaches zero; cycles among
// registered reference fields are found by the cycle collector.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace ScriptRuntime
{
struct Class;
template <class T>
class ClassBuilder;
} // namespace ScriptRuntime

namespace System
{
class Object
{
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ScriptRuntime::Class* GetClass() const { return m_Class; }

    void AddRef() const noexcept { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Destroy();
    }
    int32_t GetRefCount() const noexcept { return m_RefCount.load(std::memory_order_relaxed); }

    // True when script code must see this reference as null although the
    // object lives (an engine wrapper whose engine object is gone).
    virtual bool IsScriptNull() const { return false; }

    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    static void operator delete(void*, void*) noexcept {}

protected:
    Object() = default;

private:
    friend struct ObjectAccess;
    void Destroy() const noexcept;

    ScriptRuntime::Class* m_Class = nullptr;
    mutable std::atomic<int32_t> m_RefCount{1};  // the maker's count, adopted by its first Ref
    // Bit 31: liveness mark; bits 0-30: index + 1 in the collector's table.
    std::atomic<uint32_t> m_CollectorWord{0};
};

// Runtime-internal access to the header.
struct ObjectAccess
{
    static void SetClass(Object& o, ScriptRuntime::Class* c) { o.m_Class = c; }
    static std::atomic<uint32_t>& CollectorWord(Object& o) { return o.m_CollectorWord; }
};
} // namespace System

namespace ScriptRuntime
{
// Bytes before the first field of any script object; value data of a boxed
// value and field offsets of value types are counted from here.
inline constexpr std::size_t kObjectHeaderSize = sizeof(System::Object);
static_assert(kObjectHeaderSize == 24, "header must pack without tail padding");
} // namespace ScriptRuntime
