/*
 * Describes the engine API's script classes to the runtime and keeps two lists that other modules
 * extend, one of registrations and one of static-field resets. RegisterEngineImage creates the
 * image, runs the fixed groups in order, then the added registrations, and last fills in the game
 * center placeholders. Whether that has happened is read from the runtime's own class state and
 * not from a flag here, so a new runtime state gets the full registration again from the kept
 * list. Resets run separately, when ResetEngineImageStatics is called.
 */
#include "ScriptAPI/Core/EngineImage.h"
#include <algorithm>
#include <vector>
#include "ScriptAPI/Core/StaticsResetList.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/AttributeHelperEngine.h"
#include "ScriptAPI/Core/BitStream.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/EngineHelpers.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/LegacyParticleComponents.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/RorodOzorirozo.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Core/ScriptAttributes.h"
#include "ScriptAPI/Core/ScriptableObject.h"
#include "ScriptAPI/Core/SetupCoroutine.h"
#include "ScriptAPI/Core/StackTraceUtility.h"
#include "ScriptAPI/Core/TextGenerator.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/UIVertex.h"
#include "ScriptAPI/Core/ValueTypes.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Events/PersistentCall.h"
#include "ScriptAPI/Input/InputInternalCalls.h"
#include "ScriptAPI/Math/MathClasses.h"
#include "ScriptAPI/Network/NetworkClasses.h"

namespace DivivUvozev
{
namespace
{
using ScriptRuntime::ClassBuilder;
using ScriptRuntime::Image;
constexpr const char* kNamespace = "DivivUvozev";
constexpr const char* kGameCenter = "DivivUvozev.SocialPlatforms.GameCenter";

// Returns the builder so that a caller can chain Field and Method calls. The base is recorded just
// when it differs from System::Object: Camera gets Base<Behaviour>(), while HostData, which takes
// the default, makes no Base call at all.
template <class T, class Base = System::Object>
ClassBuilder<T> Declare(Image& image, const char* name, const char* nameSpace = kNamespace)
{
    ClassBuilder<T> b(image);
    b.Name(nameSpace, name);
    if constexpr (!std::is_same_v<Base, System::Object>)
        b.template Base<Base>();
    return b;
}

// Registers a name and nothing else. A type whose fields have to be known to the runtime uses
// ClassBuilder directly, as LayerMask does for m_Mask.
template <class T>
void DeclareValue(Image& image, const char* name, const char* nameSpace = kNamespace)
{
    ClassBuilder<T>(image).Name(nameSpace, name);
}

// Base classes come ahead of the classes declared from them: Behaviour before Camera, Renderer
// before ParticleSystemRenderer, Texture before RenderTexture. Classes such as GameObject carry
// their own DescribeScriptClass and go through RegisterClass, while those passed to Declare have
// their base and members spelled out in place.
void RegisterObjects(Image& image)
{
    ClassBuilder<ReferenceData>(image).Name(kNamespace, "ReferenceData")
        .Field("instanceID", &ReferenceData::instanceID)
        .Field("cachedPtr", &ReferenceData::cachedPtr);
    ClassBuilder<HideFlags>(image).Name(kNamespace, "HideFlags");
    ClassBuilder<SendMessageOptions>(image).Name(kNamespace, "SendMessageOptions");
    ScriptRuntime::RegisterClass<Object>(image);
    ScriptRuntime::RegisterClass<GameObject>(image);
    ScriptRuntime::RegisterClass<Component>(image);
    ScriptRuntime::RegisterClass<Transform>(image);
    ScriptRuntime::RegisterClass<Transform::Enumerator>(image);
    ClassBuilder<Space>(image).Name(kNamespace, "Space");
    ScriptRuntime::RegisterClass<Behaviour>(image);
    ScriptRuntime::RegisterClass<MonoBehaviour>(image);
    ScriptRuntime::RegisterClass<ScriptableObject>(image);
    ScriptRuntime::RegisterClass<Resources>(image);
    ScriptRuntime::RegisterClass<Debug>(image);
    ScriptRuntime::RegisterClass<Time>(image);
    ScriptRuntime::RegisterClass<Random>(image);
    ScriptRuntime::RegisterClass<PlayerPrefs>(image);
    ScriptRuntime::RegisterClass<PlayerPrefsException>(image);
    ScriptRuntime::RegisterClass<Events::RuvovAction>(image);
    Declare<Camera, Behaviour>(image, "Camera");
    Declare<Animation, Behaviour>(image, "Animation");
    Declare<AudioSource, Behaviour>(image, "AudioSource");
    Declare<Collider, Component>(image, "Collider");
    Declare<Collider2D, Behaviour>(image, "Collider2D");
    Declare<Renderer, Component>(image, "Renderer");
    Declare<Rigidbody, Component>(image, "Rigidbody");
    Declare<Rigidbody2D, Component>(image, "Rigidbody2D");
    Declare<ParticleSystem, Component>(image, "ParticleSystem");
    Declare<ParticleSystemRenderer, Renderer>(image, "ParticleSystemRenderer");
    ClassBuilder<ParticleSystemRenderMode>(image).Name(kNamespace, "ParticleSystemRenderMode");
    Declare<ParticleEmitter, Component>(image, "ParticleEmitter");
    Declare<ParticleAnimator, Component>(image, "ParticleAnimator");
    Declare<WorldParticleCollider, Component>(image, "WorldParticleCollider");
    Declare<ParticleRenderer, Renderer>(image, "ParticleRenderer");
    ClassBuilder<ParticleRenderMode>(image).Name(kNamespace, "ParticleRenderMode");
    ScriptRuntime::RegisterClass<RectTransform>(image);
    ScriptRuntime::RegisterClass<RectTransform::ReapplyDrivenProperties>(image);
    // A nested type is named outer/inner with a slash, so the string has to change if the outer
    // class is renamed.
    ClassBuilder<RectTransform::Edge>(image).Name(kNamespace, "RectTransform/Edge");
    ClassBuilder<RectTransform::Axis>(image).Name(kNamespace, "RectTransform/Axis");
    ClassBuilder<DrivenTransformProperties>(image).Name(kNamespace, "DrivenTransformProperties");
    DeclareValue<DrivenRectTransformTracker>(image, "DrivenRectTransformTracker");
    Declare<Texture, Object>(image, "Texture");
    Declare<RenderTexture, Texture>(image, "RenderTexture");
    Declare<Mesh, Object>(image, "Mesh");
    // The two callbacks are described by name so that they can be found without a C++ reference to
    // them; the strings must match what the caller looks up.
    Declare<AudioClip, Object>(image, "AudioClip")
        .Method<&AudioClip::InvokePCMReaderCallback_Internal>("InvokePCMReaderCallback_Internal")
        .Method<&AudioClip::InvokePCMSetPositionCallback_Internal>("InvokePCMSetPositionCallback_Internal");
    ClassBuilder<AudioType>(image).Name(kNamespace, "AudioType");
    Declare<Font, Object>(image, "Font").Method<&Font::InvokeTextureRebuilt_Internal>("InvokeTextureRebuilt_Internal");
}

void RegisterValueTypes(Image& image)
{
    ClassBuilder<LayerMask>(image).Name(kNamespace, "LayerMask").Field("m_Mask", &LayerMask::m_Mask);
    DeclareValue<Resolution>(image, "Resolution");
    DeclareValue<RenderBuffer>(image, "RenderBuffer");
    DeclareValue<Keyframe>(image, "Keyframe");
    DeclareValue<BoneWeight>(image, "BoneWeight");
    DeclareValue<Particle>(image, "Particle");
    DeclareValue<CharacterInfo>(image, "CharacterInfo");
    // Unlike the types above that give a name alone, the gradient keys are flagged serializable
    // and list their fields.
    ClassBuilder<GradientColorKey>(image)
        .Name(kNamespace, "GradientColorKey")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
    ClassBuilder<GradientAlphaKey>(image)
        .Name(kNamespace, "GradientAlphaKey")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
    DeclareValue<AnimatorStateInfo>(image, "AnimatorStateInfo");
    DeclareValue<AnimatorTransitionInfo>(image, "AnimatorTransitionInfo");
    DeclareValue<AnimationInfo>(image, "AnimationInfo");
    DeclareValue<SkeletonBone>(image, "SkeletonBone");
    DeclareValue<HumanBone>(image, "HumanBone");
    DeclareValue<HumanLimit>(image, "HumanLimit");
    ScriptRuntime::RegisterClass<UIVertex>(image);
    ScriptRuntime::RegisterClass<UICharInfo>(image);
    ScriptRuntime::RegisterClass<UILineInfo>(image);
    DeclareValue<CacheIndex>(image, "CacheIndex");
    // The flag describes the field as private in the registered class, although the C++ member is
    // accessible here, where its address is taken.
    ClassBuilder<NetworkPlayer>(image).Name(kNamespace, "NetworkPlayer").Field("index", &NetworkPlayer::index, ScriptRuntime::kFieldPrivate);
    ClassBuilder<NetworkViewID>(image)
        .Name(kNamespace, "NetworkViewID")
        .Field("m_LevelPrefix", &NetworkViewID::m_LevelPrefix, ScriptRuntime::kFieldPrivate)
        .Field("m_ID", &NetworkViewID::m_ID, ScriptRuntime::kFieldPrivate)
        .Field("m_Type", &NetworkViewID::m_Type, ScriptRuntime::kFieldPrivate);
    ClassBuilder<NetworkMessageInfo>(image)
        .Name(kNamespace, "NetworkMessageInfo")
        .Field("m_TimeStamp", &NetworkMessageInfo::m_TimeStamp, ScriptRuntime::kFieldPrivate)
        .Field("m_Sender", &NetworkMessageInfo::m_Sender, ScriptRuntime::kFieldPrivate)
        .Field("m_ViewID", &NetworkMessageInfo::m_ViewID, ScriptRuntime::kFieldPrivate);
}

void DeclareGameCenterPlaceholders(Image& image)
{
    // GameCenterPlatform stands for the whole group: if an added registration has declared it,
    // none of the placeholders is made, and if not, all five are. A module that brings the real
    // classes therefore has to declare this one too.
    if (image.FindClass(kGameCenter, "GameCenterPlatform"))
        return;
    using namespace GameCenterPlaceholders;
    DeclareValue<GcScoreData>(image, "GcScoreData", kGameCenter);
    DeclareValue<GcAchievementData>(image, "GcAchievementData", kGameCenter);
    DeclareValue<GcAchievementDescriptionData>(image, "GcAchievementDescriptionData", kGameCenter);
    DeclareValue<GcUserProfileData>(image, "GcUserProfileData", kGameCenter);
    Declare<GameCenterPlatform>(image, "GameCenterPlatform", kGameCenter);
}

// What the modules above this one added to the image's registration and its
// reset; each runtime state's registration runs the list again.
struct EngineImageLists
{
    // Run in the order added. Entries are never removed here, so a registration added once is
    // replayed for each later runtime state.
    std::vector<void (*)(Image&)> registrations;
    StaticsResetList resets;
};
EngineImageLists s_Lists;

// The image once its registration ran for the runtime's current state: the
// shell of the last class it always registers, kept by the state, says so
// (the game center placeholders give way to the real classes).
Image* RegisteredEngineImage()
{
    // HostData's flag belongs to the runtime state, so it reads false again after a new state
    // starts, even though s_Lists still holds its entries.
    if (!ScriptRuntime::ClassOf<HostData>()->registered)
        return nullptr;
    return ScriptRuntime::OpenAssembly(ScriptRuntime::kEngineLibraryName);
}

// This module's own static fields back to their first state.
void ResetCoreStatics()
{
    // A class of this module that gains static fields needs its reset called here, or values from
    // one run remain visible in the next.
    Application::ResetStatics();
    UIVertex::ResetStatics();
    Component::ResetStatics();
    Transform::ResetStatics();
    TransformChildList::ResetStatics();
    // This also drops the handlers of the update event, and the placeholder is the main display
    // again until the engine reports the screens.
    Display::ResetStatics();
    ResetInputStatics();
    ResetNetworkStatics();
}

void RegisterHelpers(Image& image)
{
    ScriptRuntime::RegisterClass<StackTraceUtility>(image);
    ScriptRuntime::RegisterClass<SetupCoroutine>(image);
    ScriptRuntime::RegisterClass<AttributeHelperEngine>(image);
    ClassBuilder<LogType>(image).Name(kNamespace, "LogType");
    ClassBuilder<RuntimePlatform>(image).Name(kNamespace, "RuntimePlatform");
    ClassBuilder<NetworkReachability>(image).Name(kNamespace, "NetworkReachability");
    ClassBuilder<UserAuthorization>(image).Name(kNamespace, "UserAuthorization");
    ClassBuilder<SystemLanguage>(image).Name(kNamespace, "SystemLanguage");
    ScriptRuntime::RegisterClass<Application::LogCallback>(image);
    ScriptRuntime::RegisterClass<Application>(image);
    // The base has to be given here: with the default, the class would be described without its
    // link to System::Exception.
    Declare<RorodOzorirozo, System::Exception>(image, "RorodOzorirozo");
    ScriptRuntime::RegisterClass<Display>(image);
    ClassBuilder<ISerializationCallbackReceiver>(image)
        .Name(kNamespace, "ISerializationCallbackReceiver")
        .Interface()
        .Method<&ISerializationCallbackReceiver::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&ISerializationCallbackReceiver::OnAfterDeserialize>("OnAfterDeserialize");
    ScriptRuntime::RegisterClass<TextGenerator>(image);
    DeclareValue<TextGenerationSettings>(image, "TextGenerationSettings");
    ClassBuilder<FontStyle>(image).Name(kNamespace, "FontStyle");
    ClassBuilder<TextAnchor>(image).Name(kNamespace, "TextAnchor");
    ClassBuilder<VerticalWrapMode>(image).Name(kNamespace, "VerticalWrapMode");
    ClassBuilder<HorizontalWrapMode>(image).Name(kNamespace, "HorizontalWrapMode");
    Declare<AnimationCurve>(image, "AnimationCurve").Field("m_Ptr", &AnimationCurve::m_Ptr, ScriptRuntime::kFieldPrivate);
    // m_OwnsData is described beside the record pointer because the destructor reads it to decide
    // whether the record is released. AnimationCurve has no such flag and makes its cleanup call
    // in every case.
    Declare<AnimationEvent>(image, "AnimationEvent")
        .Field("m_Ptr", &AnimationEvent::m_Ptr, ScriptRuntime::kFieldPrivate)
        .Field("m_OwnsData", &AnimationEvent::m_OwnsData, ScriptRuntime::kFieldPrivate);
    Declare<AnimationState>(image, "AnimationState").Field("m_Ptr", &AnimationState::m_Ptr, ScriptRuntime::kFieldPrivate);
    Declare<BitStream>(image, "BitStream").Field("m_Ptr", &BitStream::m_Ptr, ScriptRuntime::kFieldPrivate);
    // This has to stay the last class of the fixed part. RegisteredEngineImage takes its flag as
    // proof that the rest is in place, so a class added to this function belongs above it.
    Declare<HostData>(image, "HostData")
        .Field("m_Nat", &HostData::m_Nat, ScriptRuntime::kFieldPrivate)
        .Field("m_GameType", &HostData::m_GameType, ScriptRuntime::kFieldPrivate)
        .Field("m_GameName", &HostData::m_GameName, ScriptRuntime::kFieldPrivate)
        .Field("m_ConnectedPlayers", &HostData::m_ConnectedPlayers, ScriptRuntime::kFieldPrivate)
        .Field("m_PlayerLimit", &HostData::m_PlayerLimit, ScriptRuntime::kFieldPrivate)
        .Field("m_IP", &HostData::m_IP, ScriptRuntime::kFieldPrivate)
        .Field("m_Port", &HostData::m_Port, ScriptRuntime::kFieldPrivate)
        .Field("m_PasswordProtected", &HostData::m_PasswordProtected, ScriptRuntime::kFieldPrivate)
        .Field("m_Comment", &HostData::m_Comment, ScriptRuntime::kFieldPrivate)
        .Field("m_ExtraColumnText", &HostData::m_ExtraColumnText, ScriptRuntime::kFieldPrivate);
}
} // namespace

void RegisterEngineImage()
{
    // A second call in the same runtime state stops here, before another image is created and the
    // classes are described twice.
    if (RegisteredEngineImage())
        return;
    Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    RegisterMathClasses(image);
    RegisterInputClasses(image);
    RegisterObjects(image);
    RegisterValueTypes(image);
    RegisterAttributeClasses(image);
    RegisterScriptAttributeClasses(image);
    RegisterYieldInstructionClasses(image);
    RegisterNetworkClasses(image);
    Events::RegisterEventsClasses(image);
    // This works on the class of Object, which RegisterObjects has described by now, so it cannot
    // move above that call.
    Events::DeclareListenerObjectFields(*ScriptRuntime::ClassOf<Object>());
    ScriptRuntime::RegisterClass<WWW>(image);
    RegisterHelpers(image);
    // A module that added its reset before this point has it run ahead of the core's. Registering
    // again for a new state passes the same function, which the list runs once.
    s_Lists.resets.Add(&ResetCoreStatics);
    // The index and the size read on each pass stay valid if a registration makes the vector grow,
    // where an iterator could be left dangling.
    for (size_t i = 0; i < s_Lists.registrations.size(); ++i)
        s_Lists.registrations[i](image);
    // Comes after the added registrations, since its check looks for a class that one of them may
    // have declared.
    DeclareGameCenterPlaceholders(image);
}

void AddEngineImageRegistration(void (*registration)(ScriptRuntime::Image& image))
{
    std::vector<void (*)(Image&)>& added = s_Lists.registrations;
    // Functions are compared by address. A repeated one returns before the call below as well, so
    // it is not run a second time on an image that is already registered.
    if (std::find(added.begin(), added.end(), registration) != added.end())
        return;
    // Stored even when it is also run at once, because the next runtime state is registered from
    // this list. Added before RegisterEngineImage, a function waits for the loop there; added
    // after it, it runs here straight away.
    added.push_back(registration);
    if (Image* image = RegisteredEngineImage())
        registration(*image);
}

void AddEngineImageReset(void (*reset)()) { s_Lists.resets.Add(reset); }

// The core's own reset joins the list in RegisterEngineImage, so a call made before the first
// registration runs just what modules have added.
void ResetEngineImageStatics() { s_Lists.resets.Run(); }
} // namespace DivivUvozev
