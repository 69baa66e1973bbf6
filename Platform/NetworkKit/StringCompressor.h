#pragma once
// Strings on a bit stream, Huffman-coded over a fixed table of byte
// frequencies (language 0, the only one): a typed 32-bit count of code bits,
// then the codes. Strings longer than kMaxStringLength are cut to it when
// encoded and refused when decoded.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class BitStream;

class StringCompressor
{
public:
    static constexpr std::size_t kMaxStringLength = 4096;

    // The one table, built when the program is compiled.
    static const StringCompressor& Instance();

    void EncodeString(std::string_view text, BitStream& stream, int languageID = 0) const;
    // False (the stream read up to the end of the field when its length
    // could be read) for a short stream, a bad code or an over-long string.
    bool DecodeString(std::string& text, BitStream& stream, int languageID = 0) const;

private:
    static constexpr int kNodeCount = 2 * 256 - 1;

    constexpr StringCompressor();

    struct Code
    {
        std::uint32_t bits = 0; // right-aligned
        std::uint8_t length = 0;
    };
    struct Node
    {
        int child[2] = {-1, -1};
        int symbol = -1;
    };
    std::array<Code, 256> m_Codes{};
    std::array<Node, kNodeCount> m_Nodes{}; // leaves by symbol, then inner nodes; root last
};
