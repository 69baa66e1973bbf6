// Replays inputs through the fuzz body: everything the fuzzer ever saved
// under Fuzz/crashes, and a few hand-made inputs of the same kinds.
#include "Runtime/WebStream/Fuzz/ContainerFuzzBody.h"
#include "Tools/BundleWriter/BundleWriter.h"

#include "Runtime/Base/Testing/SavedFuzzInputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using BundleWriter::Bytes;

namespace
{
// Puts two control bytes before the data. The inputs below pair mode 0 with a container header, 1
// with a directory and 2 with an LZMA body; the second byte is the piece setting. Taking data by
// value leaves the caller's bytes unchanged for reuse.
Bytes WithMode(uint8_t mode, uint8_t piece, Bytes data)
{
    data.insert(data.begin(), {mode, piece});
    return data;
}
} // namespace

TEST(FuzzReplay, SavedInputsRunCleanly)
{
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const std::uint8_t* data, std::size_t size) { FuzzContainerInput(data, size); });
}

TEST(FuzzReplay, HandMadeInputsRunCleanly)
{
    const Bytes payload = BundleWriter::BuildPayload({{"CAB-a", Bytes(300, 'a')}});
    Bytes lzma = BundleWriter::EncodeLzma(payload, 1u << 16, false);
    Bytes hugeTotal = lzma;
    hugeTotal[5] = hugeTotal[6] = hugeTotal[7] = 0xff; // total near 16 MiB, data of 300 bytes
    Bytes unknownSize = BundleWriter::EncodeLzma(payload, 1u << 16, true);
    // Eight 0xff bytes in the size field mean "unknown size" in LZMA, so only the end marker
    // written above can end the data.
    std::fill(unknownSize.begin() + 5, unknownSize.begin() + 13, 0xff);
    // In 32 bits both ends wrap: 0xFFFFFFFF + 2 gives 1, and 10 + 0xFFFFFFFF gives 9.
    const Bytes wrappingDirectory = BundleWriter::BuildDirectory({{"CAB-a", 0xFFFFFFFFu, 2}, {"CAB-b", 10, 0xFFFFFFFFu}});
    Bytes hugeCount = BundleWriter::BuildDirectory({});
    // The directory now claims entries that have no bytes behind them.
    hugeCount[0] = 0xff;

    const Bytes inputs[] = {
        WithMode(0, 0, BundleWriter::BuildHeader({}, 100, 100)),
        WithMode(1, 0, wrappingDirectory),
        WithMode(1, 0, hugeCount),
        WithMode(2, 0, lzma),
        WithMode(2, 1, hugeTotal),
        WithMode(2, 9, unknownSize),
        WithMode(2, 0, Bytes(lzma.begin(), lzma.begin() + 20)),
    };
    // There is no result to compare; an input passes when the call returns.
    for (const Bytes& input : inputs)
        FuzzContainerInput(input.data(), input.size());
}
