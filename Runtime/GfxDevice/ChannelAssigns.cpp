#include "Runtime/GfxDevice/ChannelAssigns.h"

#include "Runtime/Base/StringUtility.h"

#include <cstring>

namespace
{
// The input each channel is wired to directly.
constexpr int kDirectInputForChannel[] = {1, 3, 2, 5, 6, 7};
constexpr int kChannelCount = 6;

bool IsDirectPair(int channel, int input)
{
    return channel >= 0 && channel < kChannelCount && kDirectInputForChannel[channel] == input;
}
} // namespace

ChannelAssigns::ChannelAssigns() { std::memset(m_Channels, kNoChannel, sizeof(m_Channels)); }

void ChannelAssigns::Bind(int channel, int input)
{
    if (channel < 0 || channel >= 32 || input < 0 || input >= kVertexInputCount)
        return;
    if (input != 0)
    {
        m_Channels[input] = static_cast<uint8_t>(channel);
        m_TargetMap |= 1u << input;
    }
    m_SourceMap |= 1u << channel;
    if (m_DirectlyWired)
        m_DirectlyWired = IsDirectPair(channel, input);
}

void ChannelAssigns::Unbind(int input)
{
    if (input < 0 || input >= kVertexInputCount)
        return;
    m_TargetMap &= ~(1u << input);
    m_Channels[input] = kNoChannel;
    UpdateDirectlyWired();
}

void ChannelAssigns::UpdateDirectlyWired()
{
    m_DirectlyWired = true;
    for (int input = 0; input < kVertexInputCount; ++input)
        if (m_Channels[input] != kNoChannel && !IsDirectPair(m_Channels[input], input))
            m_DirectlyWired = false;
}

int GetShaderChannelFromName(const std::string& name)
{
    static const char* const kNames[] = {"VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"};
    const std::string upper = ToUpperAscii(name);
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (upper == kNames[channel])
            return channel;
    return -1;
}
