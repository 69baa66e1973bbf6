#include "Game/Kit/Testing/KitSounds.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "Game/Kit/Testing/KitResources.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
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
    return BuildTextResourceBundle(contentFolder, bundleFolder, {});
}
