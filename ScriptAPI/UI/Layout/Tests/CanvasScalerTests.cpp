// The canvas scaler's three modes against screen sizes and densities, the
// world-space canvas, and the canvases it must leave alone.
#include <cmath>
#include <string>
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Layout/CanvasScaler.h"
#include "ScriptAPI/UI/Layout/Tests/LayoutTestSupport.h"

namespace UITesting
{
using DivivUvozev::Canvas;
using DivivUvozev::GameObject;
using DivivUvozev::RenderMode;
using DivivUvozev::Vector2;
using DivivUvozev::UI::CanvasScaler;
using ScaleMode = CanvasScaler::ScaleMode;
using MatchMode = CanvasScaler::ScreenMatchMode;
using Unit = CanvasScaler::Unit;

namespace
{
// One row of the scaler table: the settings, the simulated screen, and the scale and pixels per
// unit the canvas should end up with.
struct ScalerCase
{
    const char* name;
    ScaleMode mode;
    MatchMode match;
    float matchWeight;
    Unit unit;
    Vector2 reference;
    int screenWidth, screenHeight;
    // Zero stands for a screen that reports no density.
    float dpi;
    float scale, referencePixelsPerUnit;
};

// Against an 800 by 600 reference, a 1600 by 600 screen has ratios 2 and 1: matching width gives
// 2, height 1, expand the smaller and shrink the larger. Halfway gives the square root of 2, the
// geometric mean, where a plain average would give 1.5. In the physical rows the scale is the
// density over the units per inch, and the pixels per unit are 100 times the units per inch over
// 96. Points with no density therefore use 96 / 72 and 75.
const ScalerCase kScalerCases[] = {
    {"constant pixel size", ScaleMode::ConstantPixelSize, MatchMode::MatchWidthOrHeight, 0, Unit::Points, {800, 600}, 1600, 1200, 0, 3, 100},
    {"double screen, match width", ScaleMode::ScaleWithScreenSize, MatchMode::MatchWidthOrHeight, 0, Unit::Points, {800, 600}, 1600, 1200, 0, 2, 100},
    {"double screen, match height", ScaleMode::ScaleWithScreenSize, MatchMode::MatchWidthOrHeight, 1, Unit::Points, {800, 600}, 1600, 1200, 0, 2, 100},
    {"double screen, expand", ScaleMode::ScaleWithScreenSize, MatchMode::Expand, 0, Unit::Points, {800, 600}, 1600, 1200, 0, 2, 100},
    {"double screen, shrink", ScaleMode::ScaleWithScreenSize, MatchMode::Shrink, 0, Unit::Points, {800, 600}, 1600, 1200, 0, 2, 100},
    {"wide screen, match width", ScaleMode::ScaleWithScreenSize, MatchMode::MatchWidthOrHeight, 0, Unit::Points, {800, 600}, 1600, 600, 0, 2, 100},
    {"wide screen, match height", ScaleMode::ScaleWithScreenSize, MatchMode::MatchWidthOrHeight, 1, Unit::Points, {800, 600}, 1600, 600, 0, 1, 100},
    {"wide screen, halfway", ScaleMode::ScaleWithScreenSize, MatchMode::MatchWidthOrHeight, 0.5f, Unit::Points, {800, 600}, 1600, 600, 0, std::sqrt(2.0f), 100},
    {"wide screen, weight past 1 clamps", ScaleMode::ScaleWithScreenSize, MatchMode::MatchWidthOrHeight, 4, Unit::Points, {800, 600}, 1600, 600, 0, 1, 100},
    {"wide screen, expand", ScaleMode::ScaleWithScreenSize, MatchMode::Expand, 0, Unit::Points, {800, 600}, 1600, 600, 0, 1, 100},
    {"wide screen, shrink", ScaleMode::ScaleWithScreenSize, MatchMode::Shrink, 0, Unit::Points, {800, 600}, 1600, 600, 0, 2, 100},
    {"tablet design on its own screen", ScaleMode::ScaleWithScreenSize, MatchMode::MatchWidthOrHeight, 0.5f, Unit::Points, {1536, 2048}, 1536, 2048, 0, 1, 100},
    {"tablet design at half size", ScaleMode::ScaleWithScreenSize, MatchMode::MatchWidthOrHeight, 0.5f, Unit::Points, {1536, 2048}, 768, 1024, 0, 0.5f, 100},
    {"points without a reported density", ScaleMode::ConstantPhysicalSize, MatchMode::MatchWidthOrHeight, 0, Unit::Points, {800, 600}, 640, 960, 0, 96.0f / 72.0f, 75},
    {"inches at 326 dpi", ScaleMode::ConstantPhysicalSize, MatchMode::MatchWidthOrHeight, 0, Unit::Inches, {800, 600}, 640, 960, 326, 326, 100.0f / 96.0f},
    {"centimeters at 254 dpi", ScaleMode::ConstantPhysicalSize, MatchMode::MatchWidthOrHeight, 0, Unit::Centimeters, {800, 600}, 640, 960, 254, 100, 2.54f * 100 / 96},
    {"millimeters at 254 dpi", ScaleMode::ConstantPhysicalSize, MatchMode::MatchWidthOrHeight, 0, Unit::Millimeters, {800, 600}, 640, 960, 254, 10, 25.4f * 100 / 96},
    {"picas at 96 dpi", ScaleMode::ConstantPhysicalSize, MatchMode::MatchWidthOrHeight, 0, Unit::Picas, {800, 600}, 640, 960, 96, 16, 6.0f * 100 / 96},
    {"a unit outside the list counts as inches", ScaleMode::ConstantPhysicalSize, MatchMode::MatchWidthOrHeight, 0, static_cast<Unit>(9), {800, 600}, 640, 960, 200, 200, 100.0f / 96.0f},
};

// Shared fixture: Scaler builds the canvas and its scaler, and the tests read the results from the
// canvas member.
class ScalerTest : public UITest
{
protected:
    void TearDown() override
    {
        // Resets the simulated screen so that a size set by one test does not carry over into the
        // next.
        SetTestScreen(1024, 768, 0);
        UITest::TearDown();
    }
    // A root overlay canvas with a scaler that is added disabled, so each test starts it.
    Ref<CanvasScaler> Scaler(const Ref<GameObject>& parent = nullptr)
    {
        Ref<GameObject> object = NewRectObject("Canvas", parent);
        canvas = object->AddComponent<Canvas>();
        canvas->set_renderMode(RenderMode::ScreenSpaceOverlay);
        Ref<CanvasScaler> scaler = object->AddComponent<CanvasScaler>();
        // Only the constant pixel size row expects this 3. The other modes expect different
        // values, so a scale factor leaking into them would show up as a failure.
        scaler->set_scaleFactor(3);
        return scaler;
    }
    // Set by Scaler, so it is null until a test calls that or assigns it directly.
    Ref<Canvas> canvas;
};

class ScalerCaseTest : public ScalerTest, public ::testing::WithParamInterface<ScalerCase>
{
};
} // namespace

TEST_P(ScalerCaseTest, TheCanvasTakesTheScale)
{
    const ScalerCase& c = GetParam();
    // The screen is set before the scaler exists, so no earlier size can influence the result.
    SetTestScreen(c.screenWidth, c.screenHeight, c.dpi);
    Ref<CanvasScaler> scaler = Scaler();
    scaler->set_uiScaleMode(c.mode);
    scaler->set_screenMatchMode(c.match);
    scaler->set_matchWidthOrHeight(c.matchWeight);
    scaler->set_physicalUnit(c.unit);
    scaler->set_referenceResolution(c.reference);
    // Called directly rather than through a frame, after all the settings are in place.
    scaler->Update();
    // The tolerance covers rows whose expected value is itself rounded, such as the square root of
    // 2 or 96 / 72. The row's name is printed on failure because the test's own name holds only an
    // index.
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.name;
    EXPECT_NEAR(canvas->referencePixelsPerUnit(), c.referencePixelsPerUnit, 1e-4f) << c.name;
}

// Test names may not contain the spaces and commas found in the row names, so the index is used.
// Inserting a row renumbers the cases after it.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerCaseTest, ::testing::ValuesIn(kScalerCases),
                         [](const ::testing::TestParamInfo<ScalerCase>& info) { return "Case" + std::to_string(info.index); });

// No reference resolution is set, so the numbers rest on a default of 800 by 600. The second
// screen is 1.5 times as large on both sides, which makes the match weight irrelevant.
TEST_F(ScalerTest, FollowsTheScreenEveryFrame)
{
    SetTestScreen(800, 600, 0);
    Ref<CanvasScaler> scaler = Scaler();
    scaler->set_uiScaleMode(ScaleMode::ScaleWithScreenSize);
    // Update is not called here: the frame itself has to drive the scaler, including after the
    // screen changes.
    RunFrame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    SetTestScreen(1200, 900, 0);
    RunFrame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
}

// In world space the scale comes from the dynamic pixels per unit, whichever mode is chosen. The
// helper's scale factor of 3 differs from 3.5, so picking the wrong setting would fail.
TEST_F(ScalerTest, AWorldCanvasTakesTheDynamicPixelsPerUnit)
{
    Ref<CanvasScaler> scaler = Scaler();
    canvas->set_renderMode(RenderMode::WorldSpace);
    scaler->set_dynamicPixelsPerUnit(3.5f);
    scaler->set_referencePixelsPerUnit(50);
    for (ScaleMode mode : {ScaleMode::ConstantPixelSize, ScaleMode::ScaleWithScreenSize, ScaleMode::ConstantPhysicalSize})
    {
        scaler->set_uiScaleMode(mode);
        scaler->Update();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3.5f);
        EXPECT_FLOAT_EQ(canvas->referencePixelsPerUnit(), 50);
    }
}

TEST_F(ScalerTest, DisablingRestoresScaleOneAndTheDefaultPixelsPerUnit)
{
    Ref<CanvasScaler> scaler = Scaler();
    scaler->set_scaleFactor(2);
    scaler->set_referencePixelsPerUnit(64);
    scaler->Update();
    // Confirms that the scaler took effect; without this, a canvas still at its initial scale
    // could pass the checks after disabling.
    ASSERT_FLOAT_EQ(canvas->scaleFactor(), 2);
    scaler->set_enabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_FLOAT_EQ(canvas->referencePixelsPerUnit(), 100);
}

// The scaler sits on a canvas inside another canvas, and neither may be changed by its update.
TEST_F(ScalerTest, ANestedCanvasIsLeftAlone)
{
    Ref<GameObject> outer = NewRectObject("Outer");
    Ref<Canvas> outerCanvas = outer->AddComponent<Canvas>();
    outerCanvas->set_renderMode(RenderMode::ScreenSpaceOverlay);
    Ref<CanvasScaler> scaler = Scaler(outer);
    // Makes sure the setup really produced a nested canvas, since a root canvas would be scaled.
    ASSERT_FALSE(canvas->isRootCanvas());
    // Compared with its own earlier value, so the test does not depend on what scale a nested
    // canvas reports.
    float before = canvas->scaleFactor();
    scaler->Update();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), before);
    EXPECT_FLOAT_EQ(outerCanvas->scaleFactor(), 1);
}

TEST_F(ScalerTest, ADestroyedCanvasIsLeftAloneWithoutAnError)
{
    Ref<CanvasScaler> scaler = Scaler();
    // A first update with a live canvas means the scaler has already worked with it when it is
    // destroyed.
    scaler->Update();
    DivivUvozev::Object::DestroyImmediate(canvas);
    EXPECT_EQ(Raised([&] { scaler->Update(); }), "");
    // Disabling normally writes the restored scale to the canvas, so it must cope with the
    // destroyed one as well.
    EXPECT_EQ(Raised([&] { scaler->set_enabled(false); }), "");
}

// Builds the object by hand because the Scaler helper sets a scale factor of 3, which is not a
// default. The canvas is given a scale of 4 before the scaler is added, and an update with
// untouched settings must leave that 4 in place.
TEST_F(ScalerTest, DefaultValuesWriteNothing)
{
    Ref<GameObject> object = NewRectObject("Canvas");
    canvas = object->AddComponent<Canvas>();
    canvas->set_renderMode(RenderMode::ScreenSpaceOverlay);
    canvas->set_scaleFactor(4);
    object->AddComponent<CanvasScaler>()->Update();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 4);
}
} // namespace UITesting
