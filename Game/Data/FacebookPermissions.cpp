/*
 * Turns a list of permission names into the comma-joined scope text of a login, and tells the
 * script runtime the names of the fields of three social data classes. New fills the list in the
 * order given, and ToString walks it in that same order.
 */
#include "Game/Data/FacebookPermissions.h"

namespace BrenvikSocialServices
{
Ref<FacebookPermissions> FacebookPermissions::New(std::initializer_list<const char*> perms)
{
    Ref<FacebookPermissions> permissions = MakeRef<FacebookPermissions>();
    for (const char* name : perms)
        permissions->m_Names->Add(System::String::New(name));
    return permissions;
}

// The comma depends on the position alone, so a null name adds no text but keeps its place: "a",
// null, "b" gives "a,,b". An empty list gives an empty text, not null.
Ref<System::String> FacebookPermissions::ToString() const
{
    std::string joined;
    for (int32_t i = 0; i < m_Names->Count(); ++i)
    {
        // No comma before the first name, so the text never starts with one unless that name is
        // null or empty.
        if (i > 0)
            joined += ",";
        if (const Ref<System::String>& name = (*m_Names)[i]; name.Get())
            joined += name->ToUTF8();
    }
    return System::String::New(joined);
}

void FacebookPermissions::DescribeScriptClass(ScriptRuntime::ClassBuilder<FacebookPermissions>& b)
{
    b.Name("BrenvikSocialServices", "FacebookPermissions")
        .Field("m_Names", &FacebookPermissions::m_Names, ScriptRuntime::kFieldPrivate);
}

void PostDescriptor::DescribeScriptClass(ScriptRuntime::ClassBuilder<PostDescriptor>& b)
{
    b.Name("BrenvikSocialServices", "PostDescriptor")
        .Field("Link", &PostDescriptor::Link)
        .Field("LinkName", &PostDescriptor::LinkName)
        .Field("LinkCaption", &PostDescriptor::LinkCaption)
        .Field("LinkDescription", &PostDescriptor::LinkDescription)
        .Field("Picture", &PostDescriptor::Picture);
}

void FBRequest::DescribeScriptClass(ScriptRuntime::ClassBuilder<FBRequest>& b)
{
    b.Name("BrenvikSocialServices", "FBRequest")
        .Field("Error", &FBRequest::Error)
        .Field("RequestId", &FBRequest::RequestId)
        .Field("UserList", &FBRequest::UserList)
        .Field("Cancelled", &FBRequest::Cancelled);
}
} // namespace BrenvikSocialServices
