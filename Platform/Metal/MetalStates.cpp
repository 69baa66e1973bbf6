/*
 * Finds shader functions by name in a library's source and links a pipeline's two translated
 * functions into a GL program on demand. A function whose translation failed is still handed out;
 * the failure surfaces only when GLProgram() reads its translation. GLProgram() tries once, and
 * both outcomes are kept: the program for later draws, or 0 with the reason in Unsupported().
 */
#include "Platform/Metal/MetalStates.h"

#include "Platform/Metal/MetalGLContext.h"

#include <cctype>

NSError::NSError(std::string description, std::string failureReason)
    : MTLObject("NSError"), m_Description(std::move(description)), m_FailureReason(std::move(failureReason))
{
}

namespace
{
// The cast matters because isalnum is undefined for negative values, which a plain char may hold
// for non-ASCII bytes.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool ContainsWord(const std::string& text, const std::string& word)
{
    // find() matches an empty word at any position, so it is ruled out first.
    if (word.empty())
        return false;
    // Searching "blit" in "blitFragment blit" rejects the hit at 0, which an F follows, and
    // accepts the one at 13.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    {
        const bool startsWord = at == 0 || !IsIdentifierChar(text[at - 1]);
        const size_t end = at + word.size();
        const bool endsWord = end == text.size() || !IsIdentifierChar(text[end]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}
} // namespace

MTLFunction* MTLLibrary::newFunctionWithName(const std::string& name)
{
    LogMetalCall(this, "newFunctionWithName:", name);
    return ContainsWord(m_Source, name) ? new MTLFunction(name, TranslateMetalFunction(m_Source, name)) : nullptr;
}

namespace
{
// Gives a shader the caller must delete, or 0 with the GL log in error.
GLuint CompileStandInShader(const GLESDispatch& gl, GLenum kind, const std::string& source, std::string& error)
{
    const GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint compiled = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    // Zero-filled and passed one byte short, so the text is terminated even if GL writes nothing.
    char log[512] = {};
    gl.GetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    error = std::string("the GLSL of the ") + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " function: " + log;
    gl.DeleteShader(shader);
    return 0;
}
} // namespace

MTLRenderPipelineState::~MTLRenderPipelineState()
{
    // A pipeline that holds no program needs no GL context to be destroyed.
    if (!m_Program)
        return;
    MetalGLScope scope;
    if (scope)
        scope.gl().DeleteProgram(m_Program);
}

GLuint MTLRenderPipelineState::GLProgram()
{
    if (m_Linked)
        return m_Program;
    // Set before the attempt, so a failure is not retried on each draw and its reason stays.
    m_Linked = true;
    const MTLFunction* vertex = Description().vertexFunction();
    const MTLFunction* fragment = Description().fragmentFunction();
    if (!vertex || !fragment)
    {
        m_Unsupported = "a pipeline without a fragment function";
        return 0;
    }
    for (const MTLFunction* function : {vertex, fragment})
        if (!function->Translation().translated)
        {
            m_Unsupported = function->Translation().missing;
            return 0;
        }
    MetalGLScope scope;
    if (!scope)
    {
        m_Unsupported = "an OpenGL ES 3.0 context";
        return 0;
    }
    const GLESDispatch& gl = scope.gl();
    const GLuint vs = CompileStandInShader(gl, GL_VERTEX_SHADER, vertex->Translation().glsl, m_Unsupported);
    // Skipped after a vertex failure, so that error is not overwritten.
    const GLuint fs = vs ? CompileStandInShader(gl, GL_FRAGMENT_SHADER, fragment->Translation().glsl, m_Unsupported) : 0;
    if (!vs || !fs)
    {
        if (vs)
            gl.DeleteShader(vs);
        return 0;
    }
    m_Program = gl.CreateProgram();
    gl.AttachShader(m_Program, vs);
    gl.AttachShader(m_Program, fs);
    gl.LinkProgram(m_Program);
    // The attached shaders are only flagged here; GL frees them along with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint linked = 0;
    gl.GetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        char log[512] = {};
        gl.GetProgramInfoLog(m_Program, sizeof(log) - 1, nullptr, log);
        m_Unsupported = std::string("linking the two functions: ") + log;
        gl.DeleteProgram(m_Program);
        // Cleared so the destructor does not delete the program again and later calls return 0.
        m_Program = 0;
    }
    return m_Program;
}
