#pragma once
// A presented frame as PNG bytes in memory: 8-bit RGBA, the rows handed
// bottom-up as GL reads them and stored top-down. The same pixels and
// settings give the same bytes every time.
#include <cstdint>
#include <vector>

struct FramePNGSettings
{
    int zlibLevel;    // 0-9
    int zlibStrategy; // Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ...
    int rowFilters;   // PNG_FILTER_* bits; more than one lets libpng choose per row
};

// What frames are written with: zlib level 1, no row filter, the fastest of
// the settings measured on a real classroom frame
// (Classes/Benchmarks/FrameEncodeBench.cpp) that still compresses the
// game's flat art well; filters and higher levels cost more time than the
// bytes they save.
extern const FramePNGSettings kFramePNGSettings;

// Replaces png with the encoded frame; false (png emptied) when libpng
// failed, which only running out of memory makes it do.
bool EncodeFramePNG(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& png,
                    const FramePNGSettings& settings = kFramePNGSettings);
