/*
 * Turns a position and direction into a 64-bit key by flooring the scaled position to an integer
 * cell, hashing the three cell numbers and mixing in the dominant axis. Insert and Find both go
 * through ComputeKey, so an entry is found again only with the cellSize it was stored under. Keys
 * equal to one of the map's two reserved keys are diverted to separate optional entries.
 */
#include "Runtime/Particles/ParticleCollisionCache.h"

#include "Runtime/Base/MurmurHash.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr uint64_t kCellHashSeed = 0xDEADBEEF186726FEULL;

// Float to int32 as the target's conversion does it: saturating.
int32_t SaturatingCell(float value)
{
    // The range tests must come before the cast, because converting a float outside the int32
    // range is undefined. NaN passes both tests, so ComputeKey rejects it beforehand.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

uint64_t HashCell(const int32_t cell[3]) { return MurmurHash64A(cell, 3 * sizeof(int32_t), kCellHashSeed); }

uint64_t HashUniformCell(int32_t coordinate)
{
    const int32_t cell[3] = {coordinate, coordinate, coordinate};
    return HashCell(cell);
}
} // namespace

ParticleCollisionCache::ParticleCollisionCache()
    : m_EmptyKey(HashUniformCell(0x7FFFFFFF)), m_DeletedKey(HashUniformCell(0))
{
    m_Map.set_empty_key(m_EmptyKey);
    m_Map.set_deleted_key(m_DeletedKey);
}

int ParticleCollisionCache::AxisCode(const Vector3f& direction)
{
    float x = std::fabs(direction.x), y = std::fabs(direction.y), z = std::fabs(direction.z);
    // A zero direction ties on all three axes and gets code 1, since 0 > 0 is false.
    if (x >= y && x >= z)
        return direction.x > 0 ? 0 : 1;
    if (y >= z)
        return direction.y > 0 ? 2 : 3;
    return direction.z > 0 ? 4 : 5;
}

bool ParticleCollisionCache::ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize,
                                        uint64_t& key)
{
    const float scaled[3] = {position.x / cellSize, position.y / (4.0f * cellSize), position.z / cellSize};
    int32_t cell[3];
    for (int i = 0; i < 3; ++i)
    {
        if (std::isnan(scaled[i]))
            return false;
        // Floor, unlike truncation, keeps the cells on either side of zero apart: with cellSize 1,
        // y = -1 scales to -0.25 and lands in cell -1, not 0.
        cell[i] = SaturatingCell(std::floor(scaled[i]));
    }
    // Codes 0 to 5 touch just the low three bits, so the six directions of one cell get six
    // different keys.
    key = HashCell(cell) ^ static_cast<uint64_t>(AxisCode(direction));
    return true;
}

const ParticleCollisionCache::Entry* ParticleCollisionCache::Lookup(uint64_t key) const
{
    // dense_hash_map must not be asked for its reserved keys, so both are answered before find is
    // reached.
    if (key == m_EmptyKey)
        return m_EmptyKeyEntry ? &*m_EmptyKeyEntry : nullptr;
    if (key == m_DeletedKey)
        return m_DeletedKeyEntry ? &*m_DeletedKeyEntry : nullptr;
    auto found = m_Map.find(key);
    return found != m_Map.end() ? &found->second : nullptr;
}

bool ParticleCollisionCache::Insert(const Vector3f& position, const Vector3f& direction, const float result[4],
                                    int first, int second, float cellSize)
{
    uint64_t key;
    if (!ComputeKey(position, direction, cellSize, key))
        return false;
    Entry entry;
    std::memcpy(entry.result, result, sizeof entry.result);
    entry.first = first;
    entry.second = second;
    if (key == m_EmptyKey)
        m_EmptyKeyEntry = entry;
    else if (key == m_DeletedKey)
        m_DeletedKeyEntry = entry;
    else
        m_Map[key] = entry;
    return true;
}

bool ParticleCollisionCache::Find(const Vector3f& position, const Vector3f& direction, float result[4], int& first,
                                  int& second, float cellSize) const
{
    uint64_t key;
    if (!ComputeKey(position, direction, cellSize, key))
        return false;
    const Entry* entry = Lookup(key);
    if (!entry)
        return false;
    std::memcpy(result, entry->result, sizeof entry->result);
    first = entry->first;
    second = entry->second;
    return true;
}

size_t ParticleCollisionCache::GetEntryCount() const
{
    return m_Map.size() + (m_EmptyKeyEntry ? 1 : 0) + (m_DeletedKeyEntry ? 1 : 0);
}
