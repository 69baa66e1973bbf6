/*
 * Keeps a cache of meshes made from laid-out text, one for each distinct set of text, font and
 * layout inputs. Get returns the matching entry or has Generate run the formatter and fill a new
 * mesh, RenderRaw copies that mesh into the device's dynamic buffer and draws it, and the offset
 * and cursor queries place the same layout in a rectangle. Get and RenderRaw stamp an entry with
 * the current frame, and GarbageCollect drops those left idle. A reference from Get therefore
 * holds only until its entry is collected or the cache is flushed.
 */
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <algorithm>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FrameCount.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/TextRendering/TextFormatter.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr std::uint32_t kTextChannels = 1u | 4u | 8u; // position, colour, uv0
constexpr int kIdleFrames = 5;

// A 24-byte vertex as the dynamic buffer takes it.
struct TextVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
// Three floats, four colour bytes and two floats: 12 + 4 + 8. RenderRaw writes this struct
// straight into the chunk, so padding or a new field would shift every vertex after the first.
static_assert(sizeof(TextVertex) == 24);

std::vector<std::unique_ptr<TextMeshGenerator>>& Cache()
{
    // Never destroyed at exit: its meshes are engine objects, which may be
    // gone by then. The engine's shutdown flushes it.
    static auto* cache = new std::vector<std::unique_ptr<TextMeshGenerator>>;
    return *cache;
}

Font* DefaultFont()
{
    // Looked up each time: the resource is made again when the engine restarts.
    return static_cast<Font*>(GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf"));
}

float SnapIf(bool snap, float value) { return snap ? std::floor(value + 0.5f) : value; }
} // namespace

TextMeshGenerator::~TextMeshGenerator()
{
    // The engine may have destroyed the mesh already. The ID is kept apart from the mesh so that
    // this can be checked without touching a dead object.
    if (m_Mesh != nullptr && Object::IDToPointer(m_MeshInstanceID) == m_Mesh)
        DestroySingleObject(m_Mesh);
}

bool TextMeshGenerator::Matches(std::u16string_view text, int fontID, int anchor, int alignment, float wrapWidth,
                                float tabSize, float lineSpacing, bool richText, bool pixelCorrect,
                                ColorRGBA32 color, int fontSize, int fontStyle) const
{
    // A request with kAnyAnchor accepts an entry of whatever anchor and alignment, since the mesh
    // is then wanted regardless of placement. The text, the longest comparison, comes last.
    return m_Font == fontID && m_WrapWidth == wrapWidth && m_TabSize == tabSize && m_LineSpacing == lineSpacing &&
           (anchor == kAnyAnchor || (m_Anchor == anchor && m_Alignment == alignment)) && m_FontSize == fontSize &&
           m_FontStyle == fontStyle && m_RichText == richText && m_PixelCorrect == pixelCorrect &&
           m_Color == color && m_Text == text;
}

// Inputs are normalised before the search, so requests that differ only in ways that do not count
// share one entry.
TextMeshGenerator& TextMeshGenerator::Get(std::u16string_view text, Font* font, int anchor, int alignment,
                                          float wrapWidth, float tabSize, float lineSpacing, bool richText,
                                          bool pixelCorrect, ColorRGBA32 color, int fontSize, int fontStyle)
{
    if (font == nullptr)
        font = DefaultFont();
    bool overrideWarning = false;
    // Overrides on a font that is not dynamic are zeroed before the lookup, so sizes 12 and 20
    // lead to the same entry.
    if (font != nullptr && !font->IsDynamic() && (fontSize != 0 || fontStyle != 0))
    {
        overrideWarning = true;
        fontSize = fontStyle = 0;
    }
    // The anchor's column becomes the alignment: anchor 5 gives 2, right. An anchor outside the
    // range gives left.
    if (alignment == kAlignmentByAnchor)
        alignment = anchor >= 0 && anchor < kAnyAnchor ? anchor % 3 : 0;
    const int fontID = font != nullptr ? font->GetInstanceID() : 0;

    for (const auto& entry : Cache())
        if (entry->Matches(text, fontID, anchor, alignment, wrapWidth, tabSize, lineSpacing, richText, pixelCorrect,
                           color, fontSize, fontStyle))
        {
            entry->m_LastUsedFrame = CurrentFrameCount();
            return *entry;
        }

    // Reached only when no entry matched, so repeated draws of a cached text do not repeat the
    // warning.
    if (overrideWarning)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    // Held by pointer so that the object stays where it is when the cache vector grows and earlier
    // references remain good.
    std::unique_ptr<TextMeshGenerator> entry(new TextMeshGenerator());
    entry->m_WrapWidth = wrapWidth;
    // kAnyAnchor is stored as 0, which GetTextOffset can place, at the upper left.
    entry->m_Anchor = anchor == kAnyAnchor ? 0 : anchor;
    entry->m_Alignment = anchor == kAnyAnchor ? 0 : alignment;
    entry->m_LineSpacing = lineSpacing;
    entry->m_TabSize = tabSize;
    entry->m_RichText = richText;
    entry->m_Font = fontID;
    entry->m_FontSize = fontSize;
    entry->m_FontStyle = fontStyle;
    entry->m_Color = color;
    entry->m_PixelCorrect = pixelCorrect;
    entry->m_Text = text;
    // Reads the fields set above, so it has to come after them.
    entry->Generate();
    Cache().push_back(std::move(entry));
    return *Cache().back();
}

void TextMeshGenerator::Generate()
{
    // Looked up by ID, so a font that no longer exists comes back as null and not as a dangling
    // pointer.
    Font* font = static_cast<Font*>(Object::IDToPointer(m_Font));
    if (m_Mesh == nullptr)
    {
        m_Mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        m_Mesh->Reset();
        m_Mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Mesh->SetHideFlags(kHideAndDontSave);
        m_MeshInstanceID = m_Mesh->GetInstanceID();
        m_Mesh->MarkDynamic();
    }
    else
        m_Mesh->Clear(true);
    // One position at the origin gives GetCursorPosition something to return when there is no
    // font.
    m_CursorPositions.assign(1, Vector2f{});
    m_Bounds = Rectf();
    if (font == nullptr)
        return; // no font to lay out with: an empty mesh

    // The formatter lays out at most kMaxCharacters; the mesh holds only
    // what 16-bit indices reach.
    const std::size_t characters = std::min<std::size_t>(m_Text.size(), TextFormatter::kMaxCharacters);
    // At the limit of 16382 characters this is 65532 vertices, still within 16-bit indices.
    std::vector<UI::UIVertex> vertices(characters * 4 + 4, UI::UIVertex{});
    TextFormatterSettings settings;
    settings.text = m_Text;
    settings.font = font;
    settings.color = m_Color;
    settings.fontSize = m_FontSize;
    settings.extents = {m_WrapWidth, 3.4028235e38f};
    settings.richText = m_RichText;
    settings.style = m_FontStyle;
    settings.lineSpacing = m_LineSpacing;
    settings.alignment = m_Alignment;
    // Converting a NaN or an out-of-range float to int is undefined, so those become 0. Otherwise
    // the fraction is dropped: 4.9 gives 4.
    settings.tabSize = std::isfinite(m_TabSize) && std::fabs(m_TabSize) < 1e6f ? int(m_TabSize) : 0;
    settings.pixelCorrect = m_PixelCorrect;
    TextFormatter formatter(settings, vertices);
    // The results are not checked: whatever part was laid out is what the mesh shows.
    formatter.Prepare();
    formatter.Layout();
    formatter.GetBounds(m_Bounds);

    const std::uint32_t count = std::uint32_t(vertices.size());
    m_Mesh->ResizeVertices(count, kTextChannels);
    m_Mesh->SetVertexColorsInDeviceOrder(false);
    std::vector<Vector3f> positions(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<Vector2f> uvs(count);
    // The formatter's vertices are interleaved, while the mesh takes one array per channel.
    for (std::uint32_t i = 0; i < count; ++i)
    {
        positions[i] = vertices[i].position;
        colors[i] = vertices[i].color;
        uvs[i] = vertices[i].uv0;
    }
    m_Mesh->SetVertices(positions.data(), count);
    m_Mesh->SetColors32(colors.data(), count);
    m_Mesh->SetUv(0, uvs.data(), count);
    // One submesh per material. A material without triangles keeps its empty submesh, so the
    // numbers of those after it do not shift.
    m_Mesh->SetSubMeshCount(std::uint32_t(formatter.materialCount), false);
    for (int material = 0; material < formatter.materialCount; ++material)
    {
        const auto& list = formatter.indices[std::size_t(material)];
        if (!list.empty())
            m_Mesh->SetIndices(list.data(), std::uint32_t(list.size()), std::uint32_t(material), kPrimitiveTriangles,
                               kMeshIndices16Bit | kMeshKeepBounds);
    }
    // The index calls were told to keep the bounds, so they are set here from the layout. The box
    // is a centre and half sizes: x 0 and width 100 give centre 50 and extent 50.
    AABB bounds;
    bounds.m_Center = Vector3f{m_Bounds.x + m_Bounds.width / 2, m_Bounds.y + m_Bounds.height / 2, 0};
    bounds.m_Extent = Vector3f{m_Bounds.width / 2, m_Bounds.height / 2, 0};
    m_Mesh->SetBounds(bounds);
    m_Mesh->SetChannelsDirty(kTextChannels, true);
    m_CursorPositions = formatter.positions;
}

// Only the height of the text is taken off; horizontally the offset is the rectangle's left edge,
// middle or right edge itself. For a rectangle at y 10 with height 100 and text 40 high, the
// middle row gives (10 + 110 - 40) / 2 = 40, so the text spans 40 to 80 around the centre at 60.
Vector2f TextMeshGenerator::GetTextOffset(const Rectf& rect) const
{
    if (m_Anchor < 0 || m_Anchor > 8)
        return Vector2f{0, 0};
    const float xs[3] = {rect.x, rect.x + rect.width / 2, rect.x + rect.width};
    const float height = m_Bounds.height;
    const float ys[3] = {rect.y, (rect.y + (rect.y + rect.height) - height) / 2, rect.y + rect.height - height};
    return Vector2f{SnapIf(m_PixelCorrect, xs[m_Anchor % 3]), SnapIf(m_PixelCorrect, ys[m_Anchor / 3])};
}

Vector2f TextMeshGenerator::GetCursorPosition(const Rectf& rect, int index) const
{
    index = std::clamp(index, 0, int(m_Text.size()));
    // True from index 16383 on, where 4 * 16383 + 4 is 65536. The 64-bit product cannot overflow
    // for a very long text.
    if (4LL * index + 4 > 65535)
        index = TextFormatter::kMaxCharacters;
    // The positions end where the layout stopped (a cut text or a too-small box).
    index = std::min(index, int(m_CursorPositions.size()) - 1);
    const Vector2f offset = GetTextOffset(rect);
    const Vector2f& position = m_CursorPositions[std::size_t(index)];
    return Vector2f{offset.x + position.x, offset.y + position.y};
}

void TextMeshGenerator::RenderRaw(const ChannelAssigns& channels)
{
    // Stamped even if nothing gets drawn, so an entry held and rendered without a new Get is not
    // collected.
    m_LastUsedFrame = CurrentFrameCount();
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || m_Mesh == nullptr)
        return;
    const std::uint32_t vertexCount = m_Mesh->GetVertexCount();
    std::vector<std::uint32_t> triangles;
    m_Mesh->GetTriangles(triangles);
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    // Without a chunk there is nothing to commit, and the text is left out of this draw.
    if (!vbo.AcquireChunk(kTextChannels, vertexCount, std::uint32_t(triangles.size()), 0, &vertexOut, &indexOut))
        return;
    std::vector<Vector3f> positions(vertexCount);
    std::vector<ColorRGBA32> colors(vertexCount);
    std::vector<Vector2f> uvs(vertexCount);
    m_Mesh->GetVertices(positions.data());
    m_Mesh->GetColors32(colors.data());
    m_Mesh->GetUv(0, uvs.data());
    auto* out = static_cast<TextVertex*>(vertexOut);
    for (std::uint32_t i = 0; i < vertexCount; ++i)
        out[i] = TextVertex{positions[i], colors[i], uvs[i]};
    auto* indices = static_cast<std::uint16_t*>(indexOut);
    // The narrowing loses nothing, as Generate keeps the vertex count at 65532 or below.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        indices[i] = std::uint16_t(triangles[i]);
    vbo.CommitChunk(vertexCount, std::uint32_t(triangles.size()));
    vbo.DrawCommittedChunk(channels);
}

void TextMeshGenerator::GarbageCollect()
{
    auto& cache = Cache();
    // An entry used exactly five frames ago stays: at frame 100 the limit is 95, so 95 is kept and
    // 94 goes.
    const int oldest = CurrentFrameCount() - kIdleFrames;
    // Runs from the back because an erase moves only the entries behind it, which have been looked
    // at already. Erasing an entry also destroys its mesh.
    for (std::size_t i = cache.size(); i-- > 0;)
        if (cache[i]->m_LastUsedFrame < oldest)
            cache.erase(cache.begin() + long(i));
}

// Ends every reference Get has handed out, and destroys the meshes with their entries.
void TextMeshGenerator::Flush() { Cache().clear(); }

std::size_t TextMeshGenerator::CacheSize() { return Cache().size(); }

// Empties the whole cache, not just the entries of the font given; the others are generated again
// when next asked for.
void FlushTextMeshesForFont(Font&) { TextMeshGenerator::Flush(); }
