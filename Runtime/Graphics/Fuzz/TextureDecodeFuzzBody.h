#pragma once
// One fuzz input: a control byte, then PNG or JPEG bytes (or anything)
// loaded into a texture. Control bit 0 asks for compression with a device
// that compresses on load, bit 1 makes the texture non-readable, bit 2
// starts from a mipmapped 4 x 4 texture, bit 3 from a DXT1 one.
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/LoadMemoryBufferIntoTexture.h"
#include "Runtime/Graphics/Texture2D.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>

inline int DiscardTextureFuzzOutput(int, const char*, va_list) { return 0; }

inline RecordingGfxDevice& TextureFuzzDevice()
{
    static RecordingGfxDevice device;
    return device;
}

inline void StartTextureDecodeFuzzEnvironment()
{
    SetConsoleOutputHook(&DiscardTextureFuzzOutput);
    SetGfxDevice(&TextureFuzzDevice());
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<Texture2D>()};
    StartObjectTestEnvironment(startup);
}

inline void FuzzTextureDecodeInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const uint8_t control = data[0];
    GetGraphicsCaps().hasDXTCompressionOnLoad = (control & 1) != 0;
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    if (control & 4)
        texture->InitTexture(4, 4, kTexFormatRGB24, kTextureInitMipMaps, 1);
    if (control & 8)
        texture->InitTexture(8, 8, kTexFormatDXT1, 0, 1);
    LoadMemoryBufferIntoTexture(*texture, data + 1, size - 1, control & 1 ? 2 : 0, (control & 2) != 0);
    Object::DestroyAndFree(texture);
    GetGraphicsCaps().hasDXTCompressionOnLoad = false;
    TextureFuzzDevice().log.Clear();
}
