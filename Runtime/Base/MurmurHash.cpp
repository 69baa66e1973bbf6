#include "Runtime/Base/MurmurHash.h"

#include <cstring>

namespace
{
template <typename Word>
Word LoadWord(const unsigned char* p)
{
    Word word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

void Mix2A(std::uint32_t& h, std::uint32_t k)
{
    const std::uint32_t m = 0x5bd1e995;
    k *= m;
    k ^= k >> 24;
    k *= m;
    h *= m;
    h ^= k;
}
} // namespace

std::uint32_t MurmurHash2A(const void* data, size_t length, std::uint32_t seed)
{
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint32_t h = seed;
    size_t remaining = length;
    for (; remaining >= 4; remaining -= 4, p += 4)
        Mix2A(h, LoadWord<std::uint32_t>(p));
    std::uint32_t tail = 0;
    switch (remaining)
    {
    case 3: tail ^= std::uint32_t(p[2]) << 16; [[fallthrough]];
    case 2: tail ^= std::uint32_t(p[1]) << 8; [[fallthrough]];
    case 1: tail ^= p[0];
    }
    Mix2A(h, tail);
    Mix2A(h, static_cast<std::uint32_t>(length));
    h ^= h >> 13;
    h *= 0x5bd1e995;
    h ^= h >> 15;
    return h;
}

std::uint64_t MurmurHash64A(const void* data, size_t length, std::uint64_t seed)
{
    const std::uint64_t m = 0xc6a4a7935bd1e995ULL;
    const int r = 47;
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = seed ^ (std::uint64_t(length) * m);
    size_t remaining = length;
    for (; remaining >= 8; remaining -= 8, p += 8)
    {
        std::uint64_t k = LoadWord<std::uint64_t>(p);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    if (remaining > 0)
    {
        for (size_t i = remaining; i-- > 0;)
            h ^= std::uint64_t(p[i]) << (8 * i);
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}
