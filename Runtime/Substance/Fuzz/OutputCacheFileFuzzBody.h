#pragma once
// One fuzz input: the first byte picks the texture format of an output, the
// rest is a cache file, read back from a scratch file. A file the reader
// accepts holds exactly the mip chain its header names, every byte of which
// is read here.
#include "Runtime/Base/File.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Substance/ProceduralOutputCache.h"
#include "Runtime/Substance/SubstanceSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

inline void FuzzOutputCacheFile(const std::string& scratchPath, const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    constexpr int kFormats[] = {kTexFormatRGBA32, kTexFormatPVRTC_RGB4, kTexFormatPVRTC_RGBA4};
    const int format = kFormats[data[0] % 3];
    if (FILE* out = std::fopen(scratchPath.c_str(), "wb"))
    {
        std::fwrite(data + 1, 1, size - 1, out);
        std::fclose(out);
    }
    File file;
    if (!file.Open(scratchPath, kFileModeRead, kFileFlagSilent))
        return;
    SubstanceTextureResult result{};
    if (!ReadOutputCacheStream(file, format, result))
        return;
    const int mips = result.mipmaps != 0 ? result.mipmaps : CalculateMipMapCount3D(result.width, result.height, 1);
    const int bytes = CalculateMipChainSize(result.width, result.height, format, mips);
    if (bytes <= 0 || std::size_t(bytes) + kOutputCacheHeaderSize != size - 1)
        __builtin_trap();
    unsigned sum = 0;
    for (int i = 0; i < bytes; ++i)
        sum += static_cast<const std::uint8_t*>(result.buffer)[i];
    asm volatile("" : : "r"(sum));
    SubstanceSystem::OnFree(result.buffer);
}
