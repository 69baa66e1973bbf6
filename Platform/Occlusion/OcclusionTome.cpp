/*
 * Turns a block of bytes into a Tome: the header is checked first, then objects, clusters and
 * gates are copied out in that order, and finally their cluster indices are validated. The tome
 * keeps its own copies, so the input may be released after loading. A failure at any step discards
 * the partial tome and yields null together with a status.
 */
#include "Platform/Occlusion/OcclusionTome.h"

#include <cstring>

namespace Occlusion
{
namespace
{
template<class T> bool ReadArray(const unsigned char* bytes, std::size_t size, std::size_t& offset, std::uint32_t count,
                                 std::vector<T>& out)
{
    const std::size_t need = std::size_t(count) * sizeof(T);
    // Expects offset <= size, or the subtraction would wrap. Dividing avoids overflow for huge
    // counts: with 60 bytes left and 16-byte elements, 60 / 16 = 3, so a count of 4 is refused
    // with offset and output untouched.
    if (count > (size - offset) / sizeof(T) || offset + need > size)
        return false;
    out.resize(count);
    if (need != 0)
        std::memcpy(out.data(), bytes + offset, need);
    offset += need;
    return true;
}

TomeStatus CheckHeader(const TomeHeader& header)
{
    // The first mismatch decides the status. Byte order comes before version because a swapped
    // version number could not be compared.
    if (header.magic != kTomeMagic)
        return TomeStatus::kBadMagic;
    if (header.byteOrder != kTomeByteOrder)
        return TomeStatus::kBadByteOrder;
    if (header.version != kTomeVersion)
        return TomeStatus::kBadVersion;
    if (header.byteSize % 4 != 0)
        return TomeStatus::kBadAlignment;
    return TomeStatus::kOK;
}
} // namespace

TomeStatus CheckTomeHeader(const void* data, std::size_t size)
{
    if (data == nullptr || size < sizeof(TomeHeader))
        return TomeStatus::kTruncated;
    TomeHeader header;
    // Copied out rather than cast, so the data needs no particular alignment.
    std::memcpy(&header, data, sizeof header);
    return CheckHeader(header);
}

Tome* LoadTome(const void* data, std::size_t size, TomeStatus* status)
{
    TomeStatus result = CheckTomeHeader(data, size);
    Tome* tome = nullptr;
    if (result == TomeStatus::kOK)
    {
        tome = new Tome();
        std::memcpy(&tome->m_Header, data, sizeof(TomeHeader));
        const TomeHeader& header = tome->m_Header;
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t offset = sizeof(TomeHeader);
        // The size tests must come first: they keep reads within the input and make ReadArray's
        // subtraction valid. Bytes beyond byteSize are ignored.
        if (header.byteSize > size || header.byteSize < offset ||
            !ReadArray(bytes, header.byteSize, offset, header.objectCount, tome->m_Objects) ||
            !ReadArray(bytes, header.byteSize, offset, header.clusterCount, tome->m_Clusters) ||
            !ReadArray(bytes, header.byteSize, offset, header.gateCount, tome->m_Gates))
            result = TomeStatus::kTruncated;
        // Queries use these indices without checking them, so one out of range must fail the load.
        // Testing the result first keeps an earlier kTruncated from being overwritten.
        const std::uint32_t clusters = header.clusterCount;
        for (const TomeObject& object : tome->m_Objects)
            if (result == TomeStatus::kOK && object.cluster != kNoCluster && object.cluster >= clusters)
                result = TomeStatus::kBadIndex;
        for (const TomeGate& gate : tome->m_Gates)
            if (result == TomeStatus::kOK && (gate.clusterA >= clusters || gate.clusterB >= clusters))
                result = TomeStatus::kBadIndex;
        if (result != TomeStatus::kOK)
        {
            delete tome;
            tome = nullptr;
        }
        else
            tome->m_Bytes.assign(bytes, bytes + header.byteSize);
    }
    if (status != nullptr)
        *status = result;
    return tome;
}

void FreeTome(Tome* tome) { delete tome; }

TomeStatus GetTomeStatus(const Tome& tome) { return CheckHeader(tome.GetHeader()); }

// One bit per gate, rounded up to 32-bit words: 33 gates need 2 words, 8 bytes, and no gates need
// 0.
std::size_t GetGateStateBufferSize(const Tome& tome) { return std::size_t((tome.GetGateCount() + 31) / 32) * 4; }
} // namespace Occlusion
