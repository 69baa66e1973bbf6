#pragma once
// Value types the engine exchanges with scripts by layout, other than the
// math types and LayerMask; most are placeholders their bindings fill.
#include <cstdint>
#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/String.h"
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
struct Keyframe
{
    float m_Time = 0, m_Value = 0, m_InTangent = 0, m_OutTangent = 0;

    Keyframe() = default;
    // Both tangents 0.
    Keyframe(float time, float value) : m_Time(time), m_Value(value) {}
};
// Skinning weights of one vertex; the comparisons are defined in ScriptAPI/Rendering.
struct BoneWeight
{
    float m_Weight0 = 0, m_Weight1 = 0, m_Weight2 = 0, m_Weight3 = 0;
    int32_t m_BoneIndex0 = 0, m_BoneIndex1 = 0, m_BoneIndex2 = 0, m_BoneIndex3 = 0;

    float weight0() const { return m_Weight0; }
    void set_weight0(float value) { m_Weight0 = value; }
    float weight1() const { return m_Weight1; }
    void set_weight1(float value) { m_Weight1 = value; }
    float weight2() const { return m_Weight2; }
    void set_weight2(float value) { m_Weight2 = value; }
    float weight3() const { return m_Weight3; }
    void set_weight3(float value) { m_Weight3 = value; }
    int32_t boneIndex0() const { return m_BoneIndex0; }
    void set_boneIndex0(int32_t value) { m_BoneIndex0 = value; }
    int32_t boneIndex1() const { return m_BoneIndex1; }
    void set_boneIndex1(int32_t value) { m_BoneIndex1 = value; }
    int32_t boneIndex2() const { return m_BoneIndex2; }
    void set_boneIndex2(int32_t value) { m_BoneIndex2 = value; }
    int32_t boneIndex3() const { return m_BoneIndex3; }
    void set_boneIndex3(int32_t value) { m_BoneIndex3 = value; }

    int32_t GetHashCode() const;
    // Exact: equal indices and exactly equal weights; false for anything but a boxed BoneWeight.
    bool Equals(Ref<System::Object> other) const;
    // Equal indices and approximately equal weights.
    friend bool operator==(const BoneWeight& a, const BoneWeight& b);
    friend bool operator!=(const BoneWeight& a, const BoneWeight& b) { return !(a == b); }
};

// A legacy particle as ParticleEmitter.particles reads and writes it.
struct Particle
{
    Vector3 m_Position, m_Velocity;
    float m_Size = 0, m_Rotation = 0, m_AngularVelocity = 0, m_Energy = 0, m_StartEnergy = 0;
    Color m_Color;

    Vector3 position() const { return m_Position; }
    void set_position(Vector3 value) { m_Position = value; }
    Vector3 velocity() const { return m_Velocity; }
    void set_velocity(Vector3 value) { m_Velocity = value; }
    float size() const { return m_Size; }
    void set_size(float value) { m_Size = value; }
    float rotation() const { return m_Rotation; }
    void set_rotation(float value) { m_Rotation = value; }
    float angularVelocity() const { return m_AngularVelocity; }
    void set_angularVelocity(float value) { m_AngularVelocity = value; }
    float energy() const { return m_Energy; }
    void set_energy(float value) { m_Energy = value; }
    float startEnergy() const { return m_StartEnergy; }
    void set_startEnergy(float value) { m_StartEnergy = value; }
    Color color() const { return m_Color; }
    void set_color(Color value) { m_Color = value; }
};
struct CharacterInfo {};
// One colour key of a gradient: the colour, then where it sits (0 to 1).
struct GradientColorKey
{
    Color color;
    float time = 0;

    GradientColorKey() = default;
    GradientColorKey(Color col, float time) : color(col), time(time) {}
};
// One alpha key of a gradient: the opacity, then where it sits (0 to 1).
struct GradientAlphaKey
{
    float alpha = 0;
    float time = 0;

    GradientAlphaKey() = default;
    GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
};
// What a layer's state reports: name, path and tag hashes, the normalized
// time, the length in seconds and whether it loops.
struct AnimatorStateInfo
{
    int32_t m_Name = 0;
    int32_t m_Path = 0;
    float m_NormalizedTime = 0;
    float m_Length = 0;
    int32_t m_Tag = 0;
    int32_t m_Loop = 0;

    int32_t nameHash() const { return m_Path; }
    float normalizedTime() const { return m_NormalizedTime; }
    float length() const { return m_Length; }
    int32_t tagHash() const { return m_Tag; }
    bool loop() const { return m_Loop != 0; }
    // The name or the path hashes as the name does; the tag as the tag does
    // (the animation area's).
    bool IsName(Ref<System::String> name) const;
    bool IsTag(Ref<System::String> tag) const;
};
// What a layer's transition reports: its name and user-name hashes and
// its normalized time.
struct AnimatorTransitionInfo
{
    int32_t m_Name = 0;
    int32_t m_UserName = 0;
    float m_NormalizedTime = 0;

    int32_t nameHash() const { return m_Name; }
    int32_t userNameHash() const { return m_UserName; }
    float normalizedTime() const { return m_NormalizedTime; }
    // Hash comparisons (the animation area's).
    bool IsName(Ref<System::String> name) const;
    bool IsUserName(Ref<System::String> name) const;
};
class Object;
class AnimationClip;
// One clip of a layer's state and its blend weight; instance ID 0 once the
// clip no longer exists.
struct AnimationInfo
{
    int32_t m_ClipInstanceID = 0;
    float m_Weight = 0;

    // The clip's script object, null when it is gone (the animation area's).
    Ref<AnimationClip> clip() const;
    float weight() const { return m_Weight; }
};
// The range of one human muscle of an avatar description.
struct HumanLimit
{
    Vector3 m_Min, m_Max, m_Center;
    float m_AxisLength = 0;
    int32_t m_UseDefaultValues = 0;
};
// One transform of an avatar description's skeleton pose.
struct SkeletonBone
{
    Ref<System::String> name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int32_t transformModified = 0;
};
// Which transform of a model plays which human bone.
struct HumanBone
{
    Ref<System::String> m_BoneName;
    Ref<System::String> m_HumanName;
    HumanLimit limit;

    Ref<System::String> boneName() const { return m_BoneName; }
    void set_boneName(Ref<System::String> value) { m_BoneName = std::move(value); }
    Ref<System::String> humanName() const { return m_HumanName; }
    void set_humanName(Ref<System::String> value) { m_HumanName = std::move(value); }
};
struct CacheIndex {};
// A connected player by its player ID (the server is 0).
struct NetworkPlayer
{
    int32_t index = 0;

    friend bool operator==(const NetworkPlayer& a, const NetworkPlayer& b) { return a.index == b.index; }
    friend bool operator!=(const NetworkPlayer& a, const NetworkPlayer& b) { return !(a == b); }
};
// A network view's identity, laid out as the engine's view ID.
struct NetworkViewID
{
    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = 0; // 1 scene ID, 0 allocated ID

    friend bool operator==(const NetworkViewID& a, const NetworkViewID& b)
    {
        return a.m_LevelPrefix == b.m_LevelPrefix && a.m_ID == b.m_ID && a.m_Type == b.m_Type;
    }
    friend bool operator!=(const NetworkViewID& a, const NetworkViewID& b) { return !(a == b); }
};
// What a receiver learns about an arriving call or state, laid out as the
// engine's message info.
struct NetworkMessageInfo
{
    double m_TimeStamp = -1.0; // seconds; -1 without a time stamp
    NetworkPlayer m_Sender{-1};
    NetworkViewID m_ViewID;

    double timestamp() const { return m_TimeStamp; }
    NetworkPlayer sender() const { return m_Sender; }
    NetworkViewID viewID() const { return m_ViewID; }
};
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
