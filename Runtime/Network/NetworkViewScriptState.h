#pragma once
// Script-synchronised state: a behaviour's OnSerializeNetworkView reads or
// writes its values through a script BitStream that wraps the view's packer.
// The script BitStream's "m_Ptr" holds the packer for the call; the
// script value of the message info is laid out as NetworkMessageInfo.
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class MonoBehaviour;
class NetworkPacker;

void SerializeScriptState(NetworkPacker& packer, MonoBehaviour& behaviour, const NetworkMessageInfo& info);
