#pragma once
// The names of the built-in shader parameters: values that no material sets
// (lights, matrices, time, fog, default textures) and that the graphics
// device keeps by index. Five sorted (name, index) tables, built once on
// first use; aliases are extra names for an existing index.
constexpr int kShaderVecBuiltinCount = 118;
constexpr int kShaderMatBuiltinCount = 15;
constexpr int kShaderTexEnvBuiltinCount = 14;
constexpr int kShaderStateMatrixBuiltinCount = 15; // computed per draw
constexpr int kShaderScaleBuiltinCount = 1;

// The matrix the immediate-mode GUI's clip texture is sampled through.
constexpr int kBuiltinMatrixGUIClipTexture = 13;

void InitBuiltinShaderParamTables();
void ReleaseBuiltinShaderParamTables();

// Exact, case-sensitive lookups (aliases included). On a hit the index is
// written when outIndex is not null.
bool FindBuiltinVectorParamIndex(const char* name, int* outIndex);
bool GetBuiltinMatrixParamIndex(const char* name, int* outIndex);
bool GetBuiltinTexEnvParamIndex(const char* name, int* outIndex);
bool GetBuiltinStateMatrixParamIndex(const char* name, int* outIndex);
bool GetBuiltinScaleParamIndex(const char* name, int* outIndex);

// The name of an index (never an alias); indexes are not range-checked.
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);
const char* GetBuiltinStateMatrixParamName(int index);
