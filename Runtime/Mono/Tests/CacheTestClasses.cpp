/*
 * Builds the script-side descriptions of the test behaviours: a MonoTests.dll image is created,
 * then each C++ class is entered in it with a script name, a base class and the methods that can
 * be looked up by name. The bodies do next to nothing, so what counts is the name, parameter list
 * and return type each entry carries. A method added to a C++ class has to be listed here too
 * before a lookup can find it.
 */
#include "Runtime/Mono/Tests/CacheTestClasses.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace MonoTests
{
using namespace ScriptRuntime;

void RegisterCacheTestClasses()
{
    Image& image = CreateImage("MonoTests.dll");
    // The script name is DivivUvozev.BoxCollider, not the C++ name, and the base is Collider; this
    // makes it a narrower type for the OnTriggerStay parameter.
    ClassBuilder<BoxColliderScript>(image).Name("DivivUvozev", "BoxCollider").Base<DivivUvozev::Collider>();
    ClassBuilder<CoroutineStart>(image)
        .Name("MonoTests", "CoroutineStart")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&CoroutineStart::Start>("Start")
        .Method<&CoroutineStart::Update>("Update");
    ClassBuilder<CoroutineUpdate>(image)
        .Name("MonoTests", "CoroutineUpdate")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&CoroutineUpdate::Update>("Update");
    ClassBuilder<ParameterUpdate>(image)
        .Name("MonoTests", "ParameterUpdate")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ParameterUpdate::Update>("Update")
        .Method<&ParameterUpdate::OnRenderImage>("OnRenderImage");
    ClassBuilder<MessageSignatures>(image)
        .Name("MonoTests", "MessageSignatures")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&MessageSignatures::OnCollisionEnter>("OnCollisionEnter")
        .Method<&MessageSignatures::OnTriggerEnter>("OnTriggerEnter")
        .Method<&MessageSignatures::OnTriggerExit>("OnTriggerExit")
        .Method<&MessageSignatures::OnTriggerStay>("OnTriggerStay")
        .Method<&MessageSignatures::OnApplicationPause>("OnApplicationPause")
        .Method<&MessageSignatures::OnApplicationFocus>("OnApplicationFocus")
        .Method<&MessageSignatures::OnApplicationQuit>("OnApplicationQuit")
        .Method<&MessageSignatures::OnLevelWasLoaded>("OnLevelWasLoaded")
        .Method<&MessageSignatures::OnBecameVisible>("OnBecameVisible");
    // Kept in a variable because the loop below adds the same Method(int) under thirteen names;
    // the two methods after it have signatures of their own.
    ClassBuilder<AllWithParameters> all(image);
    all.Name("MonoTests", "AllWithParameters").Base<DivivUvozev::MonoBehaviour>();
    for (const char* name : {"Update", "LateUpdate", "FixedUpdate", "Awake", "OnRenderObject", "OnEnable", "OnDisable",
                             "OnDisableINTERNAL", "OnDrawGizmos", "OnGUI", "OnValidate", "OnDestroy",
                             "OnDidApplyAnimationProperties"})
        all.Method<&AllWithParameters::Method>(name);
    all.Method<&AllWithParameters::OnRenderImage>("OnRenderImage")
        .Method<&AllWithParameters::OnAudioFilterRead>("OnAudioFilterRead");
    ClassBuilder<BaseWithUpdate>(image)
        .Name("MonoTests", "BaseWithUpdate")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&BaseWithUpdate::Update>("Update")
        .Method<&BaseWithUpdate::OnEnable>("OnEnable");
    // Only OnEnable is listed, so a lookup of Update has to go on to BaseWithUpdate.
    ClassBuilder<DerivedWithoutUpdate>(image)
        .Name("MonoTests", "DerivedWithoutUpdate")
        .Base<BaseWithUpdate>()
        .Method<&DerivedWithoutUpdate::OnEnable>("OnEnable");
    // The C++ class is not abstract; the flag alone makes the script class so.
    ClassBuilder<AbstractBehaviour>(image)
        .Name("MonoTests", "AbstractBehaviour")
        .Base<DivivUvozev::MonoBehaviour>()
        .Flags(kClassAbstract);
    ClassBuilder<GenericBehaviour>(image).Name("MonoTests", "GenericBehaviour`1").Base<DivivUvozev::MonoBehaviour>();
    // Set on the finished class, so this has to come after the builder has entered it.
    ClassOf<GenericBehaviour>()->genericDefinition = true;
}
} // namespace MonoTests
