#include "Platform/ScriptRuntime/InternalCalls.h"
#include <atomic>
#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
namespace
{
CallTable& Calls() { return State().calls; }

std::string Readable(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}
} // namespace

void RegisterInternalCall(std::string_view name, AnyFunction function, const std::type_info* signature)
{
    CallTable& t = Calls();
    std::lock_guard lock(t.mutex);
    t.calls.insert_or_assign(std::string(name), InternalCall{function, signature});
    t.version.fetch_add(1, std::memory_order_release);
}

uint64_t InternalCallTableVersion() { return Calls().version.load(std::memory_order_acquire); }

const InternalCall* FindInternalCall(std::string_view fullName)
{
    CallTable& t = Calls();
    std::lock_guard lock(t.mutex);
    auto it = t.calls.find(fullName);
    if (it == t.calls.end())
    {
        std::size_t paren = fullName.find('(');
        if (paren == std::string_view::npos)
            return nullptr;
        it = t.calls.find(fullName.substr(0, paren));
        if (it == t.calls.end())
            return nullptr;
    }
    return &it->second;  // map nodes stay put
}

std::string ResolveInternalCall(std::string_view fullName, const std::type_info& signature, AnyFunction& out)
{
    out = nullptr;
    const InternalCall* call = FindInternalCall(fullName);
    std::string name(fullName);
    if (!call || !call->function)
        return "Internal call " + name + " is not registered";
    if (!call->signature || *call->signature != signature)
        return "Internal call " + name + " is registered as " +
               (call->signature ? Readable(*call->signature) : std::string("an untyped function")) + " but called as " +
               Readable(signature);
    out = call->function;
    return {};
}
} // namespace ScriptRuntime
