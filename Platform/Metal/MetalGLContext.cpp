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

MetalGLScope::MetalGLScope() : m_GL(&GetRealGLESDispatch())
{
    HeadlessContextGLES* context = StandInContext().get();
    if (!context)
        return;
    m_Previous = HeadlessContextGLES::CurrentHandle();
    std::string error;
    m_Active = m_Previous == context->Handle() || context->MakeCurrent(error);
}

MetalGLScope::~MetalGLScope()
{
    if (m_Active && StandInContext() && m_Previous != StandInContext()->Handle())
        HeadlessContextGLES::MakeHandleCurrent(m_Previous);
}
