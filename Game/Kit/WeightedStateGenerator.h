#pragma once
// Weighted random choice of named states: each state owns as many
// consecutive integers of an axis as its weight, and a uniform draw on the
// axis picks the state that owns the drawn integer. Weights below 1 are
// ignored; with no state the default answers. The game registers this one
// implementation under two script names (ZQUProbabilityGeneratorSc of the
// kit, MyProbabilityGeneratorSc of the game's screens): Naming gives the
// names of a generator class and of its ProbItem.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Math/Random.h"

template <class Naming>
class WeightedStateGenerator : public System::Object
{
public:
    struct ProbItem
    {
        Ref<System::String> _state;
        int32_t _num = 0;  // the first integer of the state's stretch, not its weight

        static ProbItem New(Ref<System::String> state, int32_t num) { return {std::move(state), num}; }
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ProbItem>& b)
        {
            b.Name(Naming::kNamespace, Naming::kItemName)
                .Field("_state", &ProbItem::_state)
                .Field("_num", &ProbItem::_num);
        }
    };

    static Ref<WeightedStateGenerator> New(Ref<System::String> defaultType)
    {
        Ref<WeightedStateGenerator> generator = MakeRef<WeightedStateGenerator>();
        generator->_probAxis = MakeRef<System::Collections::Generic::List<ProbItem>>();
        generator->_defaultType = std::move(defaultType);
        return generator;
    }

    void Add(Ref<System::String> state, int32_t probability)
    {
        if (probability < 1)
            return;
        _probAxis->Add(ProbItem::New(std::move(state), _maxProbability));
        ExtendOwnerTable(probability);
        _maxProbability += probability;
        ++_revision;
    }

    // Draws on every call, before anything else, also with none or one state.
    // The answer is the generator's own reference (no count taken): copy it
    // to keep it past the next Add or Clear.
    const Ref<System::String>& GetNextState() { return StateAt(NextIndex()); }

    // The same draw as GetNextState, answered as the drawn item's place on the
    // axis (kDefaultIndex for the default), so a caller can keep what it
    // derives from each item while Revision stays the same.
    static constexpr int32_t kDefaultIndex = -1;
    int32_t NextIndex()
    {
        const int32_t r = DivivUvozev::Random::Range(0, _maxProbability);
        if (_probAxis->Count() == 1)
            return 0;
        if (HasOwnerTable() && uint32_t(r) < _ownerOf.size())
            return _ownerOf[size_t(r)];
        // The last item whose lower bound is not above r; the default before the
        // first. Lower bounds rise strictly (weights are at least 1), so that
        // item's place is the count of bounds not above r: counted without a
        // branch, since r is random and a scan that stops would mispredict.
        int32_t owners = 0;
        for (const ProbItem& item : *_probAxis)
            owners += item._num <= r;
        return owners - 1;
    }
    // The state of an item place NextIndex answers.
    const Ref<System::String>& StateAt(int32_t index) const
    {
        return index == kDefaultIndex ? _defaultType : _probAxis->begin()[index]._state;
    }
    // Moves on every Add that takes a state and on every Clear.
    uint32_t Revision() const { return _revision; }

    void Clear()
    {
        _probAxis->Clear();
        _maxProbability = 0;
        _ownerOf.clear();
        ++_revision;
    }
    int32_t Count() const { return _probAxis->Count(); }

    // "ProbabilityGen " + total + ", " then state + "-" + lower bound + "," per item.
    Ref<System::String> ToString() const
    {
        std::string text = "ProbabilityGen " + std::to_string(_maxProbability) + ", ";
        for (const ProbItem& item : *_probAxis)
            text += (item._state.Get() ? item._state->ToUTF8() : std::string()) + "-" + std::to_string(item._num) + ",";
        return System::String::New(text);
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WeightedStateGenerator>& b)
    {
        using G = WeightedStateGenerator;
        b.Name(Naming::kNamespace, Naming::kName)
            .Field("_probAxis", &G::_probAxis, ScriptRuntime::kFieldPrivate)
            .Field("_maxProbability", &G::_maxProbability, ScriptRuntime::kFieldPrivate)
            .Field("_defaultType", &G::_defaultType, ScriptRuntime::kFieldPrivate)
            .template Method<&G::Add>("Add")
            .template Method<&G::GetNextState>("GetNextState")
            .template Method<&G::Clear>("Clear")
            .template Method<&G::Count>("Count")
            .template Method<&G::ToString>("ToString");
    }

private:
    static constexpr int64_t kOwnerTableLimit = 4096;

    // The table answers only while it covers the whole axis.
    bool HasOwnerTable() const { return _ownerOf.size() == size_t(_maxProbability); }

    // The new last item owns the next `probability` integers; an axis past
    // the limit (or one the table has stopped covering) drops the table.
    void ExtendOwnerTable(int32_t probability)
    {
        if (!HasOwnerTable() || int64_t(_maxProbability) + probability > kOwnerTableLimit)
        {
            _ownerOf.clear();
            _ownerOf.shrink_to_fit();
            return;
        }
        _ownerOf.insert(_ownerOf.end(), size_t(probability), uint16_t(_probAxis->Count() - 1));
    }

    Ref<System::Collections::Generic::List<ProbItem>> _probAxis;
    int32_t _maxProbability = 0;
    Ref<System::String> _defaultType;
    // The item owning each integer of a short axis, so a draw is one read;
    // the scan answers for longer axes. Not a script field.
    std::vector<uint16_t> _ownerOf;
    uint32_t _revision = 0;  // not a script field
};

// Registers a generator class and its ProbItem in the image.
template <class Naming>
void RegisterWeightedStateGenerator(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<typename WeightedStateGenerator<Naming>::ProbItem>(image);
    ScriptRuntime::RegisterClass<WeightedStateGenerator<Naming>>(image);
}
