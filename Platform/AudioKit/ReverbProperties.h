#pragma once
// The kit's reverb-property record: what a 3D reverb reverberates with.
// Levels are in millibels (0 full, -10000 silent), times in seconds,
// references in Hz, diffusion and density in percent.
namespace AudioKit
{
struct ReverbProperties
{
    int instance = 0;
    int environment = -1;
    float environmentDiffusion = 1.0f;
    int room = -10000;
    int roomHF = 0;
    int roomLF = 0;
    float decayTime = 1.0f;
    float decayHFRatio = 0.5f;
    float decayLFRatio = 1.0f;
    int reflections = -10000;
    float reflectionsDelay = 0.02f;
    int reverb = 0;
    float reverbDelay = 0.04f;
    float modulationTime = 0.25f;
    float modulationDepth = 0.0f;
    float hfReference = 5000.0f;
    float lfReference = 250.0f;
    float diffusion = 100.0f;
    float density = 100.0f;
    unsigned flags = 0;
};

// How much of a channel reaches the 3D reverbs: room is the send level in
// millibels (0 full, -10000 none); the other fields are kept for callers.
struct ReverbChannelProperties
{
    int direct = 0;
    int room = 0;
    unsigned flags = 0;
    void* connectionPoint = nullptr;
};
} // namespace AudioKit
