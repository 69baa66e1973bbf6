#include "Platform/NetworkKit/RPCNames.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace RPCNameBlock
{
char gBytes[kSize];
std::atomic<std::size_t> gUsed{0};
} // namespace RPCNameBlock

namespace
{
struct NameTable
{
    std::mutex mutex;
    std::unordered_set<std::string_view> names; // views of the copies
    std::vector<std::unique_ptr<char[]>> overflow; // copies made once the block is full
};

// Never destroyed: names handed out stay valid until the process ends.
NameTable& Table()
{
    static NameTable* table = new NameTable;
    return *table;
}

char* NewCopy(NameTable& table, std::string_view name)
{
    using namespace RPCNameBlock;
    const std::size_t used = gUsed.load(std::memory_order_relaxed);
    char* copy = nullptr;
    if (name.size() + 1 <= kSize - used)
        copy = gBytes + used;
    else
        copy = table.overflow.emplace_back(new char[name.size() + 1]).get();
    std::memcpy(copy, name.data(), name.size());
    copy[name.size()] = '\0';
    if (copy == gBytes + used)
        gUsed.store(used + name.size() + 1, std::memory_order_release);
    return copy;
}
} // namespace

const char* InternRPCName(std::string_view name)
{
    NameTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (const auto found = table.names.find(name); found != table.names.end())
        return found->data();
    const char* copy = NewCopy(table, name);
    table.names.insert(std::string_view(copy, name.size()));
    return copy;
}
