// Image filters of a camera and the blits, on the OpenGL ES device on Mesa:
// the order of a chain, the textures it alternates between and gives back,
// the once-per-run error, blit passes, and a reviewed reference frame.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameCompare.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Effects/Blit.h"
#include "Runtime/Effects/CameraImageFilters.h"
#include "Runtime/Effects/ImageFilters.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/CachedPropertyName.h"
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Runs camera image filters and blits on a real GLES device and checks them by recorded calls, by
// pixels read back and by a reference image. A test calls Start with an API, adds filters owned by
// components of the camera, then renders a frame or drives the chain by hand. Filters are plain
// functions, so they reach their materials and leave their records through file-level variables,
// which Start and TearDown reset. Shaders are generated as text, and their additive passes over a
// black target show which passes ran.
constexpr int kSide = ReferenceFrameScene::kFrameSide;

// One full-screen pass per fragment body; the body reads `texel`. Passes add
// onto their target unless `blend` says otherwise.
std::string FilterShader(const char* name, const std::vector<std::string>& passBodies,
                         const std::string& blend = "Blend One One")
{
    // Each body becomes one pass, in the order given, and has to write gl_FragColor itself. Both
    // shader stages sit in the one text of the "vp" program, split by the VERTEX and FRAGMENT
    // defines, and the "fp" program holds just the marker.
    std::string text = std::string("Shader \"") + name +
                       "\" { Properties { _MainTex (\"t\", 2D) = \"white\" {} _Color (\"c\", Color) = (1,1,1,1) } SubShader { ";
    for (const std::string& body : passBodies)
        text += "Pass { ZTest Always Cull Off ZWrite Off " + blend + R"(
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying mediump vec2 uv;
void main() {
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying mediump vec2 uv;
void main() {
  lowp vec4 texel = texture2D(_MainTex, uv);
)" + body + R"(}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
}
} )";
    return text + "} Fallback Off }";
}

// The textures one filter was handed. A null destination stands for the back buffer. The tests
// only compare these pointers and never read through them, since the textures are back in the pool
// by the time the checks run.
struct FilterCall
{
    RenderTexture* source;
    RenderTexture* destination;
};

std::vector<FilterCall> gCalls;
Ruvov::Material* gInvert = nullptr;
Ruvov::Material* gTint = nullptr;

// Three functions with the same body, so that tests can tell the entries of the filter list apart
// by function address. They draw nothing, so tests using them judge the calls and not the picture.
void RecordA(Ruvov::Component&, RenderTexture* source, RenderTexture* destination) { gCalls.push_back({source, destination}); }
void RecordB(Ruvov::Component&, RenderTexture* source, RenderTexture* destination) { gCalls.push_back({source, destination}); }
void RecordC(Ruvov::Component&, RenderTexture* source, RenderTexture* destination) { gCalls.push_back({source, destination}); }
void Invert(Ruvov::Component&, RenderTexture* source, RenderTexture* destination)
{
    // Pass -1 runs every pass of the material, here the single one. gInvert has to be set before a
    // frame runs this filter.
    BlitWithMaterial(source, destination, *gInvert, -1, true);
}
void Tint(Ruvov::Component&, RenderTexture* source, RenderTexture* destination)
{
    BlitWithMaterial(source, destination, *gTint, -1, true);
}

// Shared base of the fixtures here. It owns the frame scene and the objects a test makes, and
// turns short calls such as Add into filters on the scene's camera.
class ImageFilterMesa : public ::testing::Test
{
protected:
    // Separate from SetUp because each test picks its API. A fatal failure in here only leaves
    // this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Start(int renderingAPI)
    {
        ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText();
        InstallImageFilters();
        gCalls.clear();
    }
    void TearDown() override
    {
        // The scene closes last, so the filters are uninstalled and the shaders and materials
        // destroyed while it is still open.
        UninstallImageFilters();
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Objects.clear();
        gInvert = gTint = nullptr;
        m_Scene.Close();
    }
    Ruvov::Material* NewMaterial(const std::string& shaderText)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        // Stored before the text is parsed, so TearDown also destroys a shader whose text fails.
        // In that case the caller gets null and reports the scene's log.
        m_Objects.push_back(shader);
        if (!shader->SetScriptText(EngineString(shaderText.c_str()), false))
            return nullptr;
        Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, 0);
        m_Objects.push_back(material);
        return material;
    }
    Camera& TheCamera() { return m_Scene.GetCamera(); }
    // The index of the owner decides a filter's place in the chain, so tests choose that place by
    // choosing the owner.
    Ruvov::Component& Owner(int index) { return *TheCamera().GetGameObjectPtr()->GetComponentAt(index); }
    ImageFilters& Filters() { return GetCameraImageFilters(TheCamera()); }
    void Add(int ownerIndex, ImageFilter::RenderFunction function, bool toLDR = false)
    {
        Filters().AddImageFilter(ImageFilter{&Owner(ownerIndex), function, toLDR, false});
    }

    ReferenceFrameScene m_Scene;
    std::vector<Object*> m_Objects;
};

using ImageFilterMesaGLES2 = ImageFilterMesa;
using ImageFilterMesaGLES3 = ImageFilterMesa;

// The camera object holds a Transform (index 0) and the Camera (index 1).
TEST_F(ImageFilterMesaGLES2, FiltersRunInTheOrderOfTheirComponentsWhateverOrderTheyJoinIn)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES2));
    Add(1, &RecordB);
    Add(0, &RecordA);
    Add(1, &RecordC); // the same index goes after the filters already there
    // A reference to the live list, so it shows the removal further down without being fetched
    // again.
    const std::vector<ImageFilter>& list = Filters().GetNormalFilters();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].renderFunction, &RecordA);
    EXPECT_EQ(list[1].renderFunction, &RecordB);
    EXPECT_EQ(list[2].renderFunction, &RecordC);
    // Removal matches on owner and function: both flags differ here from those B was added with,
    // and C, which has the same owner, stays.
    Filters().RemoveImageFilter(ImageFilter{&Owner(1), &RecordB, true, true}); // flags do not matter
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].renderFunction, &RecordA);
    EXPECT_EQ(list[1].renderFunction, &RecordC);
    EXPECT_EQ(GetComponentIndexInGameObject(Owner(1)), 1);
}

TEST_F(ImageFilterMesaGLES2, AChainOfThreeAlternatesAndGivesEveryTextureBack)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES2));
    ASSERT_TRUE(m_Scene.SortedScene());
    Add(0, &RecordA);
    Add(1, &RecordB);
    Add(1, &RecordC);
    m_Scene.RenderFrame();
    ASSERT_EQ(gCalls.size(), 3u);
    // With S as the chain's source and T as the temporary, A goes from S to T, B from T back to S,
    // and C from S to the back buffer. Two textures are enough for a chain of any such length.
    RenderTexture* chainSource = gCalls[0].source;
    ASSERT_NE(chainSource, nullptr);
    ASSERT_NE(gCalls[0].destination, nullptr);
    EXPECT_NE(gCalls[0].destination, chainSource);
    EXPECT_EQ(gCalls[1].source, gCalls[0].destination);
    EXPECT_EQ(gCalls[1].destination, chainSource); // the chain's source is written by a later filter
    EXPECT_EQ(gCalls[2].source, chainSource);
    EXPECT_EQ(gCalls[2].destination, nullptr); // the camera's back buffer
    EXPECT_EQ(Filters().GetFirstTexture(), nullptr);
    EXPECT_EQ(Filters().GetSecondTexture(), nullptr);
    // The first frame fills the pool. The second must end with the same count: a lower one would
    // mean a texture was not given back, a higher one that a new texture was made.
    const std::size_t freeAfterFirst = GetRenderBufferManager().GetFreeCount();
    EXPECT_GE(freeAfterFirst, 3u); // the two working textures and the temporary
    gCalls.clear();
    m_Scene.RenderFrame();
    EXPECT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), freeAfterFirst) << "a frame must take nothing new for good";
}

TEST_F(ImageFilterMesaGLES3, InHdrAFilterToLdrTakesAFreshTextureAndTheChainStillGivesAllBack)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES3));
    Add(0, &RecordA);
    Add(1, &RecordB, true);
    Add(1, &RecordC);
    // The chain is driven by hand without drawing a scene: the camera is made current, Prepare
    // takes the working textures, and DoRender runs the filters and gives the textures back.
    GetRenderManager().SetCurrentCamera(&TheCamera());
    Filters().Prepare(false, true, 1);
    ASSERT_NE(Filters().GetFirstTexture(), nullptr);
    // Kept now because it appears in no recorded call, yet it goes back to the pool and has to be
    // counted at the end.
    RenderTexture* unusedSecond = Filters().GetSecondTexture(); // no after-opaque filter writes it
    Filters().DoRender(nullptr, false, false, false, true);
    ASSERT_EQ(gCalls.size(), 3u);
    // Without the LDR flag the second filter would write back into the chain's source, as in the
    // chain of three above. The set holds both textures used so far, so neither may turn up as its
    // destination.
    const std::set<RenderTexture*> earlier{gCalls[0].source, gCalls[0].destination};
    EXPECT_EQ(earlier.count(gCalls[1].destination), 0u) << "the LDR filter writes a new texture";
    ASSERT_NE(gCalls[1].destination, nullptr);
    EXPECT_EQ(gCalls[2].source, gCalls[1].destination);
    EXPECT_EQ(gCalls[2].destination, nullptr);
    // A set, because a texture is the destination of one filter and the source of the next, and
    // must count once. The final comparison is exact, so a texture that was not returned makes the
    // free count too small.
    std::set<RenderTexture*> seen;
    for (const FilterCall& call : gCalls)
        for (RenderTexture* texture : {call.source, call.destination})
            if (texture != nullptr)
                seen.insert(texture);
    seen.insert(unusedSecond);
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), seen.size()) << "every texture taken is back in the pool";
}

TEST_F(ImageFilterMesaGLES2, WithoutRenderTexturesTheErrorComesOnceAndTheCameraDrawsStraight)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES2));
    ASSERT_TRUE(m_Scene.SortedScene());
    Add(0, &RecordA);
    GraphicsCaps& caps = GetGraphicsCaps();
    // The caps are global, so the old value is put back before the checks and later frames see the
    // real one.
    const bool kept = caps.hasRenderToTexture;
    caps.hasRenderToTexture = false;
    m_Scene.RenderFrame();
    m_Scene.RenderFrame();
    caps.hasRenderToTexture = kept;
    const std::string log = m_Scene.LogText();
    std::size_t count = 0;
    // Continuing from at + 1 steps past the match just counted. Two frames were rendered, so a
    // count of 1 shows that the second stayed silent.
    for (std::size_t at = log.find("can't use image filters (npot-RT are not supported or RT are disabled completely)");
         at != std::string::npos; at = log.find("can't use image filters", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << log;
    EXPECT_TRUE(gCalls.empty());
}

// Adds what the blit tests need: a material whose passes can be told apart by colour, a count of
// the invalid pass errors, and the back buffer's pixels after a draw.
class BlitMesa : public ImageFilterMesa
{
protected:
    // Red then green, added: pass -1 gives yellow.
    Ruvov::Material* TwoPassMaterial()
    {
        return NewMaterial(FilterShader("Test/TwoPass", {"  gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0);\n",
                                                         "  gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0);\n"}));
    }
    // Counts over the whole log since the scene started, so callers compare the count before and
    // after a draw.
    std::size_t ErrorCount() const
    {
        const std::string log = m_Scene.LogText();
        std::size_t count = 0;
        for (std::size_t at = log.find(kInvalidPass); at != std::string::npos; at = log.find(kInvalidPass, at + 1))
            ++count;
        return count;
    }
    static constexpr const char* kInvalidPass = "Invalid pass number for Graphics.Blit";
    // Takes a plain function pointer, so a lambda passed in cannot capture, and callers hand over
    // their values through static locals. The target is cleared to opaque black, so a draw that
    // does nothing reads back as 0, 0, 0. The pixels are captured before EndFrame, four bytes
    // each.
    std::vector<std::uint8_t> BackBufferAfter(void (*draw)(Ruvov::Material&), Ruvov::Material& material)
    {
        GfxDevice& device = *GetGfxDevice();
        device.BeginFrame();
        RenderTexture::SetActive(nullptr);
        device.SetViewport(0, 0, kSide, kSide);
        device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
        draw(material);
        std::vector<std::uint8_t> rgba(std::size_t(kSide * kSide * 4));
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, kSide, kSide, rgba.data()));
        device.EndFrame();
        return rgba;
    }
};
using BlitMesaGLES2 = BlitMesa;

TEST_F(BlitMesaGLES2, EveryPassOrOneOrAnInvalidOne)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES2));
    Ruvov::Material* material = TwoPassMaterial();
    ASSERT_NE(material, nullptr) << m_Scene.LogText();
    // A valid pass leaves its colour on the black target, and -1 adds red and green to 255, 255.
    // For 5 and -2 nothing is drawn, the target stays black, and one error is logged.
    struct Case
    {
        int pass;
        std::uint8_t red, green;
        bool error;
    };
    for (const Case& c : {Case{-1, 255, 255, false}, Case{1, 0, 255, false}, Case{0, 255, 0, false},
                          Case{5, 0, 0, true}, Case{-2, 0, 0, true}})
    {
        // Static so that the lambda can read it without a capture. It is assigned on its own line
        // because an initializer would run only in the first round.
        static int pass;
        pass = c.pass;
        const std::size_t before = ErrorCount();
        const std::vector<std::uint8_t> rgba =
            BackBufferAfter([](Ruvov::Material& m) { BlitWithMaterial(nullptr, nullptr, m, pass, true); }, *material);
        // Row kSide / 2, column kSide / 2, four bytes per pixel. With a side of 64 that would be
        // pixel 32 x 64 + 32 = 2080, at byte 8320.
        const std::uint8_t* centre = &rgba[std::size_t((kSide / 2 * kSide + kSide / 2) * 4)];
        EXPECT_EQ(centre[0], c.red) << "pass " << c.pass;
        EXPECT_EQ(centre[1], c.green) << "pass " << c.pass;
        EXPECT_EQ(ErrorCount() - before, c.error ? 1u : 0u) << "pass " << c.pass;
    }
}

// The quad covers the target; V runs upwards, or downwards with flipV, and
// stops at maxU and maxV.
TEST_F(BlitMesaGLES2, TheQuadCoversTheTargetWithItsTextureCoordinates)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRenderingAPIGLES2));
    Ruvov::Material* material = NewMaterial(FilterShader("Test/ShowUV", {"  gl_FragColor = vec4(uv, 0.0, 1.0);\n"}));
    ASSERT_NE(material, nullptr) << m_Scene.LogText();
    struct Case
    {
        bool flipV;
        float maxU, maxV;
        float bottomLeftV, topRightU, topRightV;
    };
    // The shader writes U as red and V as green, so the corners show the coordinates. The third
    // case stops at 0.5 and 0.25, so its top right pixel should be near 127.5 and 63.75. With
    // flipV the bottom left has V = 1 and the top right V = 0.
    for (const Case& c : {Case{false, 1, 1, 0, 1, 1}, Case{true, 1, 1, 1, 1, 0}, Case{false, 0.5f, 0.25f, 0, 0.5f, 0.25f}})
    {
        static Case current;
        current = c;
        const std::vector<std::uint8_t> rgba = BackBufferAfter(
            [](Ruvov::Material& m) {
                GfxDevice& device = *GetGfxDevice();
                // Keeps the device's matrices while the full-screen projection is loaded.
                // DrawBlitQuad only draws, so the projection and the material pass have to be set
                // before it.
                DeviceMVPMatricesState saved(device);
                LoadFullScreenOrthoMatrix(-1.0f, 100.0f, device);
                m.SetPass(0);
                DrawBlitQuad(device, current.flipV, current.maxU, current.maxV);
            },
            *material);
        // The captured rows start at the bottom, so the first pixel is the bottom left and the
        // last is the top right. Pixel centres lie half a pixel inside the quad's edge, so the
        // checks allow a difference of 6.
        const std::uint8_t* bottomLeft = &rgba[0];
        const std::uint8_t* topRight = &rgba[std::size_t((kSide * kSide - 1) * 4)];
        EXPECT_NEAR(bottomLeft[0], 0, 6);
        EXPECT_NEAR(bottomLeft[1], 255 * c.bottomLeftV, 6);
        EXPECT_NEAR(topRight[0], 255 * c.topRightU, 6);
        EXPECT_NEAR(topRight[1], 255 * c.topRightV, 6);
    }
}

// A test scene through two filters, inverted and then tinted; the two join
// in the other order.
class ImageFilterChainFrame : public ImageFilterMesa
{
protected:
    // With anti-aliasing the last filter writes over the camera's own image
    // in the back buffer, so the filters replace rather than add.
    void RenderTheChain(int renderingAPI, int antiAliasing = 0)
    {
        ASSERT_NO_FATAL_FAILURE(Start(renderingAPI));
        // Has to follow Start, which brings up the device, and come before the frame, in which the
        // camera decides where it draws.
        if (antiAliasing > 0)
            UseAntiAliasing(antiAliasing);
        ASSERT_TRUE(m_Scene.SortedScene()) << m_Scene.LogText();
        const std::string blend = antiAliasing > 0 ? "Blend Off" : "Blend One One";
        gInvert = NewMaterial(FilterShader("Test/Invert", {"  gl_FragColor = vec4(1.0 - texel.rgb, 1.0);\n"}, blend));
        gTint = NewMaterial(FilterShader("Test/Tint", {"  gl_FragColor = texel * _Color;\n"}, blend));
        ASSERT_TRUE(gInvert != nullptr && gTint != nullptr) << m_Scene.LogText();
        static const CachedPropertyName kColor("_Color");
        gTint->SetColor(kColor, ColorRGBAf{1.0f, 0.6f, 0.3f, 1.0f});
        // The order shows in the image. A texel of 0.2, 0.5, 1.0 inverts to 0.8, 0.5, 0 and is
        // tinted to 0.8, 0.3, 0; tinted first and then inverted, it would end as 0.8, 0.7, 0.7.
        Add(1, &Tint);
        Add(0, &Invert);
        const ReferenceFrame frame = m_Scene.RenderFrame();
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        // Every run of this chain, on either API and with or without multisampling, is held to the
        // same reference image.
        ExpectFrameMatchesReference(frame.rgba, kSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR, "invert-then-tint");
        EXPECT_EQ(Filters().GetFirstTexture(), nullptr);
    }
    void UseAntiAliasing(int samples)
    {
        auto* quality = static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(quality, nullptr);
        // Reset comes first, since the next line picks the entry of the current quality level and
        // changes its sample count.
        quality->Reset();
        quality->m_QualitySettings[std::size_t(quality->m_CurrentQuality)].antiAliasing = samples;
        SetManagerPtrInContext(ManagerContext::kQualitySettings, quality);
        m_Objects.push_back(quality);
        // The frame scene's pbuffer is single-sampled; the camera only needs
        // the device to claim multisampling to draw straight into it.
        GetGraphicsCaps().hasMultiSample = true;
    }
};
using ImageFilterChainFrameGLES2 = ImageFilterChainFrame;
using ImageFilterChainFrameGLES3 = ImageFilterChainFrame;

TEST_F(ImageFilterChainFrameGLES2, InvertThenTint) { RenderTheChain(kRenderingAPIGLES2); }
TEST_F(ImageFilterChainFrameGLES3, InvertThenTint) { RenderTheChain(kRenderingAPIGLES3); }

// With multisampling on, the camera draws straight into the back buffer and
// the filters get its pixels grabbed into their source: the same image.
TEST_F(ImageFilterChainFrameGLES3, OnAMultisampledBackBufferThePixelsAreGrabbedForTheChain)
{
    RenderTheChain(kRenderingAPIGLES3, 2);
    // The image is meant to be the same on both paths, so it cannot show which one was taken. This
    // asks the camera directly.
    EXPECT_TRUE(TheCamera().DrawsStraightToBackBuffer(TheCamera().NeedsImageFilterSource()));
}
} // namespace
