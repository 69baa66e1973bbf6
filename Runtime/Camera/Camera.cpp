#include "Runtime/Camera/Camera.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Serialize/FieldRenames.h"

void Camera::RegisterClass() { RegisterObjectClass<Camera>("Camera", false); }

void Camera::InitializeClass() { RegisterFieldRename("Camera", "is ortho graphic", "orthographic"); }

void Camera::Reset()
{
    Super::Reset();
    m_NormalizedViewPortRect = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    m_BackGroundColor = ColorRGBAf{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f};
    m_Depth = 0.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = -1;
    m_Aspect = 1.0f;
    m_Orthographic = false;
    m_HDR = false;
    m_OrthographicSize = 5.0f;
    m_FieldOfView = 60.0f;
    m_ClearFlags = 1;
    m_TargetDisplay = 0;
}

template<class TransferFunction> void Camera::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kMeta = 0x800;
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kMeta);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kMeta);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kMeta);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

void Camera::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Camera::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Camera::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Camera::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
