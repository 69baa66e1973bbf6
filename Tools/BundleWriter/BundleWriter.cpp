/*
 * Builds a container as bytes in memory: a header followed by a payload that is LZMA-coded or
 * stored as it is. BuildPayload sets the files behind their directory, and BuildContainer codes
 * that before it asks for the header, which has to state both the decompressed and the final body
 * size. Numbers are big-endian, except in the LZMA header, where they are little-endian. The
 * functions share no state and have no order of calls beyond this.
 */
#include "Tools/BundleWriter/BundleWriter.h"

#include <lzma.h>

#include <algorithm>
#include <stdexcept>

namespace BundleWriter
{
// The high byte goes first: 0x01020304 is appended as 01 02 03 04.
void AppendU32(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void AppendText(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// The offsets and sizes are written as given, without a check against any data.
Bytes BuildDirectory(const std::vector<DirectoryEntry>& entries)
{
    Bytes out;
    AppendU32(out, static_cast<uint32_t>(entries.size()));
    for (const DirectoryEntry& entry : entries)
    {
        AppendText(out, entry.name);
        AppendU32(out, entry.offset);
        AppendU32(out, entry.size);
    }
    return out;
}

Bytes BuildPayload(const std::vector<File>& files)
{
    // The offsets depend on the directory's length, so it is counted before the directory exists:
    // 4 for the count, then for each file its name, a zero and two words. One file "a" gives 4 + 1
    // + 1 + 8 = 14, so its data start at byte 14. This must stay in step with BuildDirectory.
    size_t directorySize = 4;
    for (const File& file : files)
        directorySize += file.name.size() + 1 + 8;

    std::vector<DirectoryEntry> entries;
    uint32_t offset = static_cast<uint32_t>(directorySize);
    for (const File& file : files)
    {
        entries.push_back({file.name, offset, static_cast<uint32_t>(file.data.size())});
        // Files follow each other without padding, so an empty file has the same offset as the
        // next one.
        offset += static_cast<uint32_t>(file.data.size());
    }
    Bytes out = BuildDirectory(entries);
    for (const File& file : files)
        out.insert(out.end(), file.data.begin(), file.data.end());
    return out;
}

Bytes BuildHeader(const ContainerOptions& options, uint32_t decompressedSize, uint32_t bodySize)
{
    std::vector<LevelEnd> levels = options.levelEnds;
    if (levels.empty())
        levels.push_back({decompressedSize, decompressedSize});

    Bytes fields;
    AppendText(fields, options.compressed ? "RuvovWeb" : "RuvovRaw");
    AppendU32(fields, options.streamVersion);
    AppendText(fields, options.versionText1);
    AppendText(fields, options.versionText2);
    AppendU32(fields, options.reservedSize);
    // The header's length is known only once the texts and levels are in, so a zero holds its
    // place and the position is remembered.
    const size_t headerSizeAt = fields.size();
    AppendU32(fields, 0);
    AppendU32(fields, options.levelsToDownload);
    AppendU32(fields, static_cast<uint32_t>(levels.size()));
    for (const LevelEnd& level : levels)
    {
        AppendU32(fields, level.firstEnd);
        AppendU32(fields, level.end);
    }
    // Version 2 adds the word for the whole length, filled in below; version 3 adds one more,
    // which stays zero.
    const size_t completeSizeAt = fields.size();
    if (options.streamVersion >= 2)
        AppendU32(fields, 0);
    if (options.streamVersion >= 3)
        AppendU32(fields, 0);
    fields.resize(fields.size() + options.headerPadding, 0);

    // The size is taken after the padding so that the body starts where the header says it does.
    const uint32_t headerSize = static_cast<uint32_t>(fields.size());
    Bytes patch;
    AppendU32(patch, headerSize);
    // The bytes are overwritten in place, so nothing behind them shifts.
    std::copy(patch.begin(), patch.end(), fields.begin() + headerSizeAt);
    if (options.streamVersion >= 2)
    {
        patch.clear();
        AppendU32(patch, headerSize + bodySize);
        std::copy(patch.begin(), patch.end(), fields.begin() + completeSizeAt);
    }
    return fields;
}

Bytes EncodeLzma(const Bytes& data, uint32_t dictionarySize, bool endMarker)
{
    lzma_options_lzma options;
    // The preset call returns true on failure.
    if (lzma_lzma_preset(&options, 6))
        throw std::runtime_error("lzma preset failed");
    options.dict_size = dictionarySize;
    options.ext_flags = endMarker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
    lzma_set_ext_size(options, data.size());

    // The second entry ends the filter chain. A raw encoder writes no header of its own, so the 13
    // bytes in front are laid out by hand.
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    // Properties: the lc/lp/pb byte and the dictionary size, little-endian.
    Bytes out(13, 0);
    // Preset 6 has lc 3, lp 0 and pb 2, which gives (2 * 5 + 0) * 9 + 3 = 93.
    out[0] = static_cast<uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc);
    for (int i = 0; i < 4; ++i)
        out[1 + i] = static_cast<uint8_t>(dictionarySize >> (8 * i));
    const uint64_t size = data.size();
    for (int i = 0; i < 8; ++i)
        out[5 + i] = static_cast<uint8_t>(size >> (8 * i));

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK)
        throw std::runtime_error("lzma encoder set-up failed");
    // The coder gets a single call and must finish within it, so the buffer has room to spare for
    // data that do not shrink. Should it still run out, the result is not LZMA_STREAM_END and the
    // function throws.
    out.resize(13 + data.size() + data.size() / 2 + 4096);
    stream.next_in = data.data();
    stream.avail_in = data.size();
    stream.next_out = out.data() + 13;
    stream.avail_out = out.size() - 13;
    const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
    // Output began at byte 13, so this difference already includes the header.
    const size_t written = out.size() - stream.avail_out;
    // The coder's memory is released before the result is checked, so the throw does not leak it.
    lzma_end(&stream);
    if (result != LZMA_STREAM_END)
        throw std::runtime_error("lzma encoding failed");
    out.resize(written);
    return out;
}

Bytes BuildContainer(const ContainerOptions& options, const Bytes& payload)
{
    const Bytes body = options.compressed ? EncodeLzma(payload, options.dictionarySize, options.lzmaEndMarker) : payload;
    // The first size is the payload's before coding; for a stored body the two are equal.
    Bytes out = BuildHeader(options, static_cast<uint32_t>(payload.size()), static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes BuildContainer(const ContainerOptions& options, const std::vector<File>& files)
{
    return BuildContainer(options, BuildPayload(files));
}
} // namespace BundleWriter
