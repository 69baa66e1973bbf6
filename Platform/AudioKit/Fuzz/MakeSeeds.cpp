// Writes the sound-creation fuzzer's starting corpus into the folder given:
// short tones in each container libsndfile writes, with the type and mode bytes.
#include "Platform/AudioKit/Testing/ToneFiles.h"

#include <sndfile.h>

#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    const AudioKitTesting::Tone tone{440.0, 0.5, 8000, 1, 400};
    const struct
    {
        const char* name;
        int typeIndex; // into the fuzz body's type table
        int format;
    } seeds[] = {{"wav", 8, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                 {"wav8", 0, SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
                 {"aiff", 1, SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
                 {"ogg", 5, SF_FORMAT_OGG | SF_FORMAT_VORBIS}};
    for (const auto& seed : seeds)
        for (std::uint8_t mode : {0, 1, 2})
        {
            std::vector<std::uint8_t> bytes = {std::uint8_t(seed.typeIndex), mode};
            const std::vector<std::uint8_t> file = AudioKitTesting::MakeToneFile(tone, seed.format);
            bytes.insert(bytes.end(), file.begin(), file.end());
            AudioKitTesting::WriteBytes(folder + "/" + seed.name + "-" + std::to_string(mode), bytes);
        }
    std::vector<std::uint8_t> raw = {6, 0x10};
    for (int i = 0; i < 400; ++i)
        raw.push_back(std::uint8_t(i * 7));
    AudioKitTesting::WriteBytes(folder + "/raw", raw);
    return 0;
}
