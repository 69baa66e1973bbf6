#pragma once
// The host's movies: a movie is a folder holding "movie.json" ({"width",
// "height", "frameRate", "duration"}: frame size in pixels, frames per
// second and seconds) and its frames as PNG files "frame-00000.png",
// "frame-00001.png" ... (the player's own frame-file names), one per
// 1/frameRate seconds of the duration, all of the movie's size. Opening
// checks all of that; a movie that opens has every frame it needs.
#include "Platform/Media/MediaTime.h"
#include "Platform/Media/PixelBuffer.h"

#include <memory>
#include <string>
#include <string_view>

struct MovieDescription
{
    int width = 0;
    int height = 0;
    double frameRate = 0;
    double duration = 0;
};

// The most frames a movie may have.
constexpr int kMaxMovieFrames = 1 << 20;
// The timescale of movie times.
constexpr int kMovieTimescale = 600;

// The text of "movie.json"; false with the reason when a key is missing or
// of the wrong type, a size is outside 1..kMaxPixelBufferSide, the frame
// rate or the duration is not above 0, or the movie has too many frames.
bool ParseMovieDescription(std::string_view text, MovieDescription& description, std::string& error);
// The frames a movie of that description has: duration x frame rate, rounded up.
int MovieFrameCount(const MovieDescription& description);
std::string MovieFrameFileName(int index);

class MovieAsset
{
public:
    // Null with one line of reason when the folder is not a playable movie.
    static std::shared_ptr<const MovieAsset> Open(const std::string& folder, std::string& error);

    const std::string& Folder() const { return m_Folder; }
    const MovieDescription& Description() const { return m_Description; }
    int FrameCount() const { return m_FrameCount; }
    MediaTime Duration() const { return MediaTime::FromSeconds(m_Description.duration, kMovieTimescale); }
    // When frame `index` is shown: index / frame rate.
    MediaTime FrameTime(int index) const;
    // The frame's pixels; null with the reason when its file no longer decodes at the movie's size.
    PixelBufferRef ReadFrame(int index, std::string& error) const;

private:
    std::string m_Folder;
    MovieDescription m_Description;
    int m_FrameCount = 0;
};

// A PNG file's width and height from its header; false when it is not a PNG file.
bool ReadPNGSize(const std::string& path, int& width, int& height);
