#pragma once
// A plain C entry of the SDK's native side, reached through the runtime's
// internal-call table by its exact name ("zoltSetup") and checked against
// the C++ signature it was registered with. It is resolved on first use and
// again only after the table has changed (a later registration replaces an
// entry or supplies a missing one); an entry that is missing or registered
// with another signature logs one error line naming it, and every call
// answers the C default (0, false, null) without calling anything.
//     ZoltNativeCall<int32_t(const char*, const char*)> s_Setup{"zoltSetup"};
// Texts cross as UTF-8, a text result is a malloc'd copy (TakeNativeText
// frees it), bools are int32_t.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot
{
public:
    constexpr ZoltNativeSlot(const char* name, const std::type_info& signature) : m_Name(name), m_Signature(signature) {}
    ZoltNativeSlot(const ZoltNativeSlot&) = delete;
    ZoltNativeSlot& operator=(const ZoltNativeSlot&) = delete;

    const char* Name() const { return m_Name; }
    // Empty when the name resolves with this signature; else why not. Logs nothing.
    std::string Check() const;
    // Whether the entry resolved (resolving it, with its one error line, on first use).
    bool Available() { return Function() != nullptr; }

protected:
    // The entry, or null after its one error line.
    ScriptRuntime::AnyFunction Function();

private:
    const char* m_Name;
    const std::type_info& m_Signature;
    std::mutex m_Mutex;
    std::atomic<uint64_t> m_Version{0};  // the table's version resolved against; 0: never
    std::atomic<ScriptRuntime::AnyFunction> m_Function{nullptr};
    bool m_Logged = false;
};

template <class F>
class ZoltNativeCall;

template <class R, class... A>
class ZoltNativeCall<R(A...)> : public ZoltNativeSlot
{
public:
    using Pointer = R (*)(A...);
    explicit constexpr ZoltNativeCall(const char* name) : ZoltNativeSlot(name, typeid(Pointer)) {}

    R operator()(A... args)
    {
        auto function = reinterpret_cast<Pointer>(Function());
        if (function)
            return function(args...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

// Each file of native entries lists its slots; CheckZoltNativeCalls walks them all.
using ZoltNativeCallList = std::span<ZoltNativeSlot* const>;
// One message per entry of the SDK's script side that does not resolve.
std::vector<std::string> CheckZoltNativeCalls();

// The native text as a script text, the native copy freed; null stays null.
Ref<System::String> TakeNativeText(char* text);

// A script text as the UTF-8 an entry takes; a null text passes null.
class NativeText
{
public:
    explicit NativeText(const Ref<System::String>& text) : m_Null(text.Get() == nullptr)
    {
        if (!m_Null)
            m_Utf8 = text->ToUTF8();
    }
    const char* get() const { return m_Null ? nullptr : m_Utf8.c_str(); }

private:
    bool m_Null;
    std::string m_Utf8;
};
} // namespace Brenvik::Plugins::ZOLT
