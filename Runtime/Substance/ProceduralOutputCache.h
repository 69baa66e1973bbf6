#pragma once
// Rendered outputs of materials that load from the disk cache (loading
// behaviours 4 and 5): one entry folder of the current disk cache per
// material hash, one "<output UID>.cache" file per output. Both directions
// run on the substance worker during the material's job.
//
// A cache file, little-endian: the output record (pointer word stored as 0,
// width and height 16 bits, two kit bytes, mipmap count, a kit byte), the
// byte size N of the pixels (32 bits), then N bytes of every mip level.
#include "Runtime/Substance/ProceduralTexture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

class File;
class ProceduralMaterial;
struct Hash128;

using SubstanceOutputs = std::map<ProceduralTexture*, SubstanceTextureResult>;

constexpr int kOutputCacheHeaderSize = 16;

// The hash's 16 bytes as unpadded decimal numbers, run together.
std::string GetSubstanceCacheFolderName(const Hash128& hash);
// The material's entry folder in the current disk cache, made when missing;
// empty when it cannot be made.
std::string GetSubstanceCacheFolder(const ProceduralMaterial& material);
std::string GetOutputCacheFilePath(const std::string& folder, const ProceduralTexture& texture);

// True when every output was restored; restored outputs become the current
// job's and their UIDs join the cached set. Unreadable files are deleted.
bool LoadOutputsFromCache(ProceduralMaterial& material, std::set<std::uint32_t>& cached);
// Writes the outputs that were not restored, once per loaded material.
void SaveOutputsToCache(ProceduralMaterial& material, const SubstanceOutputs& outputs, const std::set<std::uint32_t>& cached);

bool ReadOutputCacheFile(const std::string& folder, ProceduralTexture& texture, SubstanceOutputs& restored);
bool WriteOutputCacheFile(const std::string& folder, const ProceduralTexture& texture, const SubstanceTextureResult& result);

// The header of an output whose pixels are N bytes.
void EncodeOutputCacheHeader(const SubstanceTextureResult& result, std::uint32_t pixelBytes,
                             std::uint8_t header[kOutputCacheHeaderSize]);
// The record (no buffer) and N of a header; false unless the size is not
// zero, the mip count fits the size and N is exactly the mip chain in the
// texture format, so that an upload never reads past the pixels.
bool DecodeOutputCacheHeader(const std::uint8_t header[kOutputCacheHeaderSize], int textureFormat,
                             SubstanceTextureResult& result, std::uint32_t& pixelBytes);
// Reads one open cache file: the record with its pixels in a new substance
// block. False, with nothing allocated, for a bad header, a short file or
// bytes past the pixels.
bool ReadOutputCacheStream(File& file, int textureFormat, SubstanceTextureResult& result);
