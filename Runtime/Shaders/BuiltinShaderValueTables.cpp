#include "Runtime/Shaders/BuiltinShaderValueTables.h"

namespace
{
const BuiltinShaderValueTables* gTables = nullptr;
}

void SetBuiltinShaderValueTables(const BuiltinShaderValueTables* tables) { gTables = tables; }

const BuiltinShaderValueTables* GetBuiltinShaderValueTables() { return gTables; }
