/*
 * Turns the collected objects, clusters and gates into one byte block by copying the structs as
 * they lie in memory, header first.
 */
#include "Platform/Occlusion/Testing/TomeWriter.h"

#include <cstring>

namespace Occlusion
{
namespace
{
template<class T> void Append(std::vector<std::uint8_t>& bytes, const T* data, std::size_t count)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + count * sizeof(T));
    // An empty vector may return a null pointer, which memcpy must not be given.
    if (count != 0)
        std::memcpy(bytes.data() + at, data, count * sizeof(T));
}
} // namespace

std::vector<std::uint8_t> TomeWriter::Write() const
{
    // Works on a copy, so Write can be repeated. Magic, byte order and version pass through
    // unchanged, while the counts are replaced.
    TomeHeader written = header;
    written.objectCount = std::uint32_t(objects.size());
    written.clusterCount = std::uint32_t(clusters.size());
    written.gateCount = std::uint32_t(gates.size());
    // Two objects, two clusters and one gate give 32 + 64 + 48 + 36 = 180 bytes.
    written.byteSize = std::uint32_t(sizeof(TomeHeader) + objects.size() * sizeof(TomeObject) +
                                     clusters.size() * sizeof(TomeBox) + gates.size() * sizeof(TomeGate));
    if (header.byteSize != 0)
        written.byteSize = header.byteSize; // a test's own (wrong) size
    std::vector<std::uint8_t> bytes;
    Append(bytes, &written, 1);
    Append(bytes, objects.data(), objects.size());
    Append(bytes, clusters.data(), clusters.size());
    Append(bytes, gates.data(), gates.size());
    return bytes;
}
} // namespace Occlusion
