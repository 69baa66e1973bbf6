#pragma once
// The faces a font has opened, keyed by family name and style bits (bit 0
// bold, bit 1 italic). A null face records a failed open, never retried.
// The map closes its faces when destroyed.
#include <compare>
#include <map>
#include <string>
#include <string_view>

struct FT_FaceRec_;

struct FontFaceKey
{
    std::string name;
    unsigned style = 0;
    auto operator<=>(const FontFaceKey&) const = default;
};

// Lookups take a view, so a hit builds no string.
struct FontFaceKeyView
{
    std::string_view name;
    unsigned style = 0;
};

struct FontFaceKeyLess
{
    using is_transparent = void;
    static FontFaceKeyView View(const FontFaceKey& key) { return {key.name, key.style}; }
    static FontFaceKeyView View(const FontFaceKeyView& key) { return key; }
    template<class A, class B> bool operator()(const A& a, const B& b) const
    {
        FontFaceKeyView x = View(a), y = View(b);
        int order = x.name.compare(y.name);
        return order != 0 ? order < 0 : x.style < y.style;
    }
};

class FontFaceMap
{
public:
    FontFaceMap() = default;
    FontFaceMap(const FontFaceMap&) = delete;
    FontFaceMap& operator=(const FontFaceMap&) = delete;
    ~FontFaceMap();

    std::map<FontFaceKey, FT_FaceRec_*, FontFaceKeyLess> faces;
};
