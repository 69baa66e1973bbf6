#pragma once
// How an arriving call runs a script class's method of one name: the method
// (empty when the class has none), whether it carries the [RPC] attribute,
// and how each parameter is decoded. Arriving calls name the same few
// methods again and again, so the last plans are kept while the script
// runtime and the common classes stay the same.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingMethod.h"

struct CommonScriptClasses;

enum class RPCParameterKind : std::uint8_t
{
    kBool,
    kInt,
    kFloat,
    kString,
    kMessageInfo,
    kNetworkPlayer,
    kViewID,
    kVector3,
    kQuaternion,
    kArray,
    kUnsupported
};

struct RPCParameterPlan
{
    RPCParameterKind kind = RPCParameterKind::kUnsupported;
    ScriptingClassPtr elementClass = nullptr; // of an array
};

struct RPCMethodPlan
{
    // At most this many parameters that are all flags, numbers or the
    // message info decode into a frame on the stack.
    static constexpr std::size_t kPlainCount = 8;

    ScriptingMethod method;
    bool marked = false;
    bool plain = false;
    std::vector<RPCParameterPlan> parameters;
    // Which making of a kept plan this is, never the same twice on a thread;
    // a kept plan's place may later hold another plan, with another serial.
    std::uint64_t serial = 0;
};

RPCParameterPlan PlanRPCParameter(ScriptingTypePtr type, const CommonScriptClasses& common);
// The plan of `klass`'s instance method `name`; stays in place for the
// thread's life, but holds another plan (another serial) after later calls.
const RPCMethodPlan& FindRPCMethodPlan(ScriptingClassPtr klass, const char* name, const CommonScriptClasses& common);
