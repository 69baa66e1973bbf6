#pragma once
// Which mesh channel (0 position, 1 normal, 2 color, 3/4 texture coordinates,
// 5 tangent; -1 unknown) feeds each vertex input (1 position, 2 color,
// 3 normal, 4 texture coordinates, 5-12 sets 0-7, 13-28 generic attributes).
// Plain data, so a render state holding it copies as one block.
#include <cstdint>

class ShaderErrors;

namespace ZudadoDor
{
constexpr int kParserChannelTargetCount = 29;

// Reports "Invalid channel binding (%d to %d)" at line 0 and answers false
// when the source cannot feed the target.
bool IsValidChannelBinding(int source, int target, ShaderErrors& errors);

struct ParserChannelBindings
{
    int sources[kParserChannelTargetCount];
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    ParserChannelBindings();
    // With `check`, an invalid binding changes nothing. Target 0 only marks
    // the source; a source outside 0-31 (such as -1) marks no source bit.
    void Bind(int source, int target, bool check, ShaderErrors& errors);
    // Copies every target bound in other (source not -1); the rest stay.
    void Merge(const ParserChannelBindings& other);
};
} // namespace ZudadoDor
