/*
 * Turns engine state codes into the numbers Metal's enums use, with one constant table per kind of
 * state behind a single bounds-checked lookup.
 */
#include "Runtime/GfxDevice/Metal/MetalStateTranslation.h"

namespace
{
template <int N>
uint32_t LookupMetalValue(const uint32_t (&table)[N], int code)
{
    // Both bounds are tested, so no code reads outside the table: blend factor 11 gives 0 and
    // compare function 9 gives 7.
    return code >= 0 && code < N ? table[code] : table[0];
}

// zero, one, dst colour, src colour, 1-dst colour, src alpha, 1-src colour,
// dst alpha, 1-dst alpha, src alpha saturated, 1-src alpha.
constexpr uint32_t kMetalBlendFactors[] = {0, 1, 6, 2, 7, 4, 3, 8, 9, 10, 5};
// Codes 1 to 8 are Metal's number plus one, so 4 gives 3.
constexpr uint32_t kMetalCompareFunctions[] = {7, 0, 1, 2, 3, 4, 5, 6, 7};
constexpr uint32_t kMetalBlendOperations[] = {0, 1, 2, 3, 4};
constexpr uint32_t kMetalStencilOperations[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr uint32_t kMetalCullModes[] = {0, 1, 2};
} // namespace

uint32_t GetMetalBlendFactor(int engineFactor) { return LookupMetalValue(kMetalBlendFactors, engineFactor); }
uint32_t GetMetalBlendOperation(int engineOperation) { return LookupMetalValue(kMetalBlendOperations, engineOperation); }
uint32_t GetMetalStencilOperation(int engineOperation)
{
    return LookupMetalValue(kMetalStencilOperations, engineOperation);
}
uint32_t GetMetalCullMode(int engineCull) { return LookupMetalValue(kMetalCullModes, engineCull); }
uint32_t GetMetalCompareFunction(int engineFunction)
{
    return LookupMetalValue(kMetalCompareFunctions, engineFunction);
}
