#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Tests/CacheTestClasses.h"
#include "Runtime/Mono/Tests/MonoTestFixture.h"
#include "Runtime/Mono/Tests/TransferBytes.h"

using namespace MonoTests;
using ScriptRuntime::ClassOf;

namespace
{
class MonoScriptTest : public ::testing::Test
{
protected:
    void SetUp() override { manager = MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"}); }
    MonoScript* NewScript(const std::string& className, const std::string& nameSpace)
    {
        auto* script = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        script->Init(EngineString(), className, nameSpace, "MonoTests.dll", false);
        script->AwakeFromLoad(kDefaultAwakeFromLoad);
        return script;
    }
    MonoManager* manager = nullptr;
};
} // namespace

TEST_F(MonoScriptTest, ResolvesItsClassAndSharesTheCacheWithOtherScriptsOfIt)
{
    MonoScript* a = NewScript("CoroutineStart", "MonoTests");
    MonoScript* b = NewScript("CoroutineStart", "MonoTests");
    EXPECT_EQ(a->GetClass(), ClassOf<CoroutineStart>());
    EXPECT_EQ(a->GetScriptType(), kScriptTypeBehaviour);
    EXPECT_EQ(a->GetScriptCache(), b->GetScriptCache());
    EXPECT_EQ(a->GetScriptFullClassName(), "MonoTests.CoroutineStart");
    EXPECT_EQ(std::string(a->GetScriptClassName().c_str()), "CoroutineStart");
}

TEST_F(MonoScriptTest, MissingClassGivesTheNoClassType)
{
    MonoScript* script = NewScript("Vanished", "");
    EXPECT_EQ(script->GetClass(), nullptr);
    EXPECT_EQ(script->GetScriptType(), kScriptTypeNoClass);
    EXPECT_EQ(script->GetScriptFullClassName(), "Vanished");
    std::string text;
    GetScriptTypeErrorMessage(text, script->GetScriptType(), script->GetScriptFullClassName());
    EXPECT_EQ(text, "The referenced script on this Behaviour is missing!");
}

TEST_F(MonoScriptTest, ScriptMadeForAClassIsRegisteredAndFoundAgain)
{
    EXPECT_EQ(FindScriptByClass(ClassOf<BaseWithUpdate>()), nullptr);
    MonoScript* made = CreateMonoScriptForClass(ClassOf<BaseWithUpdate>());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetAssemblyName(), "MonoTests.dll");
    EXPECT_EQ(FindScriptByClass(ClassOf<BaseWithUpdate>()), made);
    EXPECT_EQ(FindScriptByClassName("BaseWithUpdate"), made);
    EXPECT_EQ(FindScriptByFullName("BaseWithUpdate", "MonoTests", "MonoTests.dll"), made);
    EXPECT_EQ(FindScriptByFullName("BaseWithUpdate", "MonoTests", "Other.dll"), nullptr);
    EXPECT_EQ(FindScriptByClass(nullptr), nullptr);
}

TEST_F(MonoScriptTest, DestroyedScriptsLeaveTheSetWhenASearchPassesThem)
{
    MonoScript* gone = NewScript("Plain", "MonoTests");
    NewScript("UserAsset", "MonoTests");
    ASSERT_EQ(manager->GetScripts().scripts.size(), 2u);
    DestroySingleObject(gone);
    EXPECT_EQ(FindScriptByClassName("UserAsset")->GetClassName(), "UserAsset");
    EXPECT_EQ(FindScriptByClassName("Nothing"), nullptr);
    EXPECT_EQ(manager->GetScripts().scripts.size(), 1u);
}

TEST_F(MonoScriptTest, StoredFormSkipsTheTextFields)
{
    MonoScript* script = NewScript("Hero", "Game");
    script->SetScript(EngineString("text that is not stored"));
    Bytes expected;
    AppendString(expected, "");      // m_Name
    AppendInt(expected, 0);          // m_ExecutionOrder
    AppendInt(expected, 0);          // m_PropertiesHash
    AppendString(expected, "Hero");
    AppendString(expected, "Game");
    AppendString(expected, "MonoTests.dll");
    expected.push_back(0);           // m_IsEditorScript
    EXPECT_EQ(WriteBytes(*script), expected);

    auto* read = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadBytes(*read, expected);
    EXPECT_EQ(read->GetScriptFullClassName(), "Game.Hero");
    EXPECT_EQ(read->GetAssemblyName(), "MonoTests.dll");
}
