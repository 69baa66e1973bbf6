#pragma once
// An effect unit of the kit. A unit is either one of the built-in effects
// (a kind with numbered parameters) or a custom unit whose read callback
// the mixer calls for each block. A unit processes the mix of the channel
// group it was added to, or is the sound of a channel that plays it.
//
// A bypassed unit passes its input through; an inactive unit is skipped
// the same way. A parameter that is not finite or lies outside the unit's
// range is refused (kErrInvalidParam) and the unit keeps its last good value.
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Platform/AudioKit/Channel.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace AudioKit
{
// Built-in unit kinds.
enum DSPType : int
{
    kDSPLowPass = 3,
    kDSPHighPass = 5,
    kDSPEcho = 6,
    kDSPDistortion = 8,
    kDSPChorus = 12,
    kDSPReverb = 17,
};

class DSP;
class DSPEffect;

// What a custom unit's callbacks are handed: the unit and its plug-in data.
struct DSPState
{
    DSP* instance = nullptr;
    void* pluginData = nullptr;
    // Set by a read callback that wrote the whole block with its non-finite
    // samples already cleared, so the unit does not pass over it again.
    bool outputFinite = false;
};

// in and out hold length frames of inChannels interleaved floats. They are
// the same block: a callback reads in before it writes out, and one that
// writes nothing passes the sound on.
using DSPReadCallback = int (*)(DSPState* state, float* in, float* out, unsigned length, int inChannels,
                                int outChannels);

// The record a custom unit is made from; only the read callback and the user
// data are used by this kit.
struct DSPDescription
{
    char name[32] = {};
    unsigned version = 0;
    int channels = 0; // 0: any
    void* create = nullptr;
    void* release = nullptr;
    void* reset = nullptr;
    DSPReadCallback read = nullptr;
    void* setPosition = nullptr;
    int parameterCount = 0;
    void* parameterDescriptions = nullptr;
    void* setParameter = nullptr;
    void* getParameter = nullptr;
    void* config = nullptr;
    int configWidth = 0, configHeight = 0;
    void* userData = nullptr;
};

class DSP
{
public:
    // Leaves the group's chain and any channel that plays it, and frees it.
    int Release();
    // Leaves the group's chain and any channel that plays it.
    int Remove();
    int SetBypass(bool bypass);
    int GetBypass(bool* bypass) const;
    int SetActive(bool active);
    int GetActive(bool* active) const;
    int SetParameter(int index, float value);
    int GetParameter(int index, float* value) const;
    int GetNumParameters(int* count) const;
    int SetUserData(void* userData);
    int GetUserData(void** userData) const;
    // The built-in kind, or -1 for a custom unit.
    int GetType(int* type) const;

    // The kit's own use.
    DSP(System& system, int type, std::unique_ptr<DSPEffect> effect);
    DSP(System& system, const DSPDescription& description);
    ~DSP();
    // Runs the unit over a block in place (frames x channels interleaved).
    void Process(float* samples, std::size_t frames, int channels);

    System& m_System;
    ChannelGroup* m_Group = nullptr; // the group whose chain holds it
    Channel m_PlayingChannel;        // the channel that plays it as its sound

private:
    int m_Type;
    std::unique_ptr<DSPEffect> m_Effect;
    DSPReadCallback m_Read = nullptr;
    DSPState m_State;
    void* m_UserData = nullptr;
    bool m_Bypass = false;
    bool m_Active = true;
};

// The processing of one built-in kind over its parameter values.
class DSPEffect
{
public:
    struct Parameter
    {
        float minimum, maximum, initial;
    };
    explicit DSPEffect(std::vector<Parameter> parameters);
    virtual ~DSPEffect() = default;
    std::size_t ParameterCount() const { return m_Parameters.size(); }
    // False (and nothing changes) for an index out of range or a refused value.
    bool Set(int index, float value);
    float Get(int index) const { return m_Values[std::size_t(index)]; }
    virtual void Process(float* samples, std::size_t frames, int channels) = 0;

protected:
    // After a value changed: recompute what processing derives from the values.
    virtual void Changed() {}
    float Value(int index) const { return m_Values[std::size_t(index)]; }

private:
    std::vector<Parameter> m_Parameters;
    std::vector<float> m_Values;
};

// Null for an unknown kind.
std::unique_ptr<DSPEffect> CreateDSPEffect(int type);
} // namespace AudioKit
