#include "ScriptAPI/EngineImage.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Assets.h"
#include "ScriptAPI/Attributes.h"
#include "ScriptAPI/Components.h"
#include "ScriptAPI/EngineHelpers.h"
#include "ScriptAPI/StackTraceUtility.h"
#include "ScriptAPI/ValueTypes.h"
#include "ScriptAPI/YieldInstructions.h"

namespace DivivUvozev
{
namespace
{
using ScriptRuntime::ClassBuilder;
using ScriptRuntime::Image;
constexpr const char* kNamespace = "DivivUvozev";
constexpr const char* kGameCenter = "DivivUvozev.SocialPlatforms.GameCenter";

template <class T, class Base = System::Object>
ClassBuilder<T> Declare(Image& image, const char* name, const char* nameSpace = kNamespace)
{
    ClassBuilder<T> b(image);
    b.Name(nameSpace, name);
    if constexpr (!std::is_same_v<Base, System::Object>)
        b.template Base<Base>();
    return b;
}

template <class T>
void DeclareValue(Image& image, const char* name, const char* nameSpace = kNamespace)
{
    ClassBuilder<T>(image).Name(nameSpace, name);
}

void RegisterObjects(Image& image)
{
    ScriptRuntime::RegisterClass<Object>(image);
    ScriptRuntime::RegisterClass<ScriptableObject>(image);
    Declare<Component, Object>(image, "Component");
    Declare<Behaviour, Component>(image, "Behaviour");
    Declare<MonoBehaviour, Behaviour>(image, "MonoBehaviour");
    Declare<Camera, Behaviour>(image, "Camera");
    Declare<Collider, Component>(image, "Collider");
    Declare<Terrain, Component>(image, "Terrain");
    Declare<Texture, Object>(image, "Texture");
    Declare<RenderTexture, Texture>(image, "RenderTexture");
    Declare<Mesh, Object>(image, "Mesh");
    Declare<Font, Object>(image, "Font").Method<&Font::InvokeTextureRebuilt_Internal>("InvokeTextureRebuilt_Internal");
}

void RegisterValueTypes(Image& image)
{
    ClassBuilder<Vector2>(image).Name(kNamespace, "Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y);
    ClassBuilder<Vector3>(image).Name(kNamespace, "Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    ClassBuilder<Vector4>(image).Name(kNamespace, "Vector4").Field("x", &Vector4::x).Field("y", &Vector4::y)
        .Field("z", &Vector4::z).Field("w", &Vector4::w);
    ClassBuilder<Quaternion>(image).Name(kNamespace, "Quaternion").Field("x", &Quaternion::x).Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z).Field("w", &Quaternion::w);
    ClassBuilder<Rect>(image).Name(kNamespace, "Rect").Field("m_XMin", &Rect::m_XMin).Field("m_YMin", &Rect::m_YMin)
        .Field("m_Width", &Rect::m_Width).Field("m_Height", &Rect::m_Height);
    ClassBuilder<Color>(image).Name(kNamespace, "Color").Field("r", &Color::r).Field("g", &Color::g)
        .Field("b", &Color::b).Field("a", &Color::a);
    ClassBuilder<Color32>(image).Name(kNamespace, "Color32").Field("r", &Color32::r).Field("g", &Color32::g)
        .Field("b", &Color32::b).Field("a", &Color32::a);
    ClassBuilder<LayerMask>(image).Name(kNamespace, "LayerMask").Field("m_Mask", &LayerMask::m_Mask);
    DeclareValue<Matrix4x4>(image, "Matrix4x4");
    DeclareValue<Bounds>(image, "Bounds");
    DeclareValue<Resolution>(image, "Resolution");
    DeclareValue<Keyframe>(image, "Keyframe");
    DeclareValue<BoneWeight>(image, "BoneWeight");
    DeclareValue<Particle>(image, "Particle");
    DeclareValue<CharacterInfo>(image, "CharacterInfo");
    DeclareValue<GradientColorKey>(image, "GradientColorKey");
    DeclareValue<GradientAlphaKey>(image, "GradientAlphaKey");
    DeclareValue<AnimatorStateInfo>(image, "AnimatorStateInfo");
    DeclareValue<AnimatorTransitionInfo>(image, "AnimatorTransitionInfo");
    DeclareValue<AnimationInfo>(image, "AnimationInfo");
    DeclareValue<SkeletonBone>(image, "SkeletonBone");
    DeclareValue<HumanBone>(image, "HumanBone");
    DeclareValue<UIVertex>(image, "UIVertex");
    DeclareValue<UICharInfo>(image, "UICharInfo");
    DeclareValue<UILineInfo>(image, "UILineInfo");
    DeclareValue<CacheIndex>(image, "CacheIndex");
    DeclareValue<RaycastHit>(image, "RaycastHit");
    DeclareValue<RaycastHit2D>(image, "RaycastHit2D");
    DeclareValue<ContactPoint>(image, "ContactPoint");
    DeclareValue<ContactPoint2D>(image, "ContactPoint2D");
    DeclareValue<NetworkPlayer>(image, "NetworkPlayer");
    DeclareValue<NetworkViewID>(image, "NetworkViewID");
    DeclareValue<NetworkMessageInfo>(image, "NetworkMessageInfo");
    using namespace SocialPlatforms::GameCenter;
    DeclareValue<GcScoreData>(image, "GcScoreData", kGameCenter);
    DeclareValue<GcAchievementData>(image, "GcAchievementData", kGameCenter);
    DeclareValue<GcAchievementDescriptionData>(image, "GcAchievementDescriptionData", kGameCenter);
    DeclareValue<GcUserProfileData>(image, "GcUserProfileData", kGameCenter);
}

void RegisterAttributes(Image& image)
{
    Declare<SerializeField, System::Attribute>(image, "SerializeField");
    Declare<HideInInspector, System::Attribute>(image, "HideInInspector");
    Declare<SerializePrivateVariables, System::Attribute>(image, "SerializePrivateVariables");
    Declare<FormerlySerializedAsAttribute, System::Attribute>(image, "FormerlySerializedAsAttribute");
    Declare<RPC, System::Attribute>(image, "RPC");
    Declare<ImageEffectOpaque, System::Attribute>(image, "ImageEffectOpaque");
    Declare<ImageEffectTransformsToLDR, System::Attribute>(image, "ImageEffectTransformsToLDR");
}

void RegisterYieldInstructions(Image& image)
{
    Declare<YieldInstruction>(image, "YieldInstruction");
    Declare<WaitForSeconds, YieldInstruction>(image, "WaitForSeconds").Field("m_Seconds", &WaitForSeconds::m_Seconds);
    Declare<WaitForFixedUpdate, YieldInstruction>(image, "WaitForFixedUpdate");
    Declare<WaitForEndOfFrame, YieldInstruction>(image, "WaitForEndOfFrame");
    Declare<Coroutine, YieldInstruction>(image, "Coroutine");
    Declare<AsyncOperation, YieldInstruction>(image, "AsyncOperation");
    Declare<AssetBundleCreateRequest, AsyncOperation>(image, "AssetBundleCreateRequest");
    Declare<AssetBundleRequest, AsyncOperation>(image, "AssetBundleRequest");
    Declare<ResourceRequest, AsyncOperation>(image, "ResourceRequest");
    Declare<WWW>(image, "WWW");
}

void RegisterHelpers(Image& image)
{
    ScriptRuntime::RegisterClass<StackTraceUtility>(image);
    Declare<SetupCoroutine>(image, "SetupCoroutine")
        .Method<&SetupCoroutine::InvokeMember>("InvokeMember")
        .Method<&SetupCoroutine::InvokeStatic>("InvokeStatic");
    Declare<AttributeHelperEngine>(image, "AttributeHelperEngine")
        .Method<&AttributeHelperEngine::CheckIsEditorScript>("CheckIsEditorScript")
        .Method<&AttributeHelperEngine::GetRequiredComponents>("GetRequiredComponents")
        .Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>("GetParentTypeDisallowingMultipleInclusion");
    Declare<Application>(image, "Application").Method<&Application::CallLogCallback>("CallLogCallback");
    Declare<ExitGUIException, System::Exception>(image, "ExitGUIException");
    Declare<GUIUtility>(image, "GUIUtility")
        .Method<&GUIUtility::BeginGUI>("BeginGUI")
        .Method<&GUIUtility::EndGUI>("EndGUI")
        .Method<&GUIUtility::EndGUIFromException>("EndGUIFromException");
    Declare<GUI>(image, "GUI").Method<&GUI::CallWindowDelegate>("CallWindowDelegate");
    Declare<Event>(image, "Event").Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent");
    Declare<SendMouseEvents>(image, "SendMouseEvents").Method<&SendMouseEvents::DoSendMouseEvents>("DoSendMouseEvents");
    Declare<Display>(image, "Display")
        .Method<&Display::RecreateDisplayList>("RecreateDisplayList")
        .Method<&Display::FireDisplaysUpdated>("FireDisplaysUpdated");
    ClassBuilder<ISerializationCallbackReceiver>(image)
        .Name(kNamespace, "ISerializationCallbackReceiver")
        .NoBase()
        .Flags(ScriptRuntime::kClassInterface | ScriptRuntime::kClassAbstract)
        .Method<&ISerializationCallbackReceiver::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&ISerializationCallbackReceiver::OnAfterDeserialize>("OnAfterDeserialize");
    Declare<RectOffset>(image, "RectOffset");
    Declare<GUIStyle>(image, "GUIStyle");
    Declare<TextGenerator>(image, "TextGenerator");
    Declare<AnimationCurve>(image, "AnimationCurve");
    Declare<Gradient>(image, "Gradient");
    Declare<AnimationEvent>(image, "AnimationEvent");
    Declare<AnimationState>(image, "AnimationState");
    Declare<Collision>(image, "Collision");
    Declare<Collision2D>(image, "Collision2D");
    Declare<ControllerColliderHit>(image, "ControllerColliderHit");
    Declare<BitStream>(image, "BitStream");
    Declare<HostData>(image, "HostData");
    Declare<SocialPlatforms::GameCenter::GameCenterPlatform>(image, "GameCenterPlatform", kGameCenter);
}
} // namespace

bool GUIUtility::EndGUIFromException(Ref<System::Object> exception)
{
    return dynamic_cast<ExitGUIException*>(exception.Get()) != nullptr;
}

void RegisterEngineImage()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    RegisterObjects(image);
    RegisterValueTypes(image);
    RegisterAttributes(image);
    RegisterYieldInstructions(image);
    RegisterHelpers(image);
}
} // namespace DivivUvozev
