#pragma once
// The SDK's example scripts, their own script image
// "Brenvik.Plugins.ZOLT.Examples.dll", kept out of the game's: a bundle
// whose assemblies list it can use the example behaviours. The argument is
// the engine's image (the registration runs after it, once per process).
namespace ScriptRuntime { struct Image; }

namespace Brenvik::Plugins::ZOLT::Examples
{
void RegisterSdkExamplesImage(ScriptRuntime::Image& engineImage);
// The examples' statics back to their first state (the shelf example's
// shared audio source forgotten); the SDK's own reset covers the example
// wrapper's singleton.
void ResetSdkExamplesStatics();
} // namespace Brenvik::Plugins::ZOLT::Examples
