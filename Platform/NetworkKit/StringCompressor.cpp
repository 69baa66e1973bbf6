#include "Platform/NetworkKit/StringCompressor.h"

#include "Platform/NetworkKit/BitStream.h"

#include <cstring>

namespace
{
// Relative frequencies of bytes in short English texts: space, then letters
// by their usual order, digits and punctuation, everything else rare.
constexpr std::array<std::uint32_t, 256> ByteFrequencies()
{
    std::array<std::uint32_t, 256> weights{};
    weights.fill(1);
    for (int c = 32; c < 127; ++c)
        weights[c] = 20;
    const char* byFrequency = "etaoinshrdlcumwfgypbvkjxqz";
    for (int i = 0; byFrequency[i] != 0; ++i)
    {
        weights[std::uint8_t(byFrequency[i])] = 2000u - std::uint32_t(i) * 70u;
        weights[std::uint8_t(byFrequency[i] - 'a' + 'A')] = 200u - std::uint32_t(i) * 6u;
    }
    for (int c = '0'; c <= '9'; ++c)
        weights[c] = 150;
    weights[' '] = 3000;
    weights['.'] = weights[','] = weights['_'] = 200;
    return weights;
}
} // namespace

constexpr StringCompressor::StringCompressor()
{
    // Huffman's construction: the two lightest free nodes are joined, ties
    // broken on the node index, so the tree is the same on every host.
    const std::array<std::uint32_t, 256> weights = ByteFrequencies();
    std::array<std::uint64_t, kNodeCount> weight{};
    std::array<bool, kNodeCount> free{};
    for (int symbol = 0; symbol < 256; ++symbol)
    {
        m_Nodes[symbol].symbol = symbol;
        weight[symbol] = weights[symbol];
        free[symbol] = true;
    }
    auto takeLightest = [&](int count) {
        int lightest = -1;
        for (int i = 0; i < count; ++i)
            if (free[i] && (lightest < 0 || weight[i] < weight[lightest]))
                lightest = i;
        free[lightest] = false;
        return lightest;
    };
    for (int next = 256; next < kNodeCount; ++next)
    {
        const int a = takeLightest(next);
        const int b = takeLightest(next);
        m_Nodes[next].child[0] = a;
        m_Nodes[next].child[1] = b;
        weight[next] = weight[a] + weight[b];
        free[next] = true;
    }
    // Codes by a walk from the root; a node's children come after the codes
    // of its parents, so one pass from the root down gives every code.
    std::array<Code, kNodeCount> codes{};
    for (int index = kNodeCount - 1; index >= 256; --index)
        for (int side = 0; side < 2; ++side)
            codes[m_Nodes[index].child[side]] =
                Code{(codes[index].bits << 1) | std::uint32_t(side), std::uint8_t(codes[index].length + 1)};
    for (int symbol = 0; symbol < 256; ++symbol)
        m_Codes[symbol] = codes[symbol];
}

const StringCompressor& StringCompressor::Instance()
{
    static const StringCompressor kCompressor; // built once at first use: its tables exceed constant-evaluation limits
    return kCompressor;
}

void StringCompressor::EncodeString(std::string_view text, BitStream& stream, int) const
{
    if (text.size() > kMaxStringLength)
        text = text.substr(0, kMaxStringLength);
    std::uint32_t bitCount = 0;
    for (char c : text)
        bitCount += m_Codes[std::uint8_t(c)].length;
    stream.Write(bitCount);
    for (char c : text)
    {
        const Code& code = m_Codes[std::uint8_t(c)];
        for (int b = code.length; b-- > 0;)
            stream.WriteBit((code.bits >> b) & 1u);
    }
}

bool StringCompressor::DecodeString(std::string& text, BitStream& stream, int) const
{
    std::uint32_t bitCount = 0;
    if (!stream.Read(bitCount))
        return false;
    if (bitCount > stream.GetNumberOfUnreadBits())
    {
        stream.IgnoreBits(stream.GetNumberOfUnreadBits());
        return false;
    }
    const std::uint32_t end = stream.GetReadOffset() + bitCount;
    std::string decoded;
    const int root = int(m_Nodes.size() - 1);
    int node = root;
    while (stream.GetReadOffset() < end)
    {
        bool bit = false;
        stream.ReadBit(bit);
        node = m_Nodes[node].child[bit ? 1 : 0];
        if (m_Nodes[node].symbol < 0)
            continue;
        if (decoded.size() == kMaxStringLength)
        {
            stream.SetReadOffset(end);
            return false;
        }
        decoded.push_back(char(m_Nodes[node].symbol));
        node = root;
    }
    if (node != root) // the field ended inside a code
        return false;
    text = std::move(decoded);
    return true;
}
