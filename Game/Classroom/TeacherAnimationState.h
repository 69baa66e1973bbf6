/*
 * Keeps one schedule entry as plain data. New fills the five values in a single call, the const
 * accessors read them back, and DescribeScriptClass registers both the fields and the accessors
 * with the script runtime. Nothing here waits, draws a random number or plays a state; that is
 * left to whoever reads the entry.
 */
#pragma once
// TeacherAnimationState: one entry of a concrete teacher's animation
// schedule: the state to play, how long it lasts, the bounds of a random
// extra wait and whether the teacher looks into the room meanwhile.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class TeacherAnimationState : public System::Object
{
public:
    Ref<System::String> _animName;
    float _animDuration = 0;
    float _minRandom = 0;
    float _maxRandom = 0;
    bool _looking = false;

    // Stores the arguments as given, without range or order checks, so keeping minRndom at or
    // below maxRandom is up to the caller.
    static Ref<TeacherAnimationState> New(Ref<System::String> name, float duration, float minRndom, float maxRandom,
                                          bool look)
    {
        Ref<TeacherAnimationState> state = MakeRef<TeacherAnimationState>();
        state->_animName = std::move(name);
        state->_animDuration = duration;
        state->_minRandom = minRndom;
        state->_maxRandom = maxRandom;
        state->_looking = look;
        return state;
    }
    Ref<System::String> name() const { return _animName; }
    float duration() const { return _animDuration; }
    float minRandom() const { return _minRandom; }
    float maxRandom() const { return _maxRandom; }
    bool looking() const { return _looking; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TeacherAnimationState>& b)
    {
        using T = TeacherAnimationState;
        // The registered names are separate strings, so renaming a C++ member does not change
        // them. The fields are registered as private although they are public in C++.
        b.Name("", "TeacherAnimationState")
            .Field("_animName", &T::_animName, ScriptRuntime::kFieldPrivate)
            .Field("_animDuration", &T::_animDuration, ScriptRuntime::kFieldPrivate)
            .Field("_minRandom", &T::_minRandom, ScriptRuntime::kFieldPrivate)
            .Field("_maxRandom", &T::_maxRandom, ScriptRuntime::kFieldPrivate)
            .Field("_looking", &T::_looking, ScriptRuntime::kFieldPrivate)
            .template Method<&T::name>("name")
            .template Method<&T::duration>("duration")
            .template Method<&T::minRandom>("minRandom")
            .template Method<&T::maxRandom>("maxRandom")
            .template Method<&T::looking>("looking");
    }
};
