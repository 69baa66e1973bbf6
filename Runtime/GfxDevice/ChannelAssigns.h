#pragma once
// Which mesh vertex channel feeds which vertex input of the current pass.
// Channels: 0 position, 1 normal, 2 colour, 3 uv0, 4 uv1, 5 tangent. Inputs
// 1-28 (0 is no input). "Directly wired" while every bound input holds its
// own channel: 0 on 1, 1 on 3, 2 on 2, 3 on 5, 4 on 6, 5 on 7.
#include <cstdint>
#include <string>

constexpr int kVertexInputCount = 29;
constexpr uint8_t kNoChannel = 255;
// The colour channel and the vertex input it feeds when directly wired.
constexpr int kColorChannel = 2;
constexpr int kColorInput = 2;

class ChannelAssigns
{
public:
    ChannelAssigns();

    // Input 0 only marks the channel as used; inputs past 28 are ignored.
    void Bind(int channel, int input);
    void Unbind(int input);

    uint32_t GetTargetMap() const { return m_TargetMap; }
    uint32_t GetSourceMap() const { return m_SourceMap; }
    // The channel feeding the input, kNoChannel when none.
    int GetSourceForTarget(int input) const { return m_Channels[input]; }
    bool IsDirectlyWired() const { return m_DirectlyWired; }

private:
    void UpdateDirectlyWired();

    uint32_t m_TargetMap = 0;
    uint32_t m_SourceMap = 0;
    uint8_t m_Channels[kVertexInputCount];
    bool m_DirectlyWired = true;
};

// "VERTEX" 0, "NORMAL" 1, "COLOR" 2, "TEXCOORD" 3, "TEXCOORD1" 4,
// "TANGENT" 5, compared in ASCII upper case; -1 for any other name.
int GetShaderChannelFromName(const std::string& name);
