#pragma once
// Fonts for the tests of UI texts: a dynamic Liberation Sans of size 16 whose
// glyphs go to a texture held in memory (or to one given), and a bitmap
// font of a given native size, over a font engine started once. Each is destroyed with its holder unless a
// test destroyed it first.
#include <memory>
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "ScriptAPI/Core/Assets.h"

namespace UITesting
{
class TextTestFont
{
public:
    // A dynamic font drawing into glyphs, or into a memory texture when null.
    explicit TextTestFont(FontGlyphTexture* glyphs = nullptr)
    {
        static bool engine = [] {
            FontFixture::RestartEngine({});
            return true;
        }();
        (void)engine;
        Font* font = FontFixture::MakeDynamicLiberationFont(glyphs ? *glyphs : memory);
        Keep(font);
    }
    // A bitmap (not dynamic) font of that native size, without glyphs.
    static std::unique_ptr<TextTestFont> Bitmap(int nativeSize)
    {
        auto holder = std::unique_ptr<TextTestFont>(new TextTestFont(0));
        Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        font->m_FontSize = nativeSize;
        font->AwakeFromLoad(kDidLoadFromDisk);
        holder->Keep(font);
        return holder;
    }
    ~TextTestFont() { Destroy(); }
    TextTestFont(const TextTestFont&) = delete;
    TextTestFont& operator=(const TextTestFont&) = delete;

    Font* Native() const { return static_cast<Font*>(Object::IDToPointer(instanceID)); }
    const Ref<DivivUvozev::Font>& Script() const { return wrapper; }
    void Destroy()
    {
        if (Font* font = Native())
            DestroySingleObject(font);
    }

    MemoryGlyphTexture memory;
    // The text drawn with the font is drawn in frame 1.
    FrameCountScope frame{1};

private:
    explicit TextTestFont(int) {}
    void Keep(Font* font)
    {
        instanceID = font->GetInstanceID();
        wrapper = ScriptingWrapperFor<DivivUvozev::Font>(font);
    }

    int instanceID = 0;
    Ref<DivivUvozev::Font> wrapper;
};
} // namespace UITesting
