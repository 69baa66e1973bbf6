#pragma once
// Util: the social services' small utilities. Here: the readers of graph
// answers. Each reads its text as JSON; a text that is not a JSON object
// raises FormatException.
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/ScriptableObject.h"

namespace BrenvikSocialServices
{
class Util : public DivivUvozev::ScriptableObject
{
public:
    using Values = System::Collections::Generic::List<Ref<System::Object>>;
    using Profile = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

    // The array under "data"; empty when absent.
    static Ref<Values> DeserializePermissions(Ref<System::String> response);
    static Ref<Values> DeserializeScores(Ref<System::String> response);
    // The array under "friends"."data"; empty when "friends" is absent.
    static Ref<Values> DeserializeJSONFriends(Ref<System::String> response);
    // Every top-level member with the text form of its value (5 -> "5",
    // true -> "True"); a JSON null stays null.
    static Ref<Profile> DeserializeJSONProfile(Ref<System::String> response);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Util>& b);
};
} // namespace BrenvikSocialServices
