#pragma once
// Runs an arriving script call: the method is looked up by name on the
// scripts of the view's game object, must carry the [RPC] attribute, and
// its parameters are decoded from the call's stream by their declared
// types (bool, int, float, string, NetworkPlayer, NetworkViewID, Vector3,
// Quaternion, one-dimensional arrays of those, and NetworkMessageInfo,
// which comes from the call itself). Every failure is logged with the view
// as context and ends the call on this peer.
#include <string>

#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Scripting/ScriptingMethod.h"

namespace Ruvov
{
class GameObject;
}
class BitStream;
class MonoBehaviour;
class Object;

// The first script of the game object whose method of that name runs
// without failing handles the call.
void InvokeRPC(Ruvov::GameObject& gameObject, const char* name, BitStream& parameters, const NetworkMessageInfo& info,
               const Object* context);
// 1 found and marked as a call, 0 not in this script, -1 a reported failure.
int FindRPCMethod(Object* behaviour, const char* name, ScriptingMethod& method, const Object* context);
// True when the method ran without a script exception.
bool UnpackAndInvokeRPCMethod(MonoBehaviour& behaviour, ScriptingMethod method, BitStream& parameters,
                              const NetworkMessageInfo& info, const Object* context);
// False, with `text` empty, when the stream holds no valid string.
bool DecodeRPCString(BitStream& stream, std::string& text);
bool IsSupportedRPCArrayElement(ScriptingClassPtr elementClass);
