#include "Platform/NetworkKit/StringCompressor.h"

#include "Platform/NetworkKit/BitStream.h"

#include <cstring>
#include <queue>

namespace
{
// Relative frequencies of bytes in short English texts: space, then letters
// by their usual order, digits and punctuation, everything else rare.
std::array<std::uint32_t, 256> ByteFrequencies()
{
    std::array<std::uint32_t, 256> weights;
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

const StringCompressor& StringCompressor::Instance()
{
    static const StringCompressor compressor;
    return compressor;
}

StringCompressor::StringCompressor()
{
    const std::array<std::uint32_t, 256> weights = ByteFrequencies();
    // Ties break on the node index, so the tree is the same on every host.
    using Entry = std::pair<std::uint64_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (int symbol = 0; symbol < 256; ++symbol)
    {
        Node leaf;
        leaf.symbol = symbol;
        m_Nodes.push_back(leaf);
        queue.push({weights[symbol], symbol});
    }
    while (queue.size() > 1)
    {
        Entry a = queue.top();
        queue.pop();
        Entry b = queue.top();
        queue.pop();
        Node inner;
        inner.child[0] = a.second;
        inner.child[1] = b.second;
        m_Nodes.push_back(inner);
        queue.push({a.first + b.first, int(m_Nodes.size() - 1)});
    }
    // Codes by a walk from the root.
    std::vector<std::pair<int, Code>> stack{{int(m_Nodes.size() - 1), Code{}}};
    while (!stack.empty())
    {
        auto [index, code] = stack.back();
        stack.pop_back();
        const Node& node = m_Nodes[index];
        if (node.symbol >= 0)
        {
            m_Codes[node.symbol] = code;
            continue;
        }
        for (int side = 0; side < 2; ++side)
            stack.push_back({node.child[side], Code{(code.bits << 1) | std::uint32_t(side), std::uint8_t(code.length + 1)}});
    }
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
