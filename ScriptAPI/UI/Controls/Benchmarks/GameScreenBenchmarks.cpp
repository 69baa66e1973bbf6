// The canvas of a typical game screen on the OpenGL ES 2.0 device over Mesa:
// an overlay canvas with a scaler, three layout groups nested in one
// another, 60 images, 20 texts and 4 buttons. A frame is the canvas update
// (layout and graphic rebuilds) and the overlay's preparation and drawing;
// steady, nothing changes, and in the other frame one text changes each
// time, which rebuilds the layout, its graphic and the batches. The baseline
// draws the canvas's prebuilt meshes straight, pass then sub-mesh. All three
// time the main thread: the rasteriser's threads are not counted.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/GLES/MainDisplayGLES.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Controls/UIControlsClasses.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Testing/TextTestFont.h"
#include "ScriptAPI/UI/Core/Text.h"
#include "ScriptAPI/UI/Layout/CanvasScaler.h"
#include "ScriptAPI/UI/Layout/HorizontalLayoutGroup.h"
#include "ScriptAPI/UI/Layout/UILayoutClasses.h"
#include "ScriptAPI/UI/Layout/VerticalLayoutGroup.h"

namespace
{
namespace S = DivivUvozev;
constexpr int kScreenW = 320, kScreenH = 568;
// The image and text counts are per group and BuildScreen fills three groups: 3 * 20 = 60 images,
// but only 3 * 6 = 18 texts, which it tops up afterwards.
constexpr int kImagesPerGroup = 20, kTextsPerGroup = 6, kButtons = 4;

void RegisterScreenBenchClasses()
{
    S::UI::RegisterUIControlsClasses();
    S::UI::RegisterUILayoutClasses();
    ScriptRuntime::CreateImage("UITests.dll");
}

// Registered before any benchmark starts the environment, whichever runs first.
const bool kScreenBenchClassesAdded = (UITesting::AddTestImageRegistration(&RegisterScreenBenchClasses), true);

// Reads the whole file at once. A file that can't be opened gives an empty string, with no error
// raised here.
std::string ReadBuiltinShader(const char* file)
{
    std::string path = BUILTIN_SHADERS_DIR;
    path += '/';
    path += file;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each call makes its own shader object and material, so the image and font materials share
// neither.
Ruvov::Material* MaterialFromShaderFile(const char* file)
{
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScriptText(EngineString(ReadBuiltinShader(file).c_str()), false);
    return Ruvov::Material::CreateWithShader(shader, 0);
}

// State shared by the three benchmarks, built once by GetScreen. When no device could be created,
// device stays null and the members after it stay unset.
struct GameScreen
{
    GfxDevice* device = nullptr;
    std::unique_ptr<UITesting::TextTestFont> font;
    Ref<S::Material> imageMaterial, textMaterial;
    Ref<S::GameObject> root;
    // In creation order; the first one is the text that the changing-text benchmark rewrites.
    std::vector<Ref<S::UI::Text>> texts;
    // Keeps counting across runs of the changing-text benchmark, so a repeated run doesn't start
    // again from a score already shown.
    int frame = 0;
};

Ref<System::String> ScoreText(int value)
{
    std::string text = "Score ";
    text += std::to_string(value);
    return UITesting::Str(text.c_str());
}

Ref<S::GameObject> Child(const char* name, const Ref<S::GameObject>& parent, S::Vector2 size)
{
    Ref<S::GameObject> object = UITesting::MakeRectGameObject(name, parent);
    As<S::RectTransform>(object->transform())->set_sizeDelta(size);
    return object;
}

void AddImages(GameScreen& screen, const Ref<S::GameObject>& parent, int count)
{
    // All images take the same material object, so two neighbouring images never differ in
    // material.
    for (int i = 0; i < count; ++i)
        Child("Image", parent, {24, 24})->AddComponent<S::UI::Image>()->set_material(screen.imageMaterial);
}

// Needs the font and text material to be set on the screen already. Values restart at each call: a
// count of 6 gives "Score 0" to "Score 50".
void AddTexts(GameScreen& screen, const Ref<S::GameObject>& parent, int count)
{
    for (int i = 0; i < count; ++i)
    {
        Ref<S::UI::Text> text = Child("Text", parent, {120, 20})->AddComponent<S::UI::Text>();
        text->set_font(screen.font->Script());
        text->set_material(screen.textMaterial);
        text->set_fontSize(16);
        text->set_text(ScoreText(i * 10));
        screen.texts.push_back(text);
    }
}

// Screen > panel (vertical) > row (horizontal) > column (vertical): each
// group holds its share of the images and texts besides the next group.
void BuildScreen(GameScreen& screen)
{
    screen.root = UITesting::MakeRectGameObject("Screen");
    Ref<S::Canvas> canvas = screen.root->AddComponent<S::Canvas>();
    canvas->set_renderMode(S::RenderMode::ScreenSpaceOverlay);
    Ref<S::UI::CanvasScaler> scaler = screen.root->AddComponent<S::UI::CanvasScaler>();
    scaler->set_uiScaleMode(S::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The 320 x 568 screen is half of this in both directions (320 / 640 and 568 / 1136), so width
    // and height ask for the same scale of 0.5.
    scaler->set_referenceResolution({640, 1136});

    Ref<S::GameObject> panel = Child("Panel", screen.root, {600, 1000});
    panel->AddComponent<S::UI::VerticalLayoutGroup>()->set_spacing(4);
    Ref<S::GameObject> row = Child("Row", panel, {600, 400});
    row->AddComponent<S::UI::HorizontalLayoutGroup>()->set_spacing(2);
    Ref<S::GameObject> column = Child("Column", row, {200, 400});
    column->AddComponent<S::UI::VerticalLayoutGroup>();
    // The nested groups were created before this loop, so within the panel and the row the next
    // group comes ahead of the images and texts.
    for (const Ref<S::GameObject>& group : {panel, row, column})
    {
        AddImages(screen, group, kImagesPerGroup);
        AddTexts(screen, group, kTextsPerGroup);
    }
    // Adds the missing texts to the panel: 20 - 3 * 6 = 2.
    AddTexts(screen, panel, 20 - 3 * kTextsPerGroup);
    for (int i = 0; i < kButtons; ++i)
    {
        // Each button carries an image of its own as target graphic, on top of the 60 plain
        // images.
        Ref<S::GameObject> button = Child("Button", panel, {160, 40});
        Ref<S::UI::Image> image = button->AddComponent<S::UI::Image>();
        image->set_material(screen.imageMaterial);
        button->AddComponent<S::UI::Button>()->set_targetGraphic(image);
    }
}

GameScreen& GetScreen()
{
    // The lambda runs on the first call only; later calls return the same screen, including one
    // left without a device.
    static GameScreen* screen = [] {
        UITesting::StartUIEnvironment();
        auto* made = new GameScreen();  // lives as long as the process
        InstallGfxDeviceGLES();
        SetSelectedRenderingAPI(kRenderingAPIGLES2);
        SetMainDisplayRenderingSize(kScreenW, kScreenH);
        made->device = CreateGfxDeviceGLES20();
        // Returned half built and not tried again. ScreenReady turns the null device into a
        // skipped benchmark, so a caller must ask it before using anything else on the screen.
        if (made->device == nullptr)
            return made;
        SetGfxDevice(made->device);
        ZudadoDor::StartUp();
        // An existing screen manager is kept rather than replaced.
        if (GetScreenManagerPtr() == nullptr)
            InitScreenManager();
        // The display, the screen manager and the render manager all get the same size, so the
        // layout is worked out for the area that is drawn.
        GetScreenManager().SetScreenSize(kScreenW, kScreenH);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kScreenW, kScreenH));

        auto* glyphTexture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        // The font is built on the same texture that the text material shows below; with two
        // different textures the texts would not sample the font's glyphs.
        made->font = std::make_unique<UITesting::TextTestFont>(ResolveTexture2DGlyphTexture(glyphTexture));
        Ruvov::Material* fontMaterial = MaterialFromShaderFile("UI-DefaultFont.shader");
        made->textMaterial = ScriptingWrapperFor<S::Material>(fontMaterial);
        made->textMaterial->set_mainTexture(ScriptingWrapperFor<S::Texture2D>(glyphTexture));
        // The font's default material is linked by instance ID to the same material the texts use.
        made->font->Native()->m_DefaultMaterial.SetInstanceID(fontMaterial->GetInstanceID());
        made->imageMaterial = ScriptingWrapperFor<S::Material>(MaterialFromShaderFile("UI-Default.shader"));
        // Comes last because it reads the font and both materials.
        BuildScreen(*made);
        return made;
    }();
    return *screen;
}

// The canvas update (layouts, graphics) and the overlays prepared and drawn.
void RunScreenFrame(GameScreen& screen)
{
    // Layouts and graphics are rebuilt before the device frame opens, so RenderOverlays draws this
    // frame's changes and not the previous state.
    S::Canvas::ForceUpdateCanvases();
    screen.device->BeginFrame();
    UI::GetCanvasManager()->RenderOverlays();
    screen.device->EndFrame();
}

// Each benchmark calls this before it touches the screen. SkipWithError only marks the run as
// failed, so the caller still has to return by itself.
bool ScreenReady(benchmark::State& state, GameScreen& screen)
{
    if (screen.device != nullptr)
        return true;
    state.SkipWithError("no OpenGL ES 2.0 device");
    return false;
}

void BM_GameScreenSteadyFrame(benchmark::State& state)
{
    GameScreen& screen = GetScreen();
    if (!ScreenReady(state, screen))
        return;
    // One untimed frame first: it absorbs the initial layout, graphic rebuilds and batching, which
    // would otherwise count as part of the steady frames.
    RunScreenFrame(screen);
    for (auto _ : state)
        RunScreenFrame(screen);
}

void BM_GameScreenFrameOneTextChanging(benchmark::State& state)
{
    GameScreen& screen = GetScreen();
    if (!ScreenReady(state, screen))
        return;
    const Ref<S::UI::Text>& score = screen.texts.front();
    for (auto _ : state)
    {
        // Incremented before use, so the first frame already differs from the initial "Score 0"
        // and each iteration brings a new string.
        score->set_text(ScoreText(++screen.frame));
        RunScreenFrame(screen);
    }
}

// The meshes the frames above drew, drawn again without any rebuild.
void BM_GameScreenPrebuiltMeshesDrawn(benchmark::State& state)
{
    GameScreen& screen = GetScreen();
    if (!ScreenReady(state, screen))
        return;
    // Makes sure the batch meshes exist before they are counted and drawn, also when this
    // benchmark is the only one run.
    RunScreenFrame(screen);
    auto& canvas = ScriptingObjectToChecked<::UI::Canvas>(screen.root->GetComponent<S::Canvas>().Get());
    int subMeshes = 0;
    // Each entry holds one material ID per sub-mesh, so the sizes add up to the number of
    // sub-meshes.
    for (const auto& [index, entry] : canvas.GetBatchMeshes())
        subMeshes += int(entry.materials.size());
    state.counters["subMeshes"] = subMeshes;
    for (auto _ : state)
    {
        screen.device->BeginFrame();
        for (const auto& [index, entry] : canvas.GetBatchMeshes())
            for (int i = 0; i < int(entry.materials.size()); ++i)
            {
                // Looked up by instance ID on each draw, inside the timing. An ID that resolves to
                // nothing, or to another type, skips its sub-mesh.
                auto* material = dynamic_cast<Ruvov::Material*>(Object::IDToPointer(entry.materials[i]));
                if (material == nullptr)
                    continue;
                // The pass is set before the draw, as it tells which vertex channels the buffer
                // has to supply.
                const ChannelAssigns* channels = material->SetPass(0);
                // The same index picks the material and the sub-mesh, so both lists must stay in
                // step.
                const SubMesh& range = entry.mesh->GetSubMesh(i);
                entry.mesh->GetSharedVBO(channels->GetSourceMap())
                    ->DrawSubMesh(*channels, range.firstByte, range.indexCount, range.topology, range.firstVertex,
                                  range.vertexCount);
            }
        screen.device->EndFrame();
    }
}
} // namespace

// Whichever benchmark runs first builds the screen, but outside its timed loop.
BENCHMARK(BM_GameScreenSteadyFrame);
BENCHMARK(BM_GameScreenFrameOneTextChanging);
BENCHMARK(BM_GameScreenPrebuiltMeshesDrawn);
