#pragma once
// Where property sheets and texture environments find the values of
// built-in names: the current graphics device's store, which the device
// layer installs (SetGfxDevice). Indexed by a built-in FastPropertyName's
// low 30 bits. Without a store built-in names answer the default.
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <cstdint>

class Matrix4x4f;
struct Vector4f;
namespace ZudadoDor
{
class TexEnv;
}

struct BuiltinShaderValueTables
{
    Vector4f* vectors = nullptr;        // kShaderVecBuiltinCount
    Matrix4x4f* matrices = nullptr;     // kShaderMatBuiltinCount
    ZudadoDor::TexEnv* texEnvs = nullptr; // kShaderTexEnvBuiltinCount
};

// How many writes built-in value stores have taken, through a device's
// setters or through these tables (texture scales and texel sizes of
// built-in names). A device that keeps constants worked out from its store
// compares two readings: when equal, no built-in value was written between.
std::uint64_t GetBuiltinShaderValueWriteCount();
void NoteBuiltinShaderValueWrite();

// Null uninstalls. The tables must outlive their installation.
void SetBuiltinShaderValueTables(const BuiltinShaderValueTables* tables);
// Null when no store is installed.
const BuiltinShaderValueTables* GetBuiltinShaderValueTables();
