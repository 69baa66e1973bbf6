/*
 * Owns the FreeType library and finds the face that draws a given character. Starting the engine
 * creates the library on the engine's font heap; the map from family and style to font file is
 * built on first use and dropped at cleanup. SelectFontFace tries a font's names and then the
 * system's fallback families, looking in open faces before it opens files. RenderGlyphBitmap takes
 * that face, falls back to the built-in font, and returns coverage from buffers that the next
 * glyph reuses. The state is one unlocked global shared by all fonts.
 */
#include "Runtime/Fonts/FontEngine.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/OSFontLookup.h"
#include "Runtime/Fonts/OSFontSettings.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Settings/BuiltinResourceManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_MODULE_H

#include <cmath>
#include <cstring>

namespace
{
struct EngineState
{
    FT_Library library = nullptr;
    FT_Memory memory = nullptr; // the library's record, freed after it
    bool started = false;
    FT_Bitmap conversion{};
    bool conversionReady = false;
    FontEngine::OSFontFileMap* osFontFileMap = nullptr;
    // What the OS font lookup reads; kept across a stop of the engine, so a
    // restart reads what was set while it was stopped.
    OSFontSettings osFontSettings;
    // Texture-rebuilt notifications under way: one a listener causes
    // (by asking for characters again) is not sent again.
    int rebuildNesting = 0;
};
EngineState gEngine;

void* FreeTypeAlloc(FT_Memory, long size)
{
    return MallocInternal(std::size_t(size), 16, kMemFont, 0, __FILE__, __LINE__);
}
void FreeTypeFree(FT_Memory, void* block) { FreeInternal(block, kMemFont); }
void* FreeTypeRealloc(FT_Memory, long, long newSize, void* block)
{
    return ReallocInternal(block, std::size_t(newSize), 16, kMemFont, 0, __FILE__, __LINE__);
}

// FT_Init_FreeType copies this into a heap block of its own, because FreeType keeps a pointer to
// the record it is given.
const FT_MemoryRec_ kMemoryTemplate = {nullptr, &FreeTypeAlloc, &FreeTypeFree, &FreeTypeRealloc};

// Indexed by StyleBits: 1 is bold, 2 is italic, 3 is both.
const char* const kCanonicalStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};

// FreeType numbers its flags the other way round, with italic as 1 and bold as 2, so they cannot
// be used as style bits directly.
unsigned StyleBits(long styleFlags)
{
    return ((styleFlags & FT_STYLE_FLAG_BOLD) ? 1u : 0u) | ((styleFlags & FT_STYLE_FLAG_ITALIC) ? 2u : 0u);
}

void DestroyOSFontFileMap()
{
    DeleteWithLabel(gEngine.osFontFileMap, kMemFont);
    gEngine.osFontFileMap = nullptr;
}

void AddOSFontFace(FontEngine::OSFontFileMap& map, const std::string& path, int index, const std::string& family,
                   const std::string& styleName, unsigned style)
{
    FontFaceKey key{family, style};
    auto it = map.find(key);
    if (it == map.end())
    {
        map.emplace(std::move(key), FontEngine::FontFileRef{path, index});
        return;
    }
    // The same face seen again changes nothing.
    if (it->second.path == path && it->second.faceIndex == index)
        return;
    // The first file found for a family and style keeps its place unless a later one carries the
    // plain style name. If "Book" is found first for style 0, a later "Regular" replaces it.
    if (styleName == kCanonicalStyleNames[style])
        it->second = FontEngine::FontFileRef{path, index};
}

void BuildOSFontFileMap()
{
    gEngine.osFontFileMap = new (kMemFont, false, 16, __FILE__, __LINE__) FontEngine::OSFontFileMap();
    std::vector<std::string> paths;
    GetOSFontFiles(paths);
    for (const std::string& path : paths)
    {
        // Starts at 1 so that face 0 is asked for; GetFontFileFaceInfo then sets the real count,
        // and a collection of four faces is walked from 0 to 3.
        int faceCount = 1;
        for (int index = 0; index < faceCount; ++index)
        {
            std::string family, styleName;
            int styleFlags = 0, faceFlags = 0;
            if (!FontEngine::GetFontFileFaceInfo(path, index, family, styleName, styleFlags, faceFlags, faceCount))
                continue;
            // Bitmap-only faces stay out of the map, since glyphs are rendered at arbitrary sizes.
            if (faceFlags & FT_FACE_FLAG_SCALABLE)
                AddOSFontFace(*gEngine.osFontFileMap, path, index, family, styleName, StyleBits(styleFlags));
        }
    }
}

FT_Face GetFontFace(FontFaceMap& cache, FontFaceKeyView key, const std::vector<PPtr<Font>>& fallbacks)
{
    if (auto it = cache.faces.find(key); it != cache.faces.end())
        return it->second;
    for (const PPtr<Font>& reference : fallbacks)
        if (Font* fallback = reference)
            if (auto it = fallback->GetFaceMap().faces.find(key); it != fallback->GetFaceMap().faces.end())
                return it->second;
    const FontEngine::OSFontFileMap& map = FontEngine::GetOSFontFileMap();
    auto file = map.find(key);
    if (file == map.end() || file->second.path.empty())
        return nullptr;
    // The entry is made before the file is opened and stays null on failure, so a broken file is
    // tried once per cache. A key absent from the OS map leaves no entry and is looked up again.
    FT_Face& face = cache.faces[FontFaceKey{std::string(key.name), key.style}];
    face = nullptr;
    if (gEngine.library == nullptr ||
        FT_New_Face(gEngine.library, file->second.path.c_str(), file->second.faceIndex, &face) != 0)
        face = nullptr;
    return face;
}

// The face of the key (or of its family without style) holding the
// character, its glyph index in `glyph`.
FT_Face GetFontFaceWithCharacter(FontFaceMap& cache, FontFaceKeyView key, const std::vector<PPtr<Font>>& fallbacks,
                                 unsigned character, unsigned& glyph)
{
    FT_Face face = GetFontFace(cache, key, fallbacks);
    // Glyph index 0 is FreeType's missing glyph, so a face without the character is passed over
    // here.
    if (face != nullptr && (glyph = FT_Get_Char_Index(face, character)) != 0)
        return face;
    // An unstyled face will do when the styled one is missing or lacks the character;
    // RenderGlyphBitmap then widens or slants it.
    if (key.style != 0)
    {
        face = GetFontFace(cache, FontFaceKeyView{key.name, 0}, fallbacks);
        if (face != nullptr && (glyph = FT_Get_Char_Index(face, character)) != 0)
            return face;
    }
    return nullptr;
}

// Removes the first " Bold" and " Italic" from the name into style bits.
FontFaceKey DeriveStyledKey(const EngineString& name, unsigned style)
{
    // Turns a full name into the form the map uses: "DejaVu Sans Bold Italic" with style 0 becomes
    // "DejaVu Sans" with style 3. Bits already requested are kept.
    std::string derived(name.data(), name.size());
    if (std::size_t at = derived.find(" Bold"); at != std::string::npos)
    {
        derived.erase(at, 5);
        style |= 1;
    }
    if (std::size_t at = derived.find(" Italic"); at != std::string::npos)
    {
        derived.erase(at, 7);
        style |= 2;
    }
    return FontFaceKey{std::move(derived), style};
}

// Gray coverage of the glyph slot, converting other pixel modes into the
// one reused conversion bitmap.
const FT_Bitmap* CoverageBitmap(FT_GlyphSlot slot)
{
    if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        return &slot->bitmap;
    if (!gEngine.conversionReady)
    {
        FT_Bitmap_New(&gEngine.conversion);
        gEngine.conversionReady = true;
    }
    // Rows are padded to a multiple of 4 bytes, so readers have to step by pitch and not by width.
    if (FT_Bitmap_Convert(gEngine.library, &slot->bitmap, &gEngine.conversion, 4) != 0)
        return nullptr;
    FT_Bitmap& bitmap = gEngine.conversion;
    int levels = bitmap.num_grays;
    // Converted pixels run from 0 to levels - 1 and are stretched to 0 to 255. Two levels give a
    // factor of 255, so a set monochrome pixel becomes 255. A count of 1 or less is left alone,
    // which avoids dividing by zero.
    if (levels != 256 && levels > 1)
    {
        float factor = (1.0f / float(levels - 1)) * 255.0f;
        std::size_t count = std::size_t(bitmap.rows) * std::size_t(std::abs(bitmap.pitch));
        for (std::size_t i = 0; i < count; ++i)
            bitmap.buffer[i] = std::uint8_t(float(bitmap.buffer[i]) * factor);
    }
    return &bitmap;
}
} // namespace

// The map owns its faces, so a face may be entered in one map only. Failed opens leave null
// entries, which are skipped. The map has to go before the library does, because FT_Done_Library
// closes the faces still open.
FontFaceMap::~FontFaceMap()
{
    for (auto& entry : faces)
        if (entry.second != nullptr)
            FT_Done_Face(entry.second);
}

namespace FontEngine
{
int FT_Init_FreeType(FT_Library* library, const FT_MemoryRec_& memoryTemplate)
{
    void* block = MallocInternal(sizeof(FT_MemoryRec_), 16, kMemFont, 0, __FILE__, __LINE__);
    if (block == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Unimplemented_Feature;
    }
    FT_Memory memory = static_cast<FT_Memory>(block);
    *memory = memoryTemplate;
    if (FT_Error error = FT_New_Library(memory, library))
    {
        // On failure the record is freed and the caller's library pointer is null, which the rest
        // of the engine tests before it opens a face.
        FreeInternal(block, kMemFont);
        *library = nullptr;
        return error;
    }
    // FT_New_Library creates a library without any font drivers or renderers; without this step no
    // font file could be opened.
    FT_Add_Default_Modules(*library);
    gEngine.memory = memory;
    return 0;
}

int DestroyFreeTypeLibrary(FT_Library library)
{
    if (library == nullptr)
        return 0;
    // The library releases its own blocks through this record's callbacks, so the record can be
    // freed only after FT_Done_Library returns.
    FT_Memory memory = gEngine.memory;
    FT_Done_Library(library);
    gEngine.memory = nullptr;
    FreeInternal(memory, kMemFont);
    return 0;
}

FT_Library GetLibrary() { return gEngine.library; }

int GetFreeTypeLoadFlags(int renderingMode)
{
    switch (renderingMode)
    {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        return FT_LOAD_TARGET_MONO;
    default:
        ErrorString("Unknown font rendering mode.");
        return FT_LOAD_NO_HINTING;
    }
}

bool GetFontFileFaceInfo(const std::string& path, int faceIndex, std::string& family, std::string& style,
                         int& styleFlags, int& faceFlags, int& faceCount)
{
    std::string baseName = DeletePathNameExtension(GetLastPathNameComponent(path));
    bool found = false;
    // A result of 1 settles the question from the base name, whether or not the face was found,
    // and no file is opened. Otherwise FreeType reads the file.
    if (GetSystemFontFaceInfo(baseName, family, style, styleFlags, faceFlags, faceIndex, faceCount, found) == 1)
        return found;
    FT_Face face = nullptr;
    if (gEngine.library == nullptr || FT_New_Face(gEngine.library, path.c_str(), faceIndex, &face) != 0)
        return false;
    // Set before the name is checked, so a nameless first face does not stop BuildOSFontFileMap
    // from visiting the rest of a collection.
    faceCount = int(face->num_faces);
    bool named = face->family_name != nullptr;
    if (named)
    {
        // The names are copied because their storage goes away with FT_Done_Face.
        family = face->family_name;
        style = face->style_name ? face->style_name : "";
        styleFlags = int(face->style_flags);
        faceFlags = int(face->face_flags);
    }
    FT_Done_Face(face);
    return named;
}

const OSFontFileMap& GetOSFontFileMap()
{
    // Reading the system's fonts waits for the first lookup that needs them. The returned
    // reference holds until CleanupFontEngine.
    if (gEngine.osFontFileMap == nullptr)
        BuildOSFontFileMap();
    return *gEngine.osFontFileMap;
}

FT_Face SelectFontFace(FontFaceMap& cache, const FontNameVector& names, const std::vector<PPtr<Font>>& fallbacks,
                       unsigned style, unsigned character, unsigned* glyph)
{
    unsigned found = 0;
    FT_Face face = nullptr;
    // List order decides: an earlier name with an unstyled face wins over a later name that has
    // the exact style.
    for (const EngineString& name : names)
    {
        FontFaceKeyView key{std::string_view(name.data(), name.size()), style};
        if ((face = GetFontFaceWithCharacter(cache, key, fallbacks, character, found)) != nullptr)
            break;
        // Tried second, so a family whose real name contains " Bold" is found under that name
        // first.
        FontFaceKey derived = DeriveStyledKey(name, style);
        if ((face = GetFontFaceWithCharacter(cache, FontFaceKeyLess::View(derived), fallbacks, character, found)) !=
            nullptr)
            break;
    }
    if (face == nullptr)
        for (const EngineString& family : GetOSFallbackFontNames())
        {
            FontFaceKeyView key{std::string_view(family.data(), family.size()), style};
            if ((face = GetFontFaceWithCharacter(cache, key, fallbacks, character, found)) != nullptr)
                break;
        }
    // The caller gets the index that was found during selection and need not ask the face again;
    // without a face it is 0.
    if (glyph != nullptr)
        *glyph = face != nullptr ? found : 0;
    return face;
}
} // namespace FontEngine

const OSFontSettings& GetOSFontSettings() { return gEngine.osFontSettings; }
// This stores the settings and does not drop a font map that is already built.
void SetOSFontSettings(const OSFontSettings& settings) { gEngine.osFontSettings = settings; }

void FontEngine::NotifyTextureRebuilt(Font& font)
{
    auto rebuilt = GetEngineHooks().fontTextureRebuilt;
    ++gEngine.rebuildNesting;
    // The hook runs at the outermost level only. A rebuild caused by a listener raises the count
    // to 2 and returns silently, which keeps listeners from recursing.
    if (rebuilt != nullptr && gEngine.rebuildNesting == 1)
        rebuilt(font);
    --gEngine.rebuildNesting;
}

void InitializeFontEngine()
{
    InitializeOSFonts();
    if (FontEngine::FT_Init_FreeType(&gEngine.library, kMemoryTemplate) != 0)
        ErrorString("Could not initialize FreeType");
    // Set even when FreeType failed: the library is then null, and DestroyFreeTypeLibrary returns
    // at once for it.
    gEngine.started = true;
}

void CleanupFontEngine()
{
    if (gEngine.conversionReady)
    {
        // The conversion bitmap was allocated by the library, so it has to be released while the
        // library still exists.
        FT_Bitmap_Done(gEngine.library, &gEngine.conversion);
        gEngine.conversionReady = false;
    }
    if (gEngine.started)
    {
        FontEngine::DestroyFreeTypeLibrary(gEngine.library);
        gEngine.library = nullptr;
        gEngine.started = false;
    }
    DestroyOSFontFileMap();
    CleanupOSFonts();
}

void Font::LoadFacesFromFontData()
{
    if (m_FontData.empty())
        return;
    // FreeType reads m_FontData in place, so the vector must not be changed or emptied while faces
    // opened from it are in use.
    auto openFace = [this](FT_Face& face) {
        return gEngine.library != nullptr &&
               FT_New_Memory_Face(gEngine.library, reinterpret_cast<const FT_Byte*>(m_FontData.data()),
                                  FT_Long(m_FontData.size()), 0, &face) == 0;
    };
    FT_Face face = nullptr;
    if (!openFace(face))
    {
        ErrorString("Failed to load font from memory", GetInstanceID());
        return;
    }
    const char* family = face->family_name ? face->family_name : "Unreadeable font name.";
    // The embedded family goes to the front, so SelectFontFace tries the font's own face before
    // other families. The comparison keeps a second wake from adding it again.
    if (m_FontNames.empty() || std::strcmp(m_FontNames.front().c_str(), family) != 0)
        m_FontNames.insert(m_FontNames.begin(), EngineString(family));
    unsigned style = StyleBits(face->style_flags);
    FontFaceKey key{family, style};
    // A face already under this key (a second wake) is replaced and closed.
    auto storeFace = [this](const FontFaceKey& faceKey, FT_Face opened) {
        FT_Face& slot = m_Faces.faces[faceKey];
        if (slot != nullptr)
            FT_Done_Face(slot);
        slot = opened;
    };
    storeFace(key, face);
    // A font whose only face is bold or italic is also entered under style 0, so requests without
    // a style find it. It is opened a second time because the map closes each entry separately.
    if (style != 0)
    {
        FT_Face regular = nullptr;
        if (openFace(regular))
            storeFace(FontFaceKey{key.name, 0}, regular);
    }
}

const std::uint8_t* Font::RenderGlyphBitmap(unsigned character, int size, unsigned style, unsigned& width,
                                            unsigned& height, unsigned& pitch, Rectf& vert, float& advance)
{
    if (size == 0)
        size = m_FontSize;
    // The face is chosen for holding the character: its glyph index comes with it.
    unsigned glyph = 0;
    FT_Face face = FontEngine::SelectFontFace(m_Faces, m_FontNames, m_FallbackFonts, style, character, &glyph);
    if (face == nullptr)
    {
        // Still looks for this font's names, but in the built-in font's open faces and fallbacks.
        // Faces opened on the way belong to the built-in font's map.
        Font* builtin = static_cast<Font*>(GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf"));
        if (builtin == nullptr)
            return nullptr;
        face = FontEngine::SelectFontFace(builtin->m_Faces, m_FontNames, builtin->m_FallbackFonts, style, character,
                                          &glyph);
        if (face == nullptr)
            return nullptr;
    }
    FT_Matrix matrix;
    // Style bits the face lacks are imitated in 16.16 fixed point. Bold stretches x by 0x14000 =
    // 1.25; italic shifts x by 0x4000 = 0.25 of the height, so a point 20 pixels above the
    // baseline moves 5 to the right.
    matrix.xx = ((style & 1) && !(face->style_flags & FT_STYLE_FLAG_BOLD)) ? 0x14000 : 0x10000;
    matrix.xy = ((style & 2) && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) ? 0x4000 : 0;
    matrix.yx = 0;
    matrix.yy = 0x10000;
    // Faces are shared between requests and keep their transform, so it is set even when it is the
    // identity; otherwise an earlier slant would remain.
    FT_Set_Transform(face, &matrix, nullptr);
    // Sizes FreeType cannot scale to fail here and give no glyph.
    if (size <= 0 || size > 0x7FFF || FT_Set_Char_Size(face, 0, FT_F26Dot6(double(size) * 64.0), 72, 72) != 0)
        return nullptr;
    int flags = FontEngine::GetFreeTypeLoadFlags(m_FontRenderingMode);
    if (FT_Load_Glyph(face, glyph, flags) != 0)
        return nullptr;
    FT_GlyphSlot slot = face->glyph;
    // Embedded bitmaps are ready to use. For outlines, bits 16 to 19 of the load flags carry the
    // render mode: FT_LOAD_TARGET_MONO yields 2, the monochrome mode, and the other flags used
    // here yield 0, the normal one.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_Render_Mode((flags >> 16) & 15)) != 0)
        return nullptr;
    const FT_Bitmap* bitmap = CoverageBitmap(slot);
    if (bitmap == nullptr)
        return nullptr;
    width = bitmap->width;
    height = bitmap->rows;
    pitch = unsigned(bitmap->pitch);
    // The rectangle starts at the glyph's top edge and its height is negative because y points up.
    // With a top of 23, an ascent of 14.5 and 20 rows, it runs from 8.5 down to -11.5.
    vert = Rectf{float(slot->bitmap_left), float(slot->bitmap_top) - m_Ascent, float(width), -float(height)};
    // The advance comes in 1/64 pixel and is rounded to whole pixels, halves upward: 650 gives 10
    // and 672 gives 11.
    advance = float(std::floor(double(slot->metrics.horiAdvance) / 64.0 + 0.5));
    // A glyph without pixels, such as a space, returns null with the outputs filled in, so its
    // advance can still be used. The earlier null returns leave the outputs as the caller passed
    // them.
    return std::size_t(height) * width != 0 ? bitmap->buffer : nullptr;
}
