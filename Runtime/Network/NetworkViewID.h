#pragma once
// Names a network view on every peer: scene IDs (type 1) are numbered per
// level under the level prefix, allocated IDs (type 0) come from the
// server's batches. All zero means no view. On the wire a compact form of
// 16 or 32 bits (below); the level prefix of a scene ID is not stored.
//   0 0  scene, prefix 4 bits, id 10 bits      0 1  allocated, id 14 bits
//   1 0 0 scene, prefix 15 bits, id 14 bits    1 0 1 allocated, id 29 bits
//   1 1  a 64-bit form, read (third bit = allocated) but never written
#include <cstdint>
#include <string>

class BitStream;

struct NetworkViewID
{
    std::uint32_t levelPrefix = 0;
    std::uint32_t id = 0;
    std::uint32_t type = 0; // 1 scene ID, 0 allocated ID

    static constexpr std::uint32_t kMaxAllocatedID = 0x1FFFFFFFu;

    void SetSceneID(std::uint32_t sceneID) { *this = NetworkViewID{0, sceneID, 1}; }
    void SetAllocatedID(std::uint32_t allocatedID) { *this = NetworkViewID{0, allocatedID, 0}; }
    bool IsSceneID() const { return type == 1; }
    bool IsNone() const { return levelPrefix == 0 && id == 0 && type == 0; }

    std::string ToString() const;
    bool operator==(const NetworkViewID& other) const
    {
        return levelPrefix == other.levelPrefix && id == other.id && type == other.type;
    }
    bool operator!=(const NetworkViewID& other) const { return !(*this == other); }

    // Appends the compact form; false, writing nothing, for an ID beyond
    // the long forms (scene id > 16383 or prefix > 32767; allocated id >
    // kMaxAllocatedID).
    static bool Write(const NetworkViewID& viewID, BitStream& stream);
    // False, with `viewID` all zero and the stream where it was, when the
    // stream holds too few bits for the form its first bits announce.
    static bool Read(NetworkViewID& viewID, BitStream& stream);
    // The ID of a 16-bit form (first bit clear) from its 16 bits, the first
    // bit highest.
    static NetworkViewID FromShortForm(std::uint32_t bits)
    {
        if ((bits & 0x4000u) == 0)
            return NetworkViewID{(bits >> 10) & 0xFu, SplitField(bits & 0x3FFu, 10), 1};
        return NetworkViewID{0, SplitField(bits & 0x3FFFu, 14), 0};
    }

private:
    // A field of `count` (9 to 16) bits as the stream's field reads give it:
    // its first eight bits are the low byte, the rest the next byte.
    static std::uint32_t SplitField(std::uint32_t bits, std::uint32_t count)
    {
        return (bits >> (count - 8)) | ((bits & ((1u << (count - 8)) - 1u)) << 8);
    }
};
