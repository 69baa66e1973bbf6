// Whole frames through cull, dispatch and the forward loop on the OpenGL ES
// device on Mesa, compared with reviewed reference images (or, for the
// level's closed door, with the pixels expected). A missing or
// different reference writes the actual frame and a difference image into
// the build folder and fails; a person looks at them and commits a new
// reference by hand.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/Occlusion/Testing/TomeWriter.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/Tests/FrameQuadRenderer.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Image/ImageDecoding.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/SceneSettings/OcclusionPortal.h"
#include "Runtime/SceneSettings/OcclusionServices.h"
#include "Runtime/SceneSettings/SceneOcclusion.h"
#include "Runtime/SceneSettings/SceneSettings.h"
#include "Runtime/SceneSettings/Testing/OcclusionBytes.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Shaders/Materials/Material.h"
#include "Runtime/Shaders/Materials/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Materials/ScriptMapper.h"
#include "Runtime/Shaders/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/RenderBufferManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int kFrameSide = 64;
// A pixel differs when a channel is more than this apart; a frame matches
// while at most this share of its pixels differ.
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.01;

std::string SolidShader(const char* name, const char* queue, const char* state)
{
    return std::string("Shader \"") + name + "\" { Properties { _Color (\"c\", Color) = (1,1,1,1) } SubShader { Tags { \"Queue\"=\"" +
           queue + "\" } Pass { Tags { \"LightMode\"=\"ForwardBase\" } " + state + R"( Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() {
  gl_FragColor = _Color;
}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
}
} } Fallback Off })";
}

// Shows the camera's depth texture in grey at each pixel it covers; without
// a "RenderType" tag it is not drawn into the depth texture itself.
const char* const kShowDepthShader = R"(Shader "Frame/ShowDepth" { SubShader { Tags { "Queue"="Transparent" } Pass {
 Tags { "LightMode"="ForwardBase" } ZWrite Off ZTest Always Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 clip;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  clip = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
varying highp vec4 clip;
void main() {
  highp vec2 uv = clip.xy / clip.w * 0.5 + 0.5;
  highp float d = texture2D(_CameraDepthTexture, uv).r;
  gl_FragColor = vec4(d, d, d, 1.0);
}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
}
} } Fallback Off })";

// Six passes, one flat colour per cube face in face order.
std::string SixFaceSkyShader()
{
    const char* colors[6] = {"1.0, 0.0, 0.0", "0.0, 1.0, 0.0", "0.0, 0.0, 1.0",
                             "1.0, 1.0, 0.0", "0.0, 1.0, 1.0", "1.0, 0.0, 1.0"};
    std::string text = "Shader \"Frame/SixFaces\" { SubShader { Tags { \"Queue\"=\"Background\" } ";
    for (const char* color : colors)
        text += std::string(R"(Pass { ZWrite Off Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main() {
  gl_FragColor = vec4()") + color + R"(, 1.0);
}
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

class PixelTarget : public ImageDecodeTarget
{
public:
    bool Prepare(int width, int height, int textureFormat, ImageReference& pixels) override
    {
        if (textureFormat != kTexFormatARGB32 && textureFormat != kTexFormatRGBA32)
            return false;
        format = textureFormat;
        this->width = width;
        this->height = height;
        bytes.assign(std::size_t(width * height * 4), 0);
        pixels = ImageReference(width, height, width * 4, textureFormat, bytes.data());
        return true;
    }
    // RGBA, bottom row first.
    std::vector<std::uint8_t> Rgba() const
    {
        std::vector<std::uint8_t> out(bytes);
        if (format == kTexFormatARGB32)
            for (std::size_t i = 0; i < out.size(); i += 4)
                out[i] = bytes[i + 1], out[i + 1] = bytes[i + 2], out[i + 2] = bytes[i + 3], out[i + 3] = bytes[i];
        return out;
    }
    int format = 0, width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
};

bool ReadReference(const std::string& path, std::vector<std::uint8_t>& rgba)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PixelTarget target;
    if (data.empty() || !DecodePNGImage(data.data(), data.size(), false, target) || target.width != kFrameSide ||
        target.height != kFrameSide)
        return false;
    rgba = target.Rgba();
    return true;
}

void WritePng(std::vector<std::uint8_t> rgba, const std::string& path)
{
    // Only colour is compared; the file shows it opaque.
    for (std::size_t p = 3; p < rgba.size(); p += 4)
        rgba[p] = 255;
    WriteImageToPNGFile(ImageReference(kFrameSide, kFrameSide, kFrameSide * 4, kTexFormatRGBA32, rgba.data()), path);
}

// Fails, writing the actual frame and the difference, unless it matches.
void ExpectMatchesReference(const std::vector<std::uint8_t>& actual, const std::string& name)
{
    const std::string reference = std::string(REFERENCE_FRAMES_DIR) + "/" + name + ".png";
    const std::string actualPath = std::string(ACTUAL_FRAMES_DIR) + "/" + name + "-actual.png";
    const std::string differencePath = std::string(ACTUAL_FRAMES_DIR) + "/" + name + "-difference.png";
    std::vector<std::uint8_t> expected;
    const bool found = ReadReference(reference, expected);
    std::vector<std::uint8_t> difference(actual.size(), 255);
    int differing = 0;
    if (found)
        for (std::size_t p = 0; p < actual.size(); p += 4)
        {
            int worst = 0;
            for (int c = 0; c < 3; ++c)
            {
                const int d = std::abs(int(actual[p + c]) - int(expected[p + c]));
                worst = std::max(worst, d);
                difference[p + c] = std::uint8_t(std::min(255, d * 4));
            }
            differing += worst > kChannelTolerance;
        }
    const bool matches = found && differing <= int(kDifferingShare * kFrameSide * kFrameSide);
    if (matches)
        return;
    WritePng(actual, actualPath);
    if (found)
        WritePng(difference, differencePath);
    ADD_FAILURE() << (found ? std::to_string(differing) + " pixels differ from " : std::string("no reference ")) << reference
                  << "; the frame is in " << actualPath << (found ? " and the difference in " + differencePath : "");
}

class ReferenceFrameMesa : public ::testing::Test
{
protected:
    void Start(int renderingAPI)
    {
        InstallGfxDeviceGLES();
        SetSelectedRenderingAPI(renderingAPI);
        SetMainDisplayRenderingSize(kFrameSide, kFrameSide);
        m_Previous = GetUncheckedGfxDevice();
        m_Device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(m_Device) << m_Log.Text();
        SetGfxDevice(m_Device);
        ZudadoDor::StartUp();
        InstallRenderLoops();
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kFrameSide), float(kFrameSide)});
        MakeQuadBuffer();
        Ruvov::GameObject* cameraObject = CreateGameObject("frame camera", {"Transform", "Camera"});
        m_Objects.push_back(cameraObject);
        m_Camera = cameraObject->QueryComponent<Camera>();
        m_Camera->SetClearFlags(2);
        m_Camera->SetBackgroundColor(ColorRGBAf{0.1f, 0.1f, 0.3f, 1.0f});
        m_Camera->SetFieldOfView(60.0f);
        m_Opaque = Track(NewShader(SolidShader("Frame/Opaque", "Geometry", "ZWrite On ZTest LEqual")));
        m_Transparent = Track(NewShader(
            SolidShader("Frame/Transparent", "Transparent", "ZWrite Off ZTest LEqual Blend SrcAlpha OneMinusSrcAlpha")));
    }
    void TearDown() override
    {
        ForgetTheLevel();
        for (Ruvov::GameObject* gameObject : m_Objects)
            DestroyObjectHighLevel(gameObject);
        RenderManager::UpdateAllRenderers();
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        GetRenderBufferManager().Cleanup();
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});
        if (m_Device)
        {
            m_Device->DeleteVBO(gFrameQuad);
            gFrameQuad = nullptr;
            ZudadoDor::ShutDown();
            ClearFixedFunctionCachesGLES(GetFixedFunctionCachesGLES(200));
            SetGfxDevice(m_Previous);
            DeleteWithLabel(m_Device, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }
    template<class T> T* Track(T* object)
    {
        m_Assets.push_back(object);
        return object;
    }
    Shader* NewShader(const std::string& text)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        EXPECT_TRUE(shader->SetScriptText(EngineString(text.c_str()), false)) << m_Log.Text();
        return shader;
    }
    void MakeQuadBuffer()
    {
        static const float kVertices[4 * 3] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0};
        SourceVertexData data;
        data.channels[0] = {0, 0, 0, 3};
        data.streams[0].channelMask = 1;
        data.streams[0].stride = 12;
        data.data = reinterpret_cast<const uint8_t*>(kVertices);
        data.dataSize = sizeof(kVertices);
        data.vertexCount = 4;
        gFrameQuad = m_Device->CreateVBO();
        gFrameQuad->UploadVertexData(data);
        static const uint16_t kIndices[6] = {0, 2, 1, 2, 3, 1};
        SourceIndexData indices;
        indices.indices = kIndices;
        indices.count = 6;
        gFrameQuad->UploadIndexData(indices);
    }
    void AddQuad(const char* name, const Vector3f& position, float size, Shader* shader, const ColorRGBAf& color)
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform", "FrameQuadRenderer"});
        m_Objects.push_back(gameObject);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetLocalScale({size, size, size}); // uniform: kept in the world matrix
        Ruvov::Material* material = Track(Ruvov::Material::CreateWithShader(shader, 0));
        material->SetColor(FastPropertyName("_Color"), color);
        auto* renderer = gameObject->QueryComponent<FrameQuadRenderer>();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
    }
    std::vector<std::uint8_t> RenderFrame()
    {
        m_Device->BeginFrame();
        RenderManager::UpdateAllRenderers();
        VisibleSet visible;
        m_Camera->CullDefault(visible);
        m_Camera->Render(visible, Camera::kRenderActivateTarget);
        std::vector<std::uint8_t> pixels(std::size_t(kFrameSide * kFrameSide * 4));
        EXPECT_TRUE(m_Device->CaptureScreenshot(0, 0, kFrameSide, kFrameSide, pixels.data()));
        EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
        m_Device->EndFrame();
        return pixels;
    }
    // The camera turned to see three faces of a six-pass skybox, with one
    // opaque square in front drawn before it.
    void SkyboxScene()
    {
        Ruvov::GameObject* cameraObject = m_Camera->GetGameObjectPtr();
        cameraObject->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(-0.5f, 0.7f, 0.0f)));
        m_Camera->SetClearFlags(1);
        Skybox* skybox = static_cast<Skybox*>(Object::Produce(Skybox::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        cameraObject->AttachComponent(*skybox);
        skybox->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        skybox->SetCustomSkybox(Track(Ruvov::Material::CreateWithShader(Track(NewShader(SixFaceSkyShader())), 0)));
        const Vector3f ahead = cameraObject->GetTransform()->TransformDirection(Vector3f(0, 0, 1)) * 5.0f;
        AddQuad("square before the sky", ahead, 1.5f, m_Opaque, ColorRGBAf{1, 1, 1, 1});
    }
    // Two tagged squares at different depths go into the depth texture; a
    // square over the right half shows that texture in grey.
    void DepthTextureScene()
    {
        m_Camera->SetDepthTextureMode(1);
        m_Camera->m_NearClip = 1.0f;
        m_Camera->SetFar(20.0f);
        auto* mapper = Track(
            static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        Shader* depth = Track(NewShader(ShaderAssetTesting::ReadBuiltinShaderText("Camera-DepthTexture.shader")));
        mapper->AddShader(depth, EngineString(depth->GetName()));
        Shader* tagged = Track(NewShader(std::string(SolidShader("Frame/TaggedOpaque", "Geometry\" \"RenderType\"=\"Opaque",
                                                               "ZWrite On ZTest LEqual"))));
        AddQuad("near square", {-0.3f, -0.3f, 4}, 2, tagged, ColorRGBAf{0.9f, 0.1f, 0.1f, 1});
        AddQuad("far square", {1, 0.5f, 12}, 8, tagged, ColorRGBAf{0, 0.8f, 0, 1});
        AddQuad("depth display", {1.5f, 0, 3}, 3, Track(NewShader(kShowDepthShader)), ColorRGBAf{1, 1, 1, 1});
    }
    // Opaque squares nearer first hide what is behind; two half-transparent
    // squares blend farther first, so their overlap shows the nearer tint.
    void SortedScene()
    {
        AddQuad("far green", {0, 0, 12}, 9, m_Opaque, ColorRGBAf{0, 0.8f, 0, 1});
        AddQuad("near red", {-1, 0, 6}, 3, m_Opaque, ColorRGBAf{0.9f, 0.1f, 0.1f, 1});
        AddQuad("far cyan glass", {1.2f, 1.2f, 5}, 2, m_Transparent, ColorRGBAf{0, 1, 1, 0.5f});
        AddQuad("near yellow glass", {1.8f, 0.6f, 4}, 1.6f, m_Transparent, ColorRGBAf{1, 1, 0, 0.5f});
    }

    LogCapture m_Log;
    GfxDeviceGLES20* m_Device = nullptr;
    GfxDevice* m_Previous = nullptr;
    // A green square in the camera's room and a large red one in the next,
    // behind a closed door of the level's baked data.
    void ClosedDoorScene()
    {
        InstallSceneOcclusion();
        GetOcclusionServices().initializeRendererScene();
        AddQuad("here", {-1, 0, 5}, 2, m_Opaque, ColorRGBAf{0, 1, 0, 1});
        AddQuad("next room", {2, 0, 30}, 10, m_Opaque, ColorRGBAf{1, 0, 0, 1});
        RenderManager::UpdateAllRenderers();
        Ruvov::GameObject* door = CreateGameObject("door", {"Transform"});
        m_Objects.push_back(door);
        auto* portal = static_cast<OcclusionPortal*>(
            Object::Produce(OcclusionPortal::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        portal->Reset();
        door->AttachComponent(*portal);
        ReadObject(*portal, PortalBytes(door->GetInstanceID(), false));
        m_Portal = portal;

        Occlusion::TomeWriter writer;
        const std::uint32_t room0 = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, -50, 50, 50, 20)));
        const std::uint32_t room1 = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, 20, 50, 50, 100)));
        writer.AddObject(0, room0, writer.Box(-2, -1, 4, 0, 1, 6));
        writer.AddObject(1, room1, writer.Box(-3, -5, 29, 7, 5, 31));
        writer.AddGate(2, room0, room1, writer.Box(-10, -10, 19, 10, 10, 21));
        const std::vector<std::uint8_t> tome = writer.Write();
        std::vector<int> renderers;
        for (std::size_t i = m_Objects.size() - 3; i < m_Objects.size() - 1; ++i)
            renderers.push_back(m_Objects[i]->QueryComponent<FrameQuadRenderer>()->GetInstanceID());
        m_Settings = static_cast<SceneSettings*>(
            Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ReadObject(*m_Settings, SceneSettingsBytes(std::string(tome.begin(), tome.end()), renderers,
                                                   {portal->GetInstanceID()}));
        SetManagerPtrInContext(ManagerContext::kSceneSettings, m_Settings);
        m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        GetRendererScene().ApplyOcclusionDataIfChanged(); // as the render manager does before its cameras
    }
    // The scene lets go of the tome as the settings go.
    void ForgetTheLevel()
    {
        if (m_Settings == nullptr)
            return;
        SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
        DestroySingleObject(m_Settings);
        m_Settings = nullptr;
        GetRendererScene().ApplyOcclusionDataIfChanged();
        GetRendererScene().SetOcclusionDataSource(nullptr, nullptr);
        SetOcclusionServices(OcclusionServices());
    }
    // Red where the far square shows past the near one, green on the near one.
    void ExpectTheDoor(const std::vector<std::uint8_t>& pixels, bool doorOpen)
    {
        auto pixel = [&](const Vector3f& world) {
            const Vector3f screen = m_Camera->WorldToScreenPoint(world);
            return &pixels[(std::size_t(screen.y) * kFrameSide + std::size_t(screen.x)) * 4];
        };
        const std::uint8_t* far = pixel({5, 0, 30});
        EXPECT_EQ(far[0] > 200, doorOpen) << int(far[0]) << " " << int(far[1]) << " " << int(far[2]);
        EXPECT_LT(far[1], 50);
        const std::uint8_t* near = pixel({-1, 0, 5});
        EXPECT_GT(near[1], 200);
        EXPECT_LT(near[0], 50);
    }

    SceneSettings* m_Settings = nullptr;
    OcclusionPortal* m_Portal = nullptr;
    Camera* m_Camera = nullptr;
    Shader* m_Opaque = nullptr;
    Shader* m_Transparent = nullptr;
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};

using ReferenceFrameMesaGLES2 = ReferenceFrameMesa;
using ReferenceFrameMesaGLES3 = ReferenceFrameMesa;
} // namespace

TEST_F(ReferenceFrameMesaGLES2, OpaqueInOrderTransparentBackToFront)
{
    Start(kRenderingAPIGLES2);
    SortedScene();
    ExpectMatchesReference(RenderFrame(), "sorted-opaque-and-transparent");
}

TEST_F(ReferenceFrameMesaGLES3, OpaqueInOrderTransparentBackToFront)
{
    Start(kRenderingAPIGLES3);
    SortedScene();
    ExpectMatchesReference(RenderFrame(), "sorted-opaque-and-transparent");
}

TEST_F(ReferenceFrameMesaGLES2, SixPassSkyboxBehindTheOpaqueQueue)
{
    Start(kRenderingAPIGLES2);
    SkyboxScene();
    ExpectMatchesReference(RenderFrame(), "six-pass-skybox");
}

TEST_F(ReferenceFrameMesaGLES3, SixPassSkyboxBehindTheOpaqueQueue)
{
    Start(kRenderingAPIGLES3);
    SkyboxScene();
    ExpectMatchesReference(RenderFrame(), "six-pass-skybox");
}

TEST_F(ReferenceFrameMesaGLES2, DepthTextureShownOnASquare)
{
    Start(kRenderingAPIGLES2);
    DepthTextureScene();
    ExpectMatchesReference(RenderFrame(), "depth-texture");
}

TEST_F(ReferenceFrameMesaGLES3, DepthTextureShownOnASquare)
{
    Start(kRenderingAPIGLES3);
    DepthTextureScene();
    ExpectMatchesReference(RenderFrame(), "depth-texture");
}

// A level's closed door hides the room behind it; opened, that room shows.
TEST_F(ReferenceFrameMesaGLES2, AClosedDoorOfTheLevelHidesTheRoomBehindIt)
{
    Start(kRenderingAPIGLES2);
    ClosedDoorScene();
    ExpectTheDoor(RenderFrame(), false);
    m_Portal->Deactivate(kNormalDeactivate); // a deactivated door never blocks the view
    ExpectTheDoor(RenderFrame(), true);
}

TEST_F(ReferenceFrameMesaGLES3, AClosedDoorOfTheLevelHidesTheRoomBehindIt)
{
    Start(kRenderingAPIGLES3);
    ClosedDoorScene();
    ExpectTheDoor(RenderFrame(), false);
    m_Portal->Deactivate(kNormalDeactivate);
    ExpectTheDoor(RenderFrame(), true);
}
