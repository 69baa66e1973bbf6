/*
 * Keeps rendered outputs on disk and brings them back in place of a render. Loading reads each
 * output's file, checks its header against the texture and hands the restored pixels to the
 * substance system; saving writes the outputs that had to be rendered. An info file in the entry
 * folder lists the cached paths, and both directions update it as files are added or dropped. The
 * set of restored UIDs links the two: loading fills it, and saving skips what it holds.
 */
#include "Runtime/Substance/ProceduralOutputCache.h"

#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/WriteFileAtomically.h"
#include "Runtime/Base/File.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/Caching/CachingManager.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/SubstanceSystem.h"

#include <algorithm>
#include <vector>

namespace
{
// The largest side a texture accepts; it also keeps mip-chain sizes in range.
constexpr int kLargestCachedOutputSide = 10000;

bool IsCachingMaterial(const ProceduralMaterial& material)
{
    const int behavior = material.GetLoadingBehavior();
    return behavior == ProceduralMaterial::kLoadGenerateCached || behavior == ProceduralMaterial::kLoadNothingCached;
}

std::uint16_t ReadCacheU16(const std::uint8_t* bytes) { return std::uint16_t(bytes[0] | bytes[1] << 8); }

std::uint32_t ReadCacheU32(const std::uint8_t* bytes)
{
    // Each byte is widened before its shift, because a byte of 128 or more shifted left by 24
    // would not fit a signed int. Putting the value together from bytes also keeps the file format
    // independent of the machine's byte order.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
}

void WriteCacheU16(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = std::uint8_t(value);
    bytes[1] = std::uint8_t(value >> 8);
}

void WriteCacheU32(std::uint8_t* bytes, std::uint32_t value)
{
    // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes[i] = std::uint8_t(value >> (8 * i));
}

void ForgetCachePath(std::vector<std::string>& paths, const std::string& path)
{
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

std::vector<std::string> ReadEntryPaths(const std::string& folder)
{
    std::vector<std::string> paths;
    // A list that cannot be read counts as an empty one, so a half-read list is not used. Loading
    // then reports nothing cached, and saving starts a new list.
    if (!ReadCacheInfoFile(folder, nullptr, &paths))
        paths.clear();
    return paths;
}
} // namespace

std::string GetSubstanceCacheFolderName(const Hash128& hash)
{
    std::string name;
    // Bytes 1, 35 and 255 add "135255" to the name. Entries are found again by this name alone, so
    // another way of writing it would leave existing folders unused.
    for (std::uint8_t byte : hash.bytes)
        name += std::to_string(unsigned(byte));
    return name;
}

std::string GetSubstanceCacheFolder(const ProceduralMaterial& material)
{
    return GetCachingManager().GetCurrentCache().GetFolder(GetSubstanceCacheFolderName(material.GetHash()), true);
}

std::string GetOutputCacheFilePath(const std::string& folder, const ProceduralTexture& texture)
{
    // The info file lists these same strings, and they are searched by plain comparison, so
    // loading and saving must both build their paths here.
    return folder + "/" + Format("%u.cache", texture.GetOutputUID());
}

void EncodeOutputCacheHeader(const SubstanceTextureResult& result, std::uint32_t pixelBytes,
                             std::uint8_t header[kOutputCacheHeaderSize])
{
    WriteCacheU32(header, 0); // the writer's buffer address means nothing to a reader
    WriteCacheU16(header + 4, result.width);
    WriteCacheU16(header + 6, result.height);
    header[8] = result.format;
    header[9] = result.reserved9;
    header[10] = result.mipmaps;
    header[11] = result.reserved11;
    WriteCacheU32(header + 12, pixelBytes);
}

bool DecodeOutputCacheHeader(const std::uint8_t header[kOutputCacheHeaderSize], int textureFormat,
                             SubstanceTextureResult& result, std::uint32_t& pixelBytes)
{
    // The record is filled in before the checks, so after a false return it holds unchecked
    // values; its buffer is null either way.
    result = SubstanceTextureResult{};
    result.width = ReadCacheU16(header + 4);
    result.height = ReadCacheU16(header + 6);
    result.format = header[8];
    result.reserved9 = header[9];
    result.mipmaps = header[10];
    result.reserved11 = header[11];
    pixelBytes = ReadCacheU32(header + 12);
    if (result.width == 0 || result.height == 0 || result.width > kLargestCachedOutputSide ||
        result.height > kLargestCachedOutputSide)
        return false;
    // The sides are checked before this point, so the mip count and the chain size are computed
    // only for sides from 1 to the limit.
    const int fullChain = CalculateMipMapCount3D(result.width, result.height, 1);
    if (result.mipmaps > fullChain)
        return false;
    // A stored count of 0 stands for the full chain: a 4 by 4 output then has 3 levels, or 21
    // pixels, which is 84 bytes at four bytes each.
    const int mips = result.mipmaps != 0 ? result.mipmaps : fullChain;
    // The size follows from the texture's own format; the format byte in the header is carried
    // along but not compared.
    const int expected = CalculateMipChainSize(result.width, result.height, textureFormat, mips);
    // The sign is tested first, since a negative size would turn into a large unsigned number.
    return expected > 0 && pixelBytes == std::uint32_t(expected);
}

bool ReadOutputCacheStream(File& file, int textureFormat, SubstanceTextureResult& result)
{
    std::uint8_t header[kOutputCacheHeaderSize];
    std::uint32_t pixelBytes = 0;
    if (file.Read(header, kOutputCacheHeaderSize) != kOutputCacheHeaderSize ||
        !DecodeOutputCacheHeader(header, textureFormat, result, pixelBytes))
        return false;
    void* pixels = SubstanceSystem::OnMalloc(pixelBytes, 16);
    if (pixels == nullptr)
        return false;
    std::uint8_t extra = 0;
    // One more byte is asked for after the pixels, and getting it means that the file is longer
    // than its header says.
    if (file.Read(pixels, int(pixelBytes)) != int(pixelBytes) || file.Read(&extra, 1) != 0)
    {
        SubstanceSystem::OnFree(pixels);
        return false;
    }
    // The buffer is set only on success, so a failed read leaves no pointer to the freed block.
    // From here the block belongs to whoever holds the result.
    result.buffer = pixels;
    return true;
}

bool ReadOutputCacheFile(const std::string& folder, ProceduralTexture& texture, SubstanceOutputs& restored)
{
    File file;
    if (!file.Open(GetOutputCacheFilePath(folder, texture), kFileModeRead, kFileFlagSilent))
        return false;
    SubstanceTextureResult result{};
    const bool read = ReadOutputCacheStream(file, texture.GetTextureFormat(), result);
    file.Close();
    if (read)
        restored[&texture] = result;
    return read;
}

bool WriteOutputCacheFile(const std::string& folder, const ProceduralTexture& texture, const SubstanceTextureResult& result)
{
    const std::string path = GetOutputCacheFilePath(folder, texture);
    const int state = texture.GetUploadState();
    // An existing file is kept while the texture shows baked or generated pixels. Returning true
    // makes SaveOutputsToCache keep its path in the list.
    if (IsFileCreated(path) && (state == ProceduralTexture::kUploadedBakedData || state == ProceduralTexture::kUploadedGenerated))
        return true;
    const int mips = result.mipmaps != 0 ? result.mipmaps : CalculateMipMapCount3D(result.width, result.height, 1);
    const int pixelBytes = CalculateMipChainSize(result.width, result.height, texture.GetTextureFormat(), mips);
    // Room is requested for the whole file, so 84 bytes of pixels ask for 100. The test for a
    // positive size comes first because the sum is unsigned.
    if (pixelBytes <= 0 || result.buffer == nullptr ||
        !GetCachingManager().GetCurrentCache().FreeSpace(std::uint32_t(pixelBytes) + kOutputCacheHeaderSize))
        return false;
    // Header and pixels share one buffer so that a single call writes the complete file.
    std::vector<char> bytes(kOutputCacheHeaderSize + std::size_t(pixelBytes));
    EncodeOutputCacheHeader(result, std::uint32_t(pixelBytes), reinterpret_cast<std::uint8_t*>(bytes.data()));
    std::copy_n(static_cast<const char*>(result.buffer), pixelBytes, bytes.data() + kOutputCacheHeaderSize);
    if (!WriteFileAtomically(path, bytes.data(), bytes.size(), WriteDurability::kFlushed))
        return false;
    SetDoNotBackupFlag(path);
    return true;
}

bool LoadOutputsFromCache(ProceduralMaterial& material, std::set<std::uint32_t>& cached)
{
    if (!IsCachingMaterial(material) || (material.GetFlags() & ProceduralMaterial::kFlagInputsChanged) != 0)
        return false;
    // This makes the folder when it is missing, so a first load leaves an empty one behind for
    // SaveOutputsToCache to fill.
    const std::string folder = GetSubstanceCacheFolder(material);
    if (folder.empty())
        return false;
    std::vector<std::string> paths = ReadEntryPaths(folder);
    if (paths.empty())
        return false;
    SubstanceOutputs restored;
    bool result = true;
    for (ProceduralTexture* texture : material.GetResolvedTextures())
    {
        if (texture == nullptr)
            continue;
        if (ReadOutputCacheFile(folder, *texture, restored))
            cached.insert(texture->GetOutputUID());
        else
        {
            // A file that failed leaves both the disk and the list, so the output rendered in its
            // place can be saved as new. The loop goes on, because each output that can be
            // restored is one less to render.
            const std::string path = GetOutputCacheFilePath(folder, *texture);
            DeleteFileOrDirectory(path);
            ForgetCachePath(paths, path);
            result = false;
        }
    }
    // Restored outputs are handed over even when others failed; the caller renders only from what
    // is left.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->CopyCurrentOutputs(restored);
    if (paths.empty())
    {
        DeleteFileOrDirectory(folder);
        return false;
    }
    // One time value goes to both the info file and the cache's own record, so the two agree on
    // when the entry was last used.
    const std::int32_t now = GetCacheTime();
    WriteCacheInfoFileWithTime(folder, paths, now);
    GetCachingManager().GetCurrentCache().UpdateTimestamp(folder, now);
    return result;
}

void SaveOutputsToCache(ProceduralMaterial& material, const SubstanceOutputs& outputs, const std::set<std::uint32_t>& cached)
{
    // The first flag is set at the end of a successful save and stops later jobs from writing
    // again; the second marks outputs that no longer come from the material's stored inputs.
    constexpr std::uint32_t kBlockingFlags = ProceduralMaterial::kFlagOutputsCached | ProceduralMaterial::kFlagInputsChanged;
    if (!IsCachingMaterial(material) || (material.GetFlags() & kBlockingFlags) != 0)
        return;
    const std::string folder = GetSubstanceCacheFolder(material);
    if (folder.empty())
        return;
    std::vector<std::string> paths = ReadEntryPaths(folder);
    for (const auto& [texture, result] : outputs)
    {
        // A restored output already has its file, and its path is still in the list read above.
        if (texture == nullptr || cached.count(texture->GetOutputUID()) != 0)
            continue;
        const std::string path = GetOutputCacheFilePath(folder, *texture);
        if (WriteOutputCacheFile(folder, *texture, result))
        {
            if (std::find(paths.begin(), paths.end(), path) == paths.end())
                paths.push_back(path);
        }
        else
        {
            // An older file may remain at this path after a failed write, so it is removed along
            // with its list entry.
            DeleteFileOrDirectory(path);
            ForgetCachePath(paths, path);
        }
    }
    // An entry without files is not kept. The cached flag stays unset on this way out, so a later
    // job may try again.
    if (paths.empty())
    {
        DeleteFileOrDirectory(folder);
        return;
    }
    // The list is written after the files, so it names only outputs that were dealt with before
    // it.
    WriteCacheInfoFile(folder, paths);
    material.AddFlags(ProceduralMaterial::kFlagOutputsCached);
}
