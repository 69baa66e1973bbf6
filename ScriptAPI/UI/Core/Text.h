#pragma once
// DivivUvozev.UI.Text: the UI graphic that draws a string in a font. It lays
// the string out through a text generator (one for drawing, one for layout
// queries), scales the generator's vertices from its units into the rect's,
// and draws with the font's texture. A rebuild of the font's glyph texture
// reaches it through the font update tracker.
#include "ScriptAPI/UI/Core/FontData.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"
#include "ScriptAPI/UI/Core/MaskableGraphic.h"

namespace DivivUvozev::UI
{
class Text : public MaskableGraphic, public ILayoutElement
{
public:
    Text();

    Ref<TextGenerator> cachedTextGenerator();
    Ref<TextGenerator> cachedTextGeneratorForLayout();
    Ref<Material> defaultMaterial() override;
    Ref<Texture> mainTexture() override;

    Ref<Font> font() { return m_FontData->font(); }
    void set_font(Ref<Font> value);
    virtual Ref<System::String> text() { return m_Text; }
    // Null or empty stores the empty string.
    virtual void set_text(Ref<System::String> value);
    bool supportRichText() { return m_FontData->richText(); }
    void set_supportRichText(bool value);
    bool resizeTextForBestFit() { return m_FontData->bestFit(); }
    void set_resizeTextForBestFit(bool value);
    int32_t resizeTextMinSize() { return m_FontData->minSize(); }
    void set_resizeTextMinSize(int32_t value);
    int32_t resizeTextMaxSize() { return m_FontData->maxSize(); }
    void set_resizeTextMaxSize(int32_t value);
    TextAnchor alignment() { return m_FontData->alignment(); }
    void set_alignment(TextAnchor value);
    int32_t fontSize() { return m_FontData->fontSize(); }
    void set_fontSize(int32_t value);
    HorizontalWrapMode horizontalOverflow() { return m_FontData->horizontalOverflow(); }
    void set_horizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() { return m_FontData->verticalOverflow(); }
    void set_verticalOverflow(VerticalWrapMode value);
    float lineSpacing() { return m_FontData->lineSpacing(); }
    void set_lineSpacing(float value);
    FontStyle fontStyle() { return m_FontData->fontStyle(); }
    void set_fontStyle(FontStyle value);

    // Generator units per rect unit.
    float pixelsPerUnit();
    TextGenerationSettings GetGenerationSettings(Vector2 extents);
    static Vector2 GetTextAnchorPivot(TextAnchor anchor);
    // The font's glyph texture was rebuilt.
    void FontTextureChanged();

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return 0; }
    float preferredWidth() override;
    float flexibleWidth() override { return -1; }
    float minHeight() override { return 0; }
    float preferredHeight() override;
    float flexibleHeight() override { return -1; }
    int32_t layoutPriority() override { return 0; }

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Text>& b);

    Ref<FontData> m_FontData;

protected:
    void UpdateGeometry() override;
    void OnFillVBO(VertexList& vbo) override;

    Ref<System::String> m_Text;

private:
    // Stores a font data value; on a change marks vertices, then layout dirty.
    template <class T>
    void SetFontValue(T (FontData::*get)(), void (FontData::*set)(T), T value);

    Ref<TextGenerator> m_TextCache;
    Ref<TextGenerator> m_TextCacheForLayout;
    bool m_DisableFontTextureChangedCallback = false;
    static inline Ref<Material> s_DefaultText;

public:
    // The default material fetched again at its next use.
    static void ResetStatics() { s_DefaultText = nullptr; }
};
} // namespace DivivUvozev::UI
