// Controllers authored as layers of states, built into the controller
// constant, its name table and its clip table, then saved and loaded as the
// player reads them; and the faults that stop the build.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Tools/BundleBuilder/ControllerImport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

// A named namespace keeps the animation kernel's names to this file in a test batch.
namespace controller_import_tests
{
using nlohmann::json;
using namespace dozivar;

// The fixture owns the objects the tests make: four clips keyed by authored id, and the
// controllers that NewController hands out. A test gives Import a JSON entry, which resolves clip
// ids through m_Context, and usually passes the result to SaveAndLoad, so that what it checks has
// been through the serialised form and not just the importer's memory.
class ControllerImport : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* id : {"idle", "walk", "run", "hurt"})
            m_Clips[id] = Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault);
        // The field part starts empty. The importer supplies the path inside the entry, and the
        // bad-content test expects that path to begin with "controller".
        m_Context.where = ContentLocation{"Assets/Hero.json", "heroController", ""};
        // Stands in for the builder's id lookup and has three outcomes: a known id gives its
        // clip's instance ID and class, "notAClip" gives another class, and an unknown id throws
        // at the field the importer passed in. The lambda captures the fixture, so it reads
        // m_Clips as it stands at the time of the call.
        m_Context.resolve = [this](const std::string& id, const std::string& field) {
            // This id must resolve without an error, so that the importer's own check of the class
            // is what rejects it. Throwing here would leave that check untested.
            if (id == "notAClip")
                return ResolvedReference{1, 4};
            auto found = m_Clips.find(id);
            if (found == m_Clips.end())
                throw ContentError(ContentLocation{"Assets/Hero.json", "heroController", field},
                                   "no object has the id \"" + id + "\"");
            // The class goes back with the instance ID because the importer needs both, one to
            // fill the clip table and one to tell a clip from another object.
            return ResolvedReference{found->second->GetInstanceID(), AnimationClip::kClassID};
        };
    }
    void TearDown() override
    {
        // Controllers go before clips, since their clip tables refer to the clips destroyed in the
        // second loop.
        for (AnimatorController* controller : m_Controllers)
            DestroySingleObject(controller);
        for (auto& [id, clip] : m_Clips)
            DestroySingleObject(clip);
    }

    AnimatorController* NewController()
    {
        auto* controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        controller->SetName("heroController");
        // Registered before any import runs on it, so a controller whose import throws is still
        // destroyed in TearDown.
        m_Controllers.push_back(controller);
        return controller;
    }
    AnimatorController* Import(const json& entry)
    {
        AnimatorController* controller = NewController();
        ImportController(*controller, entry, m_Context);
        return controller;
    }
    // Saved and loaded again into a fresh controller, as the player will read it.
    AnimatorController* SaveAndLoad(AnimatorController& controller)
    {
        DynamicArray<std::uint8_t> bytes;
        WriteObjectToVector(controller, bytes);
        AnimatorController* loaded = NewController();
        ReadObjectFromVector(*loaded, bytes);
        // Reading only fills the fields, so the awake call follows as it would after a real load.
        // The tests take the constant from GetAsset after this step.
        loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
        return loaded;
    }
    // An id that SetUp did not create throws std::out_of_range here, and does not add an empty
    // entry as operator[] would.
    int ClipID(const char* id) { return m_Clips.at(id)->GetInstanceID(); }

    std::map<std::string, Object*> m_Clips;
    std::vector<AnimatorController*> m_Controllers;
    FieldContext m_Context;
};

// The tests address this entry by position, so its order matters: Speed, Jump, Mode and Grounded
// are parameters 0 to 3, Idle is state 0 and Walk is state 1. The default state is Walk, so that a
// default index left at zero would be noticed. Idle plays a single clip and Walk a blend tree,
// which covers both kinds of motion.
const char* kHeroController = R"({
  "parameters": [{"name": "Speed", "type": "float", "default": 0.5}, {"name": "Jump", "type": "trigger"},
                 {"name": "Mode", "type": "int", "default": 3}, {"name": "Grounded", "type": "bool", "default": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Walk",
              "states": [{"name": "Idle", "clip": "idle", "loop": true, "tag": "Rest",
                          "transitions": [{"to": "Walk", "duration": 0.25, "offset": 0.1, "atomic": true, "exitTime": 0.9,
                                           "conditions": [{"mode": "greater", "parameter": "Speed", "threshold": 0.1},
                                                          {"mode": "equals", "parameter": "Mode", "threshold": 2}]}]},
                         {"name": "Walk", "speed": -2, "cycleOffset": 0.5, "mirror": true,
                          "blendTree": {"parameter": "Speed", "children": [{"clip": "walk", "threshold": 0},
                                                                           {"clip": "run", "threshold": 1}]}}],
              "anyState": [{"to": "Idle", "toSelf": true, "conditions": [{"mode": "if", "parameter": "Jump"}]}]}]
})";

const StateConstant& ControllerStateOf(const AnimatorController& controller, std::uint32_t machine, std::uint32_t state)
{
    // The cast is there only to call GetAsset, and nothing is written through it. The pointer is
    // not checked, so callers assert that GetAsset is not null first, and both indices must be in
    // range. The reference lives as long as the controller's constant.
    return *const_cast<AnimatorController&>(controller).GetAsset()->m_StateMachineArray[machine]->m_StateConstantArray[state];
}

TEST_F(ControllerImport, BuildsParametersStatesAndTransitionsThatLoadBack)
{
    AnimatorController* loaded = SaveAndLoad(*Import(json::parse(kHeroController)));
    const ControllerConstant* constant = loaded->GetAsset();
    // An assertion and not an expectation, because each check below dereferences the constant.
    ASSERT_NE(constant, nullptr) << "the constant passes the load check";
    ASSERT_EQ(constant->m_LayerCount, 1u);
    // The entry gives the layer neither a weight nor a blending mode, so these are the values the
    // importer fills in: full weight, and mode 0 where an additive layer gets 1.
    EXPECT_EQ(constant->m_LayerArray[0]->m_DefaultWeight, 1.0f);
    EXPECT_EQ(constant->m_LayerArray[0]->m_LayerBlendingMode, 0);

    // Parameters: IDs are the names' hashes, bools and triggers share slots.
    const ValueArrayConstant& values = *constant->m_Values;
    ASSERT_EQ(values.m_Count, 4u);
    EXPECT_EQ(values.m_ValueArray[0].m_ID, ComputeCRC32("Speed"));
    EXPECT_EQ(values.m_ValueArray[1].m_Type, std::uint32_t(kTriggerType));
    EXPECT_EQ(values.m_ValueArray[3].m_Type, std::uint32_t(kBoolType));
    // m_Index counts within the storage of the parameter's kind, not within the whole list. Jump,
    // a trigger, takes bool slot 0, so Grounded takes slot 1 although it is parameter 3.
    EXPECT_EQ(values.m_ValueArray[3].m_Index, 1u);
    const ValueArray& defaults = *constant->m_DefaultValues;
    ASSERT_EQ(defaults.m_BoolCount, 2u);
    // Slot 0 is Jump, which has no authored default and so starts false. Slot 1 is Grounded,
    // authored as true.
    EXPECT_FALSE(defaults.m_BoolValues[0]);
    EXPECT_TRUE(defaults.m_BoolValues[1]);
    ASSERT_EQ(defaults.m_IntCount, 1u);
    EXPECT_EQ(defaults.m_IntValues[0], 3);
    ASSERT_EQ(defaults.m_FloatCount, 1u);
    EXPECT_EQ(defaults.m_FloatValues[0], 0.5f);

    const StateMachineConstant& machine = *constant->m_StateMachineArray[0];
    ASSERT_EQ(machine.m_StateCount, 2u);
    // The authored name "Walk" has become its position in the state list, 1.
    EXPECT_EQ(machine.m_DefaultState, 1u);
    const StateConstant& idle = ControllerStateOf(*loaded, 0, 0);
    EXPECT_EQ(idle.m_NameID, ComputeCRC32("Idle"));
    // The path joins layer and state name with a dot, while m_NameID hashes the state name alone.
    // A state can therefore be looked up by either hash.
    EXPECT_EQ(idle.m_PathID, ComputeCRC32("Base Layer.Idle"));
    EXPECT_EQ(idle.m_TagID, ComputeCRC32("Rest"));
    EXPECT_TRUE(idle.m_Loop);
    // The constant holds only hashes, so the name table must give back the text of full paths,
    // short state names, parameters and tags alike.
    for (const char* name : {"Base Layer.Idle", "Base Layer.Walk", "Idle", "Speed", "Rest"})
        EXPECT_EQ(loaded->StringFromID(ComputeCRC32(name)), name);

    ASSERT_EQ(idle.m_TransitionCount, 1u);
    const TransitionConstant& toWalk = *idle.m_TransitionConstantArray[0];
    EXPECT_EQ(toWalk.m_DestinationState, 1u);
    EXPECT_EQ(toWalk.m_TransitionDuration, 0.25f);
    EXPECT_EQ(toWalk.m_TransitionOffset, 0.1f);
    EXPECT_TRUE(toWalk.m_Atomic);
    // Two conditions are authored and the third comes from "exitTime": 0.9, which the importer
    // appends after them as a condition of its own.
    ASSERT_EQ(toWalk.m_ConditionCount, 3u);
    const ConditionConstant& greater = *toWalk.m_ConditionConstantArray[0];
    EXPECT_EQ(greater.m_ConditionMode, std::uint32_t(kConditionGreater));
    EXPECT_EQ(greater.m_EventID, ComputeCRC32("Speed"));
    EXPECT_EQ(greater.m_EventThreshold, 0.1f);
    EXPECT_EQ(toWalk.m_ConditionConstantArray[1]->m_ConditionMode, std::uint32_t(kConditionEquals));
    EXPECT_EQ(toWalk.m_ConditionConstantArray[2]->m_ConditionMode, std::uint32_t(kConditionExitTime));
    EXPECT_EQ(toWalk.m_ConditionConstantArray[2]->m_ExitTime, 0.9f);

    ASSERT_EQ(machine.m_AnyStateTransitionCount, 1u);
    const TransitionConstant& any = *machine.m_AnyStateTransitionConstantArray[0];
    // Any-state transitions are numbered from their own base, and the first one gets the base
    // itself.
    EXPECT_EQ(any.m_ID, kAnyStateTransitionIdBase);
    EXPECT_TRUE(any.m_CanTransitionToSelf);
    EXPECT_EQ(any.m_ConditionConstantArray[0]->m_ConditionMode, std::uint32_t(kConditionIf));

    const StateConstant& walk = ControllerStateOf(*loaded, 0, 1);
    // A negative speed must come through with its sign, neither clamped nor made positive.
    EXPECT_EQ(walk.m_Speed, -2.0f);
    EXPECT_EQ(walk.m_CycleOffset, 0.5f);
    EXPECT_TRUE(walk.m_Mirror);
}

// The clip table is filled state by state, leaf by leaf. Idle has one leaf, so it takes entry 0
// and the offset 0; Walk begins at 0 + 1 = 1 and its two leaves take entries 1 and 2, giving idle,
// walk, run.
TEST_F(ControllerImport, EachLeafTakesItsOwnClipTableEntry)
{
    AnimatorController* loaded = SaveAndLoad(*Import(json::parse(kHeroController)));
    ASSERT_NE(loaded->GetAsset(), nullptr);
    const std::vector<PPtr<AnimationClip>> clips = loaded->GetAnimationClips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].GetInstanceID(), ClipID("idle"));
    EXPECT_EQ(clips[1].GetInstanceID(), ClipID("walk"));
    EXPECT_EQ(clips[2].GetInstanceID(), ClipID("run"));

    const StateConstant& idle = ControllerStateOf(*loaded, 0, 0);
    EXPECT_EQ(idle.m_LeafInfoArray[0].m_Count, 1u);
    EXPECT_EQ(idle.m_LeafInfoArray[0].m_IndexOffset, 0u);
    const StateConstant& walk = ControllerStateOf(*loaded, 0, 1);
    ASSERT_EQ(walk.m_LeafInfoArray[0].m_Count, 2u);
    EXPECT_EQ(walk.m_LeafInfoArray[0].m_IndexOffset, 1u);
    // The index array is read by motion set, here set 0 of the only layer, and gives the position
    // of the tree in the state's tree array. Three nodes are expected: the root and one leaf for
    // each child.
    const BlendTreeConstant& tree = *walk.m_BlendTreeConstantArray[walk.m_BlendTreeConstantIndexArray[0]];
    ASSERT_EQ(tree.m_NodeCount, 3u);
    const BlendTreeNodeConstant& root = *tree.m_NodeArray[0];
    // The entry names no blend type. One parameter with thresholds makes the tree one-dimensional.
    EXPECT_EQ(root.m_BlendType, std::uint32_t(kSimple1D));
    EXPECT_EQ(root.m_BlendEventID, ComputeCRC32("Speed"));
    EXPECT_EQ(root.m_Blend1dData->m_ChildThresholdArray[1], 1.0f);
    // The leaves' clip IDs are the ones the state's leaf list maps to table entries.
    for (std::uint32_t k = 0; k < 2; ++k)
        EXPECT_EQ(tree.m_NodeArray[root.m_ChildIndices[k]]->m_ClipID, walk.m_LeafInfoArray[0].m_IDArray[k]);
}

// A synchronised layer adds a motion set to the machine of the layer it follows. Set 0 holds the
// base layer's motions and set 1 those of "Hurt", so each state's per-set arrays are read at index
// 1 below.
TEST_F(ControllerImport, LayerOptionsAndASynchronisedLayerSharingTheMachine)
{
    json entry = json::parse(kHeroController);
    entry["parameters"].push_back({{"name", "Turn"}, {"type", "float"}});
    // In nlohmann's brace lists, a list whose elements are all pairs starting with a string
    // becomes an object, and other lists become arrays. So "motions" is an object keyed by state
    // name, while the mask and the positions are arrays.
    entry["layers"].push_back({{"name", "Hurt"}, {"weight", 0.3}, {"blending", "additive"}, {"syncedLayer", "Base Layer"},
                               {"syncedAffectsTiming", true}, {"mask", {"Hero/Arm"}},
                               {"motions", {{"Idle", "hurt"},
                                            {"Walk", {{"parameter", "Speed"}, {"parameterY", "Turn"},
                                                      {"children", {{{"clip", "walk"}, {"position", {0, 1}}},
                                                                    {{"clip", "run"}, {"position", {1, 0}}}}}}}}}});
    AnimatorController* loaded = SaveAndLoad(*Import(entry));
    const ControllerConstant* constant = loaded->GetAsset();
    ASSERT_NE(constant, nullptr);
    ASSERT_EQ(constant->m_LayerCount, 2u);
    EXPECT_EQ(constant->m_StateMachineCount, 1u) << "a synchronised layer runs no machine of its own";
    const LayerConstant& hurt = *constant->m_LayerArray[1];
    EXPECT_EQ(hurt.m_StateMachineIndex, 0u);
    EXPECT_EQ(hurt.m_StateMachineMotionSetIndex, 1u);
    EXPECT_EQ(hurt.m_LayerBlendingMode, 1);
    EXPECT_FLOAT_EQ(hurt.m_DefaultWeight, 0.3f);
    EXPECT_TRUE(hurt.m_SyncedLayerAffectsTiming);
    ASSERT_NE(hurt.m_SkeletonMask.Get(), nullptr);
    ASSERT_EQ(hurt.m_SkeletonMask->m_Count, 1u);
    // A mask entry is kept as the hash of the whole path, not of its last part.
    EXPECT_EQ(hurt.m_SkeletonMask->m_Data[0].m_PathHash, ComputeCRC32("Hero/Arm"));
    EXPECT_EQ(constant->m_StateMachineArray[0]->m_MotionSetCount, 2u);

    const std::vector<PPtr<AnimationClip>> clips = loaded->GetAnimationClips();
    const StateConstant& idle = ControllerStateOf(*loaded, 0, 0);
    ASSERT_EQ(idle.m_MotionSetCount, 2u);
    // The offset leads into the one clip table shared by both layers, so the clip is found through
    // the leaf list and no fixed table position is assumed.
    EXPECT_EQ(clips[idle.m_LeafInfoArray[1].m_IndexOffset].GetInstanceID(), ClipID("hurt"));
    const StateConstant& walk = ControllerStateOf(*loaded, 0, 1);
    const BlendTreeConstant& tree = *walk.m_BlendTreeConstantArray[walk.m_BlendTreeConstantIndexArray[1]];
    // A second parameter and positions in place of thresholds select the two-dimensional blend,
    // again without the entry naming a type.
    EXPECT_EQ(tree.m_NodeArray[0]->m_BlendType, std::uint32_t(kSimpleDirectional2D));
    EXPECT_EQ(tree.m_NodeArray[0]->m_BlendEventYID, ComputeCRC32("Turn"));
    EXPECT_EQ(tree.m_NodeArray[0]->m_Blend2dData->m_ChildPositionArray[1].x, 1.0f);
}

// Only Idle gets a motion in the second layer. Walk must still have an entry for set 1, so that
// indexing by motion set stays valid: a tree index of -1 and a leaf count of zero.
TEST_F(ControllerImport, AStateOfTheSynchronisedLayerWithoutMotionPlaysNothingThere)
{
    json entry = json::parse(kHeroController);
    entry["layers"].push_back({{"name", "Hurt"}, {"syncedLayer", "Base Layer"}, {"motions", {{"Idle", "hurt"}}}});
    AnimatorController* loaded = SaveAndLoad(*Import(entry));
    ASSERT_NE(loaded->GetAsset(), nullptr);
    const StateConstant& walk = ControllerStateOf(*loaded, 0, 1);
    EXPECT_EQ(walk.m_BlendTreeConstantIndexArray[1], -1);
    EXPECT_EQ(walk.m_LeafInfoArray[1].m_Count, 0u);
}

namespace
{
// One way to spoil the good entry. The change edits a fresh copy, field is the exact path the
// error must name, and message need only occur somewhere in its text.
struct BadController
{
    const char* what;
    std::function<void(json&)> change;
    const char* field;
    const char* message;
};
} // namespace

TEST_F(ControllerImport, BadContentStopsTheBuildNamingFileObjectAndField)
{
    // Indices in the expected paths count from zero. Where a condition's mode and its parameter's
    // type disagree, the error is expected at the mode, even though the case changes the
    // parameter. The unknown clip's error is thrown by the fixture's resolver, so that case also
    // shows that the importer passes it the full field path.
    const BadController cases[] = {
        {"unknown destination", [](json& c) { c["layers"][0]["states"][0]["transitions"][0]["to"] = "Fly"; },
         "controller.layers[0].states[0].transitions[0].to", "no state is named \"Fly\""},
        {"unknown default state", [](json& c) { c["layers"][0]["defaultState"] = "Fly"; },
         "controller.layers[0].defaultState", "no state is named \"Fly\""},
        {"missing default state", [](json& c) { c["layers"][0].erase("defaultState"); },
         "controller.layers[0].defaultState", "missing"},
        {"unknown condition parameter",
         [](json& c) { c["layers"][0]["anyState"][0]["conditions"][0]["parameter"] = "Fall"; },
         "controller.layers[0].anyState[0].conditions[0].parameter", "no parameter is named \"Fall\""},
        {"unknown blend parameter", [](json& c) { c["layers"][0]["states"][1]["blendTree"]["parameter"] = "Fall"; },
         "controller.layers[0].states[1].blendTree.parameter", "no parameter is named \"Fall\""},
        {"unknown clip", [](json& c) { c["layers"][0]["states"][0]["clip"] = "fly"; },
         "controller.layers[0].states[0].clip", "no object has the id \"fly\""},
        {"a clip that is no clip", [](json& c) { c["layers"][0]["states"][0]["clip"] = "notAClip"; },
         "controller.layers[0].states[0].clip", "is not an AnimationClip"},
        {"two states of one name", [](json& c) { c["layers"][0]["states"][1]["name"] = "Idle"; },
         "controller.layers[0].states[1].name", "a second state named \"Idle\""},
        {"if on a float", [](json& c) { c["layers"][0]["anyState"][0]["conditions"][0]["parameter"] = "Speed"; },
         "controller.layers[0].anyState[0].conditions[0].mode", "does not fit"},
        {"greater on a trigger",
         [](json& c) { c["layers"][0]["states"][0]["transitions"][0]["conditions"][0]["parameter"] = "Jump"; },
         "controller.layers[0].states[0].transitions[0].conditions[0].mode", "does not fit"},
        {"equals on a float",
         [](json& c) { c["layers"][0]["states"][0]["transitions"][0]["conditions"][1]["parameter"] = "Speed"; },
         "controller.layers[0].states[0].transitions[0].conditions[1].mode", "does not fit"},
        {"unknown mode", [](json& c) { c["layers"][0]["anyState"][0]["conditions"][0]["mode"] = "maybe"; },
         "controller.layers[0].anyState[0].conditions[0].mode", "expected"},
        {"unknown parameter type", [](json& c) { c["parameters"][0]["type"] = "string"; },
         "controller.parameters[0].type", "expected"},
        {"a default unfit for its type", [](json& c) { c["parameters"][2]["default"] = 1.5; },
         "controller.parameters[2].default", "does not fit"},
        {"two parameters of one name", [](json& c) { c["parameters"][1]["name"] = "Speed"; },
         "controller.parameters[1].name", "a second parameter"},
        {"unknown synchronised layer",
         [](json& c) { c["layers"].push_back({{"name", "Hurt"}, {"syncedLayer", "Top"}}); },
         "controller.layers[1].syncedLayer", "no layer is named \"Top\""},
        {"a motion for an unknown state",
         [](json& c) { c["layers"].push_back({{"name", "Hurt"}, {"syncedLayer", "Base Layer"}, {"motions", {{"Fly", "hurt"}}}}); },
         "controller.layers[1].motions.Fly", "no state \"Fly\""},
        {"thresholds out of order",
         [](json& c) { c["layers"][0]["states"][1]["blendTree"]["children"][1]["threshold"] = -1; },
         "controller.layers[0].states[1].blendTree.children[1].threshold", "rise"},
        {"unknown state field", [](json& c) { c["layers"][0]["states"][0]["colour"] = 1; },
         "controller.layers[0].states[0].colour", "unknown field"},
        {"no layers", [](json& c) { c["layers"] = json::array(); }, "controller.layers", "at least one layer"},
    };
    for (const BadController& bad : cases)
    {
        // Parsed anew for each case, so that one case's damage does not carry over into the next.
        json entry = json::parse(kHeroController);
        bad.change(entry);
        AnimatorController* controller = NewController();
        try
        {
            ImportController(*controller, entry, m_Context);
            // Records the failure without leaving the test, so the remaining cases still run. An
            // exception other than ContentError is not caught here and ends the whole test.
            ADD_FAILURE() << bad.what << ": built without error";
        }
        catch (const ContentError& error)
        {
            EXPECT_EQ(error.GetLocation().file, "Assets/Hero.json") << bad.what;
            EXPECT_EQ(error.GetLocation().object, "heroController") << bad.what;
            EXPECT_EQ(error.GetLocation().field, bad.field) << bad.what << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << bad.what << ": " << error.what();
        }
    }
}
} // namespace controller_import_tests
