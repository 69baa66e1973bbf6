/*
 * Builds the engine's built-in message identifiers entirely at compile time. One table supplies
 * each message's name, option bits and parameter type; a static assertion checks its order, since
 * an entry's place there becomes its message number. The lookup by name finds that place and turns
 * the entry into a MessageIdentifier, and the constants at the end each hold one such result.
 * Because numbers follow from places, adding, removing or renaming an entry can renumber others,
 * so a number holds only within one build. Code should use the constants, not literal numbers.
 */
#pragma once
// The engine's built-in messages. Each is numbered by its place in one
// table: the numbered messages in byte-wise name order, then the unnumbered.
// Modules send them by these constants; a message registered at run time is
// numbered after them (MessageHandler::InitializeMessageIdentifiers).
#include <iterator>
#include <string_view>

#include "Runtime/Core/Objects/MessageIdentifier.h"

// One row of the table, kept as plain literals so that the whole table can be read in constant
// expressions. Apart from the numbering bit in the options, nothing here interprets the fields;
// BuiltinMessageAt hands them to MessageIdentifier::Numbered as they stand.
struct BuiltinMessageDefinition
{
    // Serves as both sort key and lookup key, compared byte by byte and therefore case-sensitive.
    // It must not be null, since the checks below build a string_view from it.
    const char* name;
    // A bit set, not an enumeration: 5 is bits 4 and 1 together. The bit
    // MessageIdentifier::kDontNumber decides whether the row gets a number, and so which part of
    // the table it belongs in.
    int options;
    // Passed through unchanged, whether a row writes a named constant or a bare integer. Sender
    // and receiver have to agree on it, so changing it here changes what the message carries.
    int parameterType;
    // Null when the row gives no separate script type name. The rows that do set it all carry
    // kIntParameter, as OnPlayerConnected does with "NetworkPlayer".
    const char* scriptParameterName;
};

// A new numbered row goes at its byte-wise sorted place, not at the end. Uppercase letters sort
// before lowercase ones and a prefix sorts before the longer name, so OnCollisionEnter (place 12)
// comes directly before OnCollisionEnter2D (place 13). OnDestroyedComponent stands after
// ShiftLightmapIndex although O sorts before S, because it is unnumbered. Being inline, the table
// is one object shared by all the sources that include it.
inline constexpr BuiltinMessageDefinition kBuiltinMessages[] = {
    {"ForceRecreateCollider", 0, kNoParameter, nullptr},
    {"OnAnimatorIK", 5, kIntParameter, nullptr},
    {"OnAnimatorMove", 5, kNoParameter, nullptr},
    {"OnAnimatorMoveBuiltin", 0, kRootMotionParameter, nullptr},
    {"OnApplicationFocus", 1, kBoolParameter, nullptr},
    {"OnApplicationPause", 1, kBoolParameter, nullptr},
    {"OnApplicationQuit", 1, kNoParameter, nullptr},
    {"OnBecameInvisible", 1, kNoParameter, nullptr},
    {"OnBecameVisible", 1, kNoParameter, nullptr},
    {"OnBeforeTransformParentChanged", 1, kNoParameter, nullptr},
    {"OnCanvasGroupChanged", 1, kNoParameter, nullptr},
    {"OnCanvasHierarchyChanged", 1, kNoParameter, nullptr},
    {"OnCollisionEnter", 1, kCollisionParameter, nullptr},
    {"OnCollisionEnter2D", 1, kCollision2DParameter, nullptr},
    {"OnCollisionExit", 1, kCollisionParameter, nullptr},
    {"OnCollisionExit2D", 1, kCollision2DParameter, nullptr},
    {"OnCollisionStay", 1, kCollisionParameter, nullptr},
    {"OnCollisionStay2D", 1, kCollision2DParameter, nullptr},
    {"OnConnectedToServer", 1, kNoParameter, nullptr},
    {"OnControllerColliderHit", 1, kScriptObjectParameter, nullptr},
    {"OnDidAddComponent", 0, 2, nullptr},
    {"OnDidModifyAnimatorController", 0, kNoParameter, nullptr},
    {"OnDidModifyAvatar", 0, kNoParameter, nullptr},
    {"OnDidModifyMesh", 0, kNoParameter, nullptr},
    {"OnDidModifyMeshBounds", 0, kNoParameter, nullptr},
    {"OnDidModifyMeshDelete", 0, 43, nullptr},
    {"OnDidModifyMeshValidity", 0, kNoParameter, nullptr},
    {"OnDidModifyMotion", 0, kNoParameter, nullptr},
    {"OnDidVelocityChange", 4, kVelocityParameter, nullptr},
    {"OnDisconnectedFromMasterServer", 1, kIntParameter, "NetworkDisconnection"},
    {"OnDisconnectedFromServer", 1, kIntParameter, "NetworkDisconnection"},
    {"OnFailedToConnect", 1, kIntParameter, "NetworkConnectionError"},
    {"OnFailedToConnectToMasterServer", 1, kIntParameter, "NetworkConnectionError"},
    {"OnJointBreak", 1, kFloatParameter, nullptr},
    {"OnLayersChanged", 0, kNoParameter, nullptr},
    {"OnLevelWasLoaded", 1, kIntParameter, nullptr},
    {"OnMasterServerEvent", 1, kIntParameter, "MasterServerEvent"},
    {"OnParticleCollision", 1, 1, nullptr},
    {"OnPlayerConnected", 1, kIntParameter, "NetworkPlayer"},
    {"OnPlayerDisconnected", 1, kIntParameter, "NetworkPlayer"},
    {"OnPostRender", 5, kNoParameter, nullptr},
    {"OnPreCull", 5, kNoParameter, nullptr},
    {"OnPreRender", 5, kNoParameter, nullptr},
    {"OnRectTransformDimensionsChange", 1, kNoParameter, nullptr},
    {"OnRectTransformRemoved", 1, kNoParameter, nullptr},
    {"OnServerInitialized", 1, kIntParameter, "NetworkPlayer"},
    {"OnTerrainChanged", 1, kIntParameter, "TerrainChangedFlags"},
    {"OnTransformChanged", 0, kIntParameter, nullptr},
    {"OnTransformChildrenChanged", 1, kNoParameter, nullptr},
    {"OnTransformParentChanged", 1, kNoParameter, nullptr},
    {"OnTriggerEnter", 1, 56, nullptr},
    {"OnTriggerEnter2D", 1, 53, nullptr},
    {"OnTriggerExit", 1, 56, nullptr},
    {"OnTriggerExit2D", 1, 53, nullptr},
    {"OnTriggerStay", 1, 56, nullptr},
    {"OnTriggerStay2D", 1, 53, nullptr},
    {"OnWillRenderObject", 5, kNoParameter, nullptr},
    {"RecreateRigidBodyDependencies2D", 0, 50, nullptr},
    {"SetLightmapIndex", 1, kIntParameter, nullptr},
    {"ShiftLightmapIndex", 1, kIntParameter, nullptr},
    {"OnDestroyedComponent", 2, kNoParameter, nullptr},
};

// Counts every row, unnumbered ones too: 61 for this table, so valid places are 0 to 60. Use it to
// bound a walk over the table, and kNumberedBuiltinMessageCount to bound message numbers.
constexpr int kBuiltinMessageCount = int(std::size(kBuiltinMessages));

namespace BuiltinMessagesDetail
{
// The single test for whether a row takes a number. Counting, the order check and BuiltinMessageAt
// all use it, so they cannot disagree. Options 1 and 5 leave the bit clear, while the 2 of
// OnDestroyedComponent has it set.
constexpr bool IsNumbered(const BuiltinMessageDefinition& message)
{
    return (message.options & MessageIdentifier::kDontNumber) == 0;
}

// Gives 60 here, 61 rows less the unnumbered one. The count equals the highest number plus one
// only because IsInTableOrder forces the numbered rows to the front without gaps.
constexpr int CountNumbered()
{
    int count = 0;
    for (const BuiltinMessageDefinition& message : kBuiltinMessages)
        count += IsNumbered(message) ? 1 : 0;
    return count;
}

// Numbered entries first, in strictly increasing byte-wise name order (so
// unique), then the unnumbered ones.
constexpr bool IsInTableOrder()
{
    // Starting at 1 gives each row a predecessor. Comparing neighbours is enough, since the
    // ordering is transitive; a table of one row would pass without any comparison.
    for (int i = 1; i < kBuiltinMessageCount; ++i)
    {
        const BuiltinMessageDefinition& before = kBuiltinMessages[i - 1];
        const BuiltinMessageDefinition& after = kBuiltinMessages[i];
        // Once an unnumbered row has appeared, no numbered one may follow. Otherwise a place used
        // as a number could reach or exceed the count of numbered messages.
        if (IsNumbered(after) && !IsNumbered(before))
            return false;
        // string_view makes this compare the characters; a bare < on the two pointers would
        // compare addresses. The strict comparison also rejects equal names. Nothing is compared
        // when the later row is unnumbered, so the order within the unnumbered tail is free.
        if (IsNumbered(after) && !(std::string_view(before.name) < std::string_view(after.name)))
            return false;
    }
    return true;
}
// Evaluated wherever the header is included, so a misplaced row stops the build before any
// constant can take a wrong number.
static_assert(IsInTableOrder(), "the built-in messages must be sorted by name, unnumbered ones last");
} // namespace BuiltinMessagesDetail

// Messages numbered at compile time: indices 0 to this count minus one.
constexpr int kNumberedBuiltinMessageCount = BuiltinMessagesDetail::CountNumbered();

// The built-in message at a place of the table, numbered by that place (-1
// for an unnumbered one).
constexpr MessageIdentifier BuiltinMessageAt(int place)
{
    // The place must lie in 0 to kBuiltinMessageCount - 1. In a constant expression an index
    // outside the table fails to compile, but this function can also be called at run time, where
    // the caller has to keep the range.
    const BuiltinMessageDefinition& message = kBuiltinMessages[place];
    // The place is the number with no further mapping: OnJointBreak at place 33 gets 33, while
    // OnDestroyedComponent at place 60 gets -1.
    return MessageIdentifier::Numbered(message.name, message.options, message.parameterType,
                                       message.scriptParameterName,
                                       BuiltinMessagesDetail::IsNumbered(message) ? place : -1);
}

// The built-in message of that name; an unknown name does not compile.
consteval MessageIdentifier BuiltinMessage(std::string_view name)
{
    // A linear search over the text of the names that returns the first match. It costs nothing at
    // run time because consteval confines it to the compiler.
    for (int place = 0; place < kBuiltinMessageCount; ++place)
        if (name == kBuiltinMessages[place].name)
            return BuiltinMessageAt(place);
    // Nothing is ever thrown at run time. Reaching a throw during constant evaluation makes the
    // call ill-formed, which is how a misspelt name turns into a compile error.
    throw "not a built-in message";
}

// The order of these constants has no effect on the numbers, which come from the table alone: this
// first one is number 50. Each constant repeats its message name as text, so renaming a row
// requires the same change here.
inline constexpr MessageIdentifier kOnTriggerEnter = BuiltinMessage("OnTriggerEnter");
inline constexpr MessageIdentifier kOnTriggerExit = BuiltinMessage("OnTriggerExit");
inline constexpr MessageIdentifier kOnTriggerStay = BuiltinMessage("OnTriggerStay");
inline constexpr MessageIdentifier kOnCollisionEnter = BuiltinMessage("OnCollisionEnter");
inline constexpr MessageIdentifier kOnCollisionExit = BuiltinMessage("OnCollisionExit");
inline constexpr MessageIdentifier kOnCollisionStay = BuiltinMessage("OnCollisionStay");
inline constexpr MessageIdentifier kOnCollisionEnter2D = BuiltinMessage("OnCollisionEnter2D");
inline constexpr MessageIdentifier kOnCollisionExit2D = BuiltinMessage("OnCollisionExit2D");
inline constexpr MessageIdentifier kOnCollisionStay2D = BuiltinMessage("OnCollisionStay2D");
inline constexpr MessageIdentifier kOnTriggerEnter2D = BuiltinMessage("OnTriggerEnter2D");
inline constexpr MessageIdentifier kOnTriggerExit2D = BuiltinMessage("OnTriggerExit2D");
inline constexpr MessageIdentifier kOnTriggerStay2D = BuiltinMessage("OnTriggerStay2D");
inline constexpr MessageIdentifier kOnJointBreak = BuiltinMessage("OnJointBreak");
inline constexpr MessageIdentifier kOnTransformChanged = BuiltinMessage("OnTransformChanged");
inline constexpr MessageIdentifier kOnBeforeTransformParentChanged = BuiltinMessage("OnBeforeTransformParentChanged");
inline constexpr MessageIdentifier kOnTransformParentChanged = BuiltinMessage("OnTransformParentChanged");
inline constexpr MessageIdentifier kOnTransformChildrenChanged = BuiltinMessage("OnTransformChildrenChanged");
inline constexpr MessageIdentifier kOnParticleCollision = BuiltinMessage("OnParticleCollision");
inline constexpr MessageIdentifier kOnDidModifyMeshValidity = BuiltinMessage("OnDidModifyMeshValidity");
inline constexpr MessageIdentifier kOnDidModifyMeshDelete = BuiltinMessage("OnDidModifyMeshDelete");
inline constexpr MessageIdentifier kOnDidModifyMeshBounds = BuiltinMessage("OnDidModifyMeshBounds");
inline constexpr MessageIdentifier kOnDidModifyMesh = BuiltinMessage("OnDidModifyMesh");
inline constexpr MessageIdentifier kOnLayersChanged = BuiltinMessage("OnLayersChanged");
// The one constant here whose number is -1. It must not be used as an index into anything laid out
// by message number.
inline constexpr MessageIdentifier kOnDestroyedComponent = BuiltinMessage("OnDestroyedComponent");
inline constexpr MessageIdentifier kOnDidAddComponent = BuiltinMessage("OnDidAddComponent");
inline constexpr MessageIdentifier kOnBecameVisible = BuiltinMessage("OnBecameVisible");
inline constexpr MessageIdentifier kOnBecameInvisible = BuiltinMessage("OnBecameInvisible");
inline constexpr MessageIdentifier kOnWillRenderObject = BuiltinMessage("OnWillRenderObject");
inline constexpr MessageIdentifier kOnPreCull = BuiltinMessage("OnPreCull");
inline constexpr MessageIdentifier kOnPostRender = BuiltinMessage("OnPostRender");
inline constexpr MessageIdentifier kOnPreRender = BuiltinMessage("OnPreRender");
inline constexpr MessageIdentifier kOnControllerColliderHit = BuiltinMessage("OnControllerColliderHit");
inline constexpr MessageIdentifier kOnAnimatorMove = BuiltinMessage("OnAnimatorMove");
inline constexpr MessageIdentifier kOnAnimatorMoveBuiltin = BuiltinMessage("OnAnimatorMoveBuiltin");
inline constexpr MessageIdentifier kOnAnimatorIK = BuiltinMessage("OnAnimatorIK");
// Number 0, a valid number like the others, so a test for an unnumbered message has to look for -1
// and not for zero.
inline constexpr MessageIdentifier kForceRecreateCollider = BuiltinMessage("ForceRecreateCollider");
inline constexpr MessageIdentifier kRecreateRigidBodyDependencies2D = BuiltinMessage("RecreateRigidBodyDependencies2D");
inline constexpr MessageIdentifier kOnServerInitialized = BuiltinMessage("OnServerInitialized");
inline constexpr MessageIdentifier kOnPlayerConnected = BuiltinMessage("OnPlayerConnected");
inline constexpr MessageIdentifier kOnConnectedToServer = BuiltinMessage("OnConnectedToServer");
inline constexpr MessageIdentifier kOnPlayerDisconnected = BuiltinMessage("OnPlayerDisconnected");
inline constexpr MessageIdentifier kOnDisconnectedFromServer = BuiltinMessage("OnDisconnectedFromServer");
inline constexpr MessageIdentifier kOnFailedToConnect = BuiltinMessage("OnFailedToConnect");
inline constexpr MessageIdentifier kOnFailedToConnectToMasterServer = BuiltinMessage("OnFailedToConnectToMasterServer");
inline constexpr MessageIdentifier kOnDisconnectedFromMasterServer = BuiltinMessage("OnDisconnectedFromMasterServer");
inline constexpr MessageIdentifier kOnMasterServerEvent = BuiltinMessage("OnMasterServerEvent");
inline constexpr MessageIdentifier kOnLevelWasLoaded = BuiltinMessage("OnLevelWasLoaded");
inline constexpr MessageIdentifier kOnApplicationPause = BuiltinMessage("OnApplicationPause");
inline constexpr MessageIdentifier kOnApplicationFocus = BuiltinMessage("OnApplicationFocus");
inline constexpr MessageIdentifier kOnApplicationQuit = BuiltinMessage("OnApplicationQuit");
inline constexpr MessageIdentifier kOnTerrainChanged = BuiltinMessage("OnTerrainChanged");
inline constexpr MessageIdentifier kSetLightmapIndex = BuiltinMessage("SetLightmapIndex");
// The last numbered row, number 59, which is kNumberedBuiltinMessageCount - 1.
inline constexpr MessageIdentifier kShiftLightmapIndex = BuiltinMessage("ShiftLightmapIndex");
inline constexpr MessageIdentifier kOnDidModifyAnimatorController = BuiltinMessage("OnDidModifyAnimatorController");
inline constexpr MessageIdentifier kOnDidModifyMotion = BuiltinMessage("OnDidModifyMotion");
inline constexpr MessageIdentifier kOnDidVelocityChange = BuiltinMessage("OnDidVelocityChange");
inline constexpr MessageIdentifier kOnDidModifyAvatar = BuiltinMessage("OnDidModifyAvatar");
inline constexpr MessageIdentifier kOnRectTransformRemoved = BuiltinMessage("OnRectTransformRemoved");
inline constexpr MessageIdentifier kOnRectTransformDimensionsChange = BuiltinMessage("OnRectTransformDimensionsChange");
inline constexpr MessageIdentifier kOnCanvasGroupChanged = BuiltinMessage("OnCanvasGroupChanged");
inline constexpr MessageIdentifier kOnCanvasHierarchyChanged = BuiltinMessage("OnCanvasHierarchyChanged");
