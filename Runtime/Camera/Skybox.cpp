/*
 * Draws the sky as a cube around the camera, and holds the component that gives a camera its own
 * sky material. RenderSkybox checks the clear flags, gets a material from GetSkyboxMaterial, which
 * prefers that component to the scene's render settings, and passes it to DrawSkybox. That sets
 * matrices which keep the cube from being cut off by the far plane, then draws by the shader's
 * pass count: one face per pass with six passes, the whole cube in each pass otherwise.
 */
#include "Runtime/Camera/Skybox.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <algorithm>
#include <cstring>

namespace
{
// Six faces of four vertices: position x, y, z and texture u, v.
constexpr float kSkyboxCube[6][4][5] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
};
constexpr std::uint32_t kPositionAndUV0 = 9;
constexpr int kQuads = 2;

void FarDepthProjection(Matrix4x4f& projection, float nearClip)
{
    // With w = -z, clip z comes to just under 0.999999 times w for distant points, so depth nears
    // the far plane but does not reach it. An ordinary far plane would cut off a cube ten times
    // its distance in size.
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = nearClip * 0.01f * -1.999999f;
}

Matrix4x4f ScaleAt(const Vector3f& position, float scale)
{
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(scale, scale, scale));
    matrix[12] = position.x;
    matrix[13] = position.y;
    matrix[14] = position.z;
    return matrix;
}

int ActivePassCount(const Shader* shader)
{
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    // Zero passes makes DrawSkybox draw nothing.
    if (parsed == nullptr || parsed->subShaders.empty())
        return 0;
    const int active = std::clamp(parsed->activeSubShader, 0, int(parsed->subShaders.size()) - 1);
    return parsed->subShaders[std::size_t(active)]->passCount;
}
} // namespace

void Skybox::RegisterClass() { RegisterObjectClass<Skybox>("Skybox", false); }

Ruvov::Material* Skybox::GetCustomSkybox() const { return m_CustomSkybox; }

void Skybox::SetCustomSkybox(Ruvov::Material* material) { m_CustomSkybox = material; }

template<class TransferFunction> void Skybox::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", 0x800);
}

void Skybox::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Skybox::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Skybox::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Skybox::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void DrawSkybox(Ruvov::Material* material, Camera& camera)
{
    GfxDevice* device = GetGfxDevice();
    if (material == nullptr || device == nullptr)
        return;
    Shader* shader = material->GetShader();
    // Taken before the world and projection matrices are replaced, and held in scope until drawing
    // ends.
    DeviceMVPMatricesState savedMatrices(*device);

    const float nearClip = camera.GetNear();
    const float farClip = camera.GetFar();
    const Vector3f position = camera.GetPosition();
    // Stereo keeps the device's projection, so the cube must fit inside the far plane. Its corners
    // lie sqrt(3) half-sides away, and 0.57735026 is 1 / sqrt(3): with far 1000 the corners are at
    // 990.
    if (camera.UsesStereo())
        device->SetWorldMatrix(ScaleAt(position, farClip * 0.99f * 0.57735026f));
    else
    {
        device->SetWorldMatrix(ScaleAt(position, 10.0f * farClip));
        Matrix4x4f projection = camera.GetOrthographic() ? Matrix4x4f() : camera.GetProjectionWithNear(nearClip * 0.01f);
        FarDepthProjection(projection, nearClip);
        device->SetProjectionMatrix(projection);
    }

    const int passes = ActivePassCount(shader);
    if (passes == 6)
    {
        DynamicVBO& vbo = device->GetDynamicVBO();
        // The face number is also the pass number, so the faces of kSkyboxCube must stay in the
        // order of the shader's passes.
        for (int face = 0; face < 6; ++face)
        {
            void* vertices = nullptr;
            void* indices = nullptr;
            // A failed chunk costs this face alone; the others are still tried.
            if (!vbo.AcquireChunk(kPositionAndUV0, 4, 0, kQuads, &vertices, &indices))
                continue;
            // Copies 4 vertices of 5 floats, 80 bytes, so the chunk's vertex layout must match the
            // table's columns.
            std::memcpy(vertices, kSkyboxCube[face], sizeof kSkyboxCube[face]);
            vbo.CommitChunk(4, 0);
            if (const ChannelAssigns* channels = material->SetPassWithShader(face, shader, 0))
                vbo.DrawCommittedChunk(*channels);
        }
        return;
    }
    for (int pass = 0; pass < passes; ++pass)
    {
        material->SetPassWithShader(pass, shader, 0);
        device->ImmediateBegin(kQuads);
        for (const auto& face : kSkyboxCube)
            for (const auto& vertex : face)
            {
                // The position doubles as the texture coordinate, a direction from the cube's
                // centre; the table's u and v are not used on this path.
                device->ImmediateTexCoordAll(vertex[0], vertex[1], vertex[2]);
                device->ImmediateVertex(vertex[0], vertex[1], vertex[2]);
            }
        device->ImmediateEnd();
    }
}

Ruvov::Material* Camera::GetSkyboxMaterial() const
{
    // A component that is disabled or has no material does not hide the scene's sky; the lookup
    // moves on to the render settings.
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        if (Skybox* skybox = gameObject->QueryComponent<Skybox>();
            skybox != nullptr && skybox->GetEnabled() && skybox->GetCustomSkybox() != nullptr)
            return skybox->GetCustomSkybox();
    RenderSettings* settings = TryGetRenderSettings();
    return settings != nullptr ? static_cast<Ruvov::Material*>(settings->m_SkyboxMaterial) : nullptr;
}

void Camera::RenderSkybox()
{
    if (m_ClearFlags != 1)
        return;
    if (Ruvov::Material* material = GetSkyboxMaterial())
        DrawSkybox(material, *this);
}
