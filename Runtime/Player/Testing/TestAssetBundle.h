#pragma once
// Test support: downloadable bundles made by the engine's own writers. The
// bundle's first file holds the bundle object (local identifier 1), a game
// object "Hero" with its transform, listed under "hero" and as the main
// asset, and a text asset listed under "notes". Writing needs the engine
// classes registered (a booted player or a test start-up).
#include "Runtime/AssetBundles/AssetBundleTransfer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class WebStream;

struct TestAssetBundleContents
{
    std::string fileName = "CAB-hero";
    // The notes' length; past 102400 bytes the file spans memory blocks.
    std::size_t notesLength = 16;
    std::vector<std::pair<std::int32_t, std::uint32_t>> classHashes; // the bundle's class compatibility
    std::vector<AssetBundleScriptInfo> scripts;                      // and its script compatibility
    std::uint32_t runtimeCompatibility = 1;
    bool compressed = false;
    // Keeps only the first bytes of the serialized file (0: all of it).
    std::size_t truncateFileTo = 0;
};

// The serialized file alone, and the container holding it.
std::vector<std::uint8_t> WriteTestAssetBundleFile(const TestAssetBundleContents& contents = {});
std::vector<std::uint8_t> WriteTestAssetBundle(const TestAssetBundleContents& contents = {});

// A memory stream that has processed the container; released with the object.
class ProcessedBundleStream
{
public:
    explicit ProcessedBundleStream(const std::vector<std::uint8_t>& container);
    ~ProcessedBundleStream();
    ProcessedBundleStream(const ProcessedBundleStream&) = delete;
    ProcessedBundleStream& operator=(const ProcessedBundleStream&) = delete;
    WebStream* stream;
};
