/*
 * Builds a bundle of constant-level WAV clips, records what the player mixes from them into
 * another WAV file, and reduces that file to runs of equal level. The fixture installs the
 * recording driver before the player boots and removes it after the teardown. The mix can be read
 * only after the player has stopped, so reading it ends the run.
 */
#include "Game/Kit/Testing/KitSounds.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "Game/Kit/Testing/KitResources.h"
#include "Platform/AudioKit/HostAudioDrivers.h"
#include "ScriptAPI/Core/Resources.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
// A level of 0.5 for 0.5 seconds gives 22050 samples of 16383, the fraction being cut off. The
// level must stay within -1 to 1 to fit a 16-bit sample.
bool WriteLevelClip(const std::string& path, const KitLevelClip& clip)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SF_INFO info{};
    info.samplerate = kKitClipRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    std::vector<short> samples(static_cast<size_t>(clip.seconds * kKitClipRate), static_cast<short>(clip.level * 32767));
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return true;
}

std::string ClipResource(const std::string& name)
{
    // The audio path is relative to the JSON file in Resources/Sounds, so it climbs two folders to
    // reach Sounds beside Resources.
    return R"({"objects": [{"class": "AudioClip", "id": ")" + name + R"(Clip", "audio": "../../Sounds/)" + name +
           R"(.wav", "fields": {"m_Name": ")" + name + R"(", "m_3D": false, "m_Stream": 0}}]})";
}
} // namespace

bool BuildSoundBundle(const std::string& contentFolder, const std::string& bundleFolder,
                      const std::map<std::string, KitLevelClip>& clips)
{
    for (const auto& [name, clip] : clips)
    {
        const bool written = WriteLevelClip(contentFolder + "/Sounds/" + name + ".wav", clip);
        EXPECT_TRUE(written) << name;
        if (!written)
            return false;
        WriteContentFile(contentFolder, "Resources/Sounds/" + name + ".json", ClipResource(name));
    }
    WriteContentFile(contentFolder, "ProjectSettings/AudioManager.json",
                     R"({"objects": [{"class": "AudioManager", "id": "audio"}]})");
    // No texts are needed: the build takes in the clips and the audio manager already written to
    // the same folder.
    return BuildTextResourceBundle(contentFolder, bundleFolder, {});
}

// With minLength 2, the samples 0 0 0 5 5 6 6 0 0 give {5, 4} and {0, 2}: the leading silence is
// dropped, and 6 stays within one of the run's first sample, 5. Each sample is compared with that
// first one, not its neighbour, so a slow fade breaks into separate runs.
std::vector<KitMixPlateau> KitMixPlateaus(const AudioKitTesting::WavContents& mix, size_t minLength)
{
    std::vector<KitMixPlateau> runs;
    const size_t channels = size_t(mix.channels);
    const size_t frames = channels > 0 ? mix.samples.size() / channels : 0;
    size_t start = 0;
    // Goes one past the last frame so that the final run is closed too; with no frames the loop
    // never reads a sample.
    for (size_t i = 1; i <= frames; ++i)
    {
        const int first = mix.samples[start * channels];
        if (i < frames && std::abs(mix.samples[i * channels] - first) <= 1)
            continue;
        if (i - start >= minLength && (first != 0 || !runs.empty()))
        {
            // Runs too short to keep are skipped, so two equal levels with a brief glitch between
            // them join here, and the glitch's samples are not counted in the length.
            if (!runs.empty() && std::abs(runs.back().level - first) <= 1)
                runs.back().length += i - start;
            else
                runs.push_back({first, i - start});
        }
        start = i;
    }
    return runs;
}

void KitSoundPlayerTest::SetUp()
{
    AudioKit::HostAudioDriver driver;
    driver.wavPath = m_Output / "mix.wav";
    // Must come before the base SetUp, which boots the player that opens its audio output.
    AudioKit::SetHostAudioDrivers({driver});
    KitPlayerTest::SetUp();
}

void KitSoundPlayerTest::TearDown()
{
    KitPlayerTest::TearDown();
    // Empties the process-wide driver list so that later tests do not write to this test's folder.
    AudioKit::SetHostAudioDrivers({});
}

Ref<DivivUvozev::AudioClip> KitSoundPlayerTest::Clip(const char* name)
{
    return DivivUvozev::Resources::Load<DivivUvozev::AudioClip>(System::String::New(std::string("Sounds/") + name));
}

AudioKitTesting::WavContents KitSoundPlayerTest::Mix()
{
    m_Player.Shutdown();
    return AudioKitTesting::ReadWav(m_Output / "mix.wav");
}
