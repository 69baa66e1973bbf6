/*
 * Keeps the installed store as a borrowed pointer, along with a count of writes. The count is
 * atomic but relaxed: no increment is lost between threads, yet a reading does not order the
 * values written around it.
 */
#include "Runtime/Shaders/BuiltinShaderValueTables.h"

#include <atomic>

namespace
{
const BuiltinShaderValueTables* gValueTables = nullptr;
// The render thread's device writes its own store.
std::atomic<std::uint64_t> gValueWrites{0};
} // namespace

std::uint64_t GetBuiltinShaderValueWriteCount() { return gValueWrites.load(std::memory_order_relaxed); }

void NoteBuiltinShaderValueWrite() { gValueWrites.fetch_add(1, std::memory_order_relaxed); }

void SetBuiltinShaderValueTables(const BuiltinShaderValueTables* tables) { gValueTables = tables; }

const BuiltinShaderValueTables* GetBuiltinShaderValueTables() { return gValueTables; }
