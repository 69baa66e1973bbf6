#pragma once
// The SDK's example scripts, their own script image
// "Brenvik.Plugins.ZOLT.Examples.dll", kept out of the game's: a bundle
// whose assemblies list it can use the example behaviours. The argument is
// the engine's image (the registration runs after it, once per process).
namespace ScriptRuntime { struct Image; }

namespace Brenvik::Plugins::ZOLT::Examples
{
// The examples' statics (the shelf example's shared audio source) join the
// SDK image's reset, which also covers the example wrapper's singleton.
void RegisterSdkExamplesImage(ScriptRuntime::Image& engineImage);
} // namespace Brenvik::Plugins::ZOLT::Examples
