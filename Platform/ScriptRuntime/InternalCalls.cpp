#include "Platform/ScriptRuntime/InternalCalls.h"
#include <mutex>
#include <string>
#include <unordered_map>

namespace ScriptRuntime
{
namespace
{
struct CallTable
{
    std::mutex mutex;
    std::unordered_map<std::string, InternalCall> calls;
};

CallTable& Calls()
{
    static CallTable table;
    return table;
}
} // namespace

void RegisterInternalCall(std::string_view name, AnyFunction function, const std::type_info* signature)
{
    CallTable& t = Calls();
    std::lock_guard lock(t.mutex);
    t.calls[std::string(name)] = {function, signature};
}

const InternalCall* FindInternalCall(std::string_view fullName)
{
    CallTable& t = Calls();
    std::lock_guard lock(t.mutex);
    auto it = t.calls.find(std::string(fullName));
    if (it == t.calls.end())
    {
        std::size_t paren = fullName.find('(');
        if (paren == std::string_view::npos)
            return nullptr;
        it = t.calls.find(std::string(fullName.substr(0, paren)));
        if (it == t.calls.end())
            return nullptr;
    }
    return &it->second;  // node addresses stay valid across rehashing
}
} // namespace ScriptRuntime
