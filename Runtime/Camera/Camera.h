#pragma once
// The camera component: its stored settings (clear, viewport, clip planes,
// projection, culling mask, rendering path, target) with their defaults, the
// view and projection matrices cached under dirty flags (each computed one
// stops being recomputed once set explicitly), the pixel rectangle and the
// conversions between world, screen and viewport points.
#include <cstdint>
#include <vector>

#include "Runtime/Base/Assert.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/InverseMatrixMemo.h"
#include "Runtime/Camera/ScreenPointMemo.h"

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Camera/LODParameters.h"
#include "Runtime/Renderers/IntermediateRenderers.h"

#include <memory>
#include <string>

class MonoBehaviour;
struct DisplayRenderTarget;
class Shader;
class Transform;
namespace Ruvov
{
class Material;
}

class Camera : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 20;

    Camera(MemoryLabel label, ObjectCreationMode mode);
    static const char* GetTypeString() { return "Camera"; }
    static void RegisterClass();
    // Class callback: the old name of the orthographic flag.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    std::uint32_t m_ClearFlags = 1; // 1 skybox, 2 solid colour, 3 depth only, 4 nothing
    ColorRGBAf m_BackGroundColor{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f};
    Rectf m_NormalizedViewPortRect{0.0f, 0.0f, 1.0f, 1.0f};
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    BitField m_CullingMask{0xFFFFFFFFu};
    std::int32_t m_RenderingPath = -1; // -1 the player setting, 0 vertex lit, 1 forward, 2 light pre-pass
    PPtr<RenderTexture> m_TargetTexture;
    std::uint32_t m_TargetDisplay = 0;
    bool m_HDR = false;
    bool m_OcclusionCulling = true;
    float m_StereoConvergence = 10.0f;
    float m_StereoSeparation = 0.022f;
    float m_Aspect = 1.0f; // not stored
    int m_CubemapFace = -1; // not stored: the face drawn into when the target is a cube texture
    // Per layer: a far distance (0: the far plane) or, spherical, a radius.
    float m_LayerCullDistances[32] = {};
    bool m_LayerCullSpherical = false;

    // Properties.
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    void SetFar(float distance);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic);
    float GetAspect() const { return m_Aspect; }
    void SetAspect(float aspect);
    // Width over height of the pixel rectangle (1 for a zero height); the aspect becomes implicit.
    void ResetAspect();
    bool IsImplicitAspect() const { return m_ImplicitAspect; }
    float GetDepth() const { return m_Depth; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    std::uint32_t GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(std::uint32_t flags) { m_ClearFlags = flags; }
    std::uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(std::uint32_t mask) { m_CullingMask.m_Bits = mask; }
    std::uint32_t GetEventMask() const { return m_EventMask; }
    void SetEventMask(std::uint32_t mask) { m_EventMask = mask; }
    RenderTexture* GetTargetTexture() const { return m_TargetTexture; }
    // The texture's surfaces, or the back buffer's for null.
    void SetTargetTexture(RenderTexture* texture);
    // Retargets the camera (moving it between the manager's lists). True
    // when the camera stays usable as it was: see the implementation.
    bool SetTargetBuffers(RenderTexture* texture, int count, RenderSurfaceBase* const* colors,
                          RenderSurfaceBase* depth, RenderTexture* explicitTexture);
    RenderSurfaceBase* GetTargetColorBuffer(int index) const
    {
        RUVOV_ASSERT(index >= 0 && index < kMaxTargetBuffers);
        return m_TargetColorBuffer[index];
    }
    RenderSurfaceBase* GetTargetDepthBuffer() const { return m_TargetDepthBuffer; }
    // The surfaces of the display this camera draws onto, when that is not
    // the main display, the platform has it, and no target of the camera's
    // own comes first.
    bool GetTargetDisplaySurface(DisplayRenderTarget& target) const;

    // Matrices.
    const Matrix4x4f& GetWorldToCameraMatrix();
    Matrix4x4f GetCameraToWorldMatrix();
    const Matrix4x4f& GetProjectionMatrix();
    const Matrix4x4f& GetWorldToClipMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    // Explicit from now on; kept as the non-oblique projection when m[2] and m[6] are 0.
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    void ResetProjectionMatrix();
    bool IsImplicitProjection() const { return m_ImplicitProjection; }
    float GetProjectionNear();
    float GetProjectionFar();
    Matrix4x4f GetProjectionWithNear(float zNear);
    Matrix4x4f GetProjectionWithNearFar(float zNear, float zFar) const;
    Vector3f GetPosition() const;
    // Marks the view matrices dirty ("OnTransformChanged").
    void TransformChanged();

    // The viewport in pixels of the target, clipped to it.
    Rectf GetCameraRect(bool zeroOrigin) const;
    bool IsValidToRender() const;
    // False when the projection or view matrix holds a NaN or an infinity.
    bool HasFiniteMatrices();

    // Conversions.
    Vector3f WorldToScreenPoint(const Vector3f& world);
    Vector3f ScreenToWorldPoint(const Vector3f& screen);
    // `count` points, each given what ScreenToWorldPoint gives it, in order,
    // kMaxPointsAtOnce under each look at the camera's state. `screen` and
    // `world` must not overlap: a point's answer is cleared before the point
    // is read.
    static constexpr int kMaxPointsAtOnce = 4;
    void ScreenToWorldPoints(const Vector3f* screen, Vector3f* world, int count);
    Vector3f ScreenToViewportPoint(const Vector3f& screen) const;
    Vector3f WorldToViewportPoint(const Vector3f& world);
    Vector3f ViewportToWorldPoint(const Vector3f& viewport);
    Vector3f ViewportToScreenPoint(const Vector3f& viewport) const;
    Vector3f ViewportToCameraPoint(const Vector3f& viewport);
    struct Ray
    {
        Vector3f origin, direction;
    };
    Ray ScreenPointToRay(const Vector3f& screen);
    float GetFarPlaneWorldWidth();

    // Rendering path: 0 vertex lit, 1 forward, 2 light pre-pass, after the
    // player setting and the device's fallbacks.
    int GetRenderingPath() const;
    bool UsesHDR() const;
    // Logs why HDR buffers cannot be used, when they cannot.
    void CheckHDRSupport() const;

    // Render set-up flags.
    enum
    {
        kSetupActivateTarget = 2,
        kSetupPrepareImageFilters = 4,
        kSetupFinalTarget = 0x10,
    };
    // Decides HDR and the target, publishes the pixel rectangle, activates
    // the target and viewport (flag 2), sets matrices and built-in values.
    // An invalid camera leaves the device untouched.
    void SetupRender(int flags);
    // Makes the camera current and sets it up, for drawing outside a render.
    void SetupRenderForDrawing();
    Rectf GetTargetRect() const;
    void SetCameraShaderProps();
    // Clears the target rectangle by the clear flags (only colour with colorOnly).
    void Clear(bool colorOnly = false);
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    bool IsUsingHDR() const { return m_UsingHDR; }

    // Culling and the render pass.
    enum RenderFlags
    {
        kRenderExplicit = 1,
        kRenderActivateTarget = 2,
        kRenderSkipDeviceState = 8,
        kRenderFinalTarget = 0x10,
        kRenderNoMessages = 0x20,
        kRenderKeepIntermediate = 0x40,
    };
    void Cull(const CullRequest& request, VisibleSet& out);
    void CullDefault(VisibleSet& out);
    void CullWithReplacement(Shader* shader, const std::string& tagName, VisibleSet& out);
    void PrepareCullInput(const CullRequest& request, int renderingPath, VisibleSet& out);
    void FillCullInput(CullInput& input);
    void Render(VisibleSet& visible, int flags);
    void RenderExplicit(int flags, Shader* replacementShader, const std::string& replacementTag);
    // Renders outside the render loop, also when disabled: makes the camera
    // current, activates its target, viewport and matrices, clears by its
    // clear flags and draws what its culling mask sees (nothing for mask 0,
    // leaving the target set up for the caller's own draws).
    void StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag);
    bool UsesStereo() const { return false; } // no stereo output on our displays
    // The enabled Skybox component's material, else the render settings'.
    Ruvov::Material* GetSkyboxMaterial() const;
    // With clear flags 1 and a skybox material.
    void RenderSkybox();
    void RenderStereo(int flags);
    void SetReplacementShader(Shader* shader, const std::string& tag);
    void ResetReplacementShader() { SetReplacementShader(nullptr, std::string()); }
    bool IsCulling() const { return m_IsCulling; }
    bool IsRendering() const { return m_IsRendering; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    // Bit 0 a depth texture, bit 1 a depth-normals texture (not stored).
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    // The textures of this render, temporaries of the pool until released.
    RenderTexture*& DepthTextureSlot(bool normals) { return normals ? m_DepthNormalsTexture : m_DepthTexture; }
    void ReleaseDepthTextures();
    // The render-loop module keeps its per-camera state here.
    const std::shared_ptr<void>& GetRenderLoopData() const { return m_RenderLoopData; }
    void SetRenderLoopData(std::shared_ptr<void> data) { m_RenderLoopData = std::move(data); }

    // The image-filter chain's data, which the effects module keeps.
    const std::shared_ptr<void>& GetImageFilterData() const { return m_ImageFilterData; }
    void SetImageFilterData(std::shared_ptr<void> data) { m_ImageFilterData = std::move(data); }
    // Whether this render's image filters need a source texture of their own.
    bool NeedsImageFilterSource() const { return m_ImageFilterSource; }
    // The image-filter pass of the render: the after-opaque one from the
    // render loop (the rest of the scene then draws over its result), the
    // normal one at the end of the render.
    void RunImageFilters(bool afterOpaque);
    // A script behaviour with "OnRenderImage" joins or leaves the chain.
    void AddImageFilter(MonoBehaviour& behaviour, bool transformsToLDR, bool afterOpaque);
    void RemoveImageFilter(MonoBehaviour& behaviour);
    // True when the camera draws into the back buffer itself, so filters
    // would have to grab the image from there.
    bool DrawsStraightToBackBuffer(bool needsFilterSource) const;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    bool HasImageFilters();
    void PrepareImageFilters(bool forceIntoTexture, bool hdr, int antiAliasing);
    RenderTexture* GetImageFilterTexture(bool finalTarget);
    void CopyIntoImageFilterSource(RenderTexture* from, RenderTexture* to);
    Matrix4x4f ProjectionFor(float zNear, float zFar) const;
    void MarkProjectionDirty();
    void RecomputeImplicitAspect();
    bool Unproject(const Vector3f& screen, Vector3f& out);
    void UnprojectPoints(const Vector3f* screen, Vector3f* out, bool* ok, int count);
    const Matrix4x4f& GetClipToWorldMatrix();
    const Matrix4x4f& CameraToWorld();
    const UnprojectionBasis& GetUnprojectionBasis();
    void MakeImplicitView(Transform& transform);
    // The pixel rectangle conversions use, kept with the window and viewport it came from.
    RectInt GetConversionPixelRect();
    bool DrawsToMainDisplay() const;
    const RectInt& MainDisplayPixelRect();
    void KeepConversionPixelRect(const Rectf& window);

    Matrix4x4f m_WorldToCameraMatrix;
    Matrix4x4f m_ProjectionMatrix;
    Matrix4x4f m_WorldToClipMatrix;
    Matrix4x4f m_CameraToWorldMatrix;
    Matrix4x4f m_ClipToWorldMatrix;
    Matrix4x4f m_NonObliqueProjection;
    bool m_DirtyWorldToCamera = true;
    bool m_DirtyProjection = true;
    bool m_DirtyWorldToClip = true;
    bool m_DirtyCameraToWorld = true;
    bool m_DirtyClipToWorld = true;
    bool m_DirtyUnprojectionBasis = true;
    // The implicit view's inverse pose and the rotation its first three
    // columns came from; and whether the world-to-clip matrix's first three
    // columns are those of the current projection and view.
    Matrix4x4f m_WorldToLocal;
    Quaternionf m_ViewRotation;
    bool m_ViewAxesKept = false;
    bool m_ClipAxesCurrent = false;
    UnprojectionBasis m_UnprojectionBasis;
    ScreenPointMemo m_ScreenPoints;
    InverseMatrixMemo m_CameraToWorldInverses;
    InverseMatrixMemo m_ClipToWorldInverses;
    struct ConversionRect
    {
        Rectf window, viewport;
        RectInt pixels;
        bool valid = false;
    } m_ConversionRect;
    bool m_ImplicitWorldToCamera = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitNonObliqueProjection = true;
    bool m_ImplicitAspect = true;
    std::uint32_t m_EventMask = 0xFFFFFFFFu;
    static constexpr int kMaxTargetBuffers = 4;
    RenderSurfaceBase* m_TargetColorBuffer[kMaxTargetBuffers] = {};
    int m_TargetColorBufferCount = 1;
    RenderSurfaceBase* m_TargetDepthBuffer = nullptr;
    PPtr<RenderTexture> m_TargetBuffersOriginatedFrom;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    bool m_UsingHDR = false;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    IntermediateRenderers m_IntermediateRenderers;
    bool m_IsCulling = false;
    bool m_IsRendering = false;
    Vector3f m_Velocity{0, 0, 0};
    Vector3f m_LastPosition{0, 0, 0};
    std::shared_ptr<void> m_RenderLoopData;
    std::shared_ptr<void> m_ImageFilterData;
    bool m_ImageFilterSource = false;
    int m_DepthTextureMode = 0;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
};

// Saved around an explicit render: viewport, active target, current camera
// and the device matrices.
struct DeviceRenderState
{
    int viewport[4] = {};
    int activeTextureID = 0;
    int cameraID = 0;
    Matrix4x4f world, view, projection;
};
void SaveDeviceRenderState(DeviceRenderState& state);
void RestoreDeviceRenderState(const DeviceRenderState& state);
