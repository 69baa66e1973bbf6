#pragma once
// The baked occlusion data ("tome"): static objects with their user index,
// cluster and box, clusters as boxes, and gates joining two clusters. Bytes
// are little-endian 32-bit words: a header, then the three arrays.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Occlusion
{
constexpr std::uint32_t kTomeMagic = 0x454D4F54;     // "TOME"
constexpr std::uint32_t kTomeByteOrder = 0x01020304; // reads 0x04030201 when swapped
constexpr std::uint32_t kTomeVersion = 1;
constexpr std::uint32_t kNoCluster = 0xFFFFFFFFu;

struct TomeBox
{
    float min[3];
    float max[3];
};

struct TomeHeader
{
    std::uint32_t magic;
    std::uint32_t byteOrder;
    std::uint32_t version;
    std::uint32_t byteSize;
    std::uint32_t objectCount;
    std::uint32_t clusterCount;
    std::uint32_t gateCount;
    std::uint32_t reserved;
};

struct TomeObject
{
    std::uint32_t userIndex;
    std::uint32_t cluster; // kNoCluster: tested by frustum only
    TomeBox box;
};

struct TomeGate
{
    std::uint32_t userIndex;
    std::uint32_t clusterA;
    std::uint32_t clusterB;
    TomeBox box;
};

enum class TomeStatus
{
    kOK,
    kTruncated,
    kBadMagic,
    kBadByteOrder,
    kBadVersion,
    kBadAlignment,
    kBadIndex,
};

class Tome
{
public:
    int GetStaticObjectCount() const { return int(m_Objects.size()); }
    int GetClusterCount() const { return int(m_Clusters.size()); }
    int GetGateCount() const { return int(m_Gates.size()); }
    std::uint32_t GetObjectUserIndex(int index) const { return m_Objects[index].userIndex; }
    std::uint32_t GetGateUserIndex(int index) const { return m_Gates[index].userIndex; }
    const TomeObject& GetObject(int index) const { return m_Objects[index]; }
    const TomeBox& GetCluster(int index) const { return m_Clusters[index]; }
    const TomeGate& GetGate(int index) const { return m_Gates[index]; }
    const TomeHeader& GetHeader() const { return m_Header; }
    std::size_t GetByteSize() const { return m_Header.byteSize; }
    // The bytes it was loaded from, for writing the level back.
    const std::uint8_t* GetBytes() const { return m_Bytes.data(); }

private:
    friend Tome* LoadTome(const void*, std::size_t, TomeStatus*);
    TomeHeader m_Header{};
    std::vector<TomeObject> m_Objects;
    std::vector<TomeBox> m_Clusters;
    std::vector<TomeGate> m_Gates;
    std::vector<std::uint8_t> m_Bytes;
};

// The header's verdict: magic word, byte order, version and alignment (the
// byte size a multiple of 4). Shorter than a header is kTruncated.
TomeStatus CheckTomeHeader(const void* data, std::size_t size);
// Null unless the header passes, the arrays fit in the bytes and every
// cluster index points into the cluster array; `status` says why.
Tome* LoadTome(const void* data, std::size_t size, TomeStatus* status = nullptr);
void FreeTome(Tome* tome);
// The status test of a loaded tome (its header again).
TomeStatus GetTomeStatus(const Tome& tome);
// Bytes of a gate-state buffer for the tome: one bit per gate, whole words.
std::size_t GetGateStateBufferSize(const Tome& tome);
} // namespace Occlusion
