#pragma once
// The one table through which all engine GL calls go: gGL->Uniform4fv(...).
// The real table points at libGLESv2; the fake GL of Testing/ fills another
// table with recording functions and makes it active. Extension entry points
// are not in it: they are looked up by name through GetProcAddress.
#include "Platform/GLES/GLESFunctionList.h"

#include <GLES3/gl3.h>

struct GLESDispatch
{
#define RUVOV_GLES_DISPATCH_MEMBER(name) decltype(&::gl##name) name = nullptr;
    RUVOV_GLES_FUNCTIONS(RUVOV_GLES_DISPATCH_MEMBER)
#undef RUVOV_GLES_DISPATCH_MEMBER

    // Entry point of an extension function, or null. Ask only for functions
    // of extensions the context lists: the real lookup answers for any name.
    void* (*GetProcAddress)(const char* name) = nullptr;
};

// The active table, one load per call. Never null: the real table until
// another is activated.
extern const GLESDispatch* gGL;

// libGLESv2's entry points, a constant.
const GLESDispatch& GetRealGLESDispatch();
// Makes the table active and answers the one it replaces.
const GLESDispatch* SetActiveGLESDispatch(const GLESDispatch* table);
