#pragma once
// Util: the social services' small utilities: integer arrays kept in the
// preferences as "4|0|12", the path of a profile picture, a pick from a
// friends list, and the readers of graph answers. Each reader reads its
// text as JSON; a text that is not a JSON object raises FormatException.
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/List.h"
#include <optional>
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/ScriptableObject.h"

namespace BrenvikSocialServices
{
class Util : public DivivUvozev::ScriptableObject
{
public:
    using Values = System::Collections::Generic::List<Ref<System::Object>>;
    using Profile = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

    using Friend = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::Object>>;

    // False for an empty array (nothing stored) or a failure; not saved to disk here.
    static bool SetIntArray(Ref<System::String> key, System::ArrayOf<int32_t> intArray);
    // Empty when the key is absent; a piece that is not a decimal integer
    // raises the number-format error.
    static System::ArrayOf<int32_t> GetIntArray(Ref<System::String> key);
    // "/<id>/picture", then "?" and "&width=", "&height=", "&type=" for what is given.
    static Ref<System::String> GetPictureURL(Ref<System::String> facebookID, std::optional<int32_t> width,
                                             std::optional<int32_t> height, Ref<System::String> type);
    // A copy of the "id" and "first_name" texts of one entry, at a random index
    // from 0 to the count minus 2 (the only entry of a one-entry list). An
    // empty list: ArgumentException.
    static Ref<Profile> RandomFriend(const Ref<Values>& friends);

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
