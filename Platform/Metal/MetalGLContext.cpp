#include "Platform/Metal/MetalGLContext.h"

#include "Platform/GLES/HeadlessContextGLES.h"

#include <memory>

namespace
{
std::unique_ptr<HeadlessContextGLES>& StandInContext()
{
    static std::unique_ptr<HeadlessContextGLES> context;
    return context;
}
} // namespace

bool EnsureMetalGLContext(std::string& error)
{
    if (StandInContext())
        return true;
    void* previous = HeadlessContextGLES::CurrentHandle();
    StandInContext() = HeadlessContextGLES::Create(3, error);
    HeadlessContextGLES::MakeHandleCurrent(previous);
    return StandInContext() != nullptr;
}

namespace
{
// Active scopes open on this thread. Inside one the context is current
// already, so a nested scope asks nothing of EGL: making a context current
// and releasing it are the costly part of a small upload.
thread_local int t_ActiveScopes = 0;
} // namespace

MetalGLScope::MetalGLScope() : m_GL(&GetRealGLESDispatch())
{
    if (t_ActiveScopes > 0)
    {
        m_Nested = m_Active = true;
        ++t_ActiveScopes;
        return;
    }
    HeadlessContextGLES* context = StandInContext().get();
    if (!context)
        return;
    m_Previous = HeadlessContextGLES::CurrentHandle();
    std::string error;
    m_Active = m_Previous == context->Handle() || context->MakeCurrent(error);
    if (m_Active)
        ++t_ActiveScopes;
}

MetalGLScope::~MetalGLScope()
{
    if (!m_Active)
        return;
    --t_ActiveScopes;
    if (!m_Nested && StandInContext() && m_Previous != StandInContext()->Handle())
        HeadlessContextGLES::MakeHandleCurrent(m_Previous);
}
