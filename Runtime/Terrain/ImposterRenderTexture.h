#pragma once
// The picture far trees are drawn with: one render texture holding a side
// view of every tree prototype, each in its own vertical strip, drawn by a
// hidden orthographic camera from the viewer's pitch and yaw. The strips
// are drawn again only when those angles move by 0.1 degrees or more, or
// the texture lost its surfaces. Without render-texture support there is
// neither texture nor camera.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <vector>

class Camera;
class RenderTexture;

class ImposterRenderTexture
{
public:
    static constexpr int kTextureHeight = 256;
    static constexpr int kMaxTextureWidth = 2048;

    explicit ImposterRenderTexture(const TreeDatabase& database);
    ~ImposterRenderTexture();
    ImposterRenderTexture(const ImposterRenderTexture&) = delete;
    ImposterRenderTexture& operator=(const ImposterRenderTexture&) = delete;

    // True when it had to make a new texture object, which the caller must
    // bind again as "_MainTex".
    bool UpdateImposters(Camera& viewer);
    // From the pitch of the last render: 1 - cos(pitch), and how far mesh
    // trees are squashed toward the billboard plane (0.1 .. 1).
    void GetBillboardParams(float& pitchFactor, float& squash) const;

    // The texture width for these strip widths in texels: the nearest power
    // of two (the larger on a tie), at most kMaxTextureWidth.
    static int ComputeTextureWidth(float stripTexels);

    RenderTexture* GetTexture() const { return m_Texture; }
    Camera* GetCamera() const { return m_Camera; }
    bool IsSupported() const { return m_Supported; }
    const std::vector<Vector4f>& GetAreas() const { return m_Areas; }
    const Matrix4x4f& GetCameraToWorld() const { return m_CameraToWorld; }
    // Strip renders so far, for tests and benchmarks.
    int GetRenderCount() const { return m_RenderCount; }

private:
    RenderTexture* CreateTexture(int width, int height);
    void RenderTree(const Vector4f& area, const TreeDatabase::Prototype& prototype);

    const TreeDatabase& m_Database;
    std::vector<Vector4f> m_Areas;
    PPtr<Camera> m_Camera;
    PPtr<RenderTexture> m_Texture;
    bool m_Supported = false;
    float m_LastAngleX;
    float m_LastAngleY;
    Matrix4x4f m_CameraToWorld;
    int m_RenderCount = 0;
};
