/*
 * Replaces the active GL table with functions that log each call and its arguments instead of
 * drawing. Recorders for the whole function list are generated from the members' types; a smaller
 * group in Behaviour also keeps names, bindings and texture formats, or answers from values the
 * test has set. The table's functions are plain pointers without an object, so they reach the fake
 * through one global, and only one fake may live at a time. The constructor activates the table
 * and the destructor brings back the previous one.
 */
#include "Platform/GLES/Testing/FakeGL.h"

#include <GLES2/gl2ext.h>
#include <algorithm>
#include <bit>
#include <cassert>
#include <type_traits>

namespace
{
// Set for the lifetime of a FakeGL; the recorders have no other way to find where to log.
FakeGL* gActiveFake = nullptr;

// A function name as a template argument, so each recorder knows its name.
template <std::size_t N>
struct FixedName
{
    char text[N];
    // N counts the terminator, so text is a complete C string: "glFlush" has N = 8.
    constexpr FixedName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// Brings GL arguments of different types into one, so a call fits a plain vector. Floating-point
// values keep their bits as a 32-bit float, not their number: 1.0f becomes 0x3F800000, or
// 1065353216. A test has to convert its expected float the same way. Pointers become their
// address, and what they point to is not copied.
template <typename T>
std::int64_t ToArg(T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<std::int32_t>(static_cast<float>(value));
    else if constexpr (std::is_pointer_v<T>)
        return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(value));
    else
        return static_cast<std::int64_t>(value);
}

// One function is instantiated per name and signature, which makes its address fit the matching
// table slot. The braces keep the arguments in call order.
template <FixedName Name, typename R, typename... A>
R Recorder(A... args)
{
    FakeGL::Active().Record(Name.text, {ToArg(args)...});
    // Calls that return something answer zero or null, so a recorded glCreateShader gives 0 and
    // glFenceSync a null sync.
    if constexpr (!std::is_void_v<R>)
        return R{};
}

// The caller gives only the name; R and A are deduced from the slot's type, so a recorder cannot
// get a signature that differs from the real function's.
template <FixedName Name, typename R, typename... A>
void InstallRecorder(R (*&slot)(A...))
{
    slot = &Recorder<Name, R, A...>;
}

// The unnamed parameter exists only so that its type can be deduced; its value is never used.
template <FixedName Name, typename R, typename... A>
void* RecorderAddress(R (*)(A...))
{
    return reinterpret_cast<void*>(&Recorder<Name, R, A...>);
}

struct KnownEntryPoint
{
    // Points into the template argument, which has static storage, so it stays valid for the whole
    // run.
    const char* name;
    void* function;
};

template <FixedName Name, typename Function>
KnownEntryPoint Known()
{
    // Function{} is a null pointer of the extension's type, passed for deduction and never called.
    return {Name.text, RecorderAddress<Name>(Function{})};
}

// Extension functions with their real signatures; other scripted names get
// an untyped recorder, which tests must not call with arguments.
const std::vector<KnownEntryPoint>& KnownEntryPoints()
{
    // Being listed here gives a name its typed recorder but does not make it available:
    // GetProcAddress still answers null until the test adds the name.
    static const std::vector<KnownEntryPoint> known = {
        Known<"glPushGroupMarkerEXT", PFNGLPUSHGROUPMARKEREXTPROC>(),
        Known<"glPopGroupMarkerEXT", PFNGLPOPGROUPMARKEREXTPROC>(),
        Known<"glGenQueriesEXT", PFNGLGENQUERIESEXTPROC>(),
        Known<"glDeleteQueriesEXT", PFNGLDELETEQUERIESEXTPROC>(),
        Known<"glBeginQueryEXT", PFNGLBEGINQUERYEXTPROC>(),
        Known<"glEndQueryEXT", PFNGLENDQUERYEXTPROC>(),
        Known<"glGetQueryObjectuivEXT", PFNGLGETQUERYOBJECTUIVEXTPROC>(),
        Known<"glGetProgramBinaryOES", PFNGLGETPROGRAMBINARYOESPROC>(),
        Known<"glProgramBinaryOES", PFNGLPROGRAMBINARYOESPROC>(),
        Known<"glMapBufferRangeEXT", PFNGLMAPBUFFERRANGEEXTPROC>(),
        Known<"glFlushMappedBufferRangeEXT", PFNGLFLUSHMAPPEDBUFFERRANGEEXTPROC>(),
        Known<"glUnmapBufferOES", PFNGLUNMAPBUFFEROESPROC>(),
        Known<"glMapBufferOES", PFNGLMAPBUFFEROESPROC>(),
        Known<"glRenderbufferStorageMultisampleAPPLE", PFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC>(),
        Known<"glResolveMultisampleFramebufferAPPLE", PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC>(),
        Known<"glRenderbufferStorageMultisampleIMG", PFNGLRENDERBUFFERSTORAGEMULTISAMPLEIMGPROC>(),
        Known<"glFramebufferTexture2DMultisampleIMG", PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEIMGPROC>(),
        Known<"glRenderbufferStorageMultisampleEXT", PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC>(),
        Known<"glFramebufferTexture2DMultisampleEXT", PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC>(),
        Known<"glAlphaFuncQCOM", PFNGLALPHAFUNCQCOMPROC>(),
        Known<"glDebugMessageControlKHR", PFNGLDEBUGMESSAGECONTROLKHRPROC>(),
        Known<"glDebugMessageCallbackKHR", PFNGLDEBUGMESSAGECALLBACKKHRPROC>(),
        Known<"glDebugMessageControl", PFNGLDEBUGMESSAGECONTROLKHRPROC>(),
        Known<"glDebugMessageCallback", PFNGLDEBUGMESSAGECALLBACKKHRPROC>(),
        Known<"glQueryCounterEXT", PFNGLQUERYCOUNTEREXTPROC>(),
        Known<"glGetQueryObjectui64vEXT", PFNGLGETQUERYOBJECTUI64VEXTPROC>(),
        Known<"glDiscardFramebufferEXT", PFNGLDISCARDFRAMEBUFFEREXTPROC>(),
        Known<"glDrawBuffersNV", PFNGLDRAWBUFFERSNVPROC>(),
    };
    return known;
}

void UntypedEntryPoint()
{
    // All names without a known signature share this function, so the log cannot tell them apart;
    // the lookup list still has the name asked for.
    FakeGL::Active().Record("(untyped extension entry point)", {});
}
} // namespace

// The fake's own versions of the calls whose answers or effects tests rely on.
struct FakeGL::Behaviour
{
    static const GLubyte* GetString(GLenum name)
    {
        FakeGL& fake = Active();
        fake.Record("glGetString", {name});
        // A name never set and one set to null both answer null. Otherwise the pointer leads into
        // the stored string, so it holds only until that name is set again.
        auto found = fake.m_Strings.find(name);
        if (found == fake.m_Strings.end() || !found->second)
            return nullptr;
        return reinterpret_cast<const GLubyte*>(found->second->c_str());
    }

    static void GetIntegerv(GLenum name, GLint* value)
    {
        FakeGL& fake = Active();
        fake.Record("glGetIntegerv", {name, ToArg(value)});
        // The tracked bindings come before the scripted integers, so a value set for one of these
        // three names has no effect here.
        switch (name)
        {
        case GL_FRAMEBUFFER_BINDING: *value = static_cast<GLint>(fake.m_BoundFramebuffer); return;
        case GL_RENDERBUFFER_BINDING: *value = static_cast<GLint>(fake.m_BoundRenderbuffer); return;
        case GL_TEXTURE_BINDING_2D: *value = static_cast<GLint>(fake.m_BoundTexture2D); return;
        default: break;
        }
        // Names that were not scripted read as 0. One value is written whatever the name.
        auto found = fake.m_Integers.find(name);
        *value = found == fake.m_Integers.end() ? 0 : found->second;
    }

    static void GetFloatv(GLenum name, GLfloat* value)
    {
        Active().Record("glGetFloatv", {name, ToArg(value)});
        // Reads the same scripted integers as GetIntegerv, converted: a value set as 16 is
        // answered as 16.0.
        auto found = Active().m_Integers.find(name);
        *value = found == Active().m_Integers.end() ? 0.0f : static_cast<GLfloat>(found->second);
    }

    // Shared by the four Gen calls. All kinds draw from one counter that only moves forward, so a
    // name is not reused after deletion and two kinds do not share one: two framebuffers followed
    // by a texture get three successive names. A null kind means textures, which are kept with
    // their format instead of in a plain set.
    static void Generate(const char* call, GLsizei count, GLuint* names, std::set<GLuint>* kind)
    {
        FakeGL& fake = Active();
        fake.Record(call, {count, ToArg(names)});
        for (GLsizei i = 0; i < count; ++i)
        {
            names[i] = fake.m_NextName++;
            if (kind)
                kind->insert(names[i]);
            else
                fake.m_Textures[names[i]] = FakeGLTexture();
        }
    }
    static void GenFramebuffers(GLsizei n, GLuint* names) { Generate("glGenFramebuffers", n, names, &Active().m_Framebuffers); }
    static void GenRenderbuffers(GLsizei n, GLuint* names) { Generate("glGenRenderbuffers", n, names, &Active().m_Renderbuffers); }
    static void GenBuffers(GLsizei n, GLuint* names) { Generate("glGenBuffers", n, names, &Active().m_Buffers); }
    static void GenTextures(GLsizei n, GLuint* names) { Generate("glGenTextures", n, names, nullptr); }

    static void DeleteFramebuffers(GLsizei n, const GLuint* names)
    {
        FakeGL& fake = Active();
        fake.Record("glDeleteFramebuffers", {n, ToArg(names)});
        for (GLsizei i = 0; i < n; ++i)
        {
            fake.m_Framebuffers.erase(names[i]);
            // The attachment record goes with the framebuffer, so it cannot influence a later
            // status check.
            fake.m_ColorTextureOfFramebuffer.erase(names[i]);
            // As in GL, deleting the bound object returns the binding to 0, which GetIntegerv then
            // reports. The other Delete calls do the same where a binding is tracked.
            if (names[i] && fake.m_BoundFramebuffer == names[i])
                fake.m_BoundFramebuffer = 0;
        }
    }
    static void DeleteRenderbuffers(GLsizei n, const GLuint* names)
    {
        FakeGL& fake = Active();
        fake.Record("glDeleteRenderbuffers", {n, ToArg(names)});
        for (GLsizei i = 0; i < n; ++i)
        {
            fake.m_Renderbuffers.erase(names[i]);
            if (names[i] && fake.m_BoundRenderbuffer == names[i])
                fake.m_BoundRenderbuffer = 0;
        }
    }
    static void DeleteBuffers(GLsizei n, const GLuint* names)
    {
        FakeGL& fake = Active();
        fake.Record("glDeleteBuffers", {n, ToArg(names)});
        // Buffer bindings are not tracked, so there is none to reset.
        for (GLsizei i = 0; i < n; ++i)
            fake.m_Buffers.erase(names[i]);
    }
    static void DeleteTextures(GLsizei n, const GLuint* names)
    {
        FakeGL& fake = Active();
        fake.Record("glDeleteTextures", {n, ToArg(names)});
        for (GLsizei i = 0; i < n; ++i)
        {
            // Framebuffers that had the texture attached keep its name; CheckFramebufferStatus
            // then finds no description for it.
            fake.m_Textures.erase(names[i]);
            if (names[i] && fake.m_BoundTexture2D == names[i])
                fake.m_BoundTexture2D = 0;
        }
    }

    static void BindFramebuffer(GLenum target, GLuint name)
    {
        Active().Record("glBindFramebuffer", {target, name});
        // One binding is kept whatever the target, so binding only the read or the draw
        // framebuffer changes it too.
        Active().m_BoundFramebuffer = name;
    }
    static void BindRenderbuffer(GLenum target, GLuint name)
    {
        Active().Record("glBindRenderbuffer", {target, name});
        Active().m_BoundRenderbuffer = name;
    }
    static void BindTexture(GLenum target, GLuint name)
    {
        Active().Record("glBindTexture", {target, name});
        // Other targets, such as cube maps, are logged but leave the 2D binding as it was.
        if (target == GL_TEXTURE_2D)
            Active().m_BoundTexture2D = name;
    }

    static void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                           GLint border, GLenum format, GLenum type, const void* pixels)
    {
        FakeGL& fake = Active();
        fake.Record("glTexImage2D",
                    {target, level, internalFormat, width, height, border, format, type, ToArg(pixels)});
        auto texture = fake.m_Textures.find(fake.m_BoundTexture2D);
        // Only the base level of the bound 2D texture describes it, so uploading mipmaps changes
        // nothing. With texture 0 bound there is normally no entry, and the call is just logged.
        // The size appears only in the log.
        if (target == GL_TEXTURE_2D && level == 0 && texture != fake.m_Textures.end())
            texture->second = FakeGLTexture{internalFormat, format, type};
    }

    static void FramebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level)
    {
        FakeGL& fake = Active();
        fake.Record("glFramebufferTexture2D", {target, attachment, textureTarget, texture, level});
        // Framebuffer 0 has no attachments to track. Detaching stores texture 0, which the status
        // check later fails to find. Depth and stencil attachments are only logged.
        if (attachment == GL_COLOR_ATTACHMENT0 && fake.m_BoundFramebuffer)
            fake.m_ColorTextureOfFramebuffer[fake.m_BoundFramebuffer] = texture;
    }

    static GLenum CheckFramebufferStatus(GLenum target)
    {
        FakeGL& fake = Active();
        fake.Record("glCheckFramebufferStatus", {target});
        // Without a rule each framebuffer counts as complete. With one, the test decides from the
        // format of the colour texture, which lets it imitate a driver that cannot render to some
        // formats.
        if (!fake.m_StatusRule)
            return GL_FRAMEBUFFER_COMPLETE;
        const FakeGLTexture* color = nullptr;
        auto attached = fake.m_ColorTextureOfFramebuffer.find(fake.m_BoundFramebuffer);
        if (attached != fake.m_ColorTextureOfFramebuffer.end())
        {
            // Two steps, framebuffer to texture name and name to description; if either is
            // missing, the rule receives null and must cope with it.
            auto texture = fake.m_Textures.find(attached->second);
            if (texture != fake.m_Textures.end())
                color = &texture->second;
        }
        return fake.m_StatusRule(color);
    }

    static void* GetProcAddress(const char* name)
    {
        FakeGL& fake = Active();
        // Logged before the checks, so names that are refused show up too; a null name is kept as
        // an empty one.
        fake.m_LookedUp.push_back(name ? name : "");
        // Only names the test has added exist, unlike EGL's lookup, which answers for any name.
        if (!name || !fake.m_EntryPoints.count(name))
            return nullptr;
        // The typed recorders are searched first, since a call through the pointer must match the
        // signature of the function behind it.
        for (const KnownEntryPoint& known : KnownEntryPoints())
            if (std::string_view(known.name) == name)
                return known.function;
        return reinterpret_cast<void*>(&UntypedEntryPoint);
    }
};

FakeGL::FakeGL()
{
    // A second fake would take over the global, and calls meant for the first would be logged in
    // the wrong place.
    assert(!gActiveFake && "one FakeGL at a time");
#define RUVOV_GLES_INSTALL_RECORDER(name) InstallRecorder<"gl" #name>(m_Table.name);
    // Fills the slots of the whole function list first. The assignments below replace some of
    // them, so they have to come after; the other way round the recorders would overwrite them.
    RUVOV_GLES_FUNCTIONS(RUVOV_GLES_INSTALL_RECORDER)
#undef RUVOV_GLES_INSTALL_RECORDER
    m_Table.GetString = &Behaviour::GetString;
    m_Table.GetIntegerv = &Behaviour::GetIntegerv;
    m_Table.GetFloatv = &Behaviour::GetFloatv;
    m_Table.GenFramebuffers = &Behaviour::GenFramebuffers;
    m_Table.GenRenderbuffers = &Behaviour::GenRenderbuffers;
    m_Table.GenBuffers = &Behaviour::GenBuffers;
    m_Table.GenTextures = &Behaviour::GenTextures;
    m_Table.DeleteFramebuffers = &Behaviour::DeleteFramebuffers;
    m_Table.DeleteRenderbuffers = &Behaviour::DeleteRenderbuffers;
    m_Table.DeleteBuffers = &Behaviour::DeleteBuffers;
    m_Table.DeleteTextures = &Behaviour::DeleteTextures;
    m_Table.BindFramebuffer = &Behaviour::BindFramebuffer;
    m_Table.BindRenderbuffer = &Behaviour::BindRenderbuffer;
    m_Table.BindTexture = &Behaviour::BindTexture;
    m_Table.TexImage2D = &Behaviour::TexImage2D;
    m_Table.FramebufferTexture2D = &Behaviour::FramebufferTexture2D;
    m_Table.CheckFramebufferStatus = &Behaviour::CheckFramebufferStatus;
    // Not part of the function list, so it has no recorder and would stay null without this line.
    m_Table.GetProcAddress = &Behaviour::GetProcAddress;
    // Set before the table becomes active, so a call arriving through the table already finds its
    // fake.
    gActiveFake = this;
    m_Previous = SetActiveGLESDispatch(&m_Table);
}

FakeGL::~FakeGL()
{
    // The table is a member of this object, so gGL must stop pointing at it before the object
    // goes.
    SetActiveGLESDispatch(m_Previous);
    gActiveFake = nullptr;
}

FakeGL& FakeGL::Active()
{
    assert(gActiveFake && "no FakeGL is alive");
    return *gActiveFake;
}

void FakeGL::SetString(GLenum name, const char* value)
{
    // A null value is stored as such rather than removed, and GetString answers null for it.
    m_Strings[name] = value ? std::optional<std::string>(value) : std::nullopt;
}

void FakeGL::SetInteger(GLenum name, GLint value)
{
    // Serves both GetIntegerv and GetFloatv; setting a name again replaces its value.
    m_Integers[name] = value;
}

void FakeGL::AddEntryPoint(const std::string& name)
{
    m_EntryPoints.insert(name);
}

void FakeGL::AddEntryPoints(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        AddEntryPoint(name);
}

int FakeGL::CountCalls(std::string_view name) const
{
    // Compares whole names including the "gl" prefix: "glClear" does not count calls of
    // glClearColor.
    return static_cast<int>(std::count_if(m_Calls.begin(), m_Calls.end(),
                                          [&](const FakeGLCall& call) { return call.name == name; }));
}

void FakeGL::ClearCalls()
{
    // Empties the two logs only. Objects, bindings and scripted answers stay, so a test can set up
    // first and then count just the calls that follow.
    m_Calls.clear();
    m_LookedUp.clear();
}

void FakeGL::Record(const char* name, std::vector<std::int64_t> args)
{
    // Appended in call order, so tests can check the sequence as well as the number of calls.
    m_Calls.push_back(FakeGLCall{name, std::move(args)});
}
