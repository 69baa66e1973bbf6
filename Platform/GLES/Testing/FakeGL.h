#pragma once
// Test double of the GL. While a FakeGL lives its table is the active one
// (gGL): strings, integer queries, extension entry points and framebuffer
// completeness are scripted, objects get names, bindings are tracked, and
// every call is logged with its arguments. One fake at a time.
#include "Platform/GLES/GLESDispatch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Integers and enums as they are, floats as their bit pattern, pointers by
// address.
struct FakeGLCall
{
    std::string name;
    std::vector<std::int64_t> args;
};

// Level 0 of a texture as last defined by glTexImage2D.
struct FakeGLTexture
{
    GLint internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
};

class FakeGL
{
public:
    // Decides glCheckFramebufferStatus from the texture attached as colour
    // attachment 0 of the bound framebuffer (null when there is none).
    using FramebufferStatusRule = std::function<GLenum(const FakeGLTexture* color)>;

    FakeGL();
    ~FakeGL();
    FakeGL(const FakeGL&) = delete;
    FakeGL& operator=(const FakeGL&) = delete;

    static FakeGL& Active();
    GLESDispatch& Dispatch() { return m_Table; }

    // Unscripted strings answer null; nullptr scripts a null answer.
    void SetString(GLenum name, const char* value);
    // Answers of glGetIntegerv and, converted, glGetFloatv; unscripted
    // names answer 0. The framebuffer, render-buffer and 2D texture
    // bindings answer what is bound.
    void SetInteger(GLenum name, GLint value);
    // Names GetProcAddress answers (with a recording function); others null.
    void AddEntryPoint(const std::string& name);
    void AddEntryPoints(std::initializer_list<const char*> names);
    // Default rule: every framebuffer is complete.
    void SetFramebufferStatusRule(FramebufferStatusRule rule) { m_StatusRule = std::move(rule); }

    const std::vector<FakeGLCall>& Calls() const { return m_Calls; }
    int CountCalls(std::string_view name) const;
    // Every name GetProcAddress was asked for, in order.
    const std::vector<std::string>& LookedUpNames() const { return m_LookedUp; }
    void ClearCalls();

    GLuint BoundFramebuffer() const { return m_BoundFramebuffer; }
    GLuint BoundRenderbuffer() const { return m_BoundRenderbuffer; }
    GLuint BoundTexture2D() const { return m_BoundTexture2D; }
    // Objects generated and not deleted.
    size_t LiveFramebuffers() const { return m_Framebuffers.size(); }
    size_t LiveRenderbuffers() const { return m_Renderbuffers.size(); }
    size_t LiveTextures() const { return m_Textures.size(); }

    // For the fake's own entry points.
    void Record(const char* name, std::vector<std::int64_t> args);
    struct Behaviour;

private:
    GLESDispatch m_Table;
    const GLESDispatch* m_Previous = nullptr;
    std::vector<FakeGLCall> m_Calls;
    std::vector<std::string> m_LookedUp;
    std::map<GLenum, std::optional<std::string>> m_Strings;
    std::map<GLenum, GLint> m_Integers;
    std::set<std::string> m_EntryPoints;
    FramebufferStatusRule m_StatusRule;

    GLuint m_NextName = 1;
    std::set<GLuint> m_Framebuffers;
    std::set<GLuint> m_Renderbuffers;
    std::set<GLuint> m_Buffers;
    std::map<GLuint, FakeGLTexture> m_Textures;
    std::map<GLuint, GLuint> m_ColorTextureOfFramebuffer;
    GLuint m_BoundFramebuffer = 0;
    GLuint m_BoundRenderbuffer = 0;
    GLuint m_BoundTexture2D = 0;
};
