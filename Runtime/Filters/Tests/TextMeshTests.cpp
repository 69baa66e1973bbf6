// Text meshes: regeneration only on change or a rebuilt glyph texture, the
// geometry's scale, flip and alignment shift, the mesh handed to exactly the
// mesh renderer, and texts or fonts that are missing, empty or very long.
#include "Runtime/Filters/TextMesh.h"
#include "Runtime/Filters/Tests/FilterTestSupport.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/TextRendering/FontTextureRebuilt.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <algorithm>
#include <string>

namespace
{
// Lays out real glyphs and reads the vertices back, so layout, scaling and the glyph texture are
// tested together. The fixture restarts the font engine and makes one dynamic font over an
// in-memory texture, and NewTextMesh gives that font to each text it makes. A test sets fields,
// calls SetText, then inspects GetMesh through the position and UV helpers. Two tests compare that
// mesh with one asked of TextMeshGenerator directly, which only matches if both requests carry the
// same layout arguments.
class TextMeshTest : public FilterTest
{
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        FontFixture::RestartEngine({});
        font = FontFixture::MakeDynamicLiberationFont(texture);
    }
    void TearDown() override
    {
        // The hook is reached through a global getter, so a value left by one test would still act
        // on rebuilds in the next.
        GetEngineHooks().fontTextureRebuilt = nullptr;
        FilterTest::TearDown();
        // Layouts are requested by font pointer, so they are flushed after the texts are gone and
        // before the font itself is destroyed.
        TextMeshGenerator::Flush();
        DestroySingleObject(font);
    }

    // The renderer is added before the text, so the text finds it already there. The font goes in
    // by a plain field write, which lays nothing out; fields changed before SetText therefore take
    // effect in its layout.
    TextMesh* NewTextMesh(bool withRenderer = true, bool active = true)
    {
        Ruvov::GameObject* gameObject = NewGameObject(active);
        if (withRenderer)
            Add<MeshRenderer>(*gameObject);
        auto* text = Add<TextMesh>(*gameObject);
        text->m_Font = font;
        return text;
    }
    static std::vector<Vector3f> Positions(const Mesh& mesh)
    {
        // GetVertices writes through a bare pointer, so the vector must have its full size first.
        // An empty mesh gives an empty vector.
        std::vector<Vector3f> out(mesh.GetVertexCount());
        mesh.GetVertices(out.data());
        return out;
    }
    static std::vector<Vector2f> Uvs(const Mesh& mesh)
    {
        std::vector<Vector2f> out(mesh.GetVertexCount());
        mesh.GetUv(0, out.data());
        return out;
    }
    // How many of the mesh's glyph quads cover ink in the glyph texture.
    int QuadsOnInk(const Mesh& mesh) const
    {
        const std::vector<Vector2f> uv = Uvs(mesh);
        int inked = 0;
        // Every four vertices form one glyph quad.
        for (std::size_t quad = 0; quad + 4 <= uv.size(); quad += 4)
        {
            // Starting from an inverted box lets the first corner set both ends, and taking minima
            // and maxima makes the result independent of corner order and flipping.
            float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
            for (std::size_t i = quad; i < quad + 4; ++i)
            {
                x0 = std::min(x0, uv[i].x), x1 = std::max(x1, uv[i].x);
                y0 = std::min(y0, uv[i].y), y1 = std::max(y1, uv[i].y);
            }
            bool ink = false;
            // UVs become texel indices by truncation: u from 0.25 to 0.5 in a texture 256 wide
            // scans x from 64 to 127. A quad without area scans nothing and does not count as
            // inked.
            for (int y = int(y0 * float(texture.height)); !ink && y < int(y1 * float(texture.height)); ++y)
                for (int x = int(x0 * float(texture.width)); !ink && x < int(x1 * float(texture.width)); ++x)
                    ink = texture.At(x, y) != 0;
            inked += ink;
        }
        return inked;
    }
    // An empty mesh returns the 1e30 seed, so callers check the vertex count first.
    static float MinX(const Mesh& mesh)
    {
        float x = 1e30f;
        for (const Vector3f& p : Positions(mesh))
            x = std::min(x, p.x);
        return x;
    }

    FrameCountScope frame{10};
    // As a member it outlives TearDown, where the font drawing into it is destroyed.
    MemoryGlyphTexture texture;
    Font* font = nullptr;
};
} // namespace

// Clearing the mesh by hand makes a regeneration visible: the count stays 0 if the setter skipped
// the layout and returns to its old value if it ran.
TEST_F(TextMeshTest, SettingTheSameTextOrColourDoesNotRegenerate)
{
    TextMesh* text = NewTextMesh();
    text->SetText("12:34");
    Mesh* mesh = text->GetMesh();
    const std::uint32_t generated = mesh->GetVertexCount();
    EXPECT_GE(generated, 20u); // five glyph quads at least
    EXPECT_EQ(mesh->GetHideFlags(), 13);

    mesh->Clear(false);
    text->SetText("12:34");
    text->SetColor(text->GetColor());
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    text->SetColor(ColorRGBA32{255, 0, 0, 255});
    EXPECT_EQ(mesh->GetVertexCount(), generated);
    mesh->Clear(false);
    // One digit differs but the number of glyphs does not, so the same vertex count is expected.
    text->SetText("12:35");
    EXPECT_EQ(mesh->GetVertexCount(), generated);
}

// Here the factor is 2.0 * 0.1 = 0.2. Measuring each vertex from vertex 0 cancels the shift that
// places the block, leaving only scale and flip.
TEST_F(TextMeshTest, GlyphsAreScaledByCharacterSizeTimesPixelScaleWithYFlipped)
{
    TextMesh* text = NewTextMesh();
    font->m_PixelScale = 0.1f;
    text->m_CharacterSize = 2.0f;
    text->m_OffsetZ = 0.25f;
    text->SetText("Ab");
    std::u16string units = u"Ab";
    // The arguments repeat the text's own settings, among them anchor 0, alignment 0, tab size 4
    // and line spacing 1. A different value could move vertices and break the pairing by index.
    const Mesh& source = *TextMeshGenerator::Get(units, font, 0, 0, 0, 4, 1, true, false, text->GetColor(), 0, 0).GetMesh();
    const std::vector<Vector3f> from = Positions(source), to = Positions(*text->GetMesh());
    ASSERT_EQ(from.size(), to.size());
    ASSERT_GE(from.size(), 4u);
    for (std::size_t i = 1; i < from.size(); ++i)
    {
        // A vertex 10 units right of and 5 above the first in the layout must end up 2 right and 1
        // below.
        EXPECT_NEAR(to[i].x - to[0].x, 0.2f * (from[i].x - from[0].x), 1e-4f) << i;
        EXPECT_NEAR(to[i].y - to[0].y, -0.2f * (from[i].y - from[0].y), 1e-4f) << i;
        EXPECT_NEAR(to[i].z, 0.25f, 1e-6f) << i;
    }

    // The layout's bounds, placed and scaled the same way.
    const AABB& bounds = text->GetMesh()->GetBounds();
    const AABB& laidOut = source.GetBounds();
    // Extents are half sizes, so the y flip leaves them positive and the factor is 0.2 on both
    // axes.
    EXPECT_NEAR(bounds.m_Extent.x, 0.2f * laidOut.m_Extent.x, 1e-4f);
    EXPECT_NEAR(bounds.m_Extent.y, 0.2f * laidOut.m_Extent.y, 1e-4f);
    EXPECT_NEAR(bounds.m_Center.z, 0.25f, 1e-6f);
    for (const Vector3f& p : to)
        EXPECT_LE(std::fabs(p.x - bounds.m_Center.x), bounds.m_Extent.x + 1e-3f);
}

// Three texts differ only in alignment, and the short first line is measured against the edges of
// the whole block.
TEST_F(TextMeshTest, AlignmentLinesUpTheLinesWhileTheBlockStaysAtItsAnchor)
{
    font->m_PixelScale = 1.0f;
    float blockLeft[3], shortLeft[3], shortRight[3], blockRight[3];
    for (int alignment = 0; alignment < 3; ++alignment)
    {
        TextMesh* text = NewTextMesh();
        text->m_Alignment = std::int16_t(alignment);
        text->SetText("i\nwide words");
        const std::vector<Vector3f> p = Positions(*text->GetMesh());
        ASSERT_GE(p.size(), 8u);
        blockLeft[alignment] = MinX(*text->GetMesh());
        blockRight[alignment] = -1e30f;
        for (const Vector3f& v : p)
            blockRight[alignment] = std::max(blockRight[alignment], v.x);
        // The first four vertices are the quad of the "i", which is the whole first line, so they
        // give that line's left and right edges.
        shortLeft[alignment] = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
        shortRight[alignment] = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    }
    const float width = blockRight[0] - blockLeft[0];
    // The block must be much wider than the tolerances of 1 and 2 units below, or all alignments
    // could pass while looking the same.
    ASSERT_GT(width, 20.0f);
    for (int alignment = 1; alignment < 3; ++alignment)
        EXPECT_NEAR(blockLeft[alignment], blockLeft[0], 1.0f) << alignment;
    EXPECT_NEAR(shortLeft[0], blockLeft[0], 2.0f);
    EXPECT_NEAR(shortRight[2], blockRight[2], 2.0f) << "right-aligned lines end together";
    // For a block from 0 to 100, an "i" from 48 to 52 would have its middle at the centre, 50.
    const float centre = (blockLeft[1] + blockRight[1]) * 0.5f;
    EXPECT_NEAR((shortLeft[1] + shortRight[1]) * 0.5f, centre, 2.0f);
}

namespace
{
// What the player does on a rebuild, 3D texts included.
void RebuildAndLayOutTextMeshes(Font& font) { OnFontTextureRebuilt(font, &TextMesh::RebuildAllTextMeshes); }
} // namespace

TEST_F(TextMeshTest, AGlyphTextureRebuildLaysOutTheTextsOfThatFontAgain)
{
    // Must be installed before the large text is set, since the rebuild happens inside that
    // SetText call.
    GetEngineHooks().fontTextureRebuilt = &RebuildAndLayOutTextMeshes;
    // Numbers laid out on one frame, then a large text on the next that does
    // not fit beside them: the rebuild keeps only that frame's glyphs, and
    // the texture grows.
    std::vector<TextMesh*> numbers;
    for (const char* number : {"8", "12", "305"})
    {
        numbers.push_back(NewTextMesh());
        numbers.back()->SetText(number);
    }
    const std::uint32_t rebuildsBefore = font->GetTextureRebuildCount();
    const int heightBefore = texture.height, widthBefore = texture.width;
    // Moving to another frame makes the numbers' glyphs old, so the rebuild may drop them and
    // their UVs go stale until they are laid out again.
    frame.count = 11;
    TextMesh* large = NewTextMesh();
    large->m_FontSize = 64;
    large->SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Both checks are preconditions: without a rebuild and a larger texture, the old UVs would
    // still be right and the rest would prove nothing.
    ASSERT_GT(font->GetTextureRebuildCount(), rebuildsBefore);
    ASSERT_GT(texture.width * texture.height, widthBefore * heightBefore);

    // Each number's quads lie on its glyphs as a fresh layout places them.
    TextMeshGenerator::Flush();
    for (TextMesh* number : numbers)
    {
        const Mesh& mesh = *number->GetMesh();
        std::u16string text;
        // Widening one char at a time is enough because the numbers are plain ASCII digits.
        for (char c : number->GetText())
            text += char16_t(c);
        // Each digit has ink, so "305" must give 3; a quad with stale UVs could fall on empty
        // texels.
        EXPECT_EQ(QuadsOnInk(mesh), int(text.size())) << number->GetText();
        const Mesh& fresh = *TextMeshGenerator::Get(text, font, number->m_Anchor, number->m_Alignment, 0,
                                                     number->m_TabSize, number->m_LineSpacing, true, false,
                                                     number->GetColor(), 0, 0)
                                 .GetMesh();
        // UVs are compared, not positions, because the text mesh scales and shifts its positions.
        // Equality is exact, as both sides should come from the same glyph placement.
        const std::vector<Vector2f> shown = Uvs(mesh), laidOut = Uvs(fresh);
        const auto same = [](const Vector2f& a, const Vector2f& b) { return a.x == b.x && a.y == b.y; };
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), laidOut.begin(), laidOut.end(), same)) << number->GetText();
    }
    // 26 capitals and 26 small letters.
    EXPECT_EQ(QuadsOnInk(*large->GetMesh()), 52);
}

TEST_F(TextMeshTest, OnlyAMeshRendererAddedLaterOrPresentReceivesTheMesh)
{
    TextMesh* text = NewTextMesh(false);
    Ruvov::GameObject& gameObject = *text->GetGameObjectPtr();
    Add<TestRenderer>(gameObject);
    text->SetText("late");
    // Adding the renderer after the text was set must be enough to hand it the mesh; no further
    // call is made on the text.
    auto* renderer = Add<MeshRenderer>(gameObject);
    EXPECT_EQ(renderer->GetCachedMesh(), text->GetMesh());

    TextMesh* inactive = NewTextMesh(true, false);
    // The lookup is by exact class ID, which is what makes the static_cast valid.
    auto* idle = static_cast<MeshRenderer*>(inactive->GetGameObjectPtr()->QueryComponentExactType(MeshRenderer::kClassID));
    inactive->SetupMeshRenderer();
    EXPECT_EQ(idle->GetCachedMesh(), nullptr) << "an inactive object's renderer waits";
}

TEST_F(TextMeshTest, MissingFontEmptyAndVeryLongTextsGiveFiniteMeshes)
{
    TextMesh* text = NewTextMesh();
    text->SetText("");
    EXPECT_EQ(text->GetMesh()->GetVertexCount(), 0u);
    text->SetText(std::string(16000, 'x')); // near the layout's character limit
    const std::vector<Vector3f> copied = Positions(*text->GetMesh());
    // 16,000 glyphs at four vertices each.
    ASSERT_GE(copied.size(), 64000u);
    // ASSERT stops at the first bad vertex instead of reporting thousands.
    for (std::size_t i = 0; i < copied.size(); ++i)
        ASSERT_TRUE(std::isfinite(copied[i].x) && std::isfinite(copied[i].y)) << i;

    TextMesh* orphan = NewTextMesh();
    orphan->m_Font = PPtr<Font>(987654); // resolves to nothing, and no built-in font is loaded here
    orphan->SetText("12:34");
    // Reaching this line also shows that SetText returns normally with no font to lay out with.
    EXPECT_EQ(orphan->GetFont(), nullptr);
}
