#pragma once
// DivivUvozev.UI.Image: draws a sprite inside its rect transform, stretched
// (simple), nine-sliced, tiled or partly filled by a wipe. It reports its
// sprite's size to layout and can let pointer hits depend on sprite alpha.
#include <array>
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/UI/CanvasRaycastFilter.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"
#include "ScriptAPI/UI/Core/MaskableGraphic.h"

namespace DivivUvozev::UI
{
class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter
{
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // What m_FillOrigin means under each fill method.
    enum class OriginHorizontal : int32_t { Left = 0, Right = 1 };
    enum class OriginVertical : int32_t { Bottom = 0, Top = 1 };
    enum class Origin90 : int32_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 : int32_t { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Ref<Sprite> sprite() { return m_Sprite; }
    void set_sprite(Ref<Sprite> value);
    // The sprite drawn: the override while it is set.
    Ref<Sprite> overrideSprite() { return m_OverrideSprite != nullptr ? m_OverrideSprite : m_Sprite; }
    void set_overrideSprite(Ref<Sprite> value);
    Type type() { return m_Type; }
    void set_type(Type value);
    bool preserveAspect() { return m_PreserveAspect; }
    void set_preserveAspect(bool value);
    bool fillCenter() { return m_FillCenter; }
    void set_fillCenter(bool value);
    FillMethod fillMethod() { return m_FillMethod; }
    // A different method also resets the fill origin to 0.
    void set_fillMethod(FillMethod value);
    float fillAmount() { return m_FillAmount; }
    void set_fillAmount(float value);  // clamped to [0, 1]
    bool fillClockwise() { return m_FillClockwise; }
    void set_fillClockwise(bool value);
    int32_t fillOrigin() { return m_FillOrigin; }
    void set_fillOrigin(int32_t value);  // not range checked
    float eventAlphaThreshold() { return m_EventAlphaThreshold; }
    void set_eventAlphaThreshold(float value) { m_EventAlphaThreshold = value; }

    Ref<Texture> mainTexture() override;
    bool hasBorder();
    // Sprite pixels per canvas unit.
    float pixelsPerUnit();
    void SetNativeSize() override;

    void OnBeforeSerialize() {}
    // Repairs a fill origin the method cannot have and clamps the fill amount.
    void OnAfterDeserialize();

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return 0; }
    float preferredWidth() override;
    float flexibleWidth() override { return -1; }
    float minHeight() override { return 0; }
    float preferredHeight() override;
    float flexibleHeight() override { return -1; }
    int32_t layoutPriority() override { return 0; }

    // True while the threshold is 1 or more; else whether the sprite pixel
    // under the point is at least that opaque.
    bool IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> eventCamera) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Image>& b);

    Ref<Sprite> m_Sprite;
    Ref<Sprite> m_OverrideSprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    int32_t m_FillOrigin = 0;

protected:
    void OnFillVBO(VertexList& vbo) override;

private:
    using Quad = std::array<Vector2, 4>;

    Vector4 GetDrawingDimensions(bool shouldPreserveAspect);
    UIVertex TemplateVertex();
    void GenerateSimpleSprite(VertexList& vbo, bool preserveAspect);
    void GenerateSlicedSprite(VertexList& vbo);
    void GenerateTiledSprite(VertexList& vbo);
    void GenerateFilledSprite(VertexList& vbo, bool preserveAspect);
    static Vector4 GetAdjustedBorders(Vector4 border, Rect rect);
    static void AddQuad(VertexList& vbo, const UIVertex& v, Vector2 posMin, Vector2 posMax, Vector2 uvMin, Vector2 uvMax);
    static void AddQuad(VertexList& vbo, const UIVertex& v, const Quad& xy, const Quad& uv);
    // The 3x3 grid between four lines a side (x from lines[i].x, y from
    // lines[i].y, the same for uvs), row by row within each column; the
    // centre left out unless fillCenter.
    static void AddSlicedQuads(VertexList& vbo, const UIVertex& v, const Quad& lines, const Quad& uvLines,
                               bool fillCenter);
    static bool RadialCut(Quad& xy, Quad& uv, float fill, bool invert, int32_t corner);
    static void RadialCut(Quad& xy, float cos, float sin, bool invert, int32_t corner);
    Vector2 MapCoordinate(Vector2 local, Rect rect);

    float m_EventAlphaThreshold = 1;
};
} // namespace DivivUvozev::UI
