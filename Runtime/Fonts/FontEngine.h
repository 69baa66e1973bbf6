#pragma once
// The font engine: the process's one FreeType library (its memory under the
// font label), the OS font file map, face choice per character and glyph
// rasterization. Main thread only; no locks.
#include "Runtime/Fonts/FontFaceMap.h"
#include "Runtime/Fonts/FontNameVector.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <string>
#include <vector>

class Font;
struct FT_LibraryRec_;
struct FT_MemoryRec_;

// Class callbacks of Font: OS font containers and the library.
void InitializeFontEngine();
void CleanupFontEngine();

// A dynamic font claims every code from the space up.
inline bool IsDynamicFontCharacter(unsigned character) { return character >= 32; }

namespace FontEngine
{
// Creates a library whose memory record is a labelled copy of the template;
// a FreeType error code (7 when the record cannot be allocated).
int FT_Init_FreeType(FT_LibraryRec_** library, const FT_MemoryRec_& memoryTemplate);
int DestroyFreeTypeLibrary(FT_LibraryRec_* library);

FT_LibraryRec_* GetLibrary();
// FreeType load flags of a rendering mode; an unknown mode logs and is unhinted.
int GetFreeTypeLoadFlags(int renderingMode);

// The first face (of the names, then the OS's fallback families) holding the
// character; `glyph`, when given, receives the character's glyph index in it.
FT_FaceRec_* SelectFontFace(FontFaceMap& cache, const FontNameVector& names, const std::vector<PPtr<Font>>& fallbacks,
                            unsigned style, unsigned character, unsigned* glyph = nullptr);

// Tells the engine's listener that the font's texture was rebuilt; a
// rebuild the listener itself causes is not reported again.
void NotifyTextureRebuilt(Font& font);

// One face of an OS font file, from the system font table when it knows the
// file, else from FreeType.
bool GetFontFileFaceInfo(const std::string& path, int faceIndex, std::string& family, std::string& style,
                         int& styleFlags, int& faceFlags, int& faceCount);

struct FontFileRef
{
    std::string path;
    int faceIndex = 0;
};
using OSFontFileMap = std::map<FontFaceKey, FontFileRef, FontFaceKeyLess,
                               StlAllocator<std::pair<const FontFaceKey, FontFileRef>, kMemFont>>;
// The map, built on first use (until cleanup).
const OSFontFileMap& GetOSFontFileMap();
} // namespace FontEngine
