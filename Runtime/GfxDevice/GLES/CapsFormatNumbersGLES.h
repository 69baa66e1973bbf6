#pragma once
// Texture and render-texture format numbers the capability set-ups write
// support flags for (GraphicsCaps::supportsTextureFormat and
// supportsRenderTextureFormat are indexed by them).

enum CapsTextureFormat
{
    kCapsTexARGB4444 = 2,
    kCapsTexARGB32 = 5,
    kCapsTexInternal8 = 8,
    kCapsTexInternal9 = 9,
    kCapsTexDXT1 = 10,
    kCapsTexDXT3 = 11,
    kCapsTexDXT5 = 12,
    kCapsTexPVRTCFirst = 30, // four PVRTC formats
    kCapsTexPVRTCLast = 33,
    kCapsTexETC1 = 34,
    kCapsTexATCRGB = 35,
    kCapsTexATCRGBA = 36,
    kCapsTexEACFirst = 41, // EAC and ETC2: 41 to 47
    kCapsTexETC2Last = 47,
    kCapsTexASTCFirst = 48, // twelve ASTC formats
    kCapsTexASTCLast = 59,
};

enum CapsRenderTextureFormat
{
    kCapsRTARGB32 = 0,
    kCapsRTDepth = 1,
    kCapsRTARGBHalf = 2,
    kCapsRTShadowMap = 3,
    kCapsRTRGB565 = 4,
    kCapsRTARGB4444 = 5,
    kCapsRTARGB1555 = 6,
    kCapsRTDefault = 7,
    kCapsRTColor32 = 8,
    kCapsRTDefaultHDR = 9,
    kCapsRTColor64 = 10,
    kCapsRTARGBFloat = 11,
    kCapsRTRGFloat = 12,
    kCapsRTRGHalf = 13,
    kCapsRTRFloat = 14,
    kCapsRTRHalf = 15,
    kCapsRTR8 = 16,
    kCapsRTARGBInt = 17,
    kCapsRTRGInt = 18,
    kCapsRTRInt = 19,
};
