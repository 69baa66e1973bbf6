// End to end: script behaviours made, stored, copied and destroyed through
// the life-cycle code, with their script fields serialized by the
// script-field serializer.
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CloneObject.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Tests/BehaviourTestClasses.h"
#include "Runtime/Mono/Tests/BridgeTestClasses.h"
#include "Runtime/Mono/Tests/MonoTestFixture.h"
#include "Runtime/Mono/Tests/TransferBytes.h"

using namespace MonoTests;
using ScriptRuntime::ClassOf;
using Ruvov::GameObject;

namespace
{
template<class T> T& ScriptOf(MonoBehaviour& behaviour) { return *static_cast<T*>(behaviour.GetInstance()); }

class ScriptBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"});
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Produce<DelayedCallManager>());
        CallLog::Reset();
        for (ScriptingClassPtr klass : {ClassOf<Inventory>(), ClassOf<Sensor>(), ClassOf<Rig>(), ClassOf<SportsRig>(),
                                        ClassOf<Recorder>()})
            CreateMonoScriptForClass(klass);
    }
    void TearDown() override { CallLog::Reset(); }

    static MonoBehaviour* Standalone(ScriptingClassPtr klass)
    {
        auto* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(PPtr<MonoScript>(FindScriptByClass(klass)));
        return behaviour;
    }

    template<class T> static MonoBehaviour* Add(GameObject& gameObject, std::string* error = nullptr)
    {
        std::string ignored;
        Ruvov::Component* added = AddComponent(gameObject, MonoBehaviour::kClassID, ClassOf<T>(), error ? error : &ignored);
        return static_cast<MonoBehaviour*>(added);
    }

    // The behaviours of the game object whose script class is exactly T.
    template<class T> static std::vector<MonoBehaviour*> BehavioursOf(GameObject& gameObject)
    {
        std::vector<MonoBehaviour*> found;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Ruvov::Component* component = gameObject.GetComponentAt(i);
            if (component && component->IsDerivedFrom(MonoBehaviour::kClassID) &&
                static_cast<MonoBehaviour*>(component)->GetClass() == ClassOf<T>())
                found.push_back(static_cast<MonoBehaviour*>(component));
        }
        return found;
    }

    static void Fill(Inventory& inventory, MonoBehaviour* partner)
    {
        inventory.count = 7;
        inventory.label = System::String::New("pack");
        inventory.weights = System::ArrayOf<float>::New(3);
        inventory.weights[0] = 1.5f;
        inventory.weights[1] = -2.0f;
        inventory.weights[2] = 0.25f;
        inventory.path = MakeRef<System::Collections::Generic::List<DivivUvozev::Vector3>>();
        inventory.path->Add({1, 2, 3});
        inventory.path->Add({4, 5, 6});
        inventory.partner = partner ? static_cast<DivivUvozev::MonoBehaviour*>(partner->GetInstance()) : nullptr;
        inventory.notSerialized = 99;
    }

    static void ExpectSameFields(const Inventory& copy, const Inventory& source)
    {
        EXPECT_EQ(copy.count, source.count);
        ASSERT_TRUE(copy.label.Get());
        EXPECT_EQ(copy.label->ToUTF8(), source.label->ToUTF8());
        ASSERT_EQ(copy.weights.Count(), source.weights.Count());
        for (int i = 0; i < source.weights.Count(); ++i)
            EXPECT_EQ(copy.weights[i], source.weights[i]) << i;
        ASSERT_TRUE(copy.path.Get());
        ASSERT_EQ(copy.path->Count(), source.path->Count());
        for (int i = 0; i < source.path->Count(); ++i)
        {
            EXPECT_EQ((*copy.path)[i].x, (*source.path)[i].x);
            EXPECT_EQ((*copy.path)[i].y, (*source.path)[i].y);
            EXPECT_EQ((*copy.path)[i].z, (*source.path)[i].z);
        }
    }
};

std::vector<std::string> Summary(const TypeTree& node)
{
    std::vector<std::string> summary;
    for (const TypeTree& child : node.m_Children)
        summary.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    return summary;
}

const TypeTree& ChildNamed(const TypeTree& node, const char* name)
{
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name)
            return child;
    ADD_FAILURE() << "no child " << name;
    return node;
}
} // namespace

TEST_F(ScriptBridgeTest, ScriptFieldsSurviveWriteAndReadIntoAFreshBehaviour)
{
    MonoBehaviour* partner = Standalone(ClassOf<Sensor>());
    MonoBehaviour* source = Standalone(ClassOf<Inventory>());
    Fill(ScriptOf<Inventory>(*source), partner);

    Bytes bytes = WriteBytes(*source);
    MonoBehaviour* read = Produce<MonoBehaviour>();
    ReadBytes(*read, bytes);

    ASSERT_EQ(read->GetClass(), ClassOf<Inventory>());
    ASSERT_NE(read->GetInstance(), source->GetInstance());
    const Inventory& copy = ScriptOf<Inventory>(*read);
    ExpectSameFields(copy, ScriptOf<Inventory>(*source));
    EXPECT_EQ(copy.partner.Get(), partner->GetInstance());
    EXPECT_EQ(copy.notSerialized, 0);
    // Both transfers ran from the class's cached command lists.
    EXPECT_NE(read->GetScriptCache()->fieldCommands.load(), nullptr);
    EXPECT_EQ(read->GetScriptCache(), source->GetScriptCache());
}

TEST_F(ScriptBridgeTest, NullFieldsReadBackAsEmptyAndNull)
{
    MonoBehaviour* source = Standalone(ClassOf<Inventory>());
    MonoBehaviour* read = Produce<MonoBehaviour>();
    ReadBytes(*read, WriteBytes(*source));

    const Inventory& copy = ScriptOf<Inventory>(*read);
    EXPECT_EQ(copy.count, 0);
    ASSERT_TRUE(copy.label.Get());
    EXPECT_EQ(copy.label->ToUTF8(), "");
    EXPECT_EQ(copy.weights.Count(), 0);
    ASSERT_TRUE(copy.path.Get());
    EXPECT_EQ(copy.path->Count(), 0);
    EXPECT_EQ(copy.partner.Get(), nullptr);
}

TEST_F(ScriptBridgeTest, TypeTreeHasTheBehaviourFieldsThenTheScriptFields)
{
    MonoBehaviour* behaviour = Standalone(ClassOf<Inventory>());
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    behaviour->VirtualTransfer(transfer);

    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "MonoBehaviour");
    EXPECT_EQ(Summary(tree), (std::vector<std::string>{
                                 "m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_Script:PPtr<MonoScript>",
                                 "m_Name:string", "count:int", "label:string", "weights:vector", "path:vector",
                                 "partner:PPtr<$MonoBehaviour>"}));
    struct Case
    {
        const char* field;
        const char* elementType;
    };
    for (const Case& c : {Case{"weights", "float"}, Case{"path", "Vector3f"}})
    {
        const TypeTree& array = ChildNamed(ChildNamed(tree, c.field), "Array");
        EXPECT_EQ(Summary(array), (std::vector<std::string>{"size:int", std::string("data:") + c.elementType})) << c.field;
    }
    EXPECT_EQ(Summary(ChildNamed(tree, "partner")), (std::vector<std::string>{"m_FileID:int", "m_PathID:int"}));
}

TEST_F(ScriptBridgeTest, RequiredScriptComponentIsAddedBeforeTheBehaviourThatNeedsIt)
{
    AttributeHelperStandIn helper;
    AttributeHelperStandIn::required[ClassOf<Rig>()] = {ClassOf<Sensor>()};
    GameObject* car = CreateGameObject("Car", {"Transform"});
    std::string error;
    MonoBehaviour* rig = Add<Rig>(*car, &error);

    ASSERT_NE(rig, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(rig->GetClass(), ClassOf<Rig>());
    std::vector<MonoBehaviour*> sensors = BehavioursOf<Sensor>(*car);
    ASSERT_EQ(sensors.size(), 1u);
    EXPECT_LT(car->FindComponentIndex(sensors[0]), car->FindComponentIndex(rig));
    EXPECT_TRUE(rig->DidAwake());

    // A requirement already met adds nothing.
    GameObject* van = CreateGameObject("Van", {"Transform"});
    Add<Sensor>(*van);
    ASSERT_NE(Add<Rig>(*van), nullptr);
    EXPECT_EQ(BehavioursOf<Sensor>(*van).size(), 1u);
}

TEST_F(ScriptBridgeTest, SecondBehaviourOfASingleInstanceClassIsRefusedWithItsText)
{
    AttributeHelperStandIn helper;
    struct Case
    {
        ScriptingClassPtr present;
        ScriptingClassPtr added;
        const char* error;
    };
    const Case cases[] = {
        {ClassOf<Rig>(), ClassOf<Rig>(), "Can't add 'Rig' to Car because a 'Rig' is already added to the game object!"},
        {ClassOf<SportsRig>(), ClassOf<Rig>(),
         "Can't add 'Rig' to Car because a 'SportsRig' is already added to the game object!\n"
         "A GameObject can only contain one 'Rig' component"},
    };
    for (const Case& c : cases)
    {
        GameObject* car = CreateGameObject("Car", {"Transform"});
        ASSERT_NE(AddComponent(*car, MonoBehaviour::kClassID, c.present, nullptr), nullptr);
        const int count = car->GetComponentCount();
        std::string error;
        EXPECT_EQ(AddComponent(*car, MonoBehaviour::kClassID, c.added, &error), nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(car->GetComponentCount(), count);
    }
}

TEST_F(ScriptBridgeTest, CloneCopiesScriptFieldsAndRedirectsReferencesInsideTheCopy)
{
    GameObject* hero = CreateGameObject("Hero", {"Transform"});
    MonoBehaviour* sensor = Add<Sensor>(*hero);
    MonoBehaviour* inner = Add<Inventory>(*hero);
    MonoBehaviour* outer = Add<Inventory>(*hero);
    MonoBehaviour* elsewhere = Standalone(ClassOf<Sensor>());
    Fill(ScriptOf<Inventory>(*inner), sensor);
    Fill(ScriptOf<Inventory>(*outer), elsewhere);
    ScriptOf<Inventory>(*outer).count = 8;

    Object* copy = CloneObject(*hero);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->IsDerivedFrom(GameObject::kClassID));
    auto& clone = static_cast<GameObject&>(*copy);
    std::vector<MonoBehaviour*> sensors = BehavioursOf<Sensor>(clone);
    std::vector<MonoBehaviour*> inventories = BehavioursOf<Inventory>(clone);
    ASSERT_EQ(sensors.size(), 1u);
    ASSERT_EQ(inventories.size(), 2u);

    ExpectSameFields(ScriptOf<Inventory>(*inventories[0]), ScriptOf<Inventory>(*inner));
    ExpectSameFields(ScriptOf<Inventory>(*inventories[1]), ScriptOf<Inventory>(*outer));
    EXPECT_EQ(ScriptOf<Inventory>(*inventories[0]).partner.Get(), sensors[0]->GetInstance());
    EXPECT_EQ(ScriptOf<Inventory>(*inventories[1]).partner.Get(), elsewhere->GetInstance());
    // The source keeps its own references.
    EXPECT_EQ(ScriptOf<Inventory>(*inner).partner.Get(), sensor->GetInstance());
    EXPECT_TRUE(inventories[0]->DidAwake());
}

TEST_F(ScriptBridgeTest, DestroyedBehaviourLeavesItsGameObject)
{
    GameObject* hero = CreateGameObject("Hero", {"Transform"});
    MonoBehaviour* recorder = Add<Recorder>(*hero);
    const int id = recorder->GetInstanceID();
    CallLog::calls.clear();

    DestroyObjectHighLevel(recorder);

    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(hero->GetComponentCount(), 1);
    EXPECT_TRUE(BehavioursOf<Recorder>(*hero).empty());
    EXPECT_EQ(CallLog::calls, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

TEST_F(ScriptBridgeTest, DestroyingAgainFromOnDestroyIsRefusedAndTheBehaviourGoesOnce)
{
    GameObject* hero = CreateGameObject("Hero", {"Transform"});
    MonoBehaviour* recorder = Add<Recorder>(*hero);
    const int id = recorder->GetInstanceID();
    CallLog::onCall = [](const std::string& name, MonoBehaviour& self) {
        if (name == "OnDestroy")
            DestroyObjectHighLevel(&self);
    };
    LogCapture console;

    DestroyObjectHighLevel(recorder);

    EXPECT_EQ(console.CountOccurrences("Destroying object multiple times"), 1u) << console.Text();
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(hero->GetComponentCount(), 1);
}

TEST_F(ScriptBridgeTest, CloneOfABehaviourWithoutAScriptAssetKeepsItsClass)
{
    GameObject* hero = CreateGameObject("Hero", {"Transform"});
    ASSERT_EQ(FindScriptByClass(ClassOf<UserBehaviour>()), nullptr);
    MonoBehaviour* source = Add<UserBehaviour>(*hero);
    ASSERT_EQ(source->GetClass(), ClassOf<UserBehaviour>());

    Object* copy = CloneObject(*hero);
    ASSERT_NE(copy, nullptr);
    std::vector<MonoBehaviour*> copies = BehavioursOf<UserBehaviour>(static_cast<GameObject&>(*copy));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0]->GetInstance(), nullptr);
    EXPECT_NE(copies[0]->GetInstance(), source->GetInstance());
}
