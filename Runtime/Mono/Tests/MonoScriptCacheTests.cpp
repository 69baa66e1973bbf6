/*
 * Checks what MonoScriptCache::Build finds out about a class: its script type, which lifecycle and
 * message entries get a method, and the console text for signatures it turns down. The tests feed
 * it small classes such as CoroutineStart and read the entries by index. Build returns the same
 * cache for a class while one is still registered, so holders are counted with Retain and Release,
 * and a class is examined afresh only after its last Release. The final test covers the error
 * texts by type code and needs no manager.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Tests/CacheTestClasses.h"
#include "Runtime/Mono/Tests/MonoTestFixture.h"
#include "Runtime/Scripting/ScriptingMembers.h"

using namespace MonoTests;
using ScriptRuntime::ClassOf;

namespace
{
class MonoScriptCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { manager = MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"}); }

    // A retained cache, released by the test's end.
    template<class T> MonoScriptCache* Cache()
    {
        // The Retain makes the test a holder of the cache, and TearDown gives that up even when an
        // ASSERT ends the test early.
        MonoScriptCache* cache = MonoScriptCache::Build(ClassOf<T>(), nullptr);
        MonoScriptCache::Retain(cache);
        held.push_back(cache);
        return cache;
    }
    void TearDown() override
    {
        for (MonoScriptCache* cache : held)
            MonoScriptCache::Release(cache);
    }
    static int MessageEntry(const char* name)
    {
        // Messages follow the fixed methods in one index range, so message 0 sits at
        // kFixedMethodCount.
        return kFixedMethodCount + Ruvov::GameObject::GetMessageHandler().MessageNameToIndex(name);
    }
    static bool Has(MonoScriptCache* cache, int index) { return !cache->GetMethod(index).IsEmpty(); }

    MonoManager* manager = nullptr;
    std::vector<MonoScriptCache*> held;
};
} // namespace

TEST_F(MonoScriptCacheTest, CoroutineStartFillsOnlyTheCoroutineEntryAndSaysNothing)
{
    LogCapture console;
    MonoScriptCache* cache = Cache<CoroutineStart>();
    EXPECT_EQ(cache->scriptType, kScriptTypeBehaviour);
    EXPECT_FALSE(Has(cache, kStartPlainMethod));
    EXPECT_TRUE(Has(cache, kStartMethod));
    EXPECT_TRUE(Has(cache, kUpdateMethod));
    EXPECT_EQ(console.CountOccurrences("Script error"), 0u) << console.Text();
}

TEST_F(MonoScriptCacheTest, WrongLifecycleSignaturesLeaveTheEntryEmptyWithTheirMessage)
{
    struct Case
    {
        ScriptingClassPtr klass;
        int entry;
        std::string message;
        int line; // the console names it
    };
    const Case cases[] = {
        {ClassOf<CoroutineUpdate>(), kUpdateMethod, "Script error (CoroutineUpdate): Update() can not be a coroutine.",
         401},
        {ClassOf<ParameterUpdate>(), kUpdateMethod, "Script error (ParameterUpdate): Update() can not take parameters.",
         391},
        {ClassOf<ParameterUpdate>(), kOnRenderImageMethod,
         "Script error (ParameterUpdate): OnRenderImage.\nThe function must have exactly 2 parameters.\n"
         "The function will be ignored.",
         133},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each case: ParameterUpdate has two rejected methods and is built
        // twice, so each build logs both messages and each count has to see one build only.
        LogCapture console;
        MonoScriptCache* cache = MonoScriptCache::Build(c.klass, nullptr);
        EXPECT_TRUE(cache->GetMethod(c.entry).IsEmpty()) << c.message;
        EXPECT_EQ(console.CountOccurrences(c.message), 1u) << console.Text();
        const std::string site = "(Filename: Runtime/Mono/MonoScriptCache Line: " + std::to_string(c.line) + ")";
        EXPECT_EQ(console.CountOccurrences(c.message + "\n \n" + site), 1u) << console.Text();
        // The counts match only if each error comes with its site, including the second error of
        // ParameterUpdate that the case at hand does not name.
        EXPECT_EQ(console.CountOccurrences("Runtime/Mono/MonoScriptCache"), console.CountOccurrences("Script error")) << console.Text();
        // Without this the next case for ParameterUpdate would get the shared cache and log
        // nothing.
        MonoScriptCache::Release(cache);
    }
}

TEST_F(MonoScriptCacheTest, EveryParameterlessLifecycleMethodRejectsParameters)
{
    LogCapture console;
    MonoScriptCache* cache = Cache<AllWithParameters>();
    const int parameterless[] = {kUpdateMethod, kLateUpdateMethod, kFixedUpdateMethod, kAwakeMethod,
                                 kOnRenderObjectMethod, kOnEnableMethod, kOnDisableMethod, kOnDisableInternalMethod,
                                 kOnDrawGizmosMethod, kOnGUIMethod, kOnValidateMethod, kOnDestroyMethod,
                                 kOnDidApplyAnimationPropertiesMethod};
    for (int index : parameterless)
        EXPECT_FALSE(Has(cache, index)) << index;
    // The thirteen names share one method taking an int, so thirteen errors are due, one for each
    // entry in the list.
    EXPECT_EQ(console.CountOccurrences("() can not take parameters."), std::size(parameterless)) << console.Text();
    EXPECT_EQ(console.CountOccurrences("Script error (AllWithParameters): OnGUI() can not take parameters."), 1u);
    // OnRenderImage has the right count of two, so the error is about types: its second parameter
    // is an int.
    EXPECT_FALSE(Has(cache, kOnRenderImageMethod));
    EXPECT_EQ(console.CountOccurrences("Script error(AllWithParameters): OnRenderImage.\nThe function parameters have to be of "
                            "type: RenderTexture and RenderTexture.\nThe function will be ignored."),
              1u)
        << console.Text();
    EXPECT_TRUE(Has(cache, kOnAudioFilterReadMethod)) << console.Text();
}

TEST_F(MonoScriptCacheTest, MessageParametersAreCheckedAgainstTheMessageKind)
{
    LogCapture console;
    MonoScriptCache* cache = Cache<MessageSignatures>();
    struct Case
    {
        const char* message;
        bool kept;
        std::string error;
        int line = 0; // the console names it
    };
    const std::string ignored = "\nThe message will be ignored.";
    // OnTriggerExit takes a Component, wider than Collider, and is kept; OnTriggerStay takes a
    // BoxCollider, narrower than Collider, and is not. OnApplicationQuit has two ints and fails on
    // their count, not on their type.
    const Case cases[] = {
        {"OnCollisionEnter", false, "Script error: OnCollisionEnter\nThis message parameter has to be of type: Collision" + ignored, 284},
        {"OnTriggerEnter", true, ""},
        {"OnTriggerExit", true, ""},
        {"OnTriggerStay", false, "Script error: OnTriggerStay\nThis message parameter has to be of type: Collider" + ignored, 284},
        {"OnApplicationPause", true, ""},
        {"OnApplicationFocus", false, "Script error: OnApplicationFocus\nThis message parameter has to be of type: " + ignored, 284},
        {"OnLevelWasLoaded", true, ""},
        {"OnApplicationQuit", false, "Script error: OnApplicationQuit\nThe message must have 0 or 1 parameters." + ignored, 202},
        {"OnBecameVisible", false, "Script error: OnBecameVisible\nThe message may not have any parameters." + ignored, 215},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Has(cache, MessageEntry(c.message)), c.kept) << c.message;
        if (!c.error.empty())
        {
            EXPECT_EQ(console.CountOccurrences(c.error + "\n \n(Filename: Runtime/Mono/MonoScriptCache Line: " +
                                              std::to_string(c.line) + ")"),
                      1u)
                << c.message << "\n" << console.Text();
        }
    }
}

TEST_F(MonoScriptCacheTest, UnusableClassesGetTheirFailureType)
{
    struct Case
    {
        ScriptingClassPtr klass;
        int type;
    };
    const Case cases[] = {
        {nullptr, kScriptTypeNoClass},
        {ClassOf<AbstractBehaviour>(), kScriptTypeAbstract},
        {ClassOf<GenericBehaviour>(), kScriptTypeGeneric},
        {ClassOf<Plain>(), kScriptTypeNotDerived},
        {ClassOf<UserAsset>(), kScriptTypeScriptableObject},
    };
    for (const Case& c : cases)
    {
        MonoScriptCache* cache = MonoScriptCache::Build(c.klass, nullptr);
        EXPECT_EQ(cache->scriptType, c.type);
        // Validity is the sign of the code: zero and above are usable, negatives are failures.
        EXPECT_EQ(IsValidScriptType(cache->scriptType), c.type >= 0);
        MonoScriptCache::Release(cache);
    }
}

TEST_F(MonoScriptCacheTest, BaseClassMethodsAreFoundAndTheDerivedOneWins)
{
    MonoScriptCache* cache = Cache<DerivedWithoutUpdate>();
    ASSERT_TRUE(Has(cache, kUpdateMethod));
    EXPECT_EQ(ScriptingMethodGetClass(cache->GetMethod(kUpdateMethod).method), ClassOf<BaseWithUpdate>());
    // OnEnable exists in both classes, and the derived one has to be picked; Update is declared
    // only in the base and is found there.
    EXPECT_EQ(ScriptingMethodGetClass(cache->GetMethod(kOnEnableMethod).method), ClassOf<DerivedWithoutUpdate>());
}

TEST_F(MonoScriptCacheTest, OneCachePerClassSharedByCountAndFreedByTheLastHolder)
{
    MonoScriptCache* first = MonoScriptCache::Build(ClassOf<CoroutineStart>(), nullptr);
    MonoScriptCache::Retain(first);
    MonoScriptCache* second = MonoScriptCache::Build(ClassOf<CoroutineStart>(), nullptr);
    EXPECT_EQ(second, first);
    MonoScriptCache::Retain(second);
    // The two Retain calls account for two of the three; the third is there without them. Two
    // Release calls are still enough to take the cache out of the table.
    EXPECT_EQ(first->refCount.load(), 3);
    // The key joins assembly, namespace and class name with colons, so classes of one name in two
    // assemblies stay apart.
    std::string key = GetScriptClassKey(ClassOf<CoroutineStart>());
    EXPECT_EQ(key, "MonoTests.dll:MonoTests:CoroutineStart");
    MonoScriptCache::Release(first);
    EXPECT_EQ(manager->FindScriptCache(HashScriptClassKey(key), key), second);
    MonoScriptCache::Release(second);
    EXPECT_EQ(manager->FindScriptCache(HashScriptClassKey(key), key), nullptr);
}

TEST_F(MonoScriptCacheTest, CollidingKeyHashesKeepSeparateCaches)
{
    auto* a = new MonoScriptCache;
    a->key = "A.dll:N:One";
    // Both caches get the hash 42 by hand, so a lookup by hash alone could not tell them apart;
    // the key text has to decide.
    a->keyHash = 42;
    auto* b = new MonoScriptCache;
    b->key = "A.dll:N:Two";
    b->keyHash = 42;
    EXPECT_EQ(manager->RegisterScriptCache(a), a);
    EXPECT_EQ(manager->RegisterScriptCache(b), b);
    EXPECT_EQ(manager->FindScriptCache(42, "A.dll:N:One"), a);
    EXPECT_EQ(manager->FindScriptCache(42, "A.dll:N:Two"), b);
    EXPECT_EQ(manager->FindScriptCache(42, "A.dll:N:Three"), nullptr);
    // Only a leaves the table; b shares its hash and must stay. The lookups below use literal
    // keys, so a is not read after its release.
    manager->ReleaseScriptCache(a);
    EXPECT_EQ(manager->FindScriptCache(42, "A.dll:N:One"), nullptr);
    EXPECT_EQ(manager->FindScriptCache(42, "A.dll:N:Two"), b);
}

TEST(ScriptTypeErrorMessage, TextsByCode)
{
    struct Case
    {
        int type;
        std::string name;
        std::string text;
    };
    // Code -7 ignores the name, an empty name reads as 'Unknown', and the codes 0 and -9 have no
    // text.
    const Case cases[] = {
        {-2, "Hero", "The class named 'Hero' is not derived from MonoBehaviour or ScriptableObject!"},
        {-4, "", "The class named 'Unknown' is abstract. The script class can't be abstract!"},
        {-7, "Hero", "The referenced script on this Behaviour is missing!"},
        {0, "Hero", ""},
        {-9, "Hero", ""},
    };
    for (const Case& c : cases)
    {
        // Filled beforehand so that the cases with no text show that the function clears the
        // string.
        std::string text = "stale";
        GetScriptTypeErrorMessage(text, c.type, c.name);
        EXPECT_EQ(text, c.text);
    }
}
