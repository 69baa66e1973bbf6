#pragma once
// Audio type codes from file extensions.
#include <string_view>

// The type code of an extension (case ignored): "it" 10, "mod" 12, "mp2" and
// "mp3" 13, "ogg" 14, "s3m" 17, "wav" 20, "xm" 21; anything else 0.
int AudioTypeFromExtension(std::string_view extension);
// A type other than 0 and 14 (Ogg Vorbis).
bool IsSupportedAudioType(std::string_view extension);
