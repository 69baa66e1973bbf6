#pragma once
// The camera component: its stored settings (clear, viewport, clip planes,
// projection, culling mask, rendering path, target) with their defaults.
// Rendering, matrices and the camera list join here later.
#include <cstdint>

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/RenderTexture.h"

class Camera : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 20;

    Camera(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static const char* GetTypeString() { return "Camera"; }
    static void RegisterClass();
    // Class callback: the old name of the orthographic flag.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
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

protected:
    // The camera list joins here once it exists.
    void AddToManager() override {}
    void RemoveFromManager() override {}
};
