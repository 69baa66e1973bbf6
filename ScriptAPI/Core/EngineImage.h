#pragma once
// The start-up call of "DivivUvozev.dll": registers every script class of
// the engine API. Runs once; the script runtime must be started.
namespace ScriptRuntime
{
struct Image;
}

namespace DivivUvozev
{
void RegisterEngineImage();
// The class registration of a script module above this one, run by
// RegisterEngineImage after its own (at once when the image is registered
// already). Adding one twice runs it once.
void AddEngineImageRegistration(void (*registration)(ScriptRuntime::Image& image));
} // namespace DivivUvozev
