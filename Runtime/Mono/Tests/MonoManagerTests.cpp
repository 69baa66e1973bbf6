/*
 * Checks how a MonoManager fills its tables from a list of assembly names: images by index, the
 * common script classes and methods, and the map between class IDs and script classes in both
 * directions. Each test makes its own manager with MakeMonoManager, and the names passed decide
 * what can be found. Tests that count console messages start a LogCapture before that call, since
 * the messages come while the manager is being made. The last two destroy the manager and check
 * that its slot and the tables other modules read are empty again.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/Tests/MonoTestFixture.h"
#include "Runtime/Mono/Tests/TransferBytes.h"
#include "Runtime/MonoSerialize/ScriptSerializationServices.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "ScriptAPI/Core/Components.h"

using namespace MonoTests;
using ScriptRuntime::ClassOf;


TEST(MonoManager, OpensNamedImagesLeavingNullForEmptyAndMissingNames)
{
    // The image list keeps the place of each name: the empty one leaves null at 0 and the missing
    // file leaves null at 2, so DivivUvozev.dll stays at 3. MonoTests has no extension and still
    // opens MonoTests.dll.
    MonoManager* manager = MakeMonoManager({"", "MonoTests", "Missing.dll", "DivivUvozev.dll"});
    ASSERT_EQ(manager->GetAssemblyImages().size(), 4u);
    EXPECT_EQ(manager->GetAssemblyImage(0), nullptr);
    EXPECT_EQ(manager->GetAssemblyImage(1), ScriptRuntime::OpenAssembly("MonoTests.dll"));
    EXPECT_NE(manager->GetAssemblyImage(1), nullptr);
    EXPECT_EQ(manager->GetAssemblyImage(2), nullptr);
    EXPECT_EQ(manager->GetAssemblyImage(3), ScriptRuntime::OpenAssembly("DivivUvozev.dll"));
    // An index past the four entries gives null and not a read out of range.
    EXPECT_EQ(manager->GetAssemblyImage(7), nullptr);
    EXPECT_EQ(manager->GetAssemblyIndexFromImage(manager->GetAssemblyImage(3)), 3);
    EXPECT_EQ(manager->GetAssemblyIndexFromImage(ScriptRuntime::OpenAssembly("Trace0.dll")), -1);
    // Lookups skip the null images and still reach the later ones.
    EXPECT_EQ(FindScriptingClass("", "MonoTests", "Plain"), ClassOf<Plain>());
    EXPECT_EQ(&GetMonoManager(), manager);
}

TEST(MonoManager, MissingRequiredEntriesAreLoggedAndOptionalOnesAreSilent)
{
    LogCapture console;
    // With no engine assembly in the list the DivivUvozev lookups fail; a required entry must be
    // logged exactly once and an optional one not at all.
    MonoManager* manager = MakeMonoManager({"MonoTests.dll"});
    const CommonScriptClasses& common = manager->GetCommonClasses();
    EXPECT_EQ(common.monoBehaviour, nullptr);
    EXPECT_EQ(console.CountOccurrences("Unable to find type [DivivUvozev.dll]DivivUvozev.MonoBehaviour"), 1u);
    EXPECT_EQ(console.CountOccurrences("Unable to find method ExtractStackTrace in [DivivUvozev.dll]DivivUvozev.StackTraceUtility"), 1u);
    EXPECT_EQ(console.CountOccurrences("Mono Class HideInInspector couldn't be found!"), 1u);
    EXPECT_EQ(console.CountOccurrences("WWW"), 0u);
    EXPECT_EQ(console.CountOccurrences("FormerlySerializedAsAttribute"), 0u);
    EXPECT_EQ(console.CountOccurrences("ADBannerView"), 0u);
    // Core-library entries come from the runtime's core image.
    EXPECT_EQ(common.string, ClassOf<System::String>());
    EXPECT_EQ(common.floatSingleArray, ClassOf<float>()->ArrayClass(1));
}

TEST(MonoManager, EngineAssemblyFillsEveryRequiredEngineEntry)
{
    LogCapture console;
    MonoManager* manager = MakeMonoManager({"DivivUvozev.dll"});
    const CommonScriptClasses& common = manager->GetCommonClasses();
    EXPECT_EQ(common.monoBehaviour, ClassOf<DivivUvozev::MonoBehaviour>());
    EXPECT_EQ(common.engineObject, ClassOf<DivivUvozev::Object>());
    EXPECT_FALSE(common.stackTraceUtilityExtractStackTrace.IsEmpty());
    EXPECT_FALSE(common.iEnumeratorMoveNext.IsEmpty());
    // SendMouseEvents joins the image from a module above the core: this
    // core-only image has no mouse messages, and that is no error.
    EXPECT_TRUE(common.sendMouseEventsDoSendMouseEvents.IsEmpty());
    // These search for parts of the message texts, so a missing engine type, method or attribute
    // fails the test and prints the console.
    EXPECT_EQ(console.CountOccurrences("Unable to find type [DivivUvozev"), 0u) << console.Text();
    EXPECT_EQ(console.CountOccurrences("in [DivivUvozev.dll]"), 0u) << console.Text();
    EXPECT_EQ(console.CountOccurrences("couldn't be found"), 0u) << console.Text();
}

TEST(MonoManager, ClassTableFallsBackToTheNearestBaseAndReverseTableHoldsOwnClassesOnly)
{
    MonoManager* manager = MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"});
    ScriptingClassPtr behaviour = ClassOf<DivivUvozev::Behaviour>();
    const int kLight = Object::StringToClassID("Light");
    EXPECT_EQ(manager->ClassIDToScriptingClass(8), behaviour);
    // The lookup for Light ends at its base Behaviour, the same class as for 8, but the reverse
    // map leads Behaviour back to 8 and not to the ID of Light.
    EXPECT_EQ(manager->ClassIDToScriptingClass(kLight), behaviour);
    EXPECT_EQ(manager->ClassIDForScriptingClass(behaviour), 8);
    EXPECT_EQ(manager->ClassIDToScriptingClass(114), ClassOf<DivivUvozev::MonoBehaviour>());
    // A user class gets -1: the reverse map does not climb to a base that has an ID.
    EXPECT_EQ(manager->ClassIDForScriptingClass(ClassOf<UserBehaviour>()), -1);
    // The behaviour-named user class is not the engine's Light.
    EXPECT_EQ(manager->ClassIDForScriptingClass(ClassOf<Light>()), -1);
    // A class found only in the audio namespace.
    EXPECT_EQ(manager->ClassIDToScriptingClass(Object::StringToClassID("AudioReverbZone"))->nameSpace, "DivivUvozev.Audio");
    // A chain with no script class at all keeps null.
    EXPECT_EQ(manager->ClassIDToScriptingClass(MonoManager::kClassID), nullptr);
    EXPECT_EQ(manager->ClassIDToScriptingClass(100000), nullptr);
    EXPECT_EQ(GetScriptingClassForClassID(8), behaviour);
}

TEST(MonoManager, ReadingScriptsStoresARepeatedReferenceOnce)
{
    MonoManager* manager = MakeMonoManager({});
    Bytes bytes;
    // The stream holds a count of 3, then two ints per reference (IDs 8, 4, 8), then a count of 1
    // and the assembly name. Reading drops the second 8 and leaves the rest in ascending order, 4
    // then 8.
    AppendInt(bytes, 3);
    for (int id : {8, 4, 8})
    {
        AppendInt(bytes, id);
        AppendInt(bytes, 0);
    }
    AppendInt(bytes, 1);
    AppendString(bytes, "A.dll");
    ReadBytes(*manager, bytes);

    std::vector<int> ids;
    for (const PPtr<MonoScript>& script : manager->GetScripts().scripts)
        ids.push_back(script.GetInstanceID());
    EXPECT_EQ(ids, (std::vector<int>{4, 8}));
    EXPECT_EQ(manager->GetAssemblyNames(), (std::vector<std::string>{"A.dll"}));

    Bytes written = WriteBytes(*manager);
    Bytes expected;
    AppendInt(expected, 2);
    for (int id : {4, 8})
    {
        AppendInt(expected, id);
        AppendInt(expected, 0);
    }
    // The part after the scripts is unchanged, so it is copied from the input: 4 bytes of count
    // and three references of 8 bytes put its start at byte 28.
    expected.insert(expected.end(), bytes.begin() + 4 + 3 * 8, bytes.end());
    EXPECT_EQ(written, expected);
}

TEST(MonoManager, DestroyingTheManagerEmptiesItsSlot)
{
    MonoManager* manager = MakeMonoManager({"DivivUvozev.dll"});
    // The manager pointer is dead from here on, so only the slot is asked.
    DestroySingleObject(manager);
    EXPECT_EQ(GetMonoManagerIfExists(), nullptr);
}

// Script-field serialization and the life-cycle code reach the manager's
// tables only while it is there: a destroyed manager leaves none behind.
TEST(MonoManager, ItsSerializationAndBehaviourTablesGoWithIt)
{
    MonoManager* manager = MakeMonoManager({"DivivUvozev.dll"});
    // The tables are checked as filled first, so that the nulls after the destroy show they were
    // cleared and not just left unset.
    EXPECT_EQ(GetScriptSerializationServices().classes.monoBehaviour, ClassOf<DivivUvozev::MonoBehaviour>());
    EXPECT_NE(GetScriptSerializationServices().objectForInstanceID, nullptr);
    EXPECT_NE(GetEngineHooks().scriptFieldTransfer, nullptr);
    EXPECT_NE(GetScriptBehaviourSupport().getBehaviourClass, nullptr);
    DestroySingleObject(manager);
    EXPECT_EQ(GetScriptSerializationServices().classes.monoBehaviour, nullptr);
    EXPECT_EQ(GetScriptSerializationServices().objectForInstanceID, nullptr);
    EXPECT_EQ(GetEngineHooks().scriptFieldTransfer, nullptr);
    EXPECT_EQ(GetScriptBehaviourSupport().getBehaviourClass, nullptr);
}
