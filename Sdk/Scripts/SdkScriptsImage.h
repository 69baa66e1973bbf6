#pragma once
// The SDK's script image, "Brenvik.Plugins.ZOLT.dll": its classes and
// interfaces, registered once per process, and the one ordered place of
// the SDK's script-side statics.
namespace ScriptRuntime { struct Image; }

namespace Brenvik::Plugins::ZOLT
{
ScriptRuntime::Image& SdkScriptsImage();
// Safe to call again; only the first call registers.
void RegisterSdkScriptsImage();
// Every static of the SDK's script classes back to its first state: the
// singletons hold no instance and are not quitting, the bundle caches are
// empty. A new run of the player starts here; so do tests.
void ResetSdkScriptsStatics();
} // namespace Brenvik::Plugins::ZOLT
