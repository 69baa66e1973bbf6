#pragma once
// Test support: a kit bundle with an audio manager and constant-level clips
// as the resources "Sounds/<name>", so that every volume the kit sets shows
// in the mix as a run of equal samples.
#include <map>
#include <string>

constexpr int kKitClipRate = 44100;

struct KitLevelClip
{
    float level;     // the constant sample value, full scale 1
    double seconds;
};

// Writes the clips and the audio manager into the content and builds the
// bundle; false (with a test failure naming the builder's output) when the
// builder fails.
bool BuildSoundBundle(const std::string& contentFolder, const std::string& bundleFolder,
                      const std::map<std::string, KitLevelClip>& clips);
