#pragma once
// Script sides of engine asset classes the core API names. Their members
// are defined in ScriptAPI/Rendering.
#include "ScriptAPI/Core/Object.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
class Material;

enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };
enum class RenderTextureFormat : int32_t
{
    ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, ARGB4444 = 5, ARGB1555 = 6, Default = 7, DefaultHDR = 9,
    ARGBFloat = 11, RGFloat = 12, RGHalf = 13, RFloat = 14, RHalf = 15, R8 = 16, ARGBInt = 17, RGInt = 18, RInt = 19,
};

// The size members behave as virtual ones: on a RenderTexture they reach
// its own (dispatched by class, so that the core image needs no vtable).
class Texture : public Object
{
public:
    int32_t width();
    void set_width(int32_t value);   // "not implemented" but on a RenderTexture
    int32_t height();
    void set_height(int32_t value);  // "not implemented" but on a RenderTexture
    void set_filterMode(FilterMode value);
    void set_wrapMode(TextureWrapMode value);
};

class RenderTexture : public Texture
{
public:
    // The engine object is made first; size, depth, format and sRGB mode are
    // set while it has no device surfaces, the one time they take effect.
    static Ref<RenderTexture> New(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format);
    int32_t width();
    void set_width(int32_t value);
    int32_t height();
    void set_height(int32_t value);
    void set_depth(int32_t bits);
    void set_format(RenderTextureFormat value);
};

class Mesh : public Object
{
public:
    static Ref<Mesh> New();
    System::ArrayOf<Vector3> vertices();
    void set_vertices(System::ArrayOf<Vector3> value);
    void set_normals(System::ArrayOf<Vector3> value);
    void set_uv(System::ArrayOf<Vector2> value);
    System::ArrayOf<Color32> colors32();
    void set_colors32(System::ArrayOf<Color32> value);
    void RecalculateBounds();
    void RecalculateNormals();
    System::ArrayOf<int32_t> triangles();
    void set_triangles(System::ArrayOf<int32_t> value);
};

// A sound asset; length() is defined in ScriptAPI/Audio. Script code may
// hand it two callbacks for sample data; the entries below call them.
class AudioClip : public Object
{
public:
    // PCMReaderCallback(float[] data) and PCMSetPositionCallback(int position).
    using PCMReaderCallback = Events::RuvovActionOf<Ref<System::Array>>;
    using PCMSetPositionCallback = Events::RuvovActionOf<int32_t>;

    Ref<PCMReaderCallback> m_PCMReaderCallback;
    Ref<PCMSetPositionCallback> m_PCMSetPositionCallback;

    float length();
    // Nothing without a callback; a subscriber's exception reaches the caller.
    void InvokePCMReaderCallback_Internal(Ref<System::Array> data)
    {
        if (m_PCMReaderCallback)
            m_PCMReaderCallback->Invoke(data);
    }
    void InvokePCMSetPositionCallback_Internal(int32_t position)
    {
        if (m_PCMSetPositionCallback)
            m_PCMSetPositionCallback->Invoke(position);
    }
};

class Font : public Object
{
public:
    // Font.FontTextureRebuildCallback: no parameters, no result.
    using FontTextureRebuildCallback = Events::RuvovAction;

    Ref<FontTextureRebuildCallback> m_FontTextureRebuildCallback;

    Ref<Material> material();
    bool HasCharacter(char16_t c);
    bool dynamic();
    int32_t fontSize();
    Ref<FontTextureRebuildCallback> textureRebuildCallback() const;
    void set_textureRebuildCallback(Ref<FontTextureRebuildCallback> value);
    // Called by the engine on the font's wrapper after its texture was rebuilt.
    static void InvokeTextureRebuilt_Internal(Ref<Font> font)
    {
        if (font.Get() && font->m_FontTextureRebuildCallback.Get())
            font->m_FontTextureRebuildCallback->Invoke();
    }
};
} // namespace DivivUvozev
