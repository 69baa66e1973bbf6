#pragma once
// Test support of the GUI tests: a fresh GUI state, a dynamic Liberation
// Sans font (size 16, line spacing 18) as the default font, and small
// textures; everything made is destroyed again.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <vector>

class GUITestObjects
{
public:
    GUITestObjects() { CreateGUIState(); }
    ~GUITestObjects()
    {
        TextMeshGenerator::Flush();
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        DestroyGUIState();
    }
    GUITestObjects(const GUITestObjects&) = delete;
    GUITestObjects& operator=(const GUITestObjects&) = delete;

    // The font draws its glyphs into glyphs; it becomes the default font.
    Font* MakeDefaultFont(FontGlyphTexture& glyphs)
    {
        FontFixture::RestartEngine({});
        m_Frame.count = 1;
        Font* font = Track(FontFixture::MakeDynamicLiberationFont(glyphs));
        SetDefaultFont(font);
        return font;
    }

    // A texture of one colour with a frame of another, border pixels wide.
    Texture2D* MakeFramedTexture(int width, int height, ColorRGBA32 inside, ColorRGBA32 frame, int border)
    {
        auto* texture = Track(static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault)));
        texture->InitTexture(width, height, kTexFormatRGBA32, 0);
        std::vector<ColorRGBA32> pixels(std::size_t(width * height), inside);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (x < border || y < border || x >= width - border || y >= height - border)
                    pixels[std::size_t(y * width + x)] = frame;
        texture->SetPixels32(0, pixels.data(), width * height);
        if (GetUncheckedGfxDevice() != nullptr)
            texture->Apply(false, false);
        return texture;
    }

    template<class T> T* Track(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }

private:
    std::vector<Object*> m_Objects;
    FrameCountScope m_Frame;
};
