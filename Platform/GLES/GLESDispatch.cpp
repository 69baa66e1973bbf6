/*
 * Builds a constant table of the linked GL functions and keeps the pointer engine calls go
 * through, which tests can aim at another table.
 */
#include "Platform/GLES/GLESDispatch.h"

#include "Platform/GLES/GetProcAddressGLES.h"

namespace
{
constexpr GLESDispatch MakeRealDispatch()
{
    GLESDispatch table;
#define RUVOV_GLES_LOAD_REAL(name) table.name = &::gl##name;
    RUVOV_GLES_FUNCTIONS(RUVOV_GLES_LOAD_REAL)
#undef RUVOV_GLES_LOAD_REAL
    table.GetProcAddress = &GetProcAddressGLES;
    return table;
}

// A compile-time table, so it is usable from any static initialiser.
constexpr GLESDispatch kRealGLES = MakeRealDispatch();
} // namespace

// Constant initialisation sets the pointer before any dynamic initialiser runs.
constinit const GLESDispatch* gGL = &kRealGLES;

const GLESDispatch& GetRealGLESDispatch()
{
    return kRealGLES;
}

const GLESDispatch* SetActiveGLESDispatch(const GLESDispatch* table)
{
    const GLESDispatch* previous = gGL;
    // Null goes back to the real table.
    gGL = table ? table : &GetRealGLESDispatch();
    return previous;
}
