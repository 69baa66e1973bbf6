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
// The reset of a script module's static fields, run by ResetEngineImageStatics
// in the order added. Adding one twice runs it once.
void AddEngineImageReset(void (*reset)());
// Every added reset: the static fields of the engine API's classes back to
// their first state, as a freshly loaded image has them. The player's start
// calls it after the images are registered.
void ResetEngineImageStatics();
} // namespace DivivUvozev
