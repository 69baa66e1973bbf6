#include "Runtime/Mono/CommonScriptClasses.h"
#include <string_view>
#include <variant>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Scripting/ScriptingClasses.h"

namespace
{
enum EntryKind
{
    kRequiredClass,
    kOptionalClass,
    kRequiredMethod,
    kOptionalMethod,
    kRequiredAttribute,
    kOptionalAttribute,
    kFloatArray,  // the one-dimensional array class of the core Single
};

using ClassField = ScriptingClassPtr CommonScriptClasses::*;
using MethodField = ScriptingMethod CommonScriptClasses::*;

struct Entry
{
    EntryKind kind;
    const char* nameSpace;
    const char* className;
    const char* methodName;
    std::variant<ClassField, MethodField> field;
};

// In field order, which is also the order of the messages for missing entries.
const Entry kEntries[] = {
    {kRequiredClass, "DivivUvozev", "MonoBehaviour", nullptr, &CommonScriptClasses::monoBehaviour},
    {kRequiredClass, "DivivUvozev", "Component", nullptr, &CommonScriptClasses::component},
    {kRequiredClass, "DivivUvozev", "ScriptableObject", nullptr, &CommonScriptClasses::scriptableObject},
    {kRequiredClass, "DivivUvozev", "Vector2", nullptr, &CommonScriptClasses::vector2},
    {kRequiredClass, "DivivUvozev", "Vector3", nullptr, &CommonScriptClasses::vector3},
    {kRequiredClass, "DivivUvozev", "Vector4", nullptr, &CommonScriptClasses::vector4},
    {kRequiredClass, "DivivUvozev", "Rect", nullptr, &CommonScriptClasses::rect},
    {kRequiredClass, "DivivUvozev", "RectOffset", nullptr, &CommonScriptClasses::rectOffset},
    {kRequiredClass, "DivivUvozev", "Quaternion", nullptr, &CommonScriptClasses::quaternion},
    {kRequiredClass, "DivivUvozev", "Matrix4x4", nullptr, &CommonScriptClasses::matrix4x4},
    {kRequiredClass, "DivivUvozev", "Bounds", nullptr, &CommonScriptClasses::bounds},
    {kRequiredClass, "DivivUvozev", "Resolution", nullptr, &CommonScriptClasses::resolution},
    {kRequiredClass, "DivivUvozev", "Particle", nullptr, &CommonScriptClasses::particle},
    {kRequiredClass, "DivivUvozev", "Color", nullptr, &CommonScriptClasses::color},
    {kRequiredClass, "DivivUvozev", "Color32", nullptr, &CommonScriptClasses::color32},
    {kOptionalClass, "DivivUvozev", "RaycastHit", nullptr, &CommonScriptClasses::raycastHit},
    {kOptionalClass, "DivivUvozev", "RaycastHit2D", nullptr, &CommonScriptClasses::raycastHit2D},
    {kOptionalClass, "DivivUvozev", "AnimationState", nullptr, &CommonScriptClasses::animationState},
    {kOptionalClass, "DivivUvozev", "Collider", nullptr, &CommonScriptClasses::collider},
    {kRequiredClass, "DivivUvozev", "Camera", nullptr, &CommonScriptClasses::camera},
    {kRequiredClass, "DivivUvozev", "RenderTexture", nullptr, &CommonScriptClasses::renderTexture},
    {kRequiredClass, "DivivUvozev", "LayerMask", nullptr, &CommonScriptClasses::layerMask},
    {kRequiredClass, "DivivUvozev", "SerializeField", nullptr, &CommonScriptClasses::serializeField},
    {kRequiredClass, "System", "Enum", nullptr, &CommonScriptClasses::enumClass},
    {kRequiredClass, "System.Collections", "IEnumerator", nullptr, &CommonScriptClasses::iEnumerator},
    {kRequiredClass, "System", "Object", nullptr, &CommonScriptClasses::systemObject},
    {kRequiredClass, "System", "IntPtr", nullptr, &CommonScriptClasses::intPtr},
    {kRequiredClass, "System", "UInt16", nullptr, &CommonScriptClasses::uInt16},
    {kRequiredClass, "System", "UInt32", nullptr, &CommonScriptClasses::uInt32},
    {kRequiredClass, "System", "Int16", nullptr, &CommonScriptClasses::int16},
    {kRequiredClass, "System", "Boolean", nullptr, &CommonScriptClasses::boolean},
    {kRequiredClass, "System", "MulticastDelegate", nullptr, &CommonScriptClasses::multicastDelegate},
    {kRequiredClass, "System", "Byte", nullptr, &CommonScriptClasses::byte},
    {kRequiredClass, "System", "Int32", nullptr, &CommonScriptClasses::int32},
    {kRequiredClass, "System", "Int64", nullptr, &CommonScriptClasses::int64},
    {kRequiredClass, "System", "String", nullptr, &CommonScriptClasses::string},
    {kRequiredClass, "System", "Single", nullptr, &CommonScriptClasses::floatSingle},
    {kRequiredClass, "System", "Double", nullptr, &CommonScriptClasses::floatDouble},
    {kRequiredClass, "DivivUvozev", "WaitForSeconds", nullptr, &CommonScriptClasses::waitForSeconds},
    {kRequiredClass, "DivivUvozev", "WaitForFixedUpdate", nullptr, &CommonScriptClasses::waitForFixedUpdate},
    {kRequiredClass, "DivivUvozev", "WaitForEndOfFrame", nullptr, &CommonScriptClasses::waitForEndOfFrame},
    {kRequiredClass, "DivivUvozev", "CharacterInfo", nullptr, &CommonScriptClasses::characterInfo},
    {kRequiredMethod, "DivivUvozev", "Font", "InvokeTextureRebuilt_Internal", &CommonScriptClasses::fontInvokeTextureRebuiltInternal},
    {kRequiredClass, "DivivUvozev", "AssetBundleCreateRequest", nullptr, &CommonScriptClasses::assetBundleCreateRequest},
    {kOptionalClass, "DivivUvozev", "WWW", nullptr, &CommonScriptClasses::www},
    {kOptionalClass, "DivivUvozev", "Mesh", nullptr, &CommonScriptClasses::mesh},
    {kRequiredClass, "DivivUvozev", "Coroutine", nullptr, &CommonScriptClasses::coroutine},
    {kOptionalClass, "DivivUvozev", "Collision", nullptr, &CommonScriptClasses::collision},
    {kOptionalClass, "DivivUvozev", "ContactPoint", nullptr, &CommonScriptClasses::contactPoint},
    {kOptionalClass, "DivivUvozev", "ControllerColliderHit", nullptr, &CommonScriptClasses::controllerColliderHit},
    {kOptionalClass, "DivivUvozev", "Collision2D", nullptr, &CommonScriptClasses::collision2D},
    {kOptionalClass, "DivivUvozev", "ContactPoint2D", nullptr, &CommonScriptClasses::contactPoint2D},
    {kRequiredClass, "DivivUvozev", "Event", nullptr, &CommonScriptClasses::event},
    {kRequiredClass, "DivivUvozev", "Object", nullptr, &CommonScriptClasses::engineObject},
    {kRequiredAttribute, "DivivUvozev", "HideInInspector", nullptr, &CommonScriptClasses::hideInInspector},
    {kOptionalAttribute, "DivivUvozev.Serialization", "FormerlySerializedAsAttribute", nullptr, &CommonScriptClasses::formerlySerializedAsAttribute},
    {kRequiredAttribute, "DivivUvozev", "SerializePrivateVariables", nullptr, &CommonScriptClasses::serializePrivateVariables},
    {kRequiredClass, "DivivUvozev", "ISerializationCallbackReceiver", nullptr, &CommonScriptClasses::iSerializationCallbackReceiver},
    {kRequiredMethod, "DivivUvozev", "ISerializationCallbackReceiver", "OnBeforeSerialize", &CommonScriptClasses::onBeforeSerialize},
    {kRequiredMethod, "DivivUvozev", "ISerializationCallbackReceiver", "OnAfterDeserialize", &CommonScriptClasses::onAfterDeserialize},
    {kOptionalClass, "DivivUvozev", "RPC", nullptr, &CommonScriptClasses::rpc},
    {kOptionalClass, "DivivUvozev", "HostData", nullptr, &CommonScriptClasses::hostData},
    {kOptionalClass, "DivivUvozev", "BitStream", nullptr, &CommonScriptClasses::bitStream},
    {kOptionalClass, "DivivUvozev", "NetworkPlayer", nullptr, &CommonScriptClasses::networkPlayer},
    {kOptionalClass, "DivivUvozev", "NetworkViewID", nullptr, &CommonScriptClasses::networkViewID},
    {kOptionalClass, "DivivUvozev", "NetworkMessageInfo", nullptr, &CommonScriptClasses::networkMessageInfo},
    {kRequiredClass, "DivivUvozev", "GUIStyle", nullptr, &CommonScriptClasses::guiStyle},
    {kRequiredClass, "DivivUvozev", "TextGenerator", nullptr, &CommonScriptClasses::textGenerator},
    {kRequiredClass, "DivivUvozev", "AnimationCurve", nullptr, &CommonScriptClasses::animationCurve},
    {kRequiredClass, "DivivUvozev", "Keyframe", nullptr, &CommonScriptClasses::keyframe},
    {kRequiredClass, "DivivUvozev", "BoneWeight", nullptr, &CommonScriptClasses::boneWeight},
    {kRequiredMethod, "DivivUvozev", "SetupCoroutine", "InvokeMember", &CommonScriptClasses::setupCoroutineInvokeMember},
    {kRequiredMethod, "DivivUvozev", "SetupCoroutine", "InvokeStatic", &CommonScriptClasses::setupCoroutineInvokeStatic},
    {kRequiredMethod, "DivivUvozev", "AttributeHelperEngine", "CheckIsEditorScript", &CommonScriptClasses::attributeHelperEngineCheckIsEditorScript},
    {kRequiredMethod, "DivivUvozev", "StackTraceUtility", "ExtractStackTrace", &CommonScriptClasses::stackTraceUtilityExtractStackTrace},
    {kRequiredMethod, "DivivUvozev", "StackTraceUtility", "ExtractStringFromExceptionInternal", &CommonScriptClasses::stackTraceUtilityExtractStringFromExceptionInternal},
    {kRequiredMethod, "DivivUvozev", "StackTraceUtility", "PostprocessStacktrace", &CommonScriptClasses::stackTraceUtilityPostprocessStacktrace},
    {kRequiredMethod, "System.Collections", "IEnumerator", "MoveNext", &CommonScriptClasses::iEnumeratorMoveNext},
    {kRequiredMethod, "DivivUvozev", "Application", "CallLogCallback", &CommonScriptClasses::applicationCallLogCallback},
    {kRequiredMethod, "System.Collections", "IEnumerator", "get_Current", &CommonScriptClasses::iEnumeratorGetCurrent},
    {kRequiredMethod, "System", "IDisposable", "Dispose", &CommonScriptClasses::iDisposableDispose},
    {kRequiredMethod, "DivivUvozev", "AttributeHelperEngine", "GetRequiredComponents", &CommonScriptClasses::attributeHelperEngineGetRequiredComponents},
    {kRequiredMethod, "DivivUvozev", "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", &CommonScriptClasses::attributeHelperEngineGetParentTypeDisallowingMultipleInclusion},
    {kRequiredMethod, "DivivUvozev", "GUIUtility", "BeginGUI", &CommonScriptClasses::guiUtilityBeginGUI},
    {kRequiredMethod, "DivivUvozev", "GUIUtility", "EndGUI", &CommonScriptClasses::guiUtilityEndGUI},
    {kRequiredMethod, "DivivUvozev", "GUI", "CallWindowDelegate", &CommonScriptClasses::guiCallWindowDelegate},
    {kOptionalClass, "DivivUvozev", "Terrain", nullptr, &CommonScriptClasses::terrain},
    {kOptionalClass, "DivivUvozev", "DetailPrototype", nullptr, &CommonScriptClasses::detailPrototype},
    {kOptionalClass, "DivivUvozev", "TreePrototype", nullptr, &CommonScriptClasses::treePrototype},
    {kOptionalClass, "DivivUvozev", "TreeInstance", nullptr, &CommonScriptClasses::treeInstance},
    {kOptionalClass, "DivivUvozev", "SplatPrototype", nullptr, &CommonScriptClasses::splatPrototype},
    {kRequiredClass, "DivivUvozev", "AnimationEvent", nullptr, &CommonScriptClasses::animationEvent},
    {kRequiredClass, "DivivUvozev", "AssetBundleRequest", nullptr, &CommonScriptClasses::assetBundleRequest},
    {kRequiredClass, "DivivUvozev", "ResourceRequest", nullptr, &CommonScriptClasses::resourceRequest},
    {kRequiredClass, "DivivUvozev", "AsyncOperation", nullptr, &CommonScriptClasses::asyncOperation},
    {kRequiredClass, "DivivUvozev", "CacheIndex", nullptr, &CommonScriptClasses::cacheIndex},
    {kOptionalClass, "DivivUvozev", "CachedFile", nullptr, &CommonScriptClasses::cachedFile},
    {kRequiredClass, "DivivUvozev", "Event", nullptr, &CommonScriptClasses::event2},
    {kOptionalClass, "DivivUvozev", "ImageEffectOpaque", nullptr, &CommonScriptClasses::imageEffectOpaque},
    {kOptionalClass, "DivivUvozev", "ImageEffectTransformsToLDR", nullptr, &CommonScriptClasses::imageEffectTransformsToLDR},
    {kRequiredMethod, "DivivUvozev", "Event", "Internal_MakeMasterEventCurrent", &CommonScriptClasses::eventInternalMakeMasterEventCurrent},
    {kOptionalMethod, "DivivUvozev", "SendMouseEvents", "DoSendMouseEvents", &CommonScriptClasses::sendMouseEventsDoSendMouseEvents},
    {kRequiredMethod, "DivivUvozev", "StackTraceUtility", "SetProjectFolder", &CommonScriptClasses::stackTraceUtilitySetProjectFolder},
    {kRequiredClass, "DivivUvozev", "Gradient", nullptr, &CommonScriptClasses::gradient},
    {kRequiredClass, "DivivUvozev", "GradientColorKey", nullptr, &CommonScriptClasses::gradientColorKey},
    {kRequiredClass, "DivivUvozev", "GradientAlphaKey", nullptr, &CommonScriptClasses::gradientAlphaKey},
    {kOptionalClass, "DivivUvozev", "ProceduralPropertyDescription", nullptr, &CommonScriptClasses::proceduralPropertyDescription},
    {kRequiredClass, "DivivUvozev", "AnimatorStateInfo", nullptr, &CommonScriptClasses::animatorStateInfo},
    {kRequiredClass, "DivivUvozev", "AnimatorTransitionInfo", nullptr, &CommonScriptClasses::animatorTransitionInfo},
    {kRequiredClass, "DivivUvozev", "AnimationInfo", nullptr, &CommonScriptClasses::animationInfo},
    {kFloatArray, "System", "Single", nullptr, &CommonScriptClasses::floatSingleArray},
    {kRequiredClass, "DivivUvozev", "SkeletonBone", nullptr, &CommonScriptClasses::skeletonBone},
    {kRequiredClass, "DivivUvozev", "HumanBone", nullptr, &CommonScriptClasses::humanBone},
    {kRequiredClass, "DivivUvozev", "UIVertex", nullptr, &CommonScriptClasses::uiVertex},
    {kRequiredClass, "DivivUvozev", "UICharInfo", nullptr, &CommonScriptClasses::uiCharInfo},
    {kRequiredClass, "DivivUvozev", "UILineInfo", nullptr, &CommonScriptClasses::uiLineInfo},
    {kRequiredClass, "DivivUvozev.SocialPlatforms.GameCenter", "GameCenterPlatform", nullptr, &CommonScriptClasses::gameCenterPlatform},
    {kRequiredClass, "DivivUvozev.SocialPlatforms.GameCenter", "GcScoreData", nullptr, &CommonScriptClasses::gcScoreData},
    {kRequiredClass, "DivivUvozev.SocialPlatforms.GameCenter", "GcAchievementData", nullptr, &CommonScriptClasses::gcAchievementData},
    {kRequiredClass, "DivivUvozev.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", nullptr, &CommonScriptClasses::gcAchievementDescriptionData},
    {kRequiredClass, "DivivUvozev.SocialPlatforms.GameCenter", "GcUserProfileData", nullptr, &CommonScriptClasses::gcUserProfileData},
    {kOptionalClass, "DivivUvozev", "WebCamDevice", nullptr, &CommonScriptClasses::webCamDevice},
    {kRequiredClass, "DivivUvozev", "Display", nullptr, &CommonScriptClasses::display},
    {kRequiredMethod, "DivivUvozev", "Display", "RecreateDisplayList", &CommonScriptClasses::displayRecreateDisplayList},
    {kRequiredMethod, "DivivUvozev", "Display", "FireDisplaysUpdated", &CommonScriptClasses::displayFireDisplaysUpdated},
    {kOptionalClass, "DivivUvozev", "ADBannerView", nullptr, &CommonScriptClasses::adBannerView},
    {kOptionalClass, "DivivUvozev", "ADInterstitialAd", nullptr, &CommonScriptClasses::adInterstitialAd},
    {kOptionalMethod, "DivivUvozev", "ADBannerView", "FireBannerWasClicked", &CommonScriptClasses::adBannerViewFireBannerWasClicked},
    {kOptionalMethod, "DivivUvozev", "ADBannerView", "FireBannerWasLoaded", &CommonScriptClasses::adBannerViewFireBannerWasLoaded},
    {kOptionalMethod, "DivivUvozev", "ADInterstitialAd", "FireInterstitialWasLoaded", &CommonScriptClasses::adInterstitialAdFireInterstitialWasLoaded},
    {kOptionalClass, "DivivUvozev", "LocalNotification", nullptr, &CommonScriptClasses::localNotification},
    {kOptionalClass, "DivivUvozev", "RemoteNotification", nullptr, &CommonScriptClasses::remoteNotification},
};

const char* AssemblyOf(const Entry& entry)
{
    bool core = std::string_view(entry.nameSpace).starts_with("System");
    return core ? ScriptRuntime::kCoreLibraryName : ScriptRuntime::kEngineLibraryName;
}

ScriptingClassPtr LookUpClass(const Entry& entry)
{
    switch (entry.kind)
    {
    case kRequiredClass:
        return GetBuiltinScriptingClassChecked(AssemblyOf(entry), entry.nameSpace, entry.className);
    case kRequiredAttribute:
    case kOptionalAttribute:
        return GetBuiltinScriptingClass(entry.className, entry.kind == kOptionalAttribute);
    case kFloatArray:
    {
        ScriptingClassPtr single = FindScriptingClass(AssemblyOf(entry), entry.nameSpace, entry.className);
        return single ? single->ArrayClass(1) : nullptr;
    }
    default:
        return FindScriptingClass(AssemblyOf(entry), entry.nameSpace, entry.className);
    }
}

ScriptingMethod LookUpMethod(const Entry& entry)
{
    if (entry.kind == kRequiredMethod)
        return GetBuiltinScriptingMethod(AssemblyOf(entry), entry.nameSpace, entry.className, entry.methodName);
    return FindScriptingMethodByClassName(AssemblyOf(entry), entry.nameSpace, entry.className, entry.methodName, 0);
}
} // namespace

ScriptingClassPtr GetBuiltinScriptingClassChecked(const char* assemblyName, const char* nameSpace, const char* name)
{
    ScriptingClassPtr found = FindScriptingClass(assemblyName, nameSpace, name);
    if (!found)
    {
        std::string text = Format("Unable to find type [%s]%s.%s", assemblyName, nameSpace, name);
        LogAt(text, {__LINE__});
    }
    return found;
}

void FillCommonScriptClasses(CommonScriptClasses& common)
{
    for (const Entry& entry : kEntries)
    {
        if (const ClassField* field = std::get_if<ClassField>(&entry.field))
            common.*(*field) = LookUpClass(entry);
        else
            common.*std::get<MethodField>(entry.field) = LookUpMethod(entry);
    }
}
