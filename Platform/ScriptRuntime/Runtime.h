#pragma once
// The runtime's process-wide state: start-up, the single domain and the
// images. Initialize registers the core image and attaches the calling
// thread as the main script thread; every other image is registered by its
// own start-up call (see Registration.h).
#include <cstddef>
#include <cstdint>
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
// Stops the runtime: joins the pool's workers, lets go of the objects its
// tables hold, frees the collector's enrolled objects and destroys the state,
// so the next Initialize starts with empty images and every class handle
// rebinds. Called on the main script thread once no other thread is attached
// and nothing outside the runtime holds a script object or class; answers how
// many enrolled objects were still held from outside (withdrawn, not freed).
std::size_t Cleanup();
// Counts the states made so far. A later state can reuse the addresses of an
// earlier one's classes and fields, so a cache keyed by such a pointer also
// keys on this number.
uint64_t StateGeneration();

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
