#pragma once
// Test support: writes a movie folder, its "movie.json" text and PNG frames
// of the given sizes, frame i filled with MovieFixturePixel(i, x, y).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// BGRA bytes of frame i at (x, y), as a word.
std::uint32_t MovieFixturePixel(int frame, int x, int y);
// A movie.json text.
std::string MovieFixtureJSON(int width, int height, double frameRate, double duration);
void WriteMovieFolder(const std::string& folder, const std::string& movieJSON,
                      const std::vector<std::pair<int, int>>& frameSizes);
// A whole movie of width x height, frameRate x duration frames.
void WriteMovieFolder(const std::string& folder, int width, int height, double frameRate, double duration);
