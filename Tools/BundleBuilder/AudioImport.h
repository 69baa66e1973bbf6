#pragma once
// Sound files into audio clips: a clip with "audio" takes the file's bytes
// as its data and its type from the file's extension. Clips that stream
// (m_Stream 2) keep their data in the streamed companion of the file they
// are written to ("<file>.resS"). Faults throw ContentError.
#include "Tools/BundleBuilder/ContentReader.h"

#include <cstdint>
#include <vector>

class AudioClip;

void ImportAudio(AudioClip& clip, const std::filesystem::path& contentFolder, const ContentObject& object);

// Moves a streaming clip's data to the end of the companion's bytes and
// points the clip at it; other clips are left as they are.
void MoveAudioToCompanion(AudioClip& clip, const std::string& companionName, std::vector<std::uint8_t>& companion);
