/*
 * Checks that PassColors hands the device the right colours and shininess, whether they are
 * literals or names looked up in a property sheet. A table of small edits is run through one
 * PassColors object: each case sets the settings, applies material and colour to a capturing
 * device, and compares the result with the literals after a matching edit. A second test applies
 * an object that was never set, to pin its defaults.
 */
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ZudadoDor/PassColors.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace ZudadoDor;

namespace
{
// Keeps every colour the device is handed (the call log keeps only the shininess).
class ColorCapturingDevice : public ShaderTestDevice
{
public:
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emission, float shininess) override
    {
        // The order ambient, diffuse, specular, emission is relied on by the comparison loop,
        // which matches entry i with expected entry i + 1.
        material = {ambient, diffuse, specular, emission};
        this->shininess = shininess;
    }
    void SetColor(const ColorRGBAf& c) override { color = c; }

    std::array<ColorRGBAf, 4> material{};
    // Starts at a value the tests never expect, so the check for a default shininess of 0 fails if
    // SetMaterial was not called.
    float shininess = -1;
    ColorRGBAf color{};
};

// Gives four rising values with empty names: Literals(1.1f) holds about 1.1, 1.2, 1.3 and 1.4. The
// last empty name is that of the whole vector.
ParserVector Literals(float base)
{
    return {{base, {}}, {base + 0.1f, {}}, {base + 0.2f, {}}, {base + 0.3f, {}}, {}};
}

// The bases lie one apart, so no two components share a value and a swapped group or component
// shows up as a mismatch.
PassColorSettings DistinctLiterals()
{
    return {Literals(0.1f), Literals(1.1f), Literals(2.1f), Literals(3.1f), Literals(4.1f), {5.5f, {}}};
}

// Reads the literal values and ignores names, so it gives the right expectation just for
// components that no case has named.
ColorRGBAf AsColor(const ParserVector& v) { return {v.x.value, v.y.value, v.z.value, v.w.value}; }
} // namespace

// Each group must reach the device as the sheet resolves it: a single named
// component (or the vector's own name) anywhere in a group makes that group
// read the sheet, and literals only give the literals. One PassColors is set
// again for every case, so a note left from the case before shows too.
TEST(PassColors, EveryNamedComponentIsReadFromTheSheetAndLiteralsPassAsTheyAre)
{
    PropertySheet sheet;
    // The sheet's 7 lies outside the literals, which end at 5.5, so a component read from the
    // sheet cannot be mistaken for its literal.
    const FastPropertyName floatName("_Seven"), vectorName("_Tint");
    sheet.SetFloat(floatName, 7);
    sheet.SetVector(vectorName, {9, 8, 7, 6});
    const ColorRGBAf tint{9, 8, 7, 6};

    using Edit = std::function<void(PassColorSettings&)>;
    struct Case
    {
        const char* what;
        Edit edit;
        // The expected colours after the literals: colour, the four material ones, shininess.
        std::function<void(std::array<ColorRGBAf, 5>&, float&)> expect;
    };
    // The order matters: the literal cases follow named ones to show that names are dropped again.
    // For "colour w" the expected colour is about 0.1, 0.2, 0.3 and 7, so the three unnamed
    // components must keep their literals though the group reads the sheet.
    const Case cases[] = {
        {"literals only", [](PassColorSettings&) {}, [](auto&, float&) {}},
        {"colour x", [&](PassColorSettings& s) { s.color.x.name = floatName; }, [](auto& c, float&) { c[0].r = 7; }},
        {"literals again", [](PassColorSettings&) {}, [](auto&, float&) {}},
        {"colour w", [&](PassColorSettings& s) { s.color.w.name = floatName; }, [](auto& c, float&) { c[0].a = 7; }},
        {"colour vector", [&](PassColorSettings& s) { s.color.name = vectorName; },
         [&](auto& c, float&) { c[0] = tint; }},
        {"ambient y", [&](PassColorSettings& s) { s.ambient.y.name = floatName; }, [](auto& c, float&) { c[1].g = 7; }},
        {"diffuse vector", [&](PassColorSettings& s) { s.diffuse.name = vectorName; },
         [&](auto& c, float&) { c[2] = tint; }},
        {"specular z", [&](PassColorSettings& s) { s.specular.z.name = floatName; },
         [](auto& c, float&) { c[3].b = 7; }},
        {"emission w", [&](PassColorSettings& s) { s.emission.w.name = floatName; },
         [](auto& c, float&) { c[4].a = 7; }},
        {"shininess", [&](PassColorSettings& s) { s.shininess.name = floatName; },
         [](auto&, float& shininess) { shininess = 7; }},
        {"literals at the end", [](PassColorSettings&) {}, [](auto&, float&) {}},
    };
    ColorCapturingDevice device;
    PassColors colors;
    for (const Case& c : cases)
    {
        // Each case starts from untouched literals, so edits do not pile up in the settings; only
        // the PassColors object carries state from one case to the next.
        PassColorSettings settings = DistinctLiterals();
        c.edit(settings);
        colors.Set(settings);
        colors.ApplyMaterial(device, &sheet);
        colors.ApplyColor(device, &sheet);

        // The expectation comes from the same float additions as the input, which is why exact
        // comparison works despite sums such as 0.1f + 0.1f.
        const PassColorSettings literals = DistinctLiterals();
        std::array<ColorRGBAf, 5> expected = {AsColor(literals.color), AsColor(literals.ambient),
                                              AsColor(literals.diffuse), AsColor(literals.specular),
                                              AsColor(literals.emission)};
        float shininess = literals.shininess.value;
        c.expect(expected, shininess);
        EXPECT_EQ(device.color, expected[0]) << c.what;
        // Entry 0 of expected is the plain colour, hence the shift by one.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(device.material[i], expected[i + 1]) << c.what << ", material colour " << i;
        EXPECT_EQ(device.shininess, shininess) << c.what;
        EXPECT_EQ(colors.Get().color.x.name, settings.color.x.name) << c.what;
    }
}

TEST(PassColors, StartsOpaqueBlackWithNoShininess)
{
    ColorCapturingDevice device;
    PassColors colors;
    // Set has not been called and there is no sheet, so what arrives here are the object's own
    // initial values.
    colors.ApplyMaterial(device, nullptr);
    colors.ApplyColor(device, nullptr);
    const ColorRGBAf black{0, 0, 0, 1};
    EXPECT_EQ(device.color, black);
    for (const ColorRGBAf& c : device.material)
        EXPECT_EQ(c, black);
    EXPECT_EQ(device.shininess, 0);
}
