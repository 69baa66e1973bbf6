#pragma once
// One copy of each procedure name for the life of the process: a name always
// has the same address. The copies lie in one block (once it is full, each
// later one in an allocation of its own) whose written bytes never change, so
// an address inside the block names one text forever, and whether a pointer
// is a copy in the block is a range test.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The name's copy, made on its first use. Any thread.
const char* InternRPCName(std::string_view name);

namespace RPCNameBlock
{
constexpr std::size_t kSize = 64 * 1024;
extern char gBytes[kSize];
extern std::atomic<std::size_t> gUsed; // bytes written, each never changed again
} // namespace RPCNameBlock

// Whether `name` points into the copies (not merely at equal text). Names
// made after the block filled are copies too but answer false. Any thread.
inline bool IsInternedRPCName(const char* name)
{
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(name) - reinterpret_cast<std::uintptr_t>(RPCNameBlock::gBytes);
    return offset < RPCNameBlock::gUsed.load(std::memory_order_acquire);
}
