#pragma once
// Where property sheets and texture environments find the values of
// built-in names: the current graphics device's store, which the device
// layer installs (SetGfxDevice). Indexed by a built-in FastPropertyName's
// low 30 bits. Without a store built-in names answer the default.
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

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

// Null uninstalls. The tables must outlive their installation.
void SetBuiltinShaderValueTables(const BuiltinShaderValueTables* tables);
// Null when no store is installed.
const BuiltinShaderValueTables* GetBuiltinShaderValueTables();
