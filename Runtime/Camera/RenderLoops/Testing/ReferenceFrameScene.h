#pragma once
// The scenes of the reviewed reference frames: a 64 x 64 camera on the
// OpenGL ES device on Mesa (headless), squares of FrameQuadRenderer with flat
// colour shaders, and one frame through cull, dispatch and the forward loop.
// Shared by the frame tests, which compare the pixels, and the benchmarks,
// which time the frame.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

class Camera;
class GfxDevice;
class GfxDeviceGLES20;
class Object;
class OcclusionPortal;
class SceneSettings;
class Shader;
namespace Ruvov
{
class GameObject;
}

struct ReferenceFrame
{
    std::vector<std::uint8_t> rgba; // bottom row first
    bool captured = false;
    unsigned glError = 0; // the first OpenGL ES error after the frame
};

class ReferenceFrameScene
{
public:
    static constexpr int kFrameSide = 64;

    ReferenceFrameScene() = default;
    ReferenceFrameScene(const ReferenceFrameScene&) = delete;
    ReferenceFrameScene& operator=(const ReferenceFrameScene&) = delete;
    ~ReferenceFrameScene() { Close(); }

    // The device for the API (kRenderingAPIGLES2 or 3), the shader system,
    // the camera and the two flat shaders; false when any is missing. The
    // OpenGL ES 2.0 device runs on both contexts unless deviceOfTheAPI asks
    // for the API's own device (and its deferred-lighting caps); scenes on
    // the 3.0 device get no flat shaders.
    bool Start(int renderingAPI, bool deviceOfTheAPI = false);
    // Destroys the scene and the device; safe to call twice.
    void Close();

    // Opaque squares nearer first hide what is behind; two half-transparent
    // squares blend farther first, so their overlap shows the nearer tint.
    bool SortedScene();
    // The camera turned to see three faces of a six-pass skybox, with one
    // opaque square in front drawn before it.
    bool SkyboxScene();
    // Two tagged squares at different depths go into the depth texture; a
    // square over the right half shows that texture in grey.
    bool DepthTextureScene();
    // A green square in the camera's room and a large red one in the next,
    // behind a closed door (ClosedDoor()) of the level's baked data.
    bool ClosedDoorScene();

    // Updates the renderers, culls and renders with the camera's target active.
    void DrawFrame();
    // DrawFrame with the pixels read back.
    ReferenceFrame RenderFrame();
    // The pixels drawn so far read back, and the frame ended: for tests that
    // draw over the camera's frame themselves.
    ReferenceFrame CaptureFrame();
    // DrawFrame and wait for the device to finish it.
    void DrawFrameAndFinish();

    Camera& GetCamera() { return *m_Camera; }
    OcclusionPortal* ClosedDoor() { return m_Portal; }
    std::string LogText() const { return m_Log.Text(); }

private:
    Shader* NewShader(const std::string& text);
    void AddQuad(const char* name, const Vector3f& position, float size, Shader* shader, const ColorRGBAf& color);
    void MakeQuadBuffer();
    void ForgetTheLevel();
    template<class T> T* Track(T* object)
    {
        m_Assets.push_back(object);
        return object;
    }

    LogCapture m_Log;
    GfxDeviceGLES20* m_Device = nullptr;
    GfxDevice* m_Previous = nullptr;
    bool m_Started = false;
    Camera* m_Camera = nullptr;
    Shader* m_Opaque = nullptr;
    Shader* m_Transparent = nullptr;
    SceneSettings* m_Settings = nullptr;
    OcclusionPortal* m_Portal = nullptr;
    std::vector<Ruvov::GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
};
