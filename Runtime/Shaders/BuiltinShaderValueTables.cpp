#include "Runtime/Shaders/BuiltinShaderValueTables.h"

namespace
{
const BuiltinShaderValueTables* gValueTables = nullptr;
}

void SetBuiltinShaderValueTables(const BuiltinShaderValueTables* tables) { gValueTables = tables; }

const BuiltinShaderValueTables* GetBuiltinShaderValueTables() { return gValueTables; }
