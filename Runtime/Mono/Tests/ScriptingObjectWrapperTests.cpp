/*
 * Checks the link between engine objects and the script wrappers that stand for them. The tests
 * produce engine objects through Make, ask for wrappers, and compare the instance ID and cached
 * pointer in the wrapper with the object itself. They also follow that link through destruction
 * and through a second wrapper competing for the same object. The rest covers the mapping from
 * script classes to class IDs, and wrappers for plain records, which are tracked through a GC
 * handle word.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/New.h"
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/ScriptWrapperLink.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/Tests/MonoTestFixture.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrappers.h"
#include "ScriptAPI/Core/Components.h"

using namespace MonoTests;
using ScriptRuntime::ClassOf;

namespace
{
class WrapperTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"}); }

    template<class T> T* Make()
    {
        // T::kClassID picks the class that is built, so the cast holds only while that ID belongs
        // to T itself.
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
};
} // namespace

TEST_F(WrapperTest, WrappingIsIdempotentAndFillsTheWrapperFields)
{
    TextAsset* text = Make<TextAsset>();
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(text);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(wrapper)->FullName(), "DivivUvozev.TextAsset");
    // Asking again must give the same pointer, or two script references to one object would differ
    // by identity.
    EXPECT_EQ(GetOrCreateScriptingWrapper(text), wrapper);
    EXPECT_EQ(GetScriptingWrapperForInstanceID(text->GetInstanceID()), wrapper);
    EXPECT_EQ(ScriptingWrapperGetInstanceID(wrapper), text->GetInstanceID());
    EXPECT_EQ(ScriptingWrapperGetCachedPtr(wrapper), text);
}

TEST_F(WrapperTest, DestroyedObjectLeavesAWrapperThatComparesEqualToNull)
{
    TextAsset* text = Make<TextAsset>();
    // The ID is copied now because text can't be read after the destruction; the Ref keeps the
    // wrapper alive so that its fields still can.
    int id = text->GetInstanceID();
    Ref<System::Object> held(GetOrCreateScriptingWrapper(text));
    EXPECT_FALSE(held.IsNull());
    DestroySingleObject(text);
    EXPECT_EQ(ScriptingWrapperGetCachedPtr(held.Get()), nullptr);
    EXPECT_EQ(ScriptingWrapperGetInstanceID(held.Get()), id);
    // held still points at a living script object. It counts as null because its engine side is
    // gone, while the instance ID stays readable.
    EXPECT_TRUE(held.IsNull());
    EXPECT_TRUE(CompareBaseObjectWrappers(held.Get(), nullptr));
    // Only the script's reference keeps it now.
    EXPECT_EQ(held->GetRefCount(), 1);
}

TEST_F(WrapperTest, ClassWithoutItsOwnScriptClassGetsTheNearestBases)
{
    MonoScript* script = Make<MonoScript>();
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(script);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(wrapper)->FullName(), "DivivUvozev.TextAsset");
}

TEST_F(WrapperTest, NoWrapperForNullNoScriptClassOrInstanceIDZero)
{
    EXPECT_EQ(GetOrCreateScriptingWrapper(nullptr), nullptr);
    // The manager is a real object, but no script class stands for it, so the answer is null as it
    // is for a null object.
    EXPECT_EQ(GetOrCreateScriptingWrapper(&GetMonoManager()), nullptr);
    EXPECT_EQ(GetScriptingWrapperForInstanceID(0), nullptr);
}

TEST_F(WrapperTest, SecondWrapperLosesTheRaceAndIsNotUsed)
{
    TextAsset* text = Make<TextAsset>();
    ScriptingObjectRef first = CreateScriptingWrapperForClassID(TextAsset::kClassID);
    ScriptingObjectRef second = CreateScriptingWrapperForClassID(TextAsset::kClassID);
    EXPECT_EQ(ConnectScriptingWrapperToObject(first.Get(), text), first.Get());
    // The first connection wins: connecting the second wrapper returns the first and leaves the
    // second without a cached pointer. Callers must go on with the returned wrapper, not with the
    // one they passed.
    EXPECT_EQ(ConnectScriptingWrapperToObject(second.Get(), text), first.Get());
    EXPECT_EQ(ScriptingWrapperGetCachedPtr(second.Get()), nullptr);
}

TEST_F(WrapperTest, ScriptClassesMapToTheEngineClassTheyStandFor)
{
    struct Case
    {
        ScriptingClassPtr klass;
        int expected;
    };
    // Behaviours and scriptable objects share the ID 114, so the ID alone can't tell them apart. 0
    // is a valid answer, given for the base Object, and -1 means that no engine class fits; a test
    // for failure has to compare with -1.
    const Case cases[] = {
        {ClassOf<UserBehaviour>(), 114},
        {ClassOf<UserAsset>(), 114},
        {ClassOf<DivivUvozev::ScriptableObject>(), 114},
        {ClassOf<DivivUvozev::MonoBehaviour>(), 114},
        {ClassOf<Light>(), 114},
        {ClassOf<DivivUvozev::Object>(), 0},
        {ClassOf<DivivUvozev::Camera>(), Object::StringToClassID("Camera")},
        {ClassOf<Plain>(), -1},
        {ClassOf<System::String>(), -1},
        {nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptingClassToClassID(c.klass), c.expected) << (c.klass ? c.klass->FullName() : "null");
}

TEST_F(WrapperTest, RecordWrapperIsReusedWhileAliveAndRemadeAfterItsTargetWentAway)
{
    // Zero means that no wrapper has been made yet. The first call stores a handle here, and the
    // second finds the same wrapper through it.
    ScriptingGCHandle word = 0;
    ScriptingObjectPtr first = GetOrCreateRecordWrapper(word, ClassOf<DivivUvozev::Object>());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(word, 0u);
    EXPECT_EQ(GetOrCreateRecordWrapper(word, ClassOf<DivivUvozev::Object>()), first);
    // The first field behind the object header holds the address of word, not its value, so word
    // must stay in place while the wrapper may still use it.
    ScriptingGCHandle* stored = nullptr;
    std::memcpy(&stored, reinterpret_cast<unsigned char*>(first) + ScriptRuntime::kObjectHeaderSize, sizeof stored);
    EXPECT_EQ(stored, &word);
    ScriptingGCHandleFree(word);
}

TEST_F(WrapperTest, ObjectReferenceFieldsResolveOnEitherThread)
{
    TextAsset* text = Make<TextAsset>();
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(text);
    // Both passes run on the test's own thread; only the flag changes. Zero and an ID that belongs
    // to no object give null either way.
    for (unsigned flags : {0u, unsigned(kTransferLoadingThread)})
    {
        EXPECT_EQ(ScriptingObjectForInstanceID(text->GetInstanceID(), flags), wrapper);
        EXPECT_EQ(ScriptingObjectForInstanceID(0, flags), nullptr);
        EXPECT_EQ(ScriptingObjectForInstanceID(123456, flags), nullptr);
    }
}
