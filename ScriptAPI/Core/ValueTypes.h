#pragma once
// Value types the engine exchanges with scripts by layout, other than the
// math types and LayerMask; most are placeholders their bindings fill.
#include <cstdint>
#include "ScriptAPI/Core/LayerMask.h"
#include "ScriptAPI/Input/Resolution.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace DivivUvozev
{
struct Keyframe { float m_Time = 0, m_Value = 0, m_InTangent = 0, m_OutTangent = 0; };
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

// Stand-ins registered under the Game Center names when no module above
// registers the real classes.
namespace DivivUvozev::GameCenterPlaceholders
{
struct GcScoreData {};
struct GcAchievementData {};
struct GcAchievementDescriptionData {};
struct GcUserProfileData {};
} // namespace DivivUvozev::GameCenterPlaceholders
