#pragma once
// The SDK's script image, "Brenvik.Plugins.ZOLT.dll": its classes and
// interfaces, registered once per process.
namespace ScriptRuntime { struct Image; }

namespace Brenvik::Plugins::ZOLT
{
ScriptRuntime::Image& SdkScriptsImage();
// Safe to call again; only the first call registers.
void RegisterSdkScriptsImage();
} // namespace Brenvik::Plugins::ZOLT
