#pragma once
// The start-up call of "DivivUvozev.dll": registers every script class of
// the engine API. Runs once; the script runtime must be started.
namespace DivivUvozev
{
void RegisterEngineImage();
} // namespace DivivUvozev
