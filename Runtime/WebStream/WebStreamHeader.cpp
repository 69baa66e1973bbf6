/*
 * Turns the first bytes of a download into header fields, reading them in stream order through one
 * forward-moving reader. Every call starts again at the first byte, so a caller can retry with a
 * longer prefix. Fields are written as they are read, which means a call that stops early leaves
 * some of them filled; headerComplete is what tells a full result from a partial one.
 */
#include "Runtime/WebStream/WebStreamHeader.h"

#include "Runtime/WebStream/BigEndianReader.h"

#include <cstring>

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    BigEndianReader reader{begin, end};
    header.headerComplete = false;

    std::string signature;
    if (!reader.ReadText(signature))
        return kWebStreamNeedMoreData;
    if (signature != "RuvovWeb" && signature != "RuvovRaw")
        return kWebStreamNotAContainer;
    header.compressed = signature == "RuvovWeb";

    if (!reader.ReadU32(header.streamVersion) || !reader.ReadText(header.versionText1) ||
        !reader.ReadText(header.versionText2) || !reader.ReadU32(header.reservedSize) ||
        !reader.ReadU32(header.headerSize))
        return kWebStreamNeedMoreData;

    // The whole header must be present before the rest is read.
    if (static_cast<uint64_t>(end - begin) < header.headerSize)
        return kWebStreamNeedMoreData;

    uint32_t levelCount = 0;
    if (!reader.ReadU32(header.levelsToDownload) || !reader.ReadU32(levelCount))
        return kWebStreamNeedMoreData;
    if (header.levelsToDownload > levelCount)
        return kWebStreamNotAContainer;

    // Each pair needs 8 bytes: a count the bytes cannot hold is cut off, and
    // is not allowed to size the vector first.
    if (static_cast<uint64_t>(levelCount) * 8 > static_cast<uint64_t>(reader.end - reader.at))
        return kWebStreamNeedMoreData;
    header.levelEnds.resize(levelCount);
    for (auto& level : header.levelEnds)
    {
        if (!reader.ReadU32(level.first) || !reader.ReadU32(level.second))
            return kWebStreamNeedMoreData;
    }

    // A header below version 2 carries no file size, so a reused struct must not keep an old one.
    header.completeFileSize = 0;
    if (header.streamVersion >= 2 && !reader.ReadU32(header.completeFileSize))
        return kWebStreamNeedMoreData;
    // The value is dropped, but from version 3 on the header is not complete without it.
    uint32_t skipped = 0;
    if (header.streamVersion >= 3 && !reader.ReadU32(skipped))
        return kWebStreamNeedMoreData;

    header.headerComplete = true;
    return kWebStreamHeaderComplete;
}
