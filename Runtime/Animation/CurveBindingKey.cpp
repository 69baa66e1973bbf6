#include "Runtime/Animation/CurveBindingKey.h"

#include <cstring>

namespace
{
// The classic ELF string hash over signed bytes.
std::uint32_t ElfStringHash(const char* text)
{
    std::uint32_t h = 0;
    for (const char* c = text; *c != '\0'; ++c)
    {
        h = (h << 4) + std::uint32_t(std::int32_t(static_cast<signed char>(*c)));
        const std::uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}
} // namespace

std::uint32_t ComputeCurveBindingHash(const char* path, const char* attribute)
{
    const std::uint32_t hash = ElfStringHash(path) ^ 4u ^ ElfStringHash(attribute);
    return hash < 2 ? 2 : hash;
}

void CurveBindingKey::ComputeHash() { hash = ComputeCurveBindingHash(path, attribute); }

bool CurveBindingKeyEqual::operator()(const CurveBindingKey& a, const CurveBindingKey& b) const
{
    return a.hash == b.hash && a.classID == b.classID && a.script == b.script && std::strcmp(a.path, b.path) == 0 &&
           std::strcmp(a.attribute, b.attribute) == 0;
}
