/*
 * Maps block addresses to sizes in open-addressed tables with linear probing. The hash picks a
 * shard, whose mutex the public methods hold while Slot or Grow works on it. Remove leaves
 * tombstones so that probe paths stay unbroken, and Grow drops them when it rebuilds the table.
 */
#include "Runtime/Core/Memory/SystemBlockRecord.h"

#include <cstdlib>

namespace
{
const void* const kTombstone = reinterpret_cast<const void*>(uintptr_t(1));
}

SystemBlockRecord::~SystemBlockRecord()
{
    for (Shard& shard : m_Shards)
        std::free(shard.entries);
}

size_t SystemBlockRecord::Hash(const void* p)
{
    // The low four bits are zero for 16-byte aligned blocks and would add nothing to the hash.
    uint64_t v = uint64_t(uintptr_t(p)) >> 4;
    v *= 0x9E3779B97F4A7C15ull;
    return size_t(v ^ (v >> 29));
}

SystemBlockRecord::Shard& SystemBlockRecord::ShardOf(const SystemBlockRecord& r, const void* p)
{
    // The shard comes from the top six bits and the table index from the low ones, so blocks
    // sharing a shard still spread over its table. Top bits of 45 give shard 13.
    return r.m_Shards[(Hash(p) >> 58) % kShardCount];
}

// The entry holding p, or (forInsert) the first reusable entry on its probe
// path; null when p is absent (or the table is empty).
SystemBlockRecord::Entry* SystemBlockRecord::Slot(const Shard& shard, const void* p, bool forInsert)
{
    if (shard.capacity == 0)
        return nullptr;
    size_t mask = shard.capacity - 1;
    Entry* reusable = nullptr;
    // The probe count ends the loop even if no entry is empty. Wrapping by mask needs a
    // power-of-two capacity, which Grow keeps by doubling from 64.
    for (size_t i = Hash(p) & mask, probes = 0; probes < shard.capacity; i = (i + 1) & mask, ++probes)
    {
        Entry* e = &shard.entries[i];
        if (e->key == p)
            return e;
        if (e->key == kTombstone && reusable == nullptr)
            reusable = e;
        // An empty entry proves p absent, as an insertion would have stopped here. An earlier
        // tombstone is preferred, which keeps paths short.
        if (e->key == nullptr)
            return forInsert ? (reusable ? reusable : e) : nullptr;
    }
    return forInsert ? reusable : nullptr;
}

bool SystemBlockRecord::Grow(Shard& shard)
{
    size_t capacity = shard.capacity ? shard.capacity * 2 : 64;
    // With capacity 64, 10 live entries and 22 tombstones, the next insertion rebuilds at 64; with
    // 20 live and 12 tombstones it doubles to 128.
    if (shard.count * 4 < shard.capacity)
        capacity = shard.capacity; // mostly tombstones: rebuild at the same size
    Entry* entries = static_cast<Entry*>(std::calloc(capacity, sizeof(Entry)));
    if (entries == nullptr)
        return false;
    Shard fresh;
    fresh.entries = entries;
    fresh.capacity = capacity;
    for (size_t i = 0; i < shard.capacity; ++i)
    {
        const Entry& e = shard.entries[i];
        if (e.key != nullptr && e.key != kTombstone)
            *Slot(fresh, e.key, true) = e;
    }
    std::free(shard.entries);
    shard.entries = entries;
    shard.capacity = capacity;
    shard.tombstones = 0;
    fresh.entries = nullptr;
    return true;
}

bool SystemBlockRecord::Insert(const void* block, size_t size)
{
    Shard& shard = ShardOf(*this, block);
    std::lock_guard<std::mutex> lock(shard.mutex);
    // Tombstones count towards the half-full limit, so empty entries always remain and the Slot
    // call below cannot return null. This also creates the first table.
    if ((shard.count + shard.tombstones + 1) * 2 > shard.capacity && !Grow(shard))
        return false;
    Entry* e = Slot(shard, block, true);
    if (e->key == block)
    {
        e->size = size;
        return true;
    }
    if (e->key == kTombstone)
        --shard.tombstones;
    *e = {block, size};
    ++shard.count;
    return true;
}

bool SystemBlockRecord::Remove(const void* block)
{
    Shard& shard = ShardOf(*this, block);
    std::lock_guard<std::mutex> lock(shard.mutex);
    Entry* e = Slot(shard, block, false);
    if (e == nullptr)
        return false;
    e->key = kTombstone;
    --shard.count;
    ++shard.tombstones;
    return true;
}

bool SystemBlockRecord::Find(const void* block, size_t* size) const
{
    // Slot compares keys first, so either value would match an empty or removed entry.
    if (block == nullptr || block == kTombstone)
        return false;
    Shard& shard = ShardOf(*this, block);
    std::lock_guard<std::mutex> lock(shard.mutex);
    Entry* e = Slot(shard, block, false);
    if (e == nullptr)
        return false;
    if (size)
        *size = e->size;
    return true;
}

size_t SystemBlockRecord::GetCount() const
{
    size_t total = 0;
    for (const Shard& shard : m_Shards)
    {
        // Shards are locked one at a time, so with other threads at work the total is no snapshot
        // of a single moment.
        std::lock_guard<std::mutex> lock(shard.mutex);
        total += shard.count;
    }
    return total;
}
