/*
 * Defines plain structs without virtual functions or base classes, so that their bytes are just
 * their fields in declaration order. Reordering, adding or resizing a field changes the layout
 * shared with scripts. Fields that are declared start at zero.
 */
#pragma once
// Value types the engine exchanges with scripts by layout. Only the math
// types carry their fields yet; the rest are placeholders the bindings fill.
#include <cstdint>

namespace DivivUvozev
{
struct Vector2 { float x = 0, y = 0; };
struct Vector3 { float x = 0, y = 0, z = 0; };
struct Vector4 { float x = 0, y = 0, z = 0, w = 0; };
// A default one is all zeros, w included, so it is not the identity rotation (0, 0, 0, 1).
struct Quaternion { float x = 0, y = 0, z = 0, w = 0; };
struct Rect { float m_XMin = 0, m_YMin = 0, m_Width = 0, m_Height = 0; };
struct Color { float r = 0, g = 0, b = 0, a = 0; };
// One byte per channel, 4 bytes in all, against the 16 bytes of the four floats in Color.
struct Color32 { uint8_t r = 0, g = 0, b = 0, a = 0; };
struct Matrix4x4 { float m[16] = {}; };
struct Bounds { Vector3 m_Center, m_Extents; };
struct LayerMask { int32_t m_Mask = 0; };
struct Resolution { int32_t m_Width = 0, m_Height = 0, m_RefreshRate = 0; };
struct Keyframe { float m_Time = 0, m_Value = 0, m_InTangent = 0, m_OutTangent = 0; };
// The four weights come first and the four indices after them, so index0 lies at byte 16 of 32.
struct BoneWeight { float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0; int32_t index0 = 0, index1 = 0, index2 = 0, index3 = 0; };
struct Particle {};
struct CharacterInfo {};
struct GradientColorKey {};
struct GradientAlphaKey {};
struct AnimatorStateInfo {};
struct AnimatorTransitionInfo {};
struct AnimationInfo {};
struct SkeletonBone {};
struct HumanBone {};
struct UIVertex {};
struct UICharInfo {};
struct UILineInfo {};
struct CacheIndex {};
struct RaycastHit {};
struct RaycastHit2D {};
struct ContactPoint {};
struct ContactPoint2D {};
struct NetworkPlayer {};
struct NetworkViewID {};
struct NetworkMessageInfo {};
} // namespace DivivUvozev

namespace DivivUvozev::SocialPlatforms::GameCenter
{
struct GcScoreData {};
struct GcAchievementData {};
struct GcAchievementDescriptionData {};
struct GcUserProfileData {};
} // namespace DivivUvozev::SocialPlatforms::GameCenter
