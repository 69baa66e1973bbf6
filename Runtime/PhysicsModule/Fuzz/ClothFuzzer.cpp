// libFuzzer entry over the cloth readers, the fixed step and the cloth step;
// built outside the normal build with clang's -fsanitize=fuzzer,address,undefined.
#include <cstdarg>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/PhysicsModule/Fuzz/ClothFuzzBody.h"
#include "Runtime/PhysicsModule/PhysicsModule.h"
#include "Runtime/PhysicsModule/PhysicsModuleClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// Swallows console messages, so inputs that make the engine log errors do not flood the fuzzer's
// own output.
int DiscardClothConsole(int, const char*, va_list) { return 0; }
} // namespace

// libFuzzer calls this once, before the first input, so the classes, device and managers set up
// here are shared by every input the process runs.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardClothConsole);
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(),
                                                      GetPhysicsClassImplementations(), GetPhysicsModuleClassImplementations(),
                                                      GetRendererClassImplementations()});
    // The fuzz body needs these beyond the listed groups: Mesh for the shared sheet, and
    // SkinnedMeshRenderer for the component it looks up and gives that sheet.
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    startup.classes.push_back(MakeClassImplementation<MeshFilter>());
    startup.classes.push_back(MakeClassImplementation<SkinnedMeshRenderer>(&SkinnedMeshRenderer::InitializeClass, nullptr,
                                                                           &SkinnedMeshRenderer::CleanupClass));
    StartObjectTestEnvironment(startup);
    // Static because SetGfxDevice receives its address and the inputs run after this function has
    // returned.
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    InstallPhysicsModule();
    SetManagerPtrInContext(ManagerContext::kTimeManager,
                           Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Object* manager = Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    manager->Reset();
    // The manager is reset before it goes into its slot and awakened after, so code reached from
    // its awake can already find it there.
    SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return 0;
}

// Returns 0 whether or not a cloth was made, because the fuzzer finds failures through crashes and
// sanitizer reports, not through this result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzClothInput<ByteSource>(data, size);
    return 0;
}
