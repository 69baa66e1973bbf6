/*
 * Turns a string into a mesh: the text is converted to UTF-16, laid out by the shared generator
 * and copied through a scale-and-offset matrix into a mesh that the component owns and hands to
 * the MeshRenderer beside it. Waking up on an active object and a changed text or colour end in
 * ApplyToMesh, which reads the stored fields afresh. A rebuilt font texture comes in through
 * RebuildAllTextMeshes, which repeats ApplyToMesh for meshes already made with that font.
 */
#include "Runtime/Filters/TextMesh.h"

#include "Runtime/Base/UnicodeConversion.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Fonts/BuiltinFont.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <vector>

namespace
{
constexpr int kAlignCenter = 1;
constexpr int kAlignRight = 2;
// Laying the texts out again can rebuild the texture once more (it grows
// when the glyphs in use no longer fit); a texture that cannot hold them
// stops after this many passes.
constexpr int kMaxRelayoutPasses = 4;

// Gives null when there is no resource manager, so users of GetFont must cope with having no font.
Font* BuiltinFont()
{
    // Looked up each time: the resource is made again when the engine restarts.
    BuiltinResourceManager* manager = GetBuiltinResourceManagerIfExists();
    return manager ? static_cast<Font*>(manager->GetResource(Font::kClassID, kBuiltinFontName)) : nullptr;
}
} // namespace

TextMesh::~TextMesh()
{
    // The mesh is owned by this component and exists only if GetMesh was called at some point.
    if (m_Mesh != nullptr)
        DestroySingleObject(m_Mesh);
}

void TextMesh::RegisterClass() { RegisterObjectClass<TextMesh>("TextMesh", false); }

void TextMesh::InitializeClass()
{
    // A component added later triggers the hand-over again, so a MeshRenderer attached after the
    // text still receives the mesh.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData&) { static_cast<TextMesh*>(receiver)->SetupMeshRenderer(); },
        Ruvov::Component::kClassID);
}

void TextMesh::Reset()
{
    Super::Reset();
    m_OffsetZ = 0.0f;
    m_CharacterSize = 1.0f;
    m_LineSpacing = 1.0f;
    m_Anchor = 0;
    m_Alignment = 0;
    m_TabSize = 4.0f;
}

void TextMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // On an inactive object waking up neither creates the mesh nor lays out the text.
    if (gameObject != nullptr && gameObject->IsActive())
    {
        SetupMeshRenderer();
        ApplyToMesh();
    }
}

void TextMesh::SetText(const std::string& text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    // Unlike waking up, a changed text regenerates the mesh even while the object is inactive.
    ApplyToMesh();
}

void TextMesh::SetColor(ColorRGBA32 color)
{
    if (color == m_Color)
        return;
    m_Color = color;
    ApplyToMesh();
}

Mesh* TextMesh::GetMesh()
{
    if (m_Mesh == nullptr)
    {
        m_Mesh = CreateMeshFromCode(kMemTextAsset);
        m_Mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Mesh->SetHideFlags(kHideAndDontSave);
    }
    return m_Mesh;
}

Font* TextMesh::GetFont() const
{
    Font* font = m_Font;
    return font != nullptr ? font : BuiltinFont();
}

void TextMesh::GiveMeshToRenderer()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    // Without a MeshRenderer nothing is lost: the mesh stays with the component for a later
    // hand-over.
    if (auto* renderer = static_cast<MeshRenderer*>(gameObject->QueryComponentExactType(MeshRenderer::kClassID)))
        renderer->SetSharedMesh(PPtr<Mesh>(GetMesh()));
}

void TextMesh::SetupMeshRenderer()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActive())
        GiveMeshToRenderer();
}

void TextMesh::ApplyToMesh()
{
    Mesh& mesh = *GetMesh();
    std::u16string text;
    ConvertUTF8toUTF16Array(m_Text, text);
    Font* font = GetFont();
    // Character size and z offset are not part of this request. They are applied to the copy
    // below, so the shared layout itself is only read.
    TextMeshGenerator& generator =
        TextMeshGenerator::Get(text, font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing, m_RichText, false,
                               m_Color, m_FontSize, m_FontStyle);

    const float width = generator.GetBounds().width;
    const float height = generator.GetBounds().height;
    Vector2f offset = generator.GetTextOffset(Rectf{0.0f, 0.0f, -width, 2.0f * height});
    // Shifts the origin by the alignment, still in the generator's units: a width of 10 adds 5
    // when centred, 10 when right-aligned and nothing otherwise.
    if (m_Alignment == kAlignCenter)
        offset.x += width * 0.5f;
    else if (m_Alignment == kAlignRight)
        offset.x += width;

    // The generator lays text out downwards: y is flipped.
    const float scale = m_CharacterSize * (font != nullptr ? font->m_PixelScale : 1.0f);
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(offset.x * scale, offset.y * scale, m_OffsetZ));
    // Scales the three axis columns and leaves the translation column alone, as x and y were
    // scaled when it was set and z is meant unscaled. With scale 0.2 and offset (-5, 0), a vertex
    // at (10, 5) lands at (10 * 0.2 - 1, -5 * 0.2) = (1, -1).
    for (int row = 0; row < 3; ++row)
    {
        matrix.Get(row, 0) *= scale;
        matrix.Get(row, 1) *= -scale;
        matrix.Get(row, 2) *= scale;
    }
    // Without a source mesh the old geometry is cleared, so the previous text does not stay
    // visible.
    if (const Mesh* source = generator.GetMesh())
    {
        mesh.CopyTransformed(*source, matrix);
        AABB bounds;
        // The copy's box is taken as still being in the generator's units, so it goes through the
        // same matrix as the vertices.
        TransformAABB(mesh.m_LocalAABB, matrix, bounds);
        mesh.m_LocalAABB = bounds;
    }
    else
        mesh.Clear(false);
    // Called directly, without the active check in SetupMeshRenderer, so a renderer on an inactive
    // object gets the mesh too.
    GiveMeshToRenderer();
}

void TextMesh::RebuildAllTextMeshes(Font& font)
{
    // In instance-ID order, so the glyphs are packed the same way run after run.
    std::vector<Object*> textMeshes;
    Object::FindObjectsOfType(kClassID, &textMeshes, true);
    for (int pass = 0; pass < kMaxRelayoutPasses; ++pass)
    {
        // A rebuild during the pass moves the glyphs of the meshes laid out before it.
        const std::uint32_t rebuilds = font.GetTextureRebuildCount();
        for (Object* object : textMeshes)
        {
            auto* textMesh = static_cast<TextMesh*>(object);
            // A text without a mesh has no copied coordinates to go stale, and ApplyToMesh would
            // create one for it. Comparing GetFont() rather than m_Font also catches texts that
            // fall back to the built-in font.
            if (textMesh->m_Mesh != nullptr && textMesh->GetFont() == &font)
                textMesh->ApplyToMesh();
        }
        // An unchanged count means no layout in this pass moved the glyphs, so the meshes agree
        // with the texture. If the count went from 7 to 8, the pass is repeated; if it stays at 8,
        // the work is done.
        if (font.GetTextureRebuildCount() == rebuilds)
            return;
        // The layouts cached during the pass point at the old places too.
        FlushTextMeshesForFont(font);
    }
}

template<class TransferFunction> void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_RichText, "m_RichText");
    // The flag takes a single byte, so the stream is padded before the font reference.
    transfer.Align();
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Color, "m_Color");
}

void TextMesh::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void TextMesh::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void TextMesh::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void TextMesh::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
