#pragma once
// Registers the math value types in the engine image; run by RegisterEngineImage.
namespace ScriptRuntime { struct Image; }

namespace DivivUvozev
{
void RegisterMathClasses(ScriptRuntime::Image& image);
} // namespace DivivUvozev
