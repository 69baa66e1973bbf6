// Audio clips made from sound files: the data in the clip, or in the
// streamed companion of the file it is written to, read back by the player.
#include "Runtime/Base/File.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/PersistentManager/ManagerLoading.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Settings/ResourceManager.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BundleDataReader.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Reads the whole file through stream iterators. A file that can't be opened gives an empty vector
// rather than an error, so a companion that was not written shows up below as a size mismatch.
std::vector<char> FileBytes(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk; text mode on Windows would change line ends
    // and shift every offset compared later.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bundle's data folder through the persistent manager while alive; the
// audio manager it loaded is destroyed before the folder closes.
struct AudioBundleReader
{
    explicit AudioBundleReader(const std::string& data) : reader(data) {}
    // The destructor body runs before the members are destroyed, so the manager goes while the
    // reader still exists.
    ~AudioBundleReader()
    {
        // A test can end before the manager was loaded, and there is then nothing to destroy.
        if (Object* manager = GetManagerPtrFromContext(ManagerContext::kAudioManager))
            DestroySingleObject(manager);
    }
    BundleDataReader reader;
};
} // namespace

TEST(BundleAudio, ClipsTakeTheirSoundFilesAndStreamingOnesLiveInTheCompanion)
{
    TempFolder folder;
    const std::string content = folder / "Content";
    WriteTestContent(content);
    const std::string sounds = std::string(RUVOV_CONTENT_DIR) + "/Sounds/";
    std::filesystem::create_directories(content + "/Sounds");
    for (const char* name : {"bell.wav", "chime.wav"})
        std::filesystem::copy_file(sounds + name, content + "/Sounds/" + name);
    WriteContentFile(content, "ProjectSettings/AudioManager.json",
                     R"({"objects": [{"class": "AudioManager", "id": "audio"}]})");
    // The two streaming clips are chime and then bell2, and the companion is checked for their
    // data in that order. The first clip has no m_Stream and must add nothing to it.
    WriteContentFile(content, "Resources/Sounds.json", R"({"objects": [
        {"class": "AudioClip", "audio": "../Sounds/bell.wav", "fields": {"m_Name": "bell", "m_3D": false}},
        {"class": "AudioClip", "audio": "../Sounds/chime.wav", "fields": {"m_Name": "chime", "m_Stream": 2}},
        {"class": "AudioClip", "audio": "../Sounds/bell.wav", "fields": {"m_Name": "bell2", "m_Stream": 2}}]})");
    BuildBundle(content, folder / "Bundle");

    const std::vector<char> chime = FileBytes(sounds + "chime.wav");
    const std::vector<char> bell = FileBytes(sounds + "bell.wav");
    const std::vector<char> companion = FileBytes(folder / "Bundle/Data/resources.assets.resS");
    // Rounds the end of chime up to the next multiple of 16, where bell2 must start: 100 bytes
    // would give 115 / 16 * 16 = 112, while 96 stays 96.
    const std::size_t bellOffset = (chime.size() + 15) / 16 * 16;
    // The exact size shows that nothing follows the second clip, and stopping here on a mismatch
    // keeps the comparisons below from reading past the companion's end.
    ASSERT_EQ(companion.size(), bellOffset + bell.size());
    EXPECT_TRUE(std::equal(chime.begin(), chime.end(), companion.begin()));
    EXPECT_TRUE(std::equal(bell.begin(), bell.end(), companion.begin() + std::ptrdiff_t(bellOffset)));
    EXPECT_FALSE(std::filesystem::exists(folder / "Bundle/Data/mainData.resS"));

    AudioBundleReader reader(folder / "Bundle/Data");
    std::string error;
    PlayerLoadGlobalManagers(error, "mainData");
    ASSERT_NE(GetAudioManagerPtr(), nullptr);
    auto* resources = static_cast<ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
    ASSERT_NE(resources, nullptr);
    ResourceManager::Range found = resources->FindPath("Sounds");
    ASSERT_EQ(found.size(), 3u);
    // The casts are unchecked, so the indices must follow the order of the clips in Sounds.json.
    auto* decompressed = static_cast<AudioClip*>(static_cast<Object*>(found[0].second));
    auto* streamed = static_cast<AudioClip*>(static_cast<Object*>(found[1].second));
    auto* second = static_cast<AudioClip*>(static_cast<Object*>(found[2].second));
    EXPECT_EQ(decompressed->m_Type, 20);
    ASSERT_NE(decompressed->GetSound(), nullptr);
    EXPECT_NEAR(decompressed->GetLength(), 0.25f, 0.002f);
    EXPECT_EQ(decompressed->GetFrequency(), 22050);
    EXPECT_EQ(streamed->GetStreamingInfo().offset, 0u);
    // The size is that of the sound file, without the padding up to the next clip.
    EXPECT_EQ(streamed->GetStreamingInfo().size, chime.size());
    EXPECT_NE(streamed->GetStreamingInfo().path.find("resources.assets.resS"), std::string::npos);
    ASSERT_NE(streamed->GetSound(), nullptr);
    EXPECT_NEAR(streamed->GetLength(), 0.5f, 0.001f);
    EXPECT_EQ(second->GetStreamingInfo().offset, bellOffset);
    ASSERT_NE(second->GetSound(), nullptr);
    EXPECT_NEAR(second->GetLength(), 0.25f, 0.002f);
    for (AudioClip* clip : {decompressed, streamed, second})
        DestroySingleObject(clip); // before the audio manager
}
