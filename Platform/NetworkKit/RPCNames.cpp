#include "Platform/NetworkKit/RPCNames.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace
{
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct NameTable
{
    std::mutex mutex;
    // Nodes never move or leave, so each text stays where it is.
    std::unordered_set<std::string, NameHash, std::equal_to<>> names;
};

// Never destroyed: names handed out stay valid until the process ends.
NameTable& Table()
{
    static NameTable* table = new NameTable;
    return *table;
}
} // namespace

const char* InternRPCName(std::string_view name)
{
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto found = table.names.find(name);
    if (found == table.names.end())
        found = table.names.emplace(name).first;
    return found->c_str();
}

bool IsInternedRPCName(const char* name)
{
    if (name == nullptr)
        return false;
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.names.find(std::string_view(name));
    return found != table.names.end() && found->c_str() == name;
}
