/*
 * Loads a sound file's bytes into a clip, then, for streaming clips, moves those bytes into a
 * shared companion buffer. ImportAudio must run first, since MoveAudioToCompanion works on the
 * bytes it stored.
 */
#include "Tools/BundleBuilder/AudioImport.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioType.h"

#include <fstream>
#include <iterator>

void ImportAudio(AudioClip& clip, const std::filesystem::path& contentFolder, const ContentObject& object)
{
    const std::string name = object.audioFile.generic_string();
    std::string extension = object.audioFile.extension().string();
    // The extension comes with its dot: ".ogg" becomes "ogg" for the type lookup.
    if (!extension.empty())
        extension.erase(0, 1);
    const int type = AudioTypeFromExtension(extension);
    if (type == 0)
        FailContent(object.file, object.label, "audio",
                    "\"" + name + "\" is not a sound file the player reads (wav, ogg, mp2, mp3, it, mod, s3m, xm)");
    std::ifstream in(contentFolder / object.audioFile, std::ios::binary);
    if (!in)
        FailContent(object.file, object.label, "audio", "cannot read the sound file \"" + name + "\"");
    clip.m_AudioData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    clip.m_Type = type;
    if (clip.m_AudioData.empty())
        FailContent(object.file, object.label, "audio", "the sound file \"" + name + "\" is empty");
}

void MoveAudioToCompanion(AudioClip& clip, const std::string& companionName, std::vector<std::uint8_t>& companion)
{
    // An empty clip returns too, so a second call adds nothing once the data has moved.
    if (clip.m_Stream != AudioClip::kStreamFromDisc || clip.m_AudioData.empty())
        return;
    // Each clip's data starts on a 16-byte boundary of the companion.
    companion.resize((companion.size() + 15) / 16 * 16);
    StreamingInfo info;
    // Taken after the padding: a companion of 20 bytes grows to 32, and the clip starts at 32.
    info.offset = companion.size();
    // Size must be read before the clear below.
    info.size = clip.m_AudioData.size();
    info.path = companionName;
    companion.insert(companion.end(), clip.m_AudioData.begin(), clip.m_AudioData.end());
    clip.m_AudioData.clear();
    clip.SetStreamingInfo(info);
}
