/*
 * Builds the table of known OS font faces for one OS version from constant lists.
 * ChooseSystemFontVariant turns the version flags into a variant, and that variant becomes a
 * single bit tested against the masks in the lists. FillSystemFontTableVariant then makes two
 * passes: the first enters a placeholder for each face of the files the variant holds, with
 * FaceCount telling how many, and the second replaces placeholders with the rows whose details are
 * known. The second pass must come last, since both write through AddSystemFontFace, which
 * overwrites. The table keeps pointers to the literals here and copies only the file keys.
 */
#include "Runtime/Fonts/SystemFontTable.h"

#include "Runtime/Fonts/OSFontSettings.h"

#include <cstring>
#include <initializer_list>

namespace
{
// One bit per variant.
enum : unsigned
{
    // The shift is the enumerator's own value, so these come out as 1, 2, 4, 8 and 16.
    // FillSystemFontTableVariant computes its bit the same way, which is what lets it test a mask
    // directly. Reordering SystemFontVariant moves the bits along with it, but the arrays indexed
    // by variant would then need reordering by hand.
    k6 = 1u << int(SystemFontVariant::kOS6),
    k7 = 1u << int(SystemFontVariant::kOS7),
    k80 = 1u << int(SystemFontVariant::kOS80),
    k81 = 1u << int(SystemFontVariant::kOS81),
    k82 = 1u << int(SystemFontVariant::kOS82),
    // The union is written out, 31 in total. A new variant has to be added here too, or files
    // listed under kAll would be left out for it.
    kAll = k6 | k7 | k80 | k81 | k82,
};

// A set of file keys that share the same variants. The structure is an aggregate, so the arrays
// behind the initializer lists live as long as the constant table itself; giving it a constructor
// would end that lifetime extension.
struct KeyGroup
{
    // Mask of the variants that hold these files; a group is used when the chosen variant's bit is
    // in it.
    unsigned variants;
    // Exact, case-sensitive base names. They also serve as the placeholder family name, so they
    // must be strings that outlive the font table.
    std::initializer_list<const char*> keys;
};

// Which files exist in which variant. The order of groups has no effect on the result, as the
// destination is a sorted map. A renamed file appears under both names with masks that don't
// overlap: "_H_Avenir" covers 6 to 8.1 and "Avenir" covers 8.2. A key missing here gets no
// placeholders, even if FaceCount knows it.
const KeyGroup kKeyGroups[] = {
    {kAll,
     {"AcademyEngraved", "AppleGothic", "Arial", "ArialBold", "ArialBoldItalic", "ArialHB", "ArialItalic",
      "ArialRoundedMTBold", "BanglaSangamMN", "Chalkduster", "Copperplate", "CourierNew", "CourierNewBold",
      "CourierNewBoldItalic", "CourierNewItalic", "DB_LCD_Temp-Black", "DevanagariSangamMN", "EuphemiaCAS",
      "Fallback", "GeezaPro", "Georgia", "GeorgiaBold", "GeorgiaBoldItalic", "GeorgiaItalic", "GujaratiSangamMN",
      "GurmukhiMN", "HiraginoMinchoProNW3", "HiraginoMinchoProNW6", "HKGPW3UI", "Kailasa", "KannadaSangamMN",
      "LastResort", "LockClock", "MalayalamSangamMN", "OriyaSangamMN", "Papyrus", "PhoneKeyCaps", "PhoneKeyCapsTwo",
      "PhonepadTwo", "SinhalaSangamMN", "STHeiti-Light", "STHeiti-Medium", "Symbol", "TamilSangamMN",
      "TeluguSangamMN", "Thonburi", "TimesNewRoman", "TimesNewRomanBold", "TimesNewRomanBoldItalic",
      "TimesNewRomanItalic", "TrebuchetMS", "TrebuchetMSBold", "TrebuchetMSBoldItalic", "TrebuchetMSItalic",
      "Verdana", "VerdanaBold", "VerdanaBoldItalic", "VerdanaItalic", "Zapfino"}},
    {k6 | k7 | k80 | k81,
     {"_H_AmericanTypewriter", "_H_Avenir", "_H_AvenirNext", "_H_AvenirNextCondensed", "_H_Baskerville",
      "_H_Bodoni-Ornaments", "_H_Bodoni72", "_H_Bodoni72-Book-SmallCaps", "_H_Bodoni72-OldStyle",
      "_H_BradleyHand-Bold", "_H_ChalkboardSE", "_H_Cochin", "_H_Courier", "_H_Didot", "_H_Futura", "_H_GillSans",
      "_H_Helvetica", "_H_HelveticaNeue", "_H_HelveticaNeueExtras", "_H_HoeflerText", "_H_Marion",
      "_H_MarkerFeltThin", "_H_MarkerFeltWide", "_H_Noteworthy", "_H_Optima", "_H_Palatino", "_H_PartyLET",
      "_H_SnellRoundhand", "_H_ZapfDingbats", "AppleColorEmoji@2x"}},
    {k7 | k80 | k81 | k82,
     {"AlNile", "AppleSDGothicNeo-Light", "AppleSDGothicNeo-Regular", "AppleSDGothicNeo-SemiBold",
      "AppleSDGothicNeo-Thin", "Damascus", "DINAlternate-bold", "DINCondensed-bold", "Farah",
      "HiraginoKakuGothicW1", "HiraginoKakuGothicW2", "HiraginoKakuGothicW3", "HiraginoKakuGothicW6",
      "IowanOldStyle", "Keycaps", "KeycapsPad", "Mishafi", "PhoneKeyCapsThree", "Savoye", "STHeiti-Thin",
      "STHeiti-UltraLight", "SukhumvitSetUI", "SuperClarendon"}},
    {k80 | k81 | k82,
     {"AppleSDGothicNeo-Bold", "AppleSDGothicNeo-Medium", "KhmerSangamMN", "Kohinoor", "LaoSangamMN"}},
    {k82,
     {"AmericanTypewriter", "AppleColorEmoji_1x", "AppleColorEmoji_2x", "Avenir", "AvenirNext",
      "AvenirNextCondensed", "Baskerville", "Bodoni-Ornaments", "Bodoni72", "Bodoni72-Book-SmallCaps",
      "Bodoni72-OldStyle", "BradleyHand-Bold", "ChalkboardSE", "Cochin", "Courier", "Didot", "Futura", "GillSans",
      "Helvetica", "HelveticaNeue", "HelveticaNeueExtras", "HelveticaNeueInterface", "HelveticaNeueLights",
      "HoeflerText", "Marion", "MarkerFeltThin", "MarkerFeltWide", "Menlo", "Noteworthy", "Optima", "Palatino",
      "PartyLET", "SanFranciscoDisplay-Black", "SanFranciscoDisplay-Bold", "SanFranciscoDisplay-Heavy",
      "SanFranciscoDisplay-Light", "SanFranciscoDisplay-Medium", "SanFranciscoDisplay-Regular",
      "SanFranciscoDisplay-Semibold", "SanFranciscoDisplay-Thin", "SanFranciscoDisplay-Ultralight",
      "SanFranciscoRounded-Black", "SanFranciscoRounded-Bold", "SanFranciscoRounded-Heavy",
      "SanFranciscoRounded-Light", "SanFranciscoRounded-Medium", "SanFranciscoRounded-Regular",
      "SanFranciscoRounded-Semibold", "SanFranciscoRounded-Thin", "SanFranciscoRounded-Ultralight",
      "SanFranciscoText-Bold", "SanFranciscoText-BoldG1", "SanFranciscoText-BoldG2", "SanFranciscoText-BoldG3",
      "SanFranciscoText-BoldItalic", "SanFranciscoText-BoldItalicG1", "SanFranciscoText-BoldItalicG2",
      "SanFranciscoText-BoldItalicG3", "SanFranciscoText-Heavy", "SanFranciscoText-HeavyItalic",
      "SanFranciscoText-Light", "SanFranciscoText-LightItalic", "SanFranciscoText-Medium",
      "SanFranciscoText-MediumItalic", "SanFranciscoText-Regular", "SanFranciscoText-RegularG1",
      "SanFranciscoText-RegularG2", "SanFranciscoText-RegularG3", "SanFranciscoText-RegularItalic",
      "SanFranciscoText-RegularItalicG1", "SanFranciscoText-RegularItalicG2", "SanFranciscoText-RegularItalicG3",
      "SanFranciscoText-Semibold", "SanFranciscoText-SemiboldItalic", "SanFranciscoText-Thin",
      "SanFranciscoText-ThinItalic", "SnellRoundhand", "ZapfDingbats"}},
    {k6, {"ArialHBBold", "HiraginoKakuGothicProNW3", "HiraginoKakuGothicProNW6", "ThonburiBold"}},
    {k6 | k7, {"AppleSDGothicNeoBold", "AppleSDGothicNeoMedium"}},
    {k6 | k7 | k80, {"GeezaProBold"}},
    {k7 | k80, {"GeezaProLight"}},
    {k7 | k80 | k81, {"_H_HelveticaNeueInterface", "_H_HelveticaNeueLights", "_H_Menlo"}},
    {k80 | k81, {"AppleSDGothicNeo-UltraLight"}},
};

// Files sharing one face count. Single-face files need no entry, because FaceCount falls back to
// 1.
struct FaceCountGroup
{
    int faces;
    std::initializer_list<const char*> keys;
};

// Files with more than one face in every variant that holds them.
const FaceCountGroup kFaceCounts[] = {
    {2,
     {"_H_Noteworthy", "BanglaSangamMN", "DevanagariSangamMN", "GujaratiSangamMN", "GurmukhiMN", "Kailasa",
      "KannadaSangamMN", "KeycapsPad", "MalayalamSangamMN", "Noteworthy", "OriyaSangamMN", "Papyrus", "Savoye",
      "SinhalaSangamMN", "TamilSangamMN", "TeluguSangamMN"}},
    {3,
     {"_H_Bodoni72", "_H_Bodoni72-OldStyle", "_H_ChalkboardSE", "_H_Didot", "_H_Marion", "_H_SnellRoundhand",
      "Bodoni72", "Bodoni72-OldStyle", "ChalkboardSE", "Copperplate", "Didot", "EuphemiaCAS", "HelveticaNeueExtras",
      "Marion", "SnellRoundhand", "SukhumvitSetUI"}},
    {4,
     {"_H_Cochin", "_H_Courier", "_H_Futura", "_H_HoeflerText", "_H_Menlo", "_H_Palatino", "Cochin", "Courier",
      "Futura", "HoeflerText", "IowanOldStyle", "Menlo", "Palatino"}},
    {5, {"_H_Optima", "Optima", "STHeiti-Thin", "STHeiti-UltraLight"}},
    {6,
     {"_H_AmericanTypewriter", "_H_Baskerville", "_H_GillSans", "AmericanTypewriter", "Baskerville", "GillSans",
      "HelveticaNeueInterface"}},
    {8, {"_H_Helvetica", "Helvetica", "SuperClarendon"}},
    {9, {"HelveticaNeueLights"}},
    {12, {"_H_Avenir", "_H_AvenirNext", "_H_AvenirNextCondensed", "Avenir", "AvenirNext", "AvenirNextCondensed"}},
    {13, {"HelveticaNeue"}},
};

// Face counts that change between variants: one count per variant, 6.x first.
struct VariantFaceCount
{
    // Matched by the whole string, so "_H_HelveticaNeue" here and "HelveticaNeue" in kFaceCounts
    // are separate files with separate counts.
    const char* key;
    // Indexed by int(variant), so the columns must stay in the enumerator order: 6, 7, 8.0, 8.1,
    // 8.2. A new variant needs a wider array and a new column.
    int faces[5];
};

// A zero stands where the variant lacks the file, in agreement with the masks in kKeyGroups.
// "AlNile" reads 0, 2, 2, 4, 4: absent on 6, two faces on 7 and 8.0, four from 8.1 on.
const VariantFaceCount kVariantFaceCounts[] = {
    {"_H_HelveticaNeue", {8, 12, 13, 13, 0}},
    {"_H_HelveticaNeueExtras", {8, 2, 3, 3, 0}},
    {"_H_HelveticaNeueInterface", {0, 7, 6, 6, 0}},
    {"_H_HelveticaNeueLights", {0, 8, 9, 9, 0}},
    {"AlNile", {0, 2, 2, 4, 4}},
    {"ArialHB", {1, 3, 3, 3, 3}},
    {"Damascus", {0, 4, 4, 10, 10}},
    {"Farah", {0, 1, 1, 2, 2}},
    {"GeezaPro", {1, 1, 1, 7, 7}},
    {"Keycaps", {0, 4, 4, 8, 8}},
    {"STHeiti-Light", {5, 10, 5, 5, 5}},
    {"STHeiti-Medium", {5, 10, 5, 5, 5}},
    {"Thonburi", {1, 3, 3, 3, 3}},
};

// The rows whose values are known; every other face is a stand-in.
struct KnownRow
{
    // Lets one file carry different details per variant: "Kohinoor" has one row for 8.0 and
    // another for 8.1 and 8.2, differing only in the face flags.
    unsigned variants;
    const char* key;
    // Zero-based, and kept below FaceCount for the row's variants so that the row replaces a
    // placeholder. A higher index would add a face instead.
    int face;
    const char* family;
    const char* style;
    // Recorded data, not worked out from the style name: Zapfino is "Regular" yet has the italic
    // bit, and the Keycaps rows carry the bold bit on 7 but not on 8.0.
    int styleFlags;
    int faceFlags;
};

// Rows for the same file and face should have masks that don't overlap, since otherwise the later
// row wins. Face numbers can shift between variants: "Heiti TC" is face 0 of "STHeiti-Light" on 6
// and on 8.0 and later, but face 5 on 7, where the ".HeitiUI" faces take 0 to 4.
const KnownRow kKnownRows[] = {
    {kAll, "Arial", 0, "Arial", "Regular", 0, 2137},
    {kAll, "ArialBold", 0, "Arial", "Bold", 2, 2137},
    {kAll, "ArialItalic", 0, "Arial", "Italic", 1, 2137},
    {kAll, "ArialBoldItalic", 0, "Arial", "Bold Italic", 3, 2137},
    {kAll, "AcademyEngraved", 0, "Academy Engraved LET", "Plain", 0, 2073},
    {kAll, "AppleGothic", 0, "AppleGothic", "Regular", 0, 537},
    {kAll, "CourierNew", 0, "Courier New", "Regular", 0, 2079},
    {kAll, "CourierNewBold", 0, "Courier New", "Bold", 2, 2077},
    {kAll, "DB_LCD_Temp-Black", 0, "DB LCD Temp", "Black", 0, 2073},
    {kAll, "LastResort", 0, ".LastResort", "Regular", 0, 2073},
    {kAll, "Fallback", 0, ".PhoneFallback", "Regular", 0, 2073},
    {kAll, "Zapfino", 0, "Zapfino", "Regular", 1, 2073},
    {k6 | k80 | k81 | k82, "STHeiti-Light", 0, "Heiti TC", "Light", 0, 2105},
    {k6 | k80 | k81 | k82, "STHeiti-Light", 1, "Heiti SC", "Light", 0, 2105},
    {k6 | k80 | k81 | k82, "STHeiti-Light", 2, ".Heiti GB18030PUA", "Light", 0, 2105},
    {k6 | k80 | k81 | k82, "STHeiti-Light", 3, ".Heiti K", "Light", 0, 2105},
    {k6 | k80 | k81 | k82, "STHeiti-Light", 4, ".Heiti J", "Light", 0, 2105},
    {k7, "STHeiti-Light", 0, ".HeitiUI TC", "Light", 0, 2105},
    {k7, "STHeiti-Light", 1, ".HeitiUI SC", "Light", 0, 2105},
    {k7, "STHeiti-Light", 2, ".HeitiUI GB18030PUA", "Light", 0, 2105},
    {k7, "STHeiti-Light", 3, ".HeitiUI K", "Light", 0, 2105},
    {k7, "STHeiti-Light", 4, ".HeitiUI J", "Light", 0, 2105},
    {k7, "STHeiti-Light", 5, "Heiti TC", "Light", 0, 2105},
    {k7, "STHeiti-Light", 6, "Heiti SC", "Light", 0, 2105},
    {k7, "STHeiti-Light", 7, ".Heiti GB18030PUA", "Light", 0, 2105},
    {k7, "STHeiti-Light", 8, ".Heiti K", "Light", 0, 2105},
    {k7, "STHeiti-Light", 9, ".Heiti J", "Light", 0, 2105},
    {k6, "_H_HelveticaNeue", 0, "Helvetica Neue", "Regular", 0, 2073},
    {k6, "_H_HelveticaNeue", 1, "Helvetica Neue", "Italic", 1, 2073},
    {k6, "_H_HelveticaNeue", 2, "Helvetica Neue", "Bold", 2, 2073},
    {k6, "_H_HelveticaNeue", 3, "Helvetica Neue", "Bold Italic", 3, 2073},
    {k6, "_H_HelveticaNeue", 4, ".Helvetica NeueUI", "Regular", 0, 2073},
    {k6, "_H_HelveticaNeue", 5, ".Helvetica NeueUI", "Italic", 1, 2073},
    {k6, "_H_HelveticaNeue", 6, ".Helvetica NeueUI", "Bold", 2, 2073},
    {k6, "_H_HelveticaNeue", 7, ".Helvetica NeueUI", "Bold Italic", 3, 2073},
    {k7, "_H_HelveticaNeueInterface", 0, ".Helvetica Neue Interface", "Regular", 0, 2137},
    {k7, "_H_HelveticaNeueInterface", 1, ".Helvetica Neue Interface", "Regular", 0, 2137},
    {k6, "_H_Cochin", 3, "Cochin", "BoldItalic", 3, 2139},
    {k7 | k80 | k81, "_H_Cochin", 3, "Cochin", "Bold Italic", 3, 2139},
    {k7 | k80 | k81 | k82, "AlNile", 0, "Al Nile", "Regular", 0, 2073},
    {k7 | k80 | k81 | k82, "AlNile", 1, "Al Nile", "Bold", 2, 2073},
    {k81 | k82, "AlNile", 2, ".Al Nile PUA", "Regular", 0, 2073},
    {k81 | k82, "AlNile", 3, ".Al Nile PUA", "Bold", 2, 2073},
    {k7 | k80 | k81 | k82, "Savoye", 0, "Savoye LET", "Plain", 0, 2073},
    {k7 | k80 | k81 | k82, "Savoye", 1, ".Savoye LET CC.", "Plain", 0, 2073},
    {k7, "Keycaps", 0, ".Keycaps", "Keys", 2, 2137},
    {k7, "Keycaps", 1, ".Keycaps", "Popups", 2, 2137},
    {k7, "Keycaps", 2, ".Keycaps", "Light", 2, 2137},
    {k7, "Keycaps", 3, ".Keycaps", "Thin", 2, 2137},
    {k80, "Keycaps", 0, ".Keycaps", "Keys", 0, 2137},
    {k80, "Keycaps", 1, ".Keycaps", "Popups", 0, 2137},
    {k80, "Keycaps", 2, ".Keycaps", "Light", 0, 2137},
    {k80, "Keycaps", 3, ".Keycaps", "Thin", 0, 2137},
    {k80, "Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 601},
    {k81 | k82, "Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 537},
    {k7 | k80 | k81 | k82, "HiraginoKakuGothicW1", 0, ".Hiragino Kaku Gothic Interface", "W1", 0, 57},
    {k6 | k7 | k80 | k81, "AppleColorEmoji@2x", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {k82, "AppleColorEmoji_1x", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {k82, "AppleColorEmoji_2x", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {k82, "SanFranciscoText-Bold", 0, ".San Francisco Text", "Bold", 0, 537},
    {k82, "SanFranciscoText-RegularG1", 0, ".San Francisco Text", "Regular G1", 0, 537},
};

// Number of faces the file has in that variant. The per-variant list is asked first and its answer
// is final, even when it is 0. A key belongs in one of the two lists at most; if it stood in both,
// the fixed count would be ignored.
int FaceCount(const char* key, SystemFontVariant variant)
{
    // Plain linear searches are enough here, as the lookup runs once per key while a table is
    // being filled. For "Thonburi" on 7 the entry gives faces[1], which is 3.
    for (const VariantFaceCount& entry : kVariantFaceCounts)
        if (std::strcmp(entry.key, key) == 0)
            return entry.faces[int(variant)];
    // These counts hold for whichever variant has the file, so the variant isn't looked at. The
    // caller has already checked that the file belongs to it.
    for (const FaceCountGroup& group : kFaceCounts)
        for (const char* name : group.keys)
            if (std::strcmp(name, key) == 0)
                return group.faces;
    // An unlisted key counts as a single face, so a misspelt key in either list shows up as too
    // few faces and not as an error.
    return 1;
}
} // namespace

// The file name is copied into the map key, but family and style are stored as bare pointers, so
// the caller's strings must outlive the table. The file pointer must not be null, since a
// std::string is made from it.
void AddSystemFontFace(SystemFontTable& table, const char* file, int faceIndex, const char* family,
                       const char* style, int styleFlags, int faceFlags)
{
    // Both subscripts create what is missing, so the first face of a file also creates the file's
    // entry. Assigning over an existing face is how known rows replace placeholders.
    table[file][faceIndex] = SystemFontFaceInfo{family, style, styleFlags, faceFlags};
}

SystemFontVariant ChooseSystemFontVariant()
{
    // Read anew on each call, so the settings have to be in place before the table is first
    // filled.
    const OSVersionFlags& flags = GetOSFontSettings().versionFlags;
    if (flags.atLeast82)
        return SystemFontVariant::kOS82;
    if (flags.atLeast81)
        return SystemFontVariant::kOS81;
    if (flags.atLeast80)
        return SystemFontVariant::kOS80;
    if (flags.atLeast70)
        return SystemFontVariant::kOS7;
    // No mark set means the oldest variant, so there is always a usable answer.
    return SystemFontVariant::kOS6;
}

// Doesn't clear the table or check that it is empty. Filling a second variant into the same table
// merges the two, leaving behind files and faces that only the first one had.
void FillSystemFontTableVariant(SystemFontTable& table, SystemFontVariant variant)
{
    // For kOS80 this is 4, which matches masks such as k80 | k81 | k82 (28) and misses k6 | k7
    // (3).
    const unsigned bit = 1u << int(variant);
    // Faces not read from a device's files stand in as the key, "Regular".
    for (const KeyGroup& group : kKeyGroups)
        if (group.variants & bit)
            for (const char* key : group.keys)
                for (int face = 0, count = FaceCount(key, variant); face < count; ++face)
                    AddSystemFontFace(table, key, face, key, "Regular", 0, 2073);
    // Runs after the placeholders so the real names survive. On 8.1 "_H_Cochin" first gets faces 0
    // to 3 named after its key, then face 3 becomes "Cochin", "Bold Italic" while 0 to 2 stay as
    // they were.
    for (const KnownRow& row : kKnownRows)
        if (row.variants & bit)
            AddSystemFontFace(table, row.key, row.face, row.family, row.style, row.styleFlags, row.faceFlags);
}

// Can be called before every lookup: the work is done once, and later calls return at the test.
void FillSystemFontTable(SystemFontTable& table)
{
    // A single entry is enough to stop the fill, so faces added by hand beforehand keep the system
    // rows out. A later change of the version flags has no effect until the table is emptied.
    if (!table.empty())
        return;
    FillSystemFontTableVariant(table, ChooseSystemFontVariant());
}
