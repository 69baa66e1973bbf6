/*
 * Builds small OpenGL ES scenes out of flat squares, draws them through a camera and reads back
 * the pixels. Start makes the device, the shader system, the quad buffer and the camera, and must
 * succeed before a scene method adds its squares; DrawFrame or one of its callers then draws a
 * frame. Game objects and assets are recorded in m_Objects and m_Assets as they are made, and
 * Close works through both lists. The quad buffer is the global gFrameQuad, filled in
 * MakeQuadBuffer and emptied in Close. DrawFrame leaves the device's frame open, so CaptureFrame
 * or DrawFrameAndFinish has to end it.
 */
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Platform/Occlusion/Testing/TomeWriter.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/LightVolumeMeshes.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/Testing/FrameQuadRenderer.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/SceneSettings/OcclusionPortal.h"
#include "Runtime/SceneSettings/OcclusionServices.h"
#include "Runtime/SceneSettings/SceneOcclusion.h"
#include "Runtime/SceneSettings/SceneSettings.h"
#include "Runtime/SceneSettings/Testing/OcclusionBytes.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
// The programs of one pass: the position through the model-view-projection
// matrix (plus `vertexExtra` at the end of the vertex main), and a fragment
// main of `fragmentBody` after `fragmentDeclarations`.
std::string FramePrograms(const char* vertexDeclarations, const char* vertexExtra, const std::string& fragmentDeclarations,
                          const std::string& fragmentBody)
{
    // Both stages share one source text, split by VERTEX and FRAGMENT, so the "fp" entry needs no
    // more than its header.
    return std::string(R"(
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
)") + vertexDeclarations + R"(void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
)" + vertexExtra + R"(}
#endif
#ifdef FRAGMENT
)" + fragmentDeclarations + "void main() {\n" + fragmentBody + R"(}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
}
)";
}

// The queue is pasted between quotes as it stands, so an argument holding quotes of its own can
// add further tags; DepthTextureScene relies on this.
std::string SolidShader(const char* name, const char* queue, const char* state)
{
    return std::string("Shader \"") + name + "\" { Properties { _Color (\"c\", Color) = (1,1,1,1) } SubShader { Tags { \"Queue\"=\"" +
           queue + "\" } Pass { Tags { \"LightMode\"=\"ForwardBase\" } " + state + " Cull Off" +
           FramePrograms("", "", "uniform lowp vec4 _Color;\n", "  gl_FragColor = _Color;\n") + "} } Fallback Off }";
}

// Shows the camera's depth texture in grey at each pixel it covers; without
// a "RenderType" tag it is not drawn into the depth texture itself.
std::string ShowDepthShader()
{
    // The clip position is divided by w per pixel and moved from -1..1 to 0..1, so the middle of
    // the view (0, 0) reads the texture at (0.5, 0.5). ZTest Always draws the square over whatever
    // is already there.
    return std::string(R"(Shader "Frame/ShowDepth" { SubShader { Tags { "Queue"="Transparent" } Pass {
 Tags { "LightMode"="ForwardBase" } ZWrite Off ZTest Always Cull Off)") +
           FramePrograms("varying highp vec4 clip;\n", "  clip = gl_Position;\n",
                         "uniform highp sampler2D _CameraDepthTexture;\nvarying highp vec4 clip;\n",
                         "  highp vec2 uv = clip.xy / clip.w * 0.5 + 0.5;\n"
                         "  highp float d = texture2D(_CameraDepthTexture, uv).r;\n"
                         "  gl_FragColor = vec4(d, d, d, 1.0);\n") +
           "} } Fallback Off }";
}

// Six passes, one flat colour per cube face in face order.
std::string SixFaceSkyShader()
{
    const char* colors[6] = {"1.0, 0.0, 0.0", "0.0, 1.0, 0.0", "0.0, 0.0, 1.0",
                             "1.0, 1.0, 0.0", "0.0, 1.0, 1.0", "1.0, 0.0, 1.0"};
    std::string text = "Shader \"Frame/SixFaces\" { SubShader { Tags { \"Queue\"=\"Background\" } ";
    for (const char* color : colors)
        text += "Pass { ZWrite Off Cull Off" +
                FramePrograms("", "", "", std::string("  gl_FragColor = vec4(") + color + ", 1.0);\n") + "} ";
    return text + "} Fallback Off }";
}
} // namespace

bool ReferenceFrameScene::Start(int renderingAPI, bool deviceOfTheAPI)
{
    InstallGfxDeviceGLES();
    SetSelectedRenderingAPI(renderingAPI);
    SetMainDisplayRenderingSize(kFrameSide, kFrameSide);
    // Set before the first step that can fail, so that Close also cleans up after a Start that
    // returned false.
    m_Started = true;
    m_Previous = GetUncheckedGfxDevice();
    // Asking for the 3.0 API is not enough: without deviceOfTheAPI the 2.0 device is made and the
    // flat shaders are built as usual.
    const bool es3 = deviceOfTheAPI && renderingAPI == kRenderingAPIGLES3;
    m_Device = static_cast<GfxDeviceGLES20*>(es3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20());
    if (m_Device == nullptr)
        return false;
    if (deviceOfTheAPI)
        GetGraphicsCaps().InitDeferredLightingSupport();
    SetGfxDevice(m_Device);
    ZudadoDor::StartUp();
    InstallRenderLoops();
    GetRenderManager().SetWindowRect(Rectf{0, 0, float(kFrameSide), float(kFrameSide)});
    // Needs m_Device, and must come before the first square is drawn, because the squares share
    // this one buffer.
    MakeQuadBuffer();
    Ruvov::GameObject* cameraObject = CreateGameObject("frame camera", {"Transform", "Camera"});
    m_Objects.push_back(cameraObject);
    m_Camera = cameraObject->QueryComponent<Camera>();
    m_Camera->SetClearFlags(2);
    m_Camera->SetBackgroundColor(ColorRGBAf{0.1f, 0.1f, 0.3f, 1.0f});
    m_Camera->SetFieldOfView(60.0f);
    // The flat shaders have OpenGL ES 2.0 programs only: scenes on the 3.0
    // device bring their own.
    if (es3)
        return true;
    m_Opaque = NewShader(SolidShader("Frame/Opaque", "Geometry", "ZWrite On ZTest LEqual"));
    m_Transparent =
        NewShader(SolidShader("Frame/Transparent", "Transparent", "ZWrite Off ZTest LEqual Blend SrcAlpha OneMinusSrcAlpha"));
    return m_Opaque != nullptr && m_Transparent != nullptr;
}

void ReferenceFrameScene::Close()
{
    // Makes a second call do nothing, such as the destructor's after an explicit Close.
    if (!m_Started)
        return;
    m_Started = false;
    // The level's settings refer to the renderers and the door by instance ID, so they go while
    // those objects still exist.
    ForgetTheLevel();
    for (Ruvov::GameObject* gameObject : m_Objects)
        DestroyObjectHighLevel(gameObject);
    m_Objects.clear();
    m_Camera = nullptr;
    m_Portal = nullptr;
    RenderManager::UpdateAllRenderers();
    // The mapper is one of the tracked assets, so the context must stop pointing at it before the
    // loop over m_Assets destroys it.
    SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
    // Render buffers and light meshes are released while the scene's device is still the current
    // one.
    GetRenderBufferManager().Cleanup();
    DestroyLightVolumeMeshes();
    // Materials and shaders go only after the game objects whose renderers and skybox use them.
    for (Object* object : m_Assets)
        DestroySingleObject(object);
    m_Assets.clear();
    m_Opaque = m_Transparent = nullptr;
    GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});
    // Null when Start could not create a device; there is then no buffer, shader system or device
    // to take down.
    if (m_Device)
    {
        // The buffer was made by this device and must go before it. The rest undoes Start in
        // reverse: the shader system shuts down, the previous device becomes current again, and
        // only then is this one deleted.
        m_Device->DeleteVBO(gFrameQuad);
        gFrameQuad = nullptr;
        ZudadoDor::ShutDown();
        SetGfxDevice(m_Previous);
        DeleteWithLabel(m_Device, kMemGfxDevice);
        m_Device = nullptr;
    }
    ShutdownMainDisplay();
    SetSelectedRenderingAPI(0);
}

Shader* ReferenceFrameScene::NewShader(const std::string& text)
{
    // Tracked before the text is parsed, so a shader whose text is refused is still destroyed by
    // Close although the caller gets null.
    auto* shader = Track(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault)));
    return shader->SetScriptText(EngineString(text.c_str()), false) ? shader : nullptr;
}

void ReferenceFrameScene::MakeQuadBuffer()
{
    // A square of side 1 around the origin, so the scale given to AddQuad is the side length: size
    // 3 at x = -1 spans -2.5 to 0.5.
    static const float kVertices[4 * 3] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0};
    SourceVertexData data;
    data.channels[0] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1;
    // Three floats of 4 bytes for each vertex; four vertices make the 48 bytes of kVertices.
    data.streams[0].stride = 12;
    data.data = reinterpret_cast<const uint8_t*>(kVertices);
    data.dataSize = sizeof(kVertices);
    data.vertexCount = 4;
    gFrameQuad = m_Device->CreateVBO();
    gFrameQuad->UploadVertexData(data);
    // Two triangles sharing the edge between vertices 1 and 2, both clockwise with x to the right
    // and y up. The scene shaders use Cull Off, so the squares show from either side.
    static const uint16_t kIndices[6] = {0, 2, 1, 2, 3, 1};
    SourceIndexData indices;
    indices.indices = kIndices;
    indices.count = 6;
    gFrameQuad->UploadIndexData(indices);
}

void ReferenceFrameScene::AddQuad(const char* name, const Vector3f& position, float size, Shader* shader,
                                  const ColorRGBAf& color)
{
    Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform", "FrameQuadRenderer"});
    // The order of this list matters: ClosedDoorScene finds its squares by their place in it.
    m_Objects.push_back(gameObject);
    gameObject->GetTransform()->SetPosition(position);
    gameObject->GetTransform()->SetLocalScale({size, size, size}); // uniform: kept in the world matrix
    // Each square gets its own material, so squares sharing a shader can still differ in _Color.
    Ruvov::Material* material = Track(Ruvov::Material::CreateWithShader(shader, 0));
    material->SetColor(FastPropertyName("_Color"), color);
    auto* renderer = gameObject->QueryComponent<FrameQuadRenderer>();
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
}

void ReferenceFrameScene::DrawFrame()
{
    m_Device->BeginFrame();
    // Takes in squares added or moved since the last frame before the cull below looks at them.
    RenderManager::UpdateAllRenderers();
    VisibleSet visible;
    m_Camera->CullDefault(visible);
    m_Camera->Render(visible, Camera::kRenderActivateTarget);
}

ReferenceFrame ReferenceFrameScene::RenderFrame()
{
    DrawFrame();
    return CaptureFrame();
}

ReferenceFrame ReferenceFrameScene::CaptureFrame()
{
    ReferenceFrame frame;
    // Four bytes for each pixel: 64 * 64 * 4 = 16384.
    frame.rgba.resize(std::size_t(kFrameSide * kFrameSide * 4));
    frame.captured = m_Device->CaptureScreenshot(0, 0, kFrameSide, kFrameSide, frame.rgba.data());
    // Read after the screenshot but before EndFrame, so an error from the read-back counts and one
    // from ending the frame does not.
    frame.glError = gGL->GetError();
    m_Device->EndFrame();
    return frame;
}

void ReferenceFrameScene::DrawFrameAndFinish()
{
    DrawFrame();
    m_Device->EndFrame();
    // Blocks until the device has executed the commands, so a timed frame includes the drawing and
    // not just the submission.
    gGL->Finish();
}

bool ReferenceFrameScene::SortedScene()
{
    AddQuad("far green", {0, 0, 12}, 9, m_Opaque, ColorRGBAf{0, 0.8f, 0, 1});
    AddQuad("near red", {-1, 0, 6}, 3, m_Opaque, ColorRGBAf{0.9f, 0.1f, 0.1f, 1});
    // Where both glass squares cover the green (0, 0.8, 0), cyan first gives (0, 0.9, 0.5) and
    // yellow over it (0.5, 0.95, 0.25). The wrong order would give (0.25, 0.95, 0.5), so a sorting
    // mistake changes the pixels.
    AddQuad("far cyan glass", {1.2f, 1.2f, 5}, 2, m_Transparent, ColorRGBAf{0, 1, 1, 0.5f});
    AddQuad("near yellow glass", {1.8f, 0.6f, 4}, 1.6f, m_Transparent, ColorRGBAf{1, 1, 0, 0.5f});
    return true;
}

bool ReferenceFrameScene::SkyboxScene()
{
    Ruvov::GameObject* cameraObject = m_Camera->GetGameObjectPtr();
    cameraObject->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(-0.5f, 0.7f, 0.0f)));
    m_Camera->SetClearFlags(1);
    Skybox* skybox = static_cast<Skybox*>(Object::Produce(Skybox::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The skybox becomes a component of the camera's object and goes with it, so it is not tracked
    // as an asset.
    cameraObject->AttachComponent(*skybox);
    skybox->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Shader* sky = NewShader(SixFaceSkyShader());
    if (sky == nullptr)
        return false;
    skybox->SetCustomSkybox(Track(Ruvov::Material::CreateWithShader(sky, 0)));
    // Five units along the turned camera's forward direction, which keeps the square in the middle
    // of the view. The square itself is not turned and so appears at a slant.
    const Vector3f ahead = cameraObject->GetTransform()->TransformDirection(Vector3f(0, 0, 1)) * 5.0f;
    AddQuad("square before the sky", ahead, 1.5f, m_Opaque, ColorRGBAf{1, 1, 1, 1});
    return true;
}

bool ReferenceFrameScene::DepthTextureScene()
{
    m_Camera->SetDepthTextureMode(1);
    // The narrow range keeps the two greys apart: with near 1 and far 20, perspective depth is
    // about 0.79 at distance 4 and 0.96 at distance 12.
    m_Camera->m_NearClip = 1.0f;
    m_Camera->SetFar(20.0f);
    auto* mapper = Track(
        static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
    Shader* depth = NewShader(ShaderAssetTesting::ReadBuiltinShaderText("Camera-DepthTexture.shader"));
    if (depth == nullptr)
        return false;
    mapper->AddShader(depth, EngineString(depth->GetName()));
    // The argument closes the queue's quote and opens another tag, giving "Queue"="Geometry"
    // "RenderType"="Opaque". Without that tag the squares would be missing from the depth texture.
    Shader* tagged =
        NewShader(SolidShader("Frame/TaggedOpaque", "Geometry\" \"RenderType\"=\"Opaque", "ZWrite On ZTest LEqual"));
    if (tagged == nullptr)
        return false;
    AddQuad("near square", {-0.3f, -0.3f, 4}, 2, tagged, ColorRGBAf{0.9f, 0.1f, 0.1f, 1});
    AddQuad("far square", {1, 0.5f, 12}, 8, tagged, ColorRGBAf{0, 0.8f, 0, 1});
    Shader* show = NewShader(ShowDepthShader());
    if (show == nullptr)
        return false;
    // Side 3 around x = 1.5 puts the left edge at x = 0, the middle of the view. The right edge at
    // 3 lies beyond the view, which reaches about 1.73 at distance 3.
    AddQuad("depth display", {1.5f, 0, 3}, 3, show, ColorRGBAf{1, 1, 1, 1});
    return true;
}

bool ReferenceFrameScene::ClosedDoorScene()
{
    InstallSceneOcclusion();
    GetOcclusionServices().initializeRendererScene();
    AddQuad("here", {-1, 0, 5}, 2, m_Opaque, ColorRGBAf{0, 1, 0, 1});
    AddQuad("next room", {2, 0, 30}, 10, m_Opaque, ColorRGBAf{1, 0, 0, 1});
    RenderManager::UpdateAllRenderers();
    Ruvov::GameObject* door = CreateGameObject("door", {"Transform"});
    m_Objects.push_back(door);
    auto* portal =
        static_cast<OcclusionPortal*>(Object::Produce(OcclusionPortal::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    portal->Reset();
    door->AttachComponent(*portal);
    ReadObject(*portal, PortalBytes(door->GetInstanceID(), false));
    m_Portal = portal;

    Occlusion::TomeWriter writer;
    // The rooms meet at z = 20. Each box is given as its lowest corner, then its highest.
    const std::uint32_t room0 = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, -50, 50, 50, 20)));
    const std::uint32_t room1 = std::uint32_t(writer.AddCluster(writer.Box(-50, -50, 20, 50, 50, 100)));
    // These boxes are the squares' own extents with one unit of depth on either side: "here" has
    // side 2 around (-1, 0, 5), hence -2..0, -1..1 and 4..6. Numbers 0 and 1 match the order of
    // the renderers list below.
    writer.AddObject(0, room0, writer.Box(-2, -1, 4, 0, 1, 6));
    writer.AddObject(1, room1, writer.Box(-3, -5, 29, 7, 5, 31));
    // The gate straddles the wall at z = 20, from 19 to 21, and so touches both rooms.
    writer.AddGate(2, room0, room1, writer.Box(-10, -10, 19, 10, 10, 21));
    const std::vector<std::uint8_t> tome = writer.Write();
    std::vector<int> renderers;
    // The list ends with "here", "next room" and "door", so the loop takes the two before the
    // last. Adding another object between the first square and this loop would pick the wrong
    // ones.
    for (std::size_t i = m_Objects.size() - 3; i < m_Objects.size() - 1; ++i)
        renderers.push_back(m_Objects[i]->QueryComponent<FrameQuadRenderer>()->GetInstanceID());
    m_Settings =
        static_cast<SceneSettings*>(Object::Produce(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObject(*m_Settings,
               SceneSettingsBytes(std::string(tome.begin(), tome.end()), renderers, {portal->GetInstanceID()}));
    SetManagerPtrInContext(ManagerContext::kSceneSettings, m_Settings);
    m_Settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    GetRendererScene().ApplyOcclusionDataIfChanged(); // as the render manager does before its cameras
    return true;
}

// The scene lets go of the tome as the settings go.
void ReferenceFrameScene::ForgetTheLevel()
{
    // Close calls this for every scene, and only ClosedDoorScene makes settings.
    if (m_Settings == nullptr)
        return;
    // The context lets go of the settings first, so it never points at a destroyed object.
    SetManagerPtrInContext(ManagerContext::kSceneSettings, nullptr);
    DestroySingleObject(m_Settings);
    m_Settings = nullptr;
    GetRendererScene().ApplyOcclusionDataIfChanged();
    GetRendererScene().SetOcclusionDataSource(nullptr, nullptr);
    SetOcclusionServices(OcclusionServices());
}
