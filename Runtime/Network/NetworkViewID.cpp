/*
 * Packs view IDs into the bit stream and unpacks them, choosing the shortest form that holds the
 * values. Write tests the ranges before its first bit goes out. Read peeks at 16 bits, decodes a
 * short form through FromShortForm, and otherwise takes single flags and fields. Nothing on the
 * wire names a field, so both must keep the same order and widths.
 */
#include "Runtime/Network/NetworkViewID.h"

#include "Platform/NetworkKit/BitStream.h"
#include "Runtime/Base/StringFormat.h"

namespace
{
// The value's bytes go in memory order, on a little-endian host the low byte first: id 300 (0x12C)
// in 10 bits is 0x2C, then the two bits 01. SplitField undoes this same order.
void WriteField(BitStream& stream, std::uint32_t value, std::uint32_t bits)
{
    stream.WriteBits(reinterpret_cast<const std::uint8_t*>(&value), bits);
}

std::uint32_t ReadField(BitStream& stream, std::uint32_t bits)
{
    // The read fills only `bits` bits, so the higher ones must start clear.
    std::uint32_t value = 0;
    stream.ReadBits(reinterpret_cast<std::uint8_t*>(&value), bits);
    return value;
}

bool ReadFlag(BitStream& stream)
{
    bool bit = false;
    stream.ReadBit(bit);
    return bit;
}
} // namespace

std::string NetworkViewID::ToString() const
{
    if (type == 1)
        return Format("SceneID: %u Level Prefix: %u", id, levelPrefix);
    return Format("AllocatedID: %u", id);
}

bool NetworkViewID::Write(const NetworkViewID& viewID, BitStream& stream)
{
    if (viewID.type == 1)
    {
        // Prefix 3 with id 1000 fits 4 + 10 bits; prefix 16 or id 1024 needs the 32-bit form.
        if (viewID.id < 1024 && viewID.levelPrefix <= 15)
        {
            stream.WriteBit(false);
            stream.WriteBit(false);
            WriteField(stream, viewID.levelPrefix, 4);
            WriteField(stream, viewID.id, 10);
            return true;
        }
        if (viewID.id > 16383 || viewID.levelPrefix > 32767)
            return false;
        stream.WriteBit(true);
        stream.WriteBit(false);
        stream.WriteBit(false);
        WriteField(stream, viewID.levelPrefix, 15);
        WriteField(stream, viewID.id, 14);
        return true;
    }
    // Any type other than 1 lands here and reads back as type 0, without its level prefix.
    if (viewID.id <= 16383)
    {
        stream.WriteBit(false);
        stream.WriteBit(true);
        WriteField(stream, viewID.id, 14);
        return true;
    }
    if (viewID.id > kMaxAllocatedID)
        return false;
    stream.WriteBit(true);
    stream.WriteBit(false);
    stream.WriteBit(true);
    WriteField(stream, viewID.id, 29);
    return true;
}

namespace
{
// The next 16 bits, the first highest; at least 16 must be unread.
std::uint32_t Peek16(const BitStream& stream)
{
    const std::uint8_t* bytes = stream.GetData() + stream.GetReadOffset() / 8;
    const std::uint32_t shift = stream.GetReadOffset() % 8;
    // A third byte holds the last bits only off a byte boundary.
    const std::uint32_t window = (std::uint32_t(bytes[0]) << 16) | (std::uint32_t(bytes[1]) << 8) | (shift != 0 ? bytes[2] : 0u);
    // At shift 3 the 24-bit window moves down 5 bits, and the mask removes the 3 bits already
    // read.
    return (window >> (8 - shift)) & 0xFFFFu;
}

} // namespace

bool NetworkViewID::Read(NetworkViewID& viewID, BitStream& stream)
{
    const std::uint32_t start = stream.GetReadOffset();
    viewID = NetworkViewID();
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    // The two 16-bit forms, the usual ones, from one window.
    if (const std::uint32_t word = Peek16(stream); (word & 0x8000u) == 0)
    {
        viewID = FromShortForm(word);
        stream.SetReadOffset(start + 16);
        return true;
    }
    ReadFlag(stream); // set: one of the longer forms
    const bool second = ReadFlag(stream);
    // Two flags are consumed by now, so 30 more bits complete a 32-bit form and 62 a 64-bit one.
    if (stream.GetNumberOfUnreadBits() < (second ? 62u : 30u))
    {
        stream.SetReadOffset(start);
        return false;
    }
    const bool allocated = ReadFlag(stream);
    viewID.type = allocated ? 0 : 1;
    if (second)
        return true; // the 64-bit form: its type only
    if (allocated)
        viewID.id = ReadField(stream, 29);
    else
    {
        viewID.levelPrefix = ReadField(stream, 15);
        viewID.id = ReadField(stream, 14);
    }
    return true;
}
