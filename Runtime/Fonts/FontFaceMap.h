#pragma once
// The faces a font has opened, keyed by family name and style bits (bit 0
// bold, bit 1 italic). A null face records a failed open, never retried.
// The map closes its faces when destroyed.
#include <compare>
#include <map>
#include <string>

struct FT_FaceRec_;

struct FontFaceKey
{
    std::string name;
    unsigned style = 0;
    auto operator<=>(const FontFaceKey&) const = default;
};

class FontFaceMap
{
public:
    FontFaceMap() = default;
    FontFaceMap(const FontFaceMap&) = delete;
    FontFaceMap& operator=(const FontFaceMap&) = delete;
    ~FontFaceMap();

    std::map<FontFaceKey, FT_FaceRec_*> faces;
};
