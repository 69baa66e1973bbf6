#pragma once
// The audio kit's public vocabulary: result codes, mode bits, sound types,
// formats, speaker modes, time units, memory types, the create-sound record
// and the callback signatures. Codes and bits are the kit's contract with
// the engine; the records' inner layouts are ours.
#include <cstdint>

namespace AudioKit
{
// Results every kit call answers; 0 is success. The full table of texts is
// in AudioKitResult.h.
enum Result : int
{
    kOK = 0,
    kErrAlreadyInitialized = 1,
    kErrChannelAlloc = 4,
    kErrChannelStolen = 5,
    kErrFileBad = 17,
    kErrFileCouldNotSeek = 20,
    kErrFileEOF = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInitialization = 27,
    kErrInitialized = 28,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrInvalidSpeaker = 40,
    kErrMemory = 43,
    kErrNotReady = 54,
    kErrOutputCreateBuffer = 61,
    kErrOutputInit = 63,
    kErrTooManyChannels = 75,
    kErrUninitialized = 78,
    kResultCount = 96,
};

// Sound and channel mode bits.
enum Mode : std::uint32_t
{
    kModeDefault = 0,
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kModeLoopBidi = 0x4,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeHardware = 0x20,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeOpenRaw = 0x1000,
    kModeOpenOnly = 0x2000,
    kModeAccurateTime = 0x4000,
    kModeMPEGSearch = 0x8000,
    kModeUnicode = 0x1000000,
    kModeIgnoreTags = 0x2000000,
    kMode3DCustomRolloff = 0x4000000,
    kModeOpenMemoryPoint = 0x10000000,
};

// Sound types (the suggested type of a create call).
enum SoundType : int
{
    kTypeUnknown = 0,
    kTypeAIFF = 2,
    kTypeIT = 10,
    kTypeMOD = 12,
    kTypeMPEG = 13,
    kTypeOGGVORBIS = 14,
    kTypeRaw = 16,
    kTypeS3M = 17,
    kTypeWAV = 20,
    kTypeXM = 21,
    kTypeXMA = 22,
    kTypeAudioQueue = 24,
};

// Sample formats.
enum Format : int
{
    kFormatNone = 0,
    kFormatPCM8 = 1,
    kFormatPCM16 = 2,
    kFormatPCM24 = 3,
    kFormatPCM32 = 4,
    kFormatPCMFloat = 5,
};

// Speaker modes 0-7.
enum SpeakerMode : int
{
    kSpeakerRaw = 0,
    kSpeakerMono = 1,
    kSpeakerStereo = 2,
    kSpeakerQuad = 3,
    kSpeakerSurround = 4,
    kSpeaker5Point1 = 5,
    kSpeaker7Point1 = 6,
    kSpeakerSRS5_1Matrix = 7,
    kSpeakerModeCount = 8,
};

// Output types.
enum OutputType : int
{
    kOutputAutodetect = 0,
    kOutputUnknown = 1,
    kOutputNoSound = 2,
    kOutputWavWriter = 3,
};

// Time units of lengths and positions.
enum TimeUnit : unsigned
{
    kTimeUnitMS = 1,
    kTimeUnitPCM = 2,
    kTimeUnitPCMBytes = 4,
    kTimeUnitRawBytes = 8,
};

// Memory types the kit allocates with.
enum MemoryType : unsigned
{
    kMemoryNormal = 1,
    kMemoryStreamFile = 2,
    kMemoryStreamDecode = 4,
    kMemorySampleData = 8,
    kMemoryAll = 0xFFFFFFFF,
};

// Init flags.
constexpr unsigned kInitNormal = 0;
constexpr unsigned kInitEnableProfile = 0x20;

// Channel delay kinds.
enum DelayType : int
{
    kDelayEndMS = 0,
    kDelayDSPClockStart = 1,
    kDelayDSPClockEnd = 2,
};

// System callback types.
constexpr int kSystemCallbackDeviceListChanged = 0;

// Play on any free channel.
constexpr int kChannelFree = -1;

struct Vector
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

class System;
class Sound;
class ChannelGroup;
class Channel;

using MemoryAllocCallback = void* (*)(unsigned size, unsigned type, const char* source);
using MemoryReallocCallback = void* (*)(void* pointer, unsigned size, unsigned type, const char* source);
using MemoryFreeCallback = void (*)(void* pointer, unsigned type, const char* source);

// User file callbacks: the kit reads a sound's bytes through them.
using FileOpenCallback = int (*)(const char* name, int unicode, unsigned* fileSize, void** handle, void** userData);
using FileCloseCallback = int (*)(void* handle, void* userData);
using FileReadCallback = int (*)(void* handle, void* buffer, unsigned sizeBytes, unsigned* bytesRead, void* userData);
using FileSeekCallback = int (*)(void* handle, unsigned position, void* userData);

using SystemCallback = int (*)(System* system, int type, void* data1, void* data2);
// The distance gain of a 3D channel whose sound has the custom-rolloff bit.
using RolloffCallback = float (*)(Channel channel, float distance);

// What a create-sound call may add to its name or data.
struct CreateSoundInfo
{
    int size = sizeof(CreateSoundInfo); // checked: a caller of another layout is refused
    unsigned length = 0;                // bytes of memory data, or of the file from fileOffset
    unsigned fileOffset = 0;
    int channelCount = 0;               // raw data
    int defaultFrequency = 0;           // raw data; 0 keeps the file's
    int format = kFormatNone;           // raw data
    unsigned decodeBufferSize = 0;      // stream decode block in samples; 0 keeps the default
    int suggestedSoundType = kTypeUnknown;
    FileOpenCallback userOpen = nullptr;
    FileCloseCallback userClose = nullptr;
    FileReadCallback userRead = nullptr;
    FileSeekCallback userSeek = nullptr;
    int decoderPolicy = 0; // 0 hardware preferred, 1 software only; this kit decodes in software
    void* userData = nullptr;
};
} // namespace AudioKit
