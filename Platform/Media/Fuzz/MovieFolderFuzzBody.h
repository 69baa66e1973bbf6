#pragma once
// One fuzz input through the movie folder reader: the bytes become both the
// folder's "movie.json" and its first frame. Any bytes give a movie or a
// reason, never a crash; a movie that opens reads to its end or fails with
// a reason, every frame of the movie's size.
#include "Platform/Media/MovieAssetReader.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

inline void FuzzMovieFolder(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ruvov-movie-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    struct RemoveFolder
    {
        std::filesystem::path path;
        ~RemoveFolder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } remove{folder};
    for (const char* name : {"movie.json", "frame-00000.png"})
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::string error;
    std::shared_ptr<const MovieAsset> asset = MovieAsset::Open(folder.string(), error);
    if (!asset)
    {
        if (error.empty())
            std::abort();
        return;
    }
    MovieAssetReader reader(asset, MediaTime::Zero(), asset->Duration());
    reader.StartReading();
    while (SampleBufferRef sample = reader.CopyNextSampleBuffer())
        if (sample->image->width != asset->Description().width || sample->image->height != asset->Description().height)
            std::abort();
    if (reader.GetStatus() == MovieAssetReader::kFailed && reader.Error().empty())
        std::abort();
}
