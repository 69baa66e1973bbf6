#pragma once
// Level: the saved record of one level. Index is the level number (regular
// 1-100, extra from 101), Tries how often a result was saved, Highscore the
// best grade (0 d = not passed .. 4 aPlus), Stars the stars. Each is a
// property over a private backing field; the save files and the JSON mapper
// read the fields in this order.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class Level : public System::Object
{
public:
    Level() = default;
    Level(int32_t index, int32_t tries, int32_t highscore, int32_t stars);
    // A copy of the four values; a null other raises the null-reference error.
    explicit Level(const Ref<Level>& other);

    int32_t Index() const { return _Index; }
    void set_Index(int32_t value) { _Index = value; }
    int32_t Tries() const { return _Tries; }
    void set_Tries(int32_t value) { _Tries = value; }
    int32_t Highscore() const { return _Highscore; }
    void set_Highscore(int32_t value) { _Highscore = value; }
    int32_t Stars() const { return _Stars; }
    void set_Stars(int32_t value) { _Stars = value; }

    // "[Level: Index=.., Tries=.., Highscore=.., Stars=..]".
    Ref<System::String> ToString() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Level>& b);

private:
    int32_t _Index = 0;
    int32_t _Tries = 0;
    int32_t _Highscore = 0;
    int32_t _Stars = 0;
};
