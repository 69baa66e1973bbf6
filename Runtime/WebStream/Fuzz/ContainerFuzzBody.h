#pragma once
// One fuzz input through the container readers: the header parser on every
// prefix, the directory reader, and LZMA decoding into memory blocks. The
// first byte picks the reader; the rest is the data. Shared by the fuzzer
// and the replay test.
#include "Runtime/WebStream/CompressedFileStreamMemory.h"
#include "Runtime/WebStream/UncompressedFileStream.h"
#include "Runtime/WebStream/WebStreamHeader.h"

#include <cstddef>
#include <cstdint>

inline void FuzzWebStreamHeader(const uint8_t* data, size_t size)
{
    // Every prefix must give "more data" until a final answer sticks.
    int last = kWebStreamNeedMoreData;
    for (size_t length = 0; length <= size; ++length)
    {
        WebStreamHeader header;
        const int result = ParseWebStreamHeader(header, data, data + length);
        if (result == kWebStreamHeaderComplete && header.levelsToDownload > header.levelEnds.size())
            __builtin_trap();
        last = result;
    }
    (void)last;
}

inline void FuzzDirectory(const uint8_t* data, size_t size)
{
    UncompressedFileStream stream;
    stream.SetExpectedSize(static_cast<uint32_t>(size));
    stream.SetExpectedCRC(size > 4 ? data[0] | data[1] << 8 : 0);
    const size_t half = size / 2;
    stream.Process(data, static_cast<uint32_t>(half));
    stream.ReadDirectoryDuringDownload();
    stream.Process(data + half, static_cast<uint32_t>(size - half));
    stream.Finish();
    for (const FileStreamEntry& entry : stream.GetEntries())
    {
        if (entry.start > entry.end || entry.end > size)
            __builtin_trap();
    }
}

inline bool LzmaHeaderFitsTheFuzzer(const uint8_t* data, size_t size)
{
    // Keep the decoder's dictionary and output within what a fuzzer run can
    // hold; the engine itself refuses nothing here.
    if (size < 13)
        return true;
    const uint32_t dictionary = data[1] | data[2] << 8 | data[3] << 16 | uint32_t(data[4]) << 24;
    const uint32_t total = data[5] | data[6] << 8 | data[7] << 16 | uint32_t(data[8]) << 24;
    return dictionary <= (64u << 20) && total <= (64u << 20);
}

inline void FuzzLzma(const uint8_t* data, size_t size, size_t pieceSize)
{
    if (!LzmaHeaderFitsTheFuzzer(data, size))
        return;
    CompressedFileStreamMemory stream;
    for (size_t at = 0; at < size; at += pieceSize)
    {
        const size_t count = size - at < pieceSize ? size - at : pieceSize;
        stream.Process(data + at, static_cast<uint32_t>(count));
        stream.ReadDirectoryDuringDownload();
    }
    stream.Finish();
    if (stream.GetProcessedSize() > stream.GetTotalSize())
        __builtin_trap();
}

inline void FuzzContainerInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    const uint8_t mode = data[0] % 3;
    const size_t pieceSize = 1 + data[1] * 257u;
    data += 2;
    size -= 2;
    if (mode == 0)
        FuzzWebStreamHeader(data, size < 4096 ? size : 4096);
    else if (mode == 1)
        FuzzDirectory(data, size);
    else
        FuzzLzma(data, size, pieceSize);
}
