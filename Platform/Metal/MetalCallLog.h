#pragma once
// The record of every framework call: receiver, selector and arguments as
// text, in call order. It belongs to the running stand-in (MetalStandIn.h):
// calls made while the stand-in is off are not recorded. Tests read it to
// see what the back end asked for.
#include <string>
#include <vector>

class MTLObject;

struct MetalCall
{
    std::string receiver;  // "MTLRenderCommandEncoder#7", or the class name for class methods
    std::string selector;  // "setViewport:"
    std::string arguments; // "0 0 64 64 0 1"; objects as "MTLBuffer#3" or "nil"
};

// On by default; benchmarks of the back end's own work turn it off.
void SetMetalCallLogEnabled(bool enabled);
bool IsMetalCallLogEnabled();

void LogMetalCall(const MTLObject* receiver, const char* selector, std::string arguments = {});
void LogMetalClassCall(const char* className, const char* selector, std::string arguments = {});

// Argument text helpers.
std::string MetalArg(const MTLObject* object); // "nil" for null
std::string MetalArg(double value);            // shortest form: "1", "0.5"
std::string MetalArg(long long value);
inline std::string MetalArg(int value) { return MetalArg(static_cast<long long>(value)); }
inline std::string MetalArg(unsigned long long value) { return MetalArg(static_cast<long long>(value)); }
inline std::string MetalArg(unsigned long value) { return MetalArg(static_cast<long long>(value)); }
inline std::string MetalArg(unsigned value) { return MetalArg(static_cast<long long>(value)); }
inline std::string MetalArg(const char* text) { return text ? text : "nil"; }
inline std::string MetalArg(const std::string& text) { return text; }

// The arguments joined by single spaces.
template <class... Args>
std::string MetalArgs(const Args&... args)
{
    std::string text;
    ((text += (text.empty() ? "" : " ") + MetalArg(args)), ...);
    return text;
}
