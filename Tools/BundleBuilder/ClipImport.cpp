/*
 * Reads the authored JSON of an animation clip and fills an AnimationClip from it. ClipReader
 * checks the JSON and turns each curve into an AuthoredCurve whose slopes are all known; from
 * there the data takes two paths. For every kind of clip the curves go into the clip's editable
 * lists, split by type. For muscle-space clips they are also flattened into one-component curves,
 * sorted into streamed and constant ones, and packed into a constant in the clip's own allocator.
 * That constant finds its curves by number, so bindings, stream, constant values, start and stop
 * values and slot indexes must all keep the same order.
 */
#include "Tools/BundleBuilder/ClipImport.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/dozivar/animation/ClipCurveNames.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Renderers/Sprites/RendererAnimationBinding.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <memory>
#include <new>

using nlohmann::json;

namespace
{
// The wrap mode given to a clip with "loop": true; other clips get 0. The muscle constant carries
// the loop flag separately.
constexpr int kLoopingClipWrapMode = 2;

// One authored key of a curve with `width` components.
struct AuthoredKey
{
    float time = 0;
    // Each holds one entry per component. The slopes are empty when the key gave none, and
    // FillLinearSlopes fills them before the curve leaves the reader, so later code indexes them
    // without a test.
    std::vector<float> value, inSlope, outSlope;
};

// One authored curve: float components, or sprite keys.
struct AuthoredCurve
{
    std::string path;
    std::string property;
    int classID = 0;
    // Its size is the width that every key of the curve must have.
    std::vector<std::string> componentNames; // "" for a single float
    std::vector<AuthoredKey> keys;
    // Used in place of keys when isObjectCurve is set; the other list then stays empty.
    std::vector<std::pair<float, int>> objectKeys; // time, instance ID
    bool isObjectCurve = false;
    std::int32_t muscleSlot = -1; // an animator muscle-clip slot, named by the property
};

class ClipReader
{
public:
    // Keeps a reference to the context, which therefore has to outlive the reader.
    explicit ClipReader(const FieldContext& context) : m_Context(context) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const { m_Context.Fail(field, message); }

    float Number(const json& value, const std::string& field) const
    {
        if (!value.is_number())
            Fail(field, "expected a number");
        return value.get<float>();
    }

    const std::string& Text(const json& value, const std::string& field) const
    {
        if (!value.is_string())
            Fail(field, "expected a string");
        return value.get_ref<const std::string&>();
    }

    // A width of 1 accepts both a bare number and a list of one, so [0, 5] and [0, [5]] are the
    // same key. Wider curves need a list of exactly that many numbers.
    std::vector<float> Components(const json& value, std::size_t width, const std::string& field) const
    {
        if (width == 1 && value.is_number())
            return {value.get<float>()};
        if (!value.is_array() || value.size() != width)
            Fail(field, width == 1 ? "expected a number" : "expected " + std::to_string(width) + " numbers");
        std::vector<float> out;
        for (std::size_t i = 0; i < width; ++i)
            out.push_back(Number(value[i], field));
        return out;
    }

    // The property's components from the class's type tree: the children of
    // a structure of floats, or the property itself.
    std::vector<std::string> PropertyComponents(int classID, const std::string& className, const std::string& property,
                                                const std::string& field, bool& isObjectReference)
    {
        const TypeTree& tree = TreeOf(classID, className, field);
        const TypeTree* node = FindTypeTreeByPath(tree, property);
        if (node == nullptr)
            Fail(field, "the class " + className + " has no property \"" + property + "\"");
        const std::string type = node->m_Type.c_str();
        isObjectReference = type.starts_with("PPtr<");
        // A property without children counts as a single component whatever its type, so the test
        // for floats below applies just to structures. A reference does have children in the tree
        // but is animated as a whole, hence the second condition.
        if (node->m_Children.empty() || isObjectReference)
            return {""};
        std::vector<std::string> names;
        for (const TypeTree& child : node->m_Children)
        {
            if (std::string(child.m_Type.c_str()) != "float")
                Fail(field, "the property \"" + property + "\" is not made of floats");
            names.push_back(child.m_Name.c_str());
        }
        return names;
    }

    // Reads one curve and picks the key format by its property: object references take "sprites",
    // everything else takes "keys". A missing path is the empty one, which means the animated
    // object itself.
    AuthoredCurve ReadCurve(const json& curve, const std::string& field)
    {
        if (!curve.is_object())
            Fail(field, "expected a JSON object");
        AuthoredCurve out;
        out.path = curve.contains("path") ? Text(curve["path"], field + ".path") : "";
        if (!curve.contains("component"))
            Fail(field + ".component", "a curve names the component class it animates");
        const std::string& className = Text(curve["component"], field + ".component");
        out.classID = Object::StringToClassID(className);
        if (out.classID < 0)
            Fail(field + ".component", "unknown class \"" + className + "\"");
        if (!curve.contains("property"))
            Fail(field + ".property", "a curve names the property it animates");
        out.property = Text(curve["property"], field + ".property");
        // An animator curve names a muscle slot and not a serialized property, so the class's type
        // tree is not asked.
        if (out.classID == Animator::kClassID)
            ReadMuscleSlot(out, field);
        else
            out.componentNames =
                PropertyComponents(out.classID, className, out.property, field + ".property", out.isObjectCurve);
        if (out.isObjectCurve)
            ReadSpriteKeys(curve, out, field);
        else
            ReadFloatKeys(curve, out, field);
        return out;
    }

    // An animator curve drives one muscle-clip slot ("RootT.y", a muscle's
    // name, ...) of the animator's own human.
    void ReadMuscleSlot(AuthoredCurve& out, const std::string& field) const
    {
        if (!out.path.empty())
            Fail(field + ".path", "a muscle curve belongs to the animator itself and has no path");
        // Slots are found by the checksum of their name; the same checksum becomes the binding's
        // attribute in BindingOf.
        out.muscleSlot = dozivar::FindClipCurveSlot(ComputeCRC32(out.property));
        if (out.muscleSlot < 0)
            Fail(field + ".property", "the animator has no muscle curve \"" + out.property + "\"");
        out.componentNames = {""};
    }

    void ReadFloatKeys(const json& curve, AuthoredCurve& out, const std::string& field)
    {
        if (!curve.contains("keys") || !curve["keys"].is_array() || curve["keys"].empty())
            Fail(field + ".keys", "expected a list of keys [time, value] or [time, value, inSlope, outSlope]");
        // Taken from the components found in the type tree, so a three-component property makes
        // every value and every slope a list of three.
        const std::size_t width = out.componentNames.size();
        for (std::size_t k = 0; k < curve["keys"].size(); ++k)
        {
            const json& key = curve["keys"][k];
            const std::string keyField = field + ".keys[" + std::to_string(k) + "]";
            if (!key.is_array() || (key.size() != 2 && key.size() != 4))
                Fail(keyField, "expected [time, value] or [time, value, inSlope, outSlope]");
            AuthoredKey authored;
            authored.time = Number(key[0], keyField);
            authored.value = Components(key[1], width, keyField);
            if (key.size() == 4)
            {
                authored.inSlope = Components(key[2], width, keyField);
                authored.outSlope = Components(key[3], width, keyField);
            }
            // Times must rise strictly, as slopes and cubics divide by the difference between
            // neighbours. The test is made on floats, so two times that round to the same float
            // are refused too; written with the negation, it also refuses anything that does not
            // compare as greater.
            if (!out.keys.empty() && !(authored.time > out.keys.back().time))
                Fail(keyField, "keys out of time order");
            out.keys.push_back(std::move(authored));
        }
        FillLinearSlopes(out.keys, width);
    }

    void ReadSpriteKeys(const json& curve, AuthoredCurve& out, const std::string& field)
    {
        if (out.classID != SpriteRenderer::kClassID || out.property != "m_Sprite")
            Fail(field + ".property", "object keys animate only a SpriteRenderer's m_Sprite");
        if (!curve.contains("sprites") || !curve["sprites"].is_array() || curve["sprites"].empty())
            Fail(field + ".sprites", "expected a list of sprite keys [time, \"sprite id\"]");
        for (std::size_t k = 0; k < curve["sprites"].size(); ++k)
        {
            const json& key = curve["sprites"][k];
            const std::string keyField = field + ".sprites[" + std::to_string(k) + "]";
            if (!key.is_array() || key.size() != 2)
                Fail(keyField, "expected [time, \"sprite id\"]");
            const float time = Number(key[0], keyField);
            // Resolving also records the sprite as a reference of the clip when the context is the
            // builder's, which lets the clip's file name the sprite's file as an external.
            const ResolvedReference sprite = m_Context.resolve(Text(key[1], keyField), keyField);
            if (sprite.classID != Sprite::kClassID)
                Fail(keyField, "\"" + key[1].get<std::string>() + "\" is not a sprite");
            if (!out.objectKeys.empty() && !(time > out.objectKeys.back().first))
                Fail(keyField, "keys out of time order");
            out.objectKeys.emplace_back(time, sprite.instanceID);
        }
    }

    // Slopes not given run straight to the neighbouring keys.
    static void FillLinearSlopes(std::vector<AuthoredKey>& keys, std::size_t width)
    {
        // For keys (0, 0), (1, 2), (3, 2) without slopes, the first gets in and out 2, the second
        // in 2 and out 0, the third 0 and 0. Values alone are read here, so the order of the loop
        // does not affect the result.
        for (std::size_t k = 0; k < keys.size(); ++k)
        {
            // In and out slopes are given together or not at all, so testing one of them is
            // enough. An authored key keeps its slopes even if its neighbours are computed.
            if (!keys[k].inSlope.empty())
                continue;
            keys[k].inSlope.assign(width, 0.0f);
            keys[k].outSlope.assign(width, 0.0f);
            for (std::size_t c = 0; c < width; ++c)
            {
                if (k > 0)
                    keys[k].inSlope[c] = (keys[k].value[c] - keys[k - 1].value[c]) / (keys[k].time - keys[k - 1].time);
                if (k + 1 < keys.size())
                    keys[k].outSlope[c] = (keys[k + 1].value[c] - keys[k].value[c]) / (keys[k + 1].time - keys[k].time);
                // The outer sides have no neighbour and copy the inner slope. A single key is both
                // first and last, and keeps 0 on both sides, which makes its curve constant.
                if (k == 0)
                    keys[k].inSlope[c] = keys[k].outSlope[c];
                if (k + 1 == keys.size())
                    keys[k].outSlope[c] = keys[k].inSlope[c];
            }
        }
    }

    // Reads one event; time and a non-empty function name are required, and each parameter that is
    // not given keeps the default of AnimationEvent.
    AnimationEvent ReadEvent(const json& event, const std::string& field)
    {
        if (!event.is_object())
            Fail(field, "expected a JSON object");
        AnimationEvent out;
        if (!event.contains("time"))
            Fail(field + ".time", "an event needs its time");
        out.time = Number(event["time"], field + ".time");
        if (!event.contains("function") || !event["function"].is_string() || event["function"].get<std::string>().empty())
            Fail(field + ".function", "an event names the function it calls");
        out.functionName = event["function"].get<std::string>().c_str();
        if (event.contains("string"))
            out.data = Text(event["string"], field + ".string").c_str();
        if (event.contains("float"))
            out.floatParameter = Number(event["float"], field + ".float");
        if (event.contains("int"))
        {
            if (!event["int"].is_number_integer())
                Fail(field + ".int", "expected an integer");
            out.intParameter = event["int"].get<std::int32_t>();
        }
        if (event.contains("object"))
            out.objectReferenceParameter =
                PPtr<Object>(m_Context.resolve(Text(event["object"], field + ".object"), field + ".object").instanceID);
        return out;
    }

private:
    // Makes the type tree of a class from a sample object, which is destroyed at once, and keeps
    // the tree for as long as the reader lives. Callers hold nodes inside the tree, so it has to
    // stay in the map and must not be rebuilt per curve.
    const TypeTree& TreeOf(int classID, const std::string& className, const std::string& field)
    {
        auto found = m_Trees.find(classID);
        if (found != m_Trees.end())
            return *found->second;
        Object* sample = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (sample == nullptr)
            Fail(field, "the class " + className + " cannot be made in this build");
        auto tree = std::make_unique<TypeTree>();
        GenerateTypeTree(*sample, *tree);
        DestroySingleObject(sample);
        return *m_Trees.emplace(classID, std::move(tree)).first->second;
    }

    const FieldContext& m_Context;
    std::map<int, std::unique_ptr<TypeTree>> m_Trees;
};

// Takes one component out of a curve as a float curve of its own, with the slopes of the same
// component.
AnimationCurve ToFloatCurve(const AuthoredCurve& curve, std::size_t component)
{
    AnimationCurve out;
    for (const AuthoredKey& key : curve.keys)
    {
        Keyframe frame(key.time, key.value[component]);
        frame.inSlope = key.inSlope[component];
        frame.outSlope = key.outSlope[component];
        out.AddKey(frame);
    }
    return out;
}

// T is indexed up to the width of the keys, so the caller has to match the type to the number of
// components: 3 for Vector3Curve, 4 for QuaternionCurve.
template<class T> void AddVectorKeys(AnimationCurveTpl<T>& out, const AuthoredCurve& curve)
{
    for (const AuthoredKey& key : curve.keys)
    {
        KeyframeTpl<T> frame;
        frame.time = key.time;
        for (std::size_t c = 0; c < key.value.size(); ++c)
        {
            frame.value[int(c)] = key.value[c];
            frame.inSlope[int(c)] = key.inSlope[c];
            frame.outSlope[int(c)] = key.outSlope[c];
        }
        out.AddKey(frame);
    }
}

// Puts a curve into the clip list that fits it: object references, positions, scales, rotations,
// or plain floats. ImportClip does this for all kinds of clip, before it asks for the clip's time
// range.
void AddLegacyCurve(AnimationClip& clip, const AuthoredCurve& curve)
{
    if (curve.isObjectCurve)
    {
        PPtrCurve out;
        out.path = curve.path.c_str();
        out.attribute = curve.property.c_str();
        out.classID = curve.classID;
        for (const auto& [time, instanceID] : curve.objectKeys)
            out.curve.push_back(PPtrKeyframe{time, PPtr<Object>(instanceID)});
        clip.GetPPtrCurves().push_back(std::move(out));
        return;
    }
    // The component count is tested as well as the name, because AddVectorKeys writes as many
    // elements as a key holds.
    if (curve.classID == Transform::kClassID && (curve.property == "m_LocalPosition" || curve.property == "m_LocalScale") &&
        curve.componentNames.size() == 3)
    {
        Vector3Curve out;
        out.path = curve.path.c_str();
        AddVectorKeys(out.curve, curve);
        (curve.property == "m_LocalPosition" ? clip.GetPositionCurves() : clip.GetScaleCurves()).push_back(std::move(out));
        return;
    }
    if (curve.classID == Transform::kClassID && curve.property == "m_LocalRotation" && curve.componentNames.size() == 4)
    {
        QuaternionCurve out;
        out.path = curve.path.c_str();
        AddVectorKeys(out.curve, curve);
        clip.GetRotationCurves().push_back(std::move(out));
        return;
    }
    // What fits no typed list is split into one float curve per component: a property P with
    // components x and y becomes "P.x" and "P.y", and a single float keeps the name P. Muscle
    // curves come this way too, under the Animator class.
    for (std::size_t c = 0; c < curve.componentNames.size(); ++c)
    {
        FloatCurve out;
        out.path = curve.path.c_str();
        out.attribute = (curve.componentNames[c].empty() ? curve.property : curve.property + "." + curve.componentNames[c]).c_str();
        out.classID = curve.classID;
        out.curve = ToFloatCurve(curve, c);
        clip.GetFloatCurves().push_back(std::move(out));
    }
}

// One muscle-clip curve: its keys as (time, value, in, out); a stepped
// curve holds each value until the next key.
struct MuscleCurve
{
    std::vector<AuthoredKey> keys; // one component each
    bool stepped = false;
    // Tells whether the first value can stand for the whole curve. Keys (0, 5) and (1, 5) with
    // zero slopes are constant; with a slope of 1 at either key the curve leaves 5 in between and
    // is not. A stepped curve ignores its slopes.
    bool IsConstant() const
    {
        for (const AuthoredKey& key : keys)
            if (key.value[0] != keys[0].value[0] || (!stepped && (key.inSlope[0] != 0 || key.outSlope[0] != 0)))
                return false;
        return true;
    }
};

// The curves of one binding, kept next to each other.
struct MuscleUnit
{
    GenericBinding binding;
    std::vector<MuscleCurve> curves;
    // The slot in the muscle constant's index array that this unit's curve feeds, or -1 for a unit
    // that is not a muscle.
    std::int32_t muscleSlot = -1;
    // One moving curve makes the whole unit count as moving. A position that changes only in x
    // keeps its y and z in the stream as well, so that the binding's curves stay next to each
    // other.
    bool IsConstant() const
    {
        return std::all_of(curves.begin(), curves.end(), [](const MuscleCurve& c) { return c.IsConstant(); });
    }
};

GenericBinding BindingOf(const AuthoredCurve& curve, const std::string& attribute)
{
    GenericBinding binding;
    // 0 stands for the animated object itself; other paths are stored as checksums.
    binding.path = curve.path.empty() ? 0 : ComputeCRC32(curve.path);
    binding.classID = std::uint16_t(curve.classID);
    if (curve.isObjectCurve)
    {
        // A sprite binding is resolved by the sprite renderer's own binding code, which fills in
        // the attribute.
        binding.customType = std::uint8_t(kSpriteRendererBindingType);
        binding.isPPtrCurve = 1;
        SpriteRendererAnimationBinding().ResolveAttribute(curve.property, true, &binding);
    }
    else if (curve.muscleSlot >= 0)
    {
        // The custom type tells an animator's muscle from an ordinary property, as both use the
        // checksum of their name as the attribute.
        binding.customType = kAnimatorMuscleCustomType;
        binding.attribute = ComputeCRC32(attribute);
    }
    else if (curve.classID == Transform::kClassID && curve.property == "m_LocalPosition")
        binding.attribute = kTransformPosition;
    else if (curve.classID == Transform::kClassID && curve.property == "m_LocalRotation")
        binding.attribute = kTransformRotation;
    else if (curve.classID == Transform::kClassID && curve.property == "m_LocalScale")
        binding.attribute = kTransformScale;
    else
        binding.attribute = ComputeCRC32(attribute);
    return binding;
}

// Groups the curves by binding and orders the groups. A transform property with several components
// becomes one unit with all its curves, while another property gets one unit per component. Sprite
// curves turn into stepped curves of numbers that index the mapping, which this function extends.
std::vector<MuscleUnit> MuscleUnits(const std::vector<AuthoredCurve>& curves, DynamicArray<PPtr<Object>>& mapping)
{
    std::vector<MuscleUnit> units;
    for (const AuthoredCurve& curve : curves)
    {
        const bool transform = curve.classID == Transform::kClassID && curve.componentNames.size() > 1;
        if (curve.isObjectCurve)
        {
            MuscleUnit unit{BindingOf(curve, curve.property), {}};
            MuscleCurve stepped;
            stepped.stepped = true;
            for (const auto& [time, instanceID] : curve.objectKeys)
            {
                // Each sprite is listed once, and the list is shared by all sprite curves of the
                // clip. Keys showing A, B, A give the mapping A, B and the values 0, 1, 0.
                auto at = std::find(mapping.begin(), mapping.end(), PPtr<Object>(instanceID));
                if (at == mapping.end())
                {
                    mapping.push_back(PPtr<Object>(instanceID));
                    // Taken again after the insertion, which may move the array's storage.
                    at = mapping.end() - 1;
                }
                stepped.keys.push_back(AuthoredKey{time, {float(at - mapping.begin())}, {0}, {0}});
            }
            unit.curves.push_back(std::move(stepped));
            units.push_back(std::move(unit));
            continue;
        }
        for (std::size_t c = 0; c < curve.componentNames.size(); ++c)
        {
            const std::string attribute =
                curve.componentNames[c].empty() ? curve.property : curve.property + "." + curve.componentNames[c];
            // For a transform property the first component opens the unit and the others join it;
            // otherwise each component opens its own.
            if (c == 0 || !transform)
                units.push_back(MuscleUnit{BindingOf(curve, attribute), {}, curve.muscleSlot});
            MuscleCurve one;
            for (const AuthoredKey& key : curve.keys)
                one.keys.push_back(AuthoredKey{key.time, {key.value[c]}, {key.inSlope[c]}, {key.outSlope[c]}});
            units.back().curves.push_back(std::move(one));
        }
    }
    // Key-stream curves first, then the constants: the order of the bindings.
    std::stable_partition(units.begin(), units.end(), [](const MuscleUnit& unit) { return !unit.IsConstant(); });
    // The reordering is stable, so moving and constant units each keep the authored order among
    // themselves.
    return units;
}

// Frames of (curve, cubic) keys in ascending time, each key holding its
// curve until the curve's next key; the last frame lies at +infinity.
std::vector<std::uint32_t> KeyStream(const std::vector<const MuscleCurve*>& curves)
{
    // One key of one curve: the value at t seconds after the key is a*t^3 + b*t^2 + c*t + d.
    struct StreamKey
    {
        std::uint32_t curve;
        float a, b, c, d;
    };
    // Keys of different curves at exactly the same time share a frame. Within a frame they lie in
    // ascending curve order because the outer loop goes by curve, and a curve has at most one key
    // there since its times rise strictly.
    std::map<float, std::vector<StreamKey>> frames;
    for (std::uint32_t index = 0; index < curves.size(); ++index)
    {
        const std::vector<AuthoredKey>& keys = curves[index]->keys;
        for (std::size_t k = 0; k < keys.size(); ++k)
        {
            const float p0 = keys[k].value[0];
            // With a, b and c at 0 the key holds its value; this is what the last key of a curve
            // and every key of a stepped curve keep.
            StreamKey key{index, 0, 0, 0, p0};
            if (k + 1 < keys.size() && !curves[index]->stepped)
            {
                const float dt = keys[k + 1].time - keys[k].time;
                const float p1 = keys[k + 1].value[0];
                const float m0 = keys[k].outSlope[0];
                const float m1 = keys[k + 1].inSlope[0];
                // Cubic Hermite coefficients for the span to the next key. From 0 to 4 in 2
                // seconds with flat slopes, b is 3 and a is -1, which gives 2 after one second and
                // 4 after two. With both slopes at the straight line's 2, a and b become 0.
                key.c = m0;
                key.b = (3 * (p1 - p0) / dt - 2 * m0 - m1) / dt;
                key.a = (m0 + m1 - 2 * (p1 - p0) / dt) / (dt * dt);
            }
            frames[keys[k].time].push_back(key);
        }
    }
    std::vector<std::uint32_t> words;
    for (const auto& [time, keys] : frames)
    {
        // A frame is its time, its number of keys and five words per key, floats being stored by
        // their bits. One curve with two keys takes two frames of 7 words and the closing 2, so 16
        // in all.
        words.push_back(std::bit_cast<std::uint32_t>(time));
        words.push_back(std::uint32_t(keys.size()));
        for (const StreamKey& key : keys)
            for (std::uint32_t word : {key.curve, std::bit_cast<std::uint32_t>(key.a), std::bit_cast<std::uint32_t>(key.b),
                                       std::bit_cast<std::uint32_t>(key.c), std::bit_cast<std::uint32_t>(key.d)})
                words.push_back(word);
    }
    words.push_back(std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity()));
    words.push_back(0);
    return words;
}

// Counts how much of the clip's allocator the constant took.
template<class T> T* AllocateArrayIn(dozivar::memory::ChainedAllocator& allocator, std::size_t count, std::size_t& used)
{
    // An empty array takes no memory and is a null pointer; its user must go by the stored count.
    if (count == 0)
        return nullptr;
    // Repeats in the tally the 4-byte alignment asked of the allocator: with 101 bytes used, three
    // floats bring it to 104 + 12 = 116.
    used = dozivar::memory::AlignUp(used, 4) + sizeof(T) * count;
    T* elements = allocator.AllocateArray<T>(count, 4);
    if (elements == nullptr)
        throw std::bad_alloc();
    return elements;
}

// The seven root-motion curves: the authored translation's three, then a
// rotation held at the identity.
std::vector<MuscleCurve> MotionCurves(const AuthoredCurve& motion)
{
    // The motion must have three components, which ImportClip ensures by reading it as a position
    // curve.
    std::vector<MuscleCurve> curves(dozivar::kSlotsPerXform);
    for (std::size_t c = 0; c < 3; ++c)
        for (const AuthoredKey& key : motion.keys)
            curves[c].keys.push_back(AuthoredKey{key.time, {key.value[c]}, {key.inSlope[c]}, {key.outSlope[c]}});
    // Slots 3 to 5 are 0 and slot 6 is 1, the identity quaternion. One key each is enough, as a
    // curve's last key holds its value.
    for (std::size_t c = 3; c < dozivar::kSlotsPerXform; ++c)
        curves[c].keys.push_back(AuthoredKey{0, {c == 6 ? 1.0f : 0.0f}, {0}, {0}});
    return curves;
}

dozivar::float4 MotionKeyPosition(const AuthoredKey& key)
{
    return dozivar::float4(key.value[0], key.value[1], key.value[2], 0);
}

// The clip's range, widened to the motion's keys; a clip that only moves
// its root lasts from its first motion key to its last.
std::pair<float, float> MuscleTimeRange(AnimationClip& clip, const AuthoredCurve* motion,
                                        const std::vector<AuthoredCurve>& curves, const std::vector<AnimationEvent>& events)
{
    // Relies on the clip's curve lists and events having been set already. Curves over 0 to 1 with
    // motion keys from 0.5 to 2 give the range 0 to 2.
    std::pair<float, float> range = clip.GetTimeRange();
    if (motion == nullptr)
        return range;
    const std::pair<float, float> keys{motion->keys.front().time, motion->keys.back().time};
    // With no other content the clip's own range says nothing about the motion, so it must not
    // widen the result.
    if (curves.empty() && events.empty())
        return keys;
    return {std::min(range.first, keys.first), std::max(range.second, keys.second)};
}

// The body root and feet at the clip's start, and the pose difference from
// its stop back to its start, read from the muscle curves' first and last keys.
void SetHumanPosesAtStartAndStop(dozivar::ClipMuscleConstant& constant)
{
    // Needs the constant's value deltas and its slot indexes, because the poses are read through
    // them; this is why it is called near the end of BuildMuscleConstant.
    dozivar::HumanPose start, stop;
    dozivar::GetHumanPoseAtStart(constant, start);
    std::vector<float> stopValues(constant.m_ValueArrayDeltaCount);
    for (std::size_t i = 0; i < stopValues.size(); ++i)
        stopValues[i] = constant.m_ValueArrayDelta.Get()[i].m_Stop;
    dozivar::GetHumanPose(constant, stopValues.data(), stop);
    constant.m_StartX = start.m_RootX;
    constant.m_LeftFootStartX = start.m_GoalArray[0].m_X;
    constant.m_RightFootStartX = start.m_GoalArray[1].m_X;
    dozivar::HumanPoseSub(constant.m_DeltaPose, start, stop);
}

// Packs the curves into a muscle constant and hands it to the clip. The steps are to number the
// curves, lay out the constant and its arrays in the clip's allocator, and then set the slot
// indexes that point at the numbers.
void BuildMuscleConstant(AnimationClip& clip, const std::vector<AuthoredCurve>& curves, const AuthoredCurve* motion,
                         bool loop, std::pair<float, float> range)
{
    AnimationClipBindingConstant& bindings = clip.GetBindingConstant();
    const std::vector<MuscleUnit> units = MuscleUnits(curves, bindings.pptrCurveMapping);
    // These lists point into units and motionCurves, so neither vector may change or go away
    // before the arrays have been written.
    std::vector<const MuscleCurve*> streamed, constants;
    // Where each muscle slot's curve went: its list and place in it.
    struct SlotCurve
    {
        std::int32_t slot;
        bool constant;
        std::size_t place;
    };
    std::vector<SlotCurve> slotCurves;
    for (const MuscleUnit& unit : units)
    {
        bindings.genericBindings.push_back(unit.binding);
        // The motion curves follow the bindings' curves, so with motion every
        // binding curve goes into the stream to keep the bindings' order.
        const bool constant = unit.IsConstant() && motion == nullptr;
        std::vector<const MuscleCurve*>& list = constant ? constants : streamed;
        // The place is taken before the unit's curves are added and is thus the index of its first
        // one; a muscle unit has just that one.
        if (unit.muscleSlot >= 0)
            slotCurves.push_back({unit.muscleSlot, constant, list.size()});
        for (const MuscleCurve& curve : unit.curves)
            list.push_back(&curve);
    }
    const std::vector<MuscleCurve> motionCurves = motion != nullptr ? MotionCurves(*motion) : std::vector<MuscleCurve>();
    // The motion's seven curves follow whatever is streamed so far: after 5 binding curves they
    // are numbers 5 to 11.
    const std::int32_t firstMotionCurve = std::int32_t(streamed.size());
    for (const MuscleCurve& curve : motionCurves)
        streamed.push_back(&curve);

    dozivar::memory::ChainedAllocator& allocator = clip.GetMuscleClipAllocator();
    // Everything the constant points to comes from this allocator, so nothing allocated below is
    // freed one by one.
    allocator.Reset();
    // Counts the bytes of the constant and its parts; the clip is told this size at the end.
    std::size_t used = sizeof(dozivar::ClipMuscleConstant);
    void* memory = allocator.Allocate(sizeof(dozivar::ClipMuscleConstant), 16);
    if (memory == nullptr)
        throw std::bad_alloc();
    auto* constant = new (memory) dozivar::ClipMuscleConstant();
    used = dozivar::memory::AlignUp(used, 4) + sizeof(dozivar::Clip);
    void* clipMemory = allocator.Allocate<dozivar::Clip>();
    if (clipMemory == nullptr)
        throw std::bad_alloc();
    auto* data = new (clipMemory) dozivar::Clip();
    constant->m_Clip = data;

    // Without streamed curves the stream is empty and has not even its closing frame.
    const std::vector<std::uint32_t> words = streamed.empty() ? std::vector<std::uint32_t>() : KeyStream(streamed);
    data->m_StreamedClip.dataSize = std::uint32_t(words.size());
    data->m_StreamedClip.curveCount = std::uint32_t(streamed.size());
    std::uint32_t* stream = AllocateArrayIn<std::uint32_t>(allocator, words.size(), used);
    std::copy(words.begin(), words.end(), stream);
    data->m_StreamedClip.data = stream;
    data->m_ConstantClip.dataSize = std::uint32_t(constants.size());
    // One float per constant curve; the first key's value is the value of the whole curve, since
    // IsConstant was true for it.
    float* values = AllocateArrayIn<float>(allocator, constants.size(), used);
    for (std::size_t i = 0; i < constants.size(); ++i)
        values[i] = constants[i]->keys[0].value[0];
    data->m_ConstantClip.data = values;

    const std::size_t curveCount = streamed.size() + constants.size();
    constant->m_ValueArrayDeltaCount = std::uint32_t(curveCount);
    dozivar::ValueDelta* deltas = AllocateArrayIn<dozivar::ValueDelta>(allocator, curveCount, used);
    for (std::size_t i = 0; i < curveCount; ++i)
    {
        // Curve numbers run through the streamed list and then the constants. With 5 streamed and
        // 2 constant curves, number 6 is constants[1].
        const MuscleCurve& curve = *(i < streamed.size() ? streamed[i] : constants[i - streamed.size()]);
        // The start and stop values are those of the curve's first and last keys, even if the
        // clip's range reaches beyond them.
        deltas[i] = dozivar::ValueDelta{curve.keys.front().value[0], curve.keys.back().value[0]};
    }
    constant->m_ValueArrayDelta = deltas;
    constant->m_StartTime = range.first;
    constant->m_StopTime = range.second;
    constant->m_LoopTime = loop;
    // Motion belongs to generic clips and muscle slots to humanoid ones, as ImportClip enforces,
    // so one clip does not go through both ways of setting indexes.
    if (motion != nullptr)
    {
        for (std::uint32_t i = 0; i < dozivar::kSlotsPerXform; ++i)
            constant->m_IndexArray[dozivar::kMotionSlot + i] = firstMotionCurve + std::int32_t(i);
        constant->m_MotionStartX.t = MotionKeyPosition(motion->keys.front());
        constant->m_MotionStopX.t = MotionKeyPosition(motion->keys.back());
    }
    // Constant curves are numbered after every streamed one.
    for (const SlotCurve& curve : slotCurves)
        constant->m_IndexArray[std::uint32_t(curve.slot)] =
            std::int32_t(curve.constant ? streamed.size() + curve.place : curve.place);
    if (clip.GetAnimationType() == AnimationClip::kHumanoid)
        SetHumanPosesAtStartAndStop(*constant);
    clip.SetMuscleConstant(constant, std::uint32_t(used + 64));
}
} // namespace

// Fills the clip from its "clip" section. The order matters: the curve lists and the events are
// set first, then the clip wakes, and last the time range and the muscle constant are made from
// them. A fault throws and can leave the clip half filled, so the caller has to give it up.
void ImportClip(AnimationClip& clip, const json& entry, const FieldContext& context)
{
    ClipReader reader(context);
    if (!entry.is_object())
        reader.Fail("clip", "expected a JSON object");
    // An unknown name is an error, so a misspelled field is reported and not silently dropped.
    for (const auto& [name, value] : entry.items())
        if (name != "sampleRate" && name != "loop" && name != "kind" && name != "curves" && name != "events" &&
            name != "motion")
            reader.Fail("clip." + name, "unknown clip field");
    if (entry.contains("sampleRate"))
    {
        const float rate = reader.Number(entry["sampleRate"], "clip.sampleRate");
        if (!(rate > 0))
            reader.Fail("clip.sampleRate", "expected a positive number");
        clip.SetSampleRate(rate);
    }
    bool loop = false;
    if (entry.contains("loop"))
    {
        if (!entry["loop"].is_boolean())
            reader.Fail("clip.loop", "expected true or false");
        loop = entry["loop"].get<bool>();
    }
    clip.SetWrapMode(loop ? kLoopingClipWrapMode : 0);
    // A clip that names no kind is a legacy clip, and so can have neither muscle curves nor
    // motion.
    const std::string kind = entry.contains("kind") ? reader.Text(entry["kind"], "clip.kind") : "legacy";
    if (kind != "legacy" && kind != "generic" && kind != "humanoid")
        reader.Fail("clip.kind", "expected \"legacy\", \"generic\" or \"humanoid\"");
    clip.SetAnimationType(kind == "humanoid" ? AnimationClip::kHumanoid
                          : kind == "generic" ? AnimationClip::kGeneric
                                              : AnimationClip::kLegacy);

    std::vector<AuthoredCurve> curves;
    const json curveList = entry.value("curves", json::array());
    if (!curveList.is_array())
        reader.Fail("clip.curves", "expected a list of curves");
    for (std::size_t i = 0; i < curveList.size(); ++i)
    {
        const std::string field = "clip.curves[" + std::to_string(i) + "]";
        curves.push_back(reader.ReadCurve(curveList[i], field));
        const std::int32_t slot = curves.back().muscleSlot;
        if (slot >= 0 && kind != "humanoid")
            reader.Fail(field + ".component", "only a humanoid clip has muscle curves");
        // The new curve is already in the list and counts itself, so a second match means a
        // duplicate. Ordinary curves all have slot -1 and are kept out by the test for slot >= 0.
        const auto sameSlot = [slot](const AuthoredCurve& c) { return c.muscleSlot == slot; };
        if (slot >= 0 && std::count_if(curves.begin(), curves.end(), sameSlot) > 1)
            reader.Fail(field + ".property", "a second curve for the muscle \"" + curves.back().property + "\"");
    }
    // Runs once every curve has been read and checked, so a fault in a later curve is found before
    // any curve is added to the clip.
    for (const AuthoredCurve& curve : curves)
        AddLegacyCurve(clip, curve);

    const json eventList = entry.value("events", json::array());
    if (!eventList.is_array())
        reader.Fail("clip.events", "expected a list of events");
    std::vector<AnimationEvent> events;
    for (std::size_t i = 0; i < eventList.size(); ++i)
        events.push_back(reader.ReadEvent(eventList[i], "clip.events[" + std::to_string(i) + "]"));
    // Events may be written in any order; those at the same time keep the order in which they were
    // authored.
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    clip.GetEvents() = events;

    // Null means the clip has no root motion, which the functions below test for.
    std::unique_ptr<AuthoredCurve> motion;
    if (entry.contains("motion"))
    {
        if (kind != "generic")
            reader.Fail("clip.motion", "only a generic clip moves its root");
        // Read as the keys of a position curve of the clip's own transform.
        motion = std::make_unique<AuthoredCurve>(reader.ReadCurve(
            json{{"component", "Transform"}, {"property", "m_LocalPosition"}, {"keys", entry["motion"]}}, "clip.motion"));
        if (motion->keys.empty())
            reader.Fail("clip.motion", "expected at least one key");
    }

    clip.AwakeFromLoad(kDefaultAwakeFromLoad);
    // Clips of the other kinds keep just the curve lists. The raw pointer to the motion is valid
    // for the whole call, as the unique_ptr lives to the end of this function.
    if (clip.IsMuscleSpaceKind())
        BuildMuscleConstant(clip, curves, motion.get(), loop, MuscleTimeRange(clip, motion.get(), curves, events));
}
