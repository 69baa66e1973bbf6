// Writes a few well-formed inputs for each fuzz mode into the folder named
// on the command line (./build.sh fuzz).
#include "Tools/BundleWriter/BundleWriter.h"

#include <fstream>
#include <string>

using namespace BundleWriter;

// Lays out a seed as FuzzContainerInput reads it: mode byte, piece-size byte, then the data. The
// folder must exist already, since ofstream creates files but no directories.
static void WriteSeed(const std::string& folder, const std::string& name, uint8_t mode, const Bytes& data)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.put(static_cast<char>(mode));
    // Gives a piece size of 1 + 3 * 257 = 772 bytes, so a longer LZMA seed reaches the decoder in
    // several pieces.
    out.put(static_cast<char>(3));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string folder = argv[1];
    const std::vector<File> files = {{"CAB-a", Bytes(300, 'a')}, {"CAB-b.resS", Bytes(1000, 'b')}};
    const Bytes payload = BuildPayload(files);
    ContainerOptions options;
    WriteSeed(folder, "header-web", 0, BuildHeader(options, 1000, 2000));
    // The options are changed in place, so header-web has to be written before this, with the
    // defaults.
    options.compressed = false;
    options.streamVersion = 1;
    WriteSeed(folder, "header-raw-v1", 0, BuildHeader(options, 1000, 2000));
    WriteSeed(folder, "directory", 1, payload);
    WriteSeed(folder, "lzma", 2, EncodeLzma(payload, 1u << 16, false));
    WriteSeed(folder, "lzma-end-marker", 2, EncodeLzma(payload, 1u << 16, true));
    return 0;
}
