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

// Constant-initialised, so the table is usable from any static initialiser.
constinit GLESDispatch gRealGLES = MakeRealDispatch();
} // namespace

constinit GLESDispatch* gGL = &gRealGLES;

GLESDispatch& GetRealGLESDispatch()
{
    return gRealGLES;
}

GLESDispatch* SetActiveGLESDispatch(GLESDispatch* table)
{
    GLESDispatch* previous = gGL;
    gGL = table ? table : &GetRealGLESDispatch();
    return previous;
}
