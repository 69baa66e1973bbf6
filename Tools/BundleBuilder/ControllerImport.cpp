/*
 * Turns the JSON description of an animator controller into the constant records an
 * AnimatorController holds, together with the name table and clip table they refer to. The
 * importer clears the controller, then has a builder check the JSON and lay the records out in the
 * controller's allocator. Parameters and layers are read into lookup tables first, because blend
 * trees, conditions and motion sets are resolved against them while the machines are built. Names
 * are stored as CRC32 ids, and clips as indices into a list that grows as motions are met. Bad
 * input goes to Fail with the path of the offending field, and Fail does not return.
 */
#include "Tools/BundleBuilder/ControllerImport.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"
#include "Runtime/Base/CRC32.h"
#include "Tools/BundleBuilder/MeasuringAllocator.h"

#include <algorithm>
#include <map>
#include <new>
#include <optional>
#include <string_view>

using nlohmann::json;
using namespace dozivar;

namespace
{
// What conditions, blend trees and default values need to know about a declared parameter: the
// hashed name, the value type and where its value lives.
struct ParameterEntry
{
    std::uint32_t id = 0;
    std::uint32_t type = kLastType;
    // Index into the value array of the parameter's type, not its position in the authored list.
    // Bools and triggers share one array.
    std::uint32_t slot = 0;
};

// A layer as authored: one that runs its own machine, or one synchronised
// with another layer's machine and playing its own motions in it.
struct LayerEntry
{
    // Points into the JSON given to Build, so that document must stay alive and unchanged while
    // the builder works.
    const json* source = nullptr;
    // Path of the layer in the JSON, such as "controller.layers[2]", put in front of the field
    // names in error messages.
    std::string field;
    std::string name;
    std::int32_t syncedWith = -1; // index of the layer whose machine it shares
    // Index into m_Machines, and so also into the controller's state machine array, which Build
    // fills in the same order.
    std::uint32_t machine = 0;
    // Position of this layer in its machine's motionLayers. It stays 0 for a layer that runs its
    // own machine.
    std::uint32_t motionSet = 0;
};

// A machine: its states by name, and the motions of each of its motion
// sets (motion set 0 is its own layer's).
struct MachineEntry
{
    // Index of the layer that owns the machine. Its JSON holds the states, the default state and
    // the any-state transitions.
    std::uint32_t layer = 0;
    // State name to position in the authored list. BuildMachine fills it before any state is
    // built.
    std::map<std::string, std::uint32_t> stateIndex;
    // Entry m is the index of the layer whose motions form motion set m. Entry 0 equals the owning
    // layer, and synchronised layers follow in layer order.
    std::vector<std::uint32_t> motionLayers;
};

// Holds the state of a single import. Build is meant to run once per builder, since the parameter,
// layer, machine and clip tables are added to and not cleared. Size, Names and TakeClips are for
// reading after it.
class ControllerBuilder
{
public:
    // The context is kept by reference and must outlive the builder.
    ControllerBuilder(AnimatorController& controller, const FieldContext& context)
        : m_Context(context), m_Alloc(controller.GetAllocator())
    {
    }

    // Since this never returns, callers go on after a failed check without an else branch, for
    // instance using an iterator they have just compared with end.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const { m_Context.Fail(field, message); }

    ControllerConstant* Build(const json& entry);
    std::size_t Size() const { return m_Alloc.Size(); }
    const NameTable& Names() const { return m_Names; }
    // Moves the list out, so it can be taken once and only after Build. Clip indices already
    // stored in the records refer to positions in this list.
    std::vector<PPtr<AnimationClip>> TakeClips() { return std::move(m_Clips); }

private:
    // Value-initialises the record in the controller's allocator, so a field of a plain record
    // that the builder does not set reads as zero or null. No record is freed singly; the memory
    // goes when the allocator is reset.
    template<class T> T* New()
    {
        return new (m_Alloc.Allocate(sizeof(T), kBlobAlignment<T>)) T();
    }
    // An empty array is a null pointer and takes no memory, so readers must go by the count stored
    // beside it.
    template<class T> T* NewArray(std::size_t count)
    {
        if (count == 0)
            return nullptr;
        // The elements are constructed one by one because placement new of a whole array may ask
        // for more room than sizeof(T) * count.
        T* records = static_cast<T*>(m_Alloc.Allocate(sizeof(T) * count, kBlobAlignment<T>));
        for (std::size_t i = 0; i < count; ++i)
            new (records + i) T();
        return records;
    }
    // Writes a count and an array of pointers to records that already exist. The records are
    // allocated first, gathered in a temporary vector, and only the pointer array is added here.
    // With no records the count is 0 and the array null.
    template<class T> void PointAt(std::uint32_t& count, OffsetPtr<OffsetPtr<T>>& array, const std::vector<T*>& records)
    {
        count = std::uint32_t(records.size());
        array = NewArray<OffsetPtr<T>>(records.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            array[i] = records[i];
    }

    // Gives the id of a name and also records the name under it, so the finished name table covers
    // the ids stored in the constant. Names that end up in a record should go through here and not
    // straight to ComputeCRC32.
    std::uint32_t Hash(const std::string& name)
    {
        const std::uint32_t id = ComputeCRC32(name);
        m_Names.Insert(id, name.c_str());
        return id;
    }

    // The fallback covers only a key that is not written. A key written as null or as a string is
    // an error, not a request for the default.
    float Number(const json& object, const char* key, float fallback, const std::string& field) const
    {
        if (!object.contains(key))
            return fallback;
        if (!object[key].is_number())
            Fail(field + "." + key, "expected a number");
        return object[key].get<float>();
    }
    bool Flag(const json& object, const char* key, const std::string& field) const
    {
        if (!object.contains(key))
            return false;
        if (!object[key].is_boolean())
            Fail(field + "." + key, "expected true or false");
        return object[key].get<bool>();
    }
    // An optional text that is absent reads as "". A written but empty one is refused whether
    // required or not, so callers can take "" to mean "not written".
    std::string Text(const json& object, const char* key, const std::string& field, bool required) const
    {
        if (!object.contains(key))
        {
            if (required)
                Fail(field + "." + key, "missing");
            return "";
        }
        if (!object[key].is_string() || object[key].get<std::string>().empty())
            Fail(field + "." + key, "expected a name");
        return object[key].get<std::string>();
    }
    // Returns a reference, either into the document or to m_NoEntries. The shared member is there
    // so that the reference for an absent list does not dangle.
    const json& List(const json& object, const char* key, const std::string& field) const
    {
        if (!object.contains(key))
            return m_NoEntries;
        if (!object[key].is_array())
            Fail(field + "." + key, "expected a list");
        return object[key];
    }
    // Refuses keys outside the given set, so a misspelt optional field such as "wieght" stops the
    // import where it would otherwise quietly take its default. It also ensures the value is an
    // object before its keys are looked up.
    void CheckKeys(const json& object, std::initializer_list<const char*> keys, const std::string& field) const
    {
        if (!object.is_object())
            Fail(field, "expected a JSON object");
        for (const auto& [name, value] : object.items())
            if (std::find_if(keys.begin(), keys.end(), [&name](const char* key) { return name == key; }) == keys.end())
                Fail(field + "." + name, "unknown field");
    }

    void ReadParameters(const json& list);
    ValueArray* BuildDefaults(const json& list);
    void ReadLayers(const json& list);
    LayerConstant* BuildLayer(const LayerEntry& layer);
    StateMachineConstant* BuildMachine(MachineEntry& machine);
    StateConstant* BuildState(const MachineEntry& machine, const json& state, const std::string& field);
    void BuildMotion(StateConstant& state, std::uint32_t motionSet, const json* motion, const std::string& field,
                     std::vector<BlendTreeConstant*>& trees);
    BlendTreeConstant* BuildBlendTree(const json& tree, const std::string& field, std::vector<std::uint32_t>& clips);
    std::uint32_t ClipEntry(const json& id, const std::string& field);
    TransitionConstant* BuildTransition(const MachineEntry& machine, const json& transition, std::uint32_t id,
                                        const std::string& field);
    ConditionConstant* BuildCondition(const json& condition, const std::string& field);
    const ParameterEntry& Parameter(const json& name, const std::string& field) const;

    // Reports errors and resolves clip ids to the objects they refer to.
    const FieldContext& m_Context;
    MeasuringAllocator m_Alloc;
    NameTable m_Names;
    // The clip table in the order clips were met. Leaves address it through an offset, so entries
    // must not be sorted, merged or removed.
    std::vector<PPtr<AnimationClip>> m_Clips;
    std::map<std::string, ParameterEntry> m_Parameters;
    std::vector<LayerEntry> m_Layers;
    std::vector<MachineEntry> m_Machines;
    // What a list that is not written reads as.
    const json m_NoEntries = json::array();
};

// The reading passes come first: BuildLayer needs the machine and motion set numbers from
// ReadLayers, and BuildMachine needs the full motion set lists as well as the parameters.
ControllerConstant* ControllerBuilder::Build(const json& entry)
{
    CheckKeys(entry, {"parameters", "layers"}, "controller");
    const json& parameters = List(entry, "parameters", "controller");
    ReadParameters(parameters);
    ReadLayers(List(entry, "layers", "controller"));

    ControllerConstant* controller = New<ControllerConstant>();
    std::vector<LayerConstant*> layers;
    for (const LayerEntry& layer : m_Layers)
        layers.push_back(BuildLayer(layer));
    PointAt(controller->m_LayerCount, controller->m_LayerArray, layers);
    std::vector<StateMachineConstant*> machines;
    for (MachineEntry& machine : m_Machines)
        machines.push_back(BuildMachine(machine));
    PointAt(controller->m_StateMachineCount, controller->m_StateMachineArray, machines);

    // Values are listed in authored order, whereas m_Parameters is sorted by name, hence the walk
    // over the JSON. The lookups cannot miss, as ReadParameters has entered each of these names.
    ValueArrayConstant* values = New<ValueArrayConstant>();
    values->m_Count = std::uint32_t(parameters.size());
    values->m_ValueArray = NewArray<ValueConstant>(parameters.size());
    for (std::size_t k = 0; k < parameters.size(); ++k)
    {
        const ParameterEntry& parameter = m_Parameters.at(parameters[k]["name"].get<std::string>());
        values->m_ValueArray[k] = ValueConstant{parameter.id, 0, parameter.type, parameter.slot};
    }
    controller->m_Values = values;
    controller->m_DefaultValues = BuildDefaults(parameters);
    return controller;
}

// Checks the parameter list, then gives each parameter its id and slot. Defaults are only checked
// for type here; BuildDefaults copies them once the array sizes are known.
void ControllerBuilder::ReadParameters(const json& list)
{
    struct TypeName
    {
        std::string_view name;
        std::uint32_t type;
    };
    static constexpr TypeName kTypes[] = {
        {"bool", kBoolType}, {"trigger", kTriggerType}, {"int", kInt32Type}, {"float", kFloatType}};
    // Next free slot per value array. Parameters of types float, trigger, bool and float, in that
    // order, get slots 0, 0, 1 and 1: the trigger and the bool count together, the floats on their
    // own.
    std::uint32_t bools = 0, ints = 0, floats = 0;
    for (std::size_t k = 0; k < list.size(); ++k)
    {
        const std::string field = "controller.parameters[" + std::to_string(k) + "]";
        CheckKeys(list[k], {"name", "type", "default"}, field);
        const std::string name = Text(list[k], "name", field, true);
        const std::string typeName = Text(list[k], "type", field, true);
        const auto type = std::find_if(std::begin(kTypes), std::end(kTypes),
                                       [&typeName](const TypeName& entry) { return entry.name == typeName; });
        if (type == std::end(kTypes))
            Fail(field + ".type", "expected \"bool\", \"trigger\", \"int\" or \"float\"");
        std::uint32_t& slots = type->type == kFloatType ? floats : type->type == kInt32Type ? ints : bools;
        // The slot is used up even when the name is a duplicate, which does no harm because the
        // import ends there.
        if (!m_Parameters.emplace(name, ParameterEntry{Hash(name), type->type, slots++}).second)
            Fail(field + ".name", "a second parameter named \"" + name + "\"");
        if (!list[k].contains("default"))
            continue;
        const json& value = list[k]["default"];
        // A float parameter also takes a whole number such as 1, but an int parameter refuses 1.0,
        // which JSON reads as a floating-point value. Triggers take true or false like bools.
        const bool fits = type->type == kFloatType   ? value.is_number()
                          : type->type == kInt32Type ? value.is_number_integer()
                                                       : value.is_boolean();
        if (!fits)
            Fail(field + ".default", "the default does not fit a " + std::string(type->name) + " parameter");
    }
}

// Relies on ReadParameters having checked names and default types, and reads them without further
// tests.
ValueArray* ControllerBuilder::BuildDefaults(const json& list)
{
    std::uint32_t bools = 0, ints = 0, floats = 0;
    // Must group the types just as ReadParameters does when it hands out slots. Then each array is
    // exactly long enough for the highest slot in it.
    for (const auto& [name, parameter] : m_Parameters)
        ++(parameter.type == kFloatType ? floats : parameter.type == kInt32Type ? ints : bools);
    ValueArray* defaults = New<ValueArray>();
    defaults->m_BoolCount = bools;
    defaults->m_BoolValues = NewArray<bool>(bools);
    defaults->m_IntCount = ints;
    defaults->m_IntValues = NewArray<std::int32_t>(ints);
    defaults->m_FloatCount = floats;
    defaults->m_FloatValues = NewArray<float>(floats);
    for (const json& entry : list)
    {
        // A parameter without a default keeps the zero or false that NewArray gave its slot.
        if (!entry.contains("default"))
            continue;
        const ParameterEntry& parameter = m_Parameters.at(entry["name"].get<std::string>());
        if (parameter.type == kFloatType)
            defaults->m_FloatValues[parameter.slot] = entry["default"].get<float>();
        else if (parameter.type == kInt32Type)
            defaults->m_IntValues[parameter.slot] = entry["default"].get<std::int32_t>();
        else
            defaults->m_BoolValues[parameter.slot] = entry["default"].get<bool>();
    }
    return defaults;
}

// Works in three passes, because a layer may follow one that is listed after it: collect the
// names, give machines to the layers that own one and check the links, then hand out motion sets.
void ControllerBuilder::ReadLayers(const json& list)
{
    if (list.empty())
        Fail("controller.layers", "a controller has at least one layer");
    std::map<std::string, std::uint32_t> byName;
    for (std::size_t l = 0; l < list.size(); ++l)
    {
        LayerEntry layer;
        // Keeps a pointer to the JSON instead of a copy; the later passes and the Build methods
        // read the layer through it.
        layer.source = &list[l];
        layer.field = "controller.layers[" + std::to_string(l) + "]";
        CheckKeys(list[l], {"name", "weight", "blending", "mask", "syncedLayer", "syncedAffectsTiming", "motions",
                            "defaultState", "states", "anyState", "ikPass"},
                  layer.field);
        layer.name = Text(list[l], "name", layer.field, true);
        if (!byName.emplace(layer.name, std::uint32_t(l)).second)
            Fail(layer.field + ".name", "a second layer named \"" + layer.name + "\"");
        m_Layers.push_back(layer);
    }
    for (LayerEntry& layer : m_Layers)
    {
        const json& source = *layer.source;
        if (!source.contains("syncedLayer"))
        {
            for (const char* key : {"motions", "syncedAffectsTiming"})
                if (source.contains(key))
                    Fail(layer.field + "." + key, "only a synchronised layer has this field");
            layer.machine = std::uint32_t(m_Machines.size());
            // The address difference gives the layer's index. It holds because m_Layers no longer
            // grows during this loop.
            m_Machines.push_back(MachineEntry{std::uint32_t(&layer - m_Layers.data()), {}, {}});
            continue;
        }
        for (const char* key : {"defaultState", "states", "anyState"})
            if (source.contains(key))
                Fail(layer.field + "." + key, "a synchronised layer plays the states of the layer it follows");
        const std::string synced = Text(source, "syncedLayer", layer.field, true);
        const auto found = byName.find(synced);
        if (found == byName.end())
            Fail(layer.field + ".syncedLayer", "no layer is named \"" + synced + "\"");
        // Only one step of following is allowed, so the layer followed always owns a machine. This
        // also rejects a layer that names itself.
        if (m_Layers[found->second].source->contains("syncedLayer"))
            Fail(layer.field + ".syncedLayer", "\"" + synced + "\" is itself synchronised with another layer");
        layer.syncedWith = std::int32_t(found->second);
    }
    // Synchronised layers take the next motion sets of the machine they share.
    for (MachineEntry& machine : m_Machines)
        machine.motionLayers.push_back(machine.layer);
    // With layers Base, Upper (follows Base), Face and Hands (follows Base), the machines are 0
    // for Base and 1 for Face. Machine 0 gets the motion layers 0, 1, 3, so Upper plays motion set
    // 1 and Hands motion set 2.
    for (std::uint32_t l = 0; l < m_Layers.size(); ++l)
    {
        LayerEntry& layer = m_Layers[l];
        if (layer.syncedWith < 0)
            continue;
        // Read only now, since a followed layer further down the list had no machine number yet in
        // the previous pass.
        layer.machine = m_Layers[std::uint32_t(layer.syncedWith)].machine;
        layer.motionSet = std::uint32_t(m_Machines[layer.machine].motionLayers.size());
        m_Machines[layer.machine].motionLayers.push_back(l);
    }
}

// Needs the machine and motion set numbers set by ReadLayers. The machine itself is referred to by
// index, so it need not be built yet.
LayerConstant* ControllerBuilder::BuildLayer(const LayerEntry& entry)
{
    const json& source = *entry.source;
    LayerConstant* layer = New<LayerConstant>();
    layer->m_StateMachineIndex = entry.machine;
    layer->m_StateMachineMotionSetIndex = entry.motionSet;
    layer->m_Binding = Hash(entry.name);
    layer->m_DefaultWeight = Number(source, "weight", 1, entry.field);
    // Written as a negated range test so that a value that is not a number fails too.
    if (!(layer->m_DefaultWeight >= 0 && layer->m_DefaultWeight <= 1))
        Fail(entry.field + ".weight", "expected a weight from 0 to 1");
    const std::string blending = source.contains("blending") ? Text(source, "blending", entry.field, true) : "override";
    if (blending != "override" && blending != "additive")
        Fail(entry.field + ".blending", "expected \"override\" or \"additive\"");
    layer->m_LayerBlendingMode = blending == "additive" ? 1 : 0;
    layer->m_SyncedLayerAffectsTiming = Flag(source, "syncedAffectsTiming", entry.field);
    // A humanoid's layer writes the whole human pose: body, goals and hands.
    layer->m_BodyMask = dozivar::FullHumanPoseMask();
    // Humanoids get "OnAnimatorIK" for the layer unless it says otherwise.
    layer->m_IKPass = !source.contains("ikPass") || Flag(source, "ikPass", entry.field);
    const json& mask = List(source, "mask", entry.field);
    // An absent mask and an empty one differ. Without the key no SkeletonMask is made; with []
    // there is one that has a count of 0 and lists no paths.
    if (source.contains("mask"))
    {
        // The transform paths the layer writes; every other value is left to the layers beneath.
        SkeletonMask* skeletonMask = New<SkeletonMask>();
        skeletonMask->m_Count = std::uint32_t(mask.size());
        skeletonMask->m_Data = NewArray<SkeletonMaskElement>(mask.size());
        for (std::size_t i = 0; i < mask.size(); ++i)
        {
            const std::string field = entry.field + ".mask[" + std::to_string(i) + "]";
            if (!mask[i].is_string())
                Fail(field, "expected a transform path");
            skeletonMask->m_Data[i] = SkeletonMaskElement{Hash(mask[i].get<std::string>()), 1};
        }
        layer->m_SkeletonMask = skeletonMask;
    }
    return layer;
}

// Fills machine.stateIndex as well as building the records, so it can run only once per machine: a
// second run would report the state names as duplicates.
StateMachineConstant* ControllerBuilder::BuildMachine(MachineEntry& machine)
{
    const LayerEntry& layer = m_Layers[machine.layer];
    const json& source = *layer.source;
    const json& states = List(source, "states", layer.field);
    if (states.empty())
        Fail(layer.field + ".states", "a layer's machine has at least one state");
    // All names are indexed before the first state is built, so that a transition can lead to a
    // state later in the list. The index is also what m_DestinationState and m_DefaultState store.
    for (std::size_t s = 0; s < states.size(); ++s)
    {
        const std::string field = layer.field + ".states[" + std::to_string(s) + "]";
        const std::string name = Text(states[s], "name", field, true);
        if (!machine.stateIndex.emplace(name, std::uint32_t(s)).second)
            Fail(field + ".name", "a second state named \"" + name + "\" in this machine");
    }
    // Starts at 1 because motion set 0 takes its motions from the states themselves. BuildState
    // only looks up the names it knows, so without this check a motion for a misspelt state would
    // be dropped unnoticed.
    for (std::uint32_t m = 1; m < machine.motionLayers.size(); ++m)
    {
        const LayerEntry& synced = m_Layers[machine.motionLayers[m]];
        if (!synced.source->contains("motions"))
            continue;
        const json& motions = (*synced.source)["motions"];
        if (!motions.is_object())
            Fail(synced.field + ".motions", "expected an object of state names and motions");
        for (const auto& [name, motion] : motions.items())
            if (!machine.stateIndex.contains(name))
                Fail(synced.field + ".motions." + name, "layer \"" + layer.name + "\" has no state \"" + name + "\"");
    }

    StateMachineConstant* constant = New<StateMachineConstant>();
    // One for the owning layer plus one for each layer synchronised with it. BuildState sizes its
    // per-set arrays by the same number.
    constant->m_MotionSetCount = std::uint32_t(machine.motionLayers.size());
    const std::string defaultState = Text(source, "defaultState", layer.field, true);
    const auto found = machine.stateIndex.find(defaultState);
    if (found == machine.stateIndex.end())
        Fail(layer.field + ".defaultState", "no state is named \"" + defaultState + "\"");
    constant->m_DefaultState = found->second;

    std::vector<StateConstant*> built;
    for (std::size_t s = 0; s < states.size(); ++s)
        built.push_back(BuildState(machine, states[s], layer.field + ".states[" + std::to_string(s) + "]"));
    PointAt(constant->m_StateCount, constant->m_StateConstantArray, built);
    const json& anyState = List(source, "anyState", layer.field);
    std::vector<TransitionConstant*> transitions;
    // These ids count up from kAnyStateTransitionIdBase, whereas the transitions of a state count
    // from 0.
    for (std::size_t t = 0; t < anyState.size(); ++t)
        transitions.push_back(BuildTransition(machine, anyState[t], kAnyStateTransitionIdBase + std::uint32_t(t),
                                              layer.field + ".anyState[" + std::to_string(t) + "]"));
    PointAt(constant->m_AnyStateTransitionCount, constant->m_AnyStateTransitionConstantArray, transitions);
    return constant;
}

// Builds one state with its transitions and a motion for each motion set of the machine.
// BuildMachine must have indexed the state names first, as the transitions look up their
// destinations there.
StateConstant* ControllerBuilder::BuildState(const MachineEntry& machine, const json& source, const std::string& field)
{
    CheckKeys(source, {"name", "tag", "speed", "cycleOffset", "loop", "mirror", "ikOnFeet", "clip", "blendTree", "transitions"},
              field);
    if (source.contains("clip") && source.contains("blendTree"))
        Fail(field + ".blendTree", "a state plays a clip or a blend tree, not both");
    const std::string& layerName = m_Layers[machine.layer].name;
    // Read without a check because BuildMachine has already required a non-empty name.
    const std::string name = source["name"].get<std::string>();
    StateConstant* state = New<StateConstant>();
    state->m_NameID = Hash(name);
    // A state "Run" in the layer "Base" is hashed as "Base.Run". The layer is the machine's owner,
    // also when a synchronised layer plays the state.
    state->m_PathID = Hash(layerName + "." + name);
    const std::string tag = Text(source, "tag", field, false);
    // Id 0 stands for no tag. The empty text is not hashed, so it does not enter the name table.
    state->m_TagID = tag.empty() ? 0 : Hash(tag);
    state->m_Speed = Number(source, "speed", 1, field);
    state->m_CycleOffset = Number(source, "cycleOffset", 0, field);
    state->m_Loop = Flag(source, "loop", field);
    state->m_Mirror = Flag(source, "mirror", field);
    state->m_IKOnFeet = Flag(source, "ikOnFeet", field);

    const json& transitions = List(source, "transitions", field);
    std::vector<TransitionConstant*> built;
    // Ids start again at 0 in every state, so an id alone does not tell which state a transition
    // belongs to.
    for (std::size_t t = 0; t < transitions.size(); ++t)
        built.push_back(BuildTransition(machine, transitions[t], std::uint32_t(t),
                                        field + ".transitions[" + std::to_string(t) + "]"));
    PointAt(state->m_TransitionCount, state->m_TransitionConstantArray, built);

    const std::uint32_t motionSets = std::uint32_t(machine.motionLayers.size());
    state->m_MotionSetCount = motionSets;
    state->m_BlendTreeConstantIndexArray = NewArray<std::int32_t>(motionSets);
    state->m_LeafInfoArray = NewArray<LeafInfoConstant>(motionSets);
    std::vector<BlendTreeConstant*> trees;
    // The state's own JSON serves as the motion of set 0, since its "clip" or "blendTree" key sits
    // right in it.
    BuildMotion(*state, 0, &source, field, trees);
    for (std::uint32_t m = 1; m < motionSets; ++m)
    {
        const LayerEntry& synced = m_Layers[machine.motionLayers[m]];
        const json* motions = synced.source->contains("motions") ? &(*synced.source)["motions"] : nullptr;
        const bool plays = motions != nullptr && motions->contains(name);
        // A synchronised layer writes a motion as a bare clip id or a blend tree object. Wrapping
        // it under the matching key gives BuildMotion the same shape as a state. A state the layer
        // does not mention becomes an empty object, which means no motion.
        const json motion = plays ? ((*motions)[name].is_object() ? json{{"blendTree", (*motions)[name]}}
                                                                  : json{{"clip", (*motions)[name]}})
                                  : json::object();
        BuildMotion(*state, m, &motion, synced.field + ".motions." + name, trees);
    }
    PointAt(state->m_BlendTreeCount, state->m_BlendTreeConstantArray, trees);
    return state;
}

// One motion set of a state: its tree (a single clip is a one-leaf tree)
// and the clip table entries of its leaves, which follow each other.
void ControllerBuilder::BuildMotion(StateConstant& state, std::uint32_t motionSet, const json* motion,
                                    const std::string& field, std::vector<BlendTreeConstant*>& trees)
{
    std::vector<std::uint32_t> clips;
    BlendTreeConstant* tree = nullptr;
    if (motion->contains("clip"))
    {
        // In motion set 0 the id stands under the state's "clip" key. In the other sets the entry
        // itself is the id, so its path is already complete.
        clips.push_back(ClipEntry((*motion)["clip"], motionSet == 0 ? field + ".clip" : field));
        BlendTreeNodeConstant* leaf = New<BlendTreeNodeConstant>();
        // Numbered within the state's motion set, not within the clip table. The leaf info below
        // links the two.
        leaf->m_ClipID = 0;
        leaf->m_ClipIndex = 0;
        leaf->m_Duration = 1;
        tree = New<BlendTreeConstant>();
        PointAt(tree->m_NodeCount, tree->m_NodeArray, std::vector<BlendTreeNodeConstant*>{leaf});
    }
    else if (motion->contains("blendTree"))
        tree = BuildBlendTree((*motion)["blendTree"], field + ".blendTree", clips);
    // Indexes the trees that exist, with -1 for a motion set that plays nothing. If sets 0 and 2
    // of three have motions, the indices are 0, -1 and 1, and the state has two trees.
    state.m_BlendTreeConstantIndexArray[motionSet] = tree == nullptr ? -1 : std::int32_t(trees.size());
    if (tree != nullptr)
        trees.push_back(tree);
    LeafInfoConstant& leaves = state.m_LeafInfoArray[motionSet];
    leaves.m_Count = std::uint32_t(clips.size());
    leaves.m_IDArray = NewArray<std::uint32_t>(clips.size());
    // Leaf k finds its clip at table entry m_IndexOffset + k. After one single-clip state at entry
    // 0, a tree of three clips takes entries 1 to 3: the offset is 1 and the ids are 0, 1 and 2.
    // This holds only while nothing else adds clips during a tree's construction.
    leaves.m_IndexOffset = clips.empty() ? 0 : clips.front();
    for (std::uint32_t k = 0; k < clips.size(); ++k)
        leaves.m_IDArray[k] = k;
}

// A blend of clips by one parameter (thresholds) or two (positions).
BlendTreeConstant* ControllerBuilder::BuildBlendTree(const json& source, const std::string& field,
                                                     std::vector<std::uint32_t>& clips)
{
    CheckKeys(source, {"parameter", "parameterY", "children"}, field);
    // The presence of "parameterY" alone decides the kind of blend, and with it whether children
    // carry a "position" or a "threshold".
    const bool twoD = source.contains("parameterY");
    BlendTreeNodeConstant* root = New<BlendTreeNodeConstant>();
    root->m_BlendType = twoD ? kSimpleDirectional2D : kSimple1D;
    if (!source.contains("parameter"))
        Fail(field + ".parameter", "a blend tree names the parameter it blends by");
    // "parameterY" may be missing, but "parameter" has been required just above.
    for (const char* key : {"parameter", "parameterY"})
    {
        if (!source.contains(key))
            continue;
        const ParameterEntry& parameter = Parameter(source[key], field + "." + key);
        if (parameter.type != kFloatType)
            Fail(field + "." + key, "a blend tree blends by a float parameter");
        (std::string(key) == "parameter" ? root->m_BlendEventID : root->m_BlendEventYID) = parameter.id;
    }
    const json& children = List(source, "children", field);
    if (children.empty())
        Fail(field + ".children", "a blend tree has at least one child");
    const std::uint32_t n = std::uint32_t(children.size());
    root->m_ChildCount = n;
    root->m_ChildIndices = NewArray<std::uint32_t>(n);
    // Only one of the two pointers is set, matching the blend data allocated below. The child loop
    // writes through it under the same twoD test.
    float* thresholds = nullptr;
    float2* positions = nullptr;
    if (twoD)
    {
        Blend2dDataConstant* data = New<Blend2dDataConstant>();
        data->m_ChildPositionCount = n;
        data->m_ChildPositionArray = positions = NewArray<float2>(n);
        root->m_Blend2dData = data;
    }
    else
    {
        Blend1dDataConstant* data = New<Blend1dDataConstant>();
        data->m_ChildCount = n;
        data->m_ChildThresholdArray = thresholds = NewArray<float>(n);
        root->m_Blend1dData = data;
    }
    std::vector<BlendTreeNodeConstant*> nodes{root};
    for (std::uint32_t i = 0; i < n; ++i)
    {
        const std::string childField = field + ".children[" + std::to_string(i) + "]";
        const json& child = children[i];
        // Only the key of the chosen blend is allowed, so a "position" in a one-parameter tree is
        // reported as an unknown field.
        CheckKeys(child, {"clip", twoD ? "position" : "threshold"}, childField);
        if (!child.contains("clip"))
            Fail(childField + ".clip", "a blend tree child names its clip");
        if (twoD)
        {
            // A missing position reads as null and fails the same test as a malformed one.
            const json& at = child.value("position", json());
            if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
                Fail(childField + ".position", "expected [x, y]");
            positions[i] = float2{at[0].get<float>(), at[1].get<float>()};
        }
        else
        {
            if (!child.contains("threshold"))
                Fail(childField + ".threshold", "missing");
            thresholds[i] = Number(child, "threshold", 0, childField);
            // Equal thresholds are refused as well as falling ones: 0, 0.5, 1 passes, while 0,
            // 0.5, 0.5 fails at the third child.
            if (i > 0 && !(thresholds[i] > thresholds[i - 1]))
                Fail(childField + ".threshold", "thresholds must rise from child to child");
        }
        BlendTreeNodeConstant* leaf = New<BlendTreeNodeConstant>();
        leaf->m_ClipID = i;
        leaf->m_ClipIndex = i;
        leaf->m_Duration = 1;
        clips.push_back(ClipEntry(child["clip"], childField + ".clip"));
        // The root is node 0, so child i is node i + 1. The order in which nodes are pushed has to
        // match.
        root->m_ChildIndices[i] = i + 1;
        nodes.push_back(leaf);
    }
    BlendTreeConstant* tree = New<BlendTreeConstant>();
    PointAt(tree->m_NodeCount, tree->m_NodeArray, nodes);
    return tree;
}

// Appends the clip to the controller's clip table and answers its entry.
std::uint32_t ControllerBuilder::ClipEntry(const json& id, const std::string& field)
{
    if (!id.is_string())
        Fail(field, "expected the id of an AnimationClip");
    const ResolvedReference clip = m_Context.resolve(id.get<std::string>(), field);
    if (clip.classID != AnimationClip::kClassID)
        Fail(field, "\"" + id.get<std::string>() + "\" is not an AnimationClip");
    m_Clips.push_back(PPtr<AnimationClip>(clip.instanceID));
    return std::uint32_t(m_Clips.size() - 1);
}

// Used for the transitions of states and for those from any state; the caller chooses the id. The
// destination is looked up by name in the same machine only.
TransitionConstant* ControllerBuilder::BuildTransition(const MachineEntry& machine, const json& source, std::uint32_t id,
                                                       const std::string& field)
{
    CheckKeys(source, {"to", "duration", "offset", "atomic", "toSelf", "exitTime", "conditions"}, field);
    const std::string to = Text(source, "to", field, true);
    const auto destination = machine.stateIndex.find(to);
    if (destination == machine.stateIndex.end())
        Fail(field + ".to", "no state is named \"" + to + "\"");
    TransitionConstant* transition = New<TransitionConstant>();
    transition->m_DestinationState = destination->second;
    transition->m_ID = id;
    transition->m_TransitionDuration = Number(source, "duration", 0, field);
    transition->m_TransitionOffset = Number(source, "offset", 0, field);
    if (!(transition->m_TransitionDuration >= 0))
        Fail(field + ".duration", "expected a duration of 0 or more");
    transition->m_Atomic = Flag(source, "atomic", field);
    transition->m_CanTransitionToSelf = Flag(source, "toSelf", field);

    std::vector<ConditionConstant*> conditions;
    const json& list = List(source, "conditions", field);
    for (std::size_t c = 0; c < list.size(); ++c)
        conditions.push_back(BuildCondition(list[c], field + ".conditions[" + std::to_string(c) + "]"));
    // The exit time is stored as one more condition after the written ones. A transition with two
    // conditions and an exit time therefore has a count of 3, and one with neither has a count of
    // 0 and a null array.
    if (source.contains("exitTime"))
    {
        // The exit time goes into the last field and the threshold stays 0, the reverse of what
        // BuildCondition stores.
        ConditionConstant* exit = New<ConditionConstant>();
        *exit = ConditionConstant{kConditionExitTime, 0, 0, Number(source, "exitTime", 0, field)};
        conditions.push_back(exit);
    }
    PointAt(transition->m_ConditionCount, transition->m_ConditionConstantArray, conditions);
    return transition;
}

// The parameter is looked up before the mode is accepted, because which modes are allowed depends
// on its type.
ConditionConstant* ControllerBuilder::BuildCondition(const json& source, const std::string& field)
{
    // Each mode with the parameter types it reads (a second type of 0: none).
    struct Mode
    {
        std::string_view name;
        std::uint32_t mode;
        std::uint32_t types[2];
        // The test for 0 keeps a parameter type of 0 from matching the filler in the second place
        // of "equals" and "notEqual".
        bool Reads(std::uint32_t type) const { return type != 0 && (types[0] == type || types[1] == type); }
    };
    // Floats can be compared with "greater" and "less" but not tested for equality. Bools and
    // triggers take only "if" and "ifNot".
    static constexpr Mode kModes[] = {
        {"if", kConditionIf, {kBoolType, kTriggerType}},
        {"ifNot", kConditionIfNot, {kBoolType, kTriggerType}},
        {"greater", kConditionGreater, {kFloatType, kInt32Type}},
        {"less", kConditionLess, {kFloatType, kInt32Type}},
        {"equals", kConditionEquals, {kInt32Type, 0}},
        {"notEqual", kConditionNotEqual, {kInt32Type, 0}},
    };
    CheckKeys(source, {"mode", "parameter", "threshold"}, field);
    const std::string modeName = Text(source, "mode", field, true);
    const auto mode = std::find_if(std::begin(kModes), std::end(kModes),
                                   [&modeName](const Mode& entry) { return entry.name == modeName; });
    if (mode == std::end(kModes))
        Fail(field + ".mode", "expected \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
    if (!source.contains("parameter"))
        Fail(field + ".parameter", "a condition names the parameter it reads");
    const ParameterEntry& parameter = Parameter(source["parameter"], field + ".parameter");
    if (!mode->Reads(parameter.type))
        Fail(field + ".mode", "\"" + modeName + "\" does not fit the parameter \"" +
                                  source["parameter"].get<std::string>() + "\"'s type");
    // A threshold that is not written is stored as 0, so "greater" without one tests against 0.
    ConditionConstant* condition = New<ConditionConstant>();
    *condition = ConditionConstant{mode->mode, parameter.id, Number(source, "threshold", 0, field), 0};
    return condition;
}

// The reference stays valid for the rest of the build, as m_Parameters does not change after
// ReadParameters.
const ParameterEntry& ControllerBuilder::Parameter(const json& name, const std::string& field) const
{
    if (!name.is_string())
        Fail(field, "expected a parameter name");
    const auto found = m_Parameters.find(name.get<std::string>());
    if (found == m_Parameters.end())
        Fail(field, "no parameter is named \"" + name.get<std::string>() + "\"");
    return found->second;
}
} // namespace

// Replaces whatever the controller held. If the build fails, the last SetController is not reached
// and the controller is left with the null constant set at the start.
void ImportController(AnimatorController& controller, const json& entry, const FieldContext& context)
{
    // The constant is laid out afresh in the controller's allocator.
    controller.SetController(nullptr, 0, {}, {});
    // The controller must have let go of its old constant before this, because that constant's
    // memory comes from the same allocator.
    controller.GetAllocator().Reset();
    ControllerBuilder builder(controller, context);
    ControllerConstant* constant = builder.Build(entry);
    // Size, names and clips are complete only once Build has returned. The clips are moved out,
    // after which the builder is of no further use.
    controller.SetController(constant, std::uint32_t(builder.Size() + 64), builder.Names(), builder.TakeClips());
}
