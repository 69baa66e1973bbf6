#pragma once
// FacebookPermissions: the permission names a login asks for, in order.
// Its text form, the login's scope, is the names joined by "," alone.
#include <initializer_list>
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/String.h"

namespace BrenvikSocialServices
{
class FacebookPermissions : public System::Object
{
public:
    using Names = System::Collections::Generic::List<Ref<System::String>>;

    FacebookPermissions() : m_Names(MakeRef<Names>()) {}
    static Ref<FacebookPermissions> New(std::initializer_list<const char*> perms);
    static Ref<FacebookPermissions> GetPermissions(std::initializer_list<const char*> perms) { return New(perms); }

    const Ref<Names>& Permissions() const { return m_Names; }
    Ref<System::String> ToString() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FacebookPermissions>& b);

private:
    Ref<Names> m_Names;
};

// The feed story to post; every text empty in a new descriptor.
class PostDescriptor : public System::Object
{
public:
    Ref<System::String> Link = System::String::Empty();
    Ref<System::String> LinkName = System::String::Empty();
    Ref<System::String> LinkCaption = System::String::Empty();
    Ref<System::String> LinkDescription = System::String::Empty();
    Ref<System::String> Picture = System::String::Empty();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PostDescriptor>& b);
};

// The result of an app request.
class FBRequest : public System::Object
{
public:
    Ref<System::String> Error;
    Ref<System::String> RequestId;
    Ref<System::Collections::Generic::List<Ref<System::Object>>> UserList;
    bool Cancelled = false;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FBRequest>& b);
};
} // namespace BrenvikSocialServices
