#pragma once
// Test support: a kit bundle with an audio manager and constant-level clips
// as the resources "Sounds/<name>", so that every volume the kit sets shows
// in the mix as a run of equal samples.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"
#include "ScriptAPI/Core/Assets.h"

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

// A run of nearly equal samples of channel 0: its level and length.
struct KitMixPlateau
{
    int level;
    size_t length;
};

// The runs of channel 0 at least minLength samples long, silence (level 0)
// included but not before the first sound; neighbours within one step of
// rounding are one run.
std::vector<KitMixPlateau> KitMixPlateaus(const AudioKitTesting::WavContents& mix, size_t minLength);

// A kit player whose one audio driver writes the mix to m_Output/mix.wav.
class KitSoundPlayerTest : public KitPlayerTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The clip the bundle holds as "Sounds/<name>".
    static Ref<DivivUvozev::AudioClip> Clip(const char* name);
    // Shuts the player down, which closes the WAV file, and reads it. The test
    // lets go of its script objects first: none may outlive the stop.
    AudioKitTesting::WavContents Mix();

    TempFolder m_Content;
    TempFolder m_Output;
};
