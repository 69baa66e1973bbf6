#pragma once
// The header of a downloadable container ("RuvovWeb": LZMA body, "RuvovRaw":
// stored body) and its parser, which works on any prefix of a download.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct WebStreamHeader
{
    uint32_t streamVersion = 0;
    std::string versionText1;
    std::string versionText2;
    uint32_t reservedSize = 0;
    uint32_t headerSize = 0;
    uint32_t completeFileSize = 0;
    uint32_t levelsToDownload = 0;
    // Per level: a first end offset (kept only) and the level's end within
    // the decompressed data.
    std::vector<std::pair<uint32_t, uint32_t>> levelEnds;
    bool headerComplete = false;
    bool compressed = false;
};

enum WebStreamParseResult
{
    kWebStreamHeaderComplete = 0,
    kWebStreamNeedMoreData = 1,
    kWebStreamNotAContainer = 2,
};

// Parses [begin, end). Returns a WebStreamParseResult.
int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);
