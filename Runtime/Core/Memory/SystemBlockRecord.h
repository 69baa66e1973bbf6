#pragma once
// Record of the system-heap blocks an allocator handed out, with their sizes:
// lets it answer Contains and sizes for its own blocks without asking the
// system heap about pointers it never made. Sharded hash tables, each under
// its own lock; the tables come from the system heap directly.
#include <cstddef>
#include <cstdint>
#include <mutex>

class SystemBlockRecord
{
public:
    SystemBlockRecord() = default;
    ~SystemBlockRecord();
    SystemBlockRecord(const SystemBlockRecord&) = delete;
    SystemBlockRecord& operator=(const SystemBlockRecord&) = delete;

    // False when the record could not grow.
    bool Insert(const void* block, size_t size);
    // False when the block was not recorded.
    bool Remove(const void* block);
    bool Find(const void* block, size_t* size) const;
    size_t GetCount() const;

private:
    static constexpr int kShardCount = 32;
    struct Entry
    {
        const void* key;
        size_t size;
    };
    struct Shard
    {
        mutable std::mutex mutex;
        Entry* entries = nullptr;
        size_t capacity = 0;
        size_t count = 0;
        size_t tombstones = 0;
    };

    static size_t Hash(const void* p);
    static Shard& ShardOf(const SystemBlockRecord& r, const void* p);
    static Entry* Slot(const Shard& shard, const void* p, bool forInsert);
    static bool Grow(Shard& shard);

    mutable Shard m_Shards[kShardCount];
};
