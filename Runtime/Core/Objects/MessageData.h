#pragma once
// The argument block handed to message handlers, built on the sender's
// stack. An all-zero block means "no parameter".
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Objects/MessageIdentifier.h"

struct MessageData
{
    int type = kNoParameter;
    intptr_t value = 0;          // int, bool, float bits, object or data pointer
    void* scriptObject = nullptr; // with kScriptObjectParameter

    static MessageData Int(int v) { return MessageData{kIntParameter, intptr_t(v), nullptr}; }
    static MessageData Bool(bool v) { return MessageData{kBoolParameter, intptr_t(v), nullptr}; }
    static MessageData Float(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof(bits));
        return MessageData{kFloatParameter, intptr_t(bits), nullptr};
    }
    // An object of class `classID`, or engine-internal data of a type code.
    static MessageData Pointer(int typeCode, const void* p) { return MessageData{typeCode, intptr_t(p), nullptr}; }
    static MessageData ScriptObject(void* object) { return MessageData{kScriptObjectParameter, 0, object}; }

    int GetInt() const { return int(value); }
    bool GetBool() const { return value != 0; }
    float GetFloat() const
    {
        uint32_t bits = uint32_t(value);
        float v;
        std::memcpy(&v, &bits, sizeof(v));
        return v;
    }
    template<class T> T* GetPointer() const { return reinterpret_cast<T*>(value); }
};
