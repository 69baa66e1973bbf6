#pragma once
// The runtime's process-wide state: start-up, the single domain and the
// images. Initialize registers the core image and attaches the calling
// thread as the main script thread; every other image is registered by its
// own start-up call (see Registration.h).
#include <string>
#include <string_view>
#include <vector>

namespace ScriptRuntime
{
struct Image;
struct Domain;

// Safe to call again; only the first call does anything.
void Initialize(const char* rootDomainName);
bool IsInitialized();

Domain* GetDomain();
const char* GetDomainName();

Image& CoreImage();
// Creates (or returns the existing) image of that assembly name.
Image& CreateImage(std::string_view assemblyName);
// The image of a loaded assembly; a name without ".dll" or ".exe" is tried with ".dll" appended.
Image* OpenAssembly(std::string_view assemblyName);
// Every image in registration order, the core image first.
const std::vector<Image*>& Images();

void SetUnhandledExceptionPolicy(int policy);
void SetCommandLineArguments(int argc, const char* const* argv, const char* baseFolder);
int GetCommandLineArgumentCount();
const char* const* GetCommandLineArguments();
void SetDataFolder(const char* folder);
const std::string& GetDataFolder();

// Frees memory the runtime handed out as a heap copy (type names).
void Free(void* memory);
} // namespace ScriptRuntime
