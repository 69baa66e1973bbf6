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
template<class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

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
