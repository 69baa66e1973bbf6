#pragma once
// The 27 built-in reverb presets shared by the reverb filter and the reverb
// zones. Row 0 turns the reverb off; 27 is the user setting (the
// component's own fields).
#include "Platform/AudioKit/ReverbProperties.h"

constexpr int kReverbPresetCount = 27;
constexpr int kReverbPresetUser = 27;

inline bool IsReverbPreset(int preset) { return preset >= 0 && preset < kReverbPresetCount; }
// The row of a preset; the caller checks IsReverbPreset.
const AudioKit::ReverbProperties& GetReverbPreset(int preset);
