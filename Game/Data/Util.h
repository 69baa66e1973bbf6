#pragma once
// Util: the social services' small utilities: integer arrays kept in the
// preferences as "4|0|12", the path of a profile picture, a pick from a
// friends list, the stored properties of a persistent record type, two
// immediate-mode drawing helpers, the name of a registered member, and the
// readers of graph answers. Each reader reads its text as JSON; a text that
// is not a JSON object raises FormatException.
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/List.h"
#include <optional>
#include "Platform/ScriptRuntime/Array.h"
#include <type_traits>
#include "Platform/ScriptRuntime/Invoker.h"
#include "Platform/ScriptRuntime/Method.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/ScriptableObject.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Math/Vector2.h"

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

    // A stored property of a persistent record type: a registered getter
    // that carries the stored-field mark.
    struct Property
    {
        std::string Name;
        const ScriptRuntime::Type* PropertyType = nullptr;
        const ScriptRuntime::Method* Getter = nullptr;
    };
    using Properties = std::vector<Property>;
    // The stored properties of t, its own first and then each base's, each
    // class's in registration order; a property is listed once per mark it
    // carries. A type not derived from the cloud client's record raises
    // ArgumentException (parameter "t").
    static Properties GetPersistencyPropertiesForType(const ScriptRuntime::Class* t);
    // The same, limited to the properties t itself registers.
    static Properties GetDeclaredPersistencyPropertiesForType(const ScriptRuntime::Class* t);

    // The texture at its pixel size times scale, its top-left corner at pos.
    static void DrawActualSizeTexture(DivivUvozev::Vector2 pos, const Ref<DivivUvozev::Texture>& texture, float scale);
    // A label with the style in the screen-sized rectangle at pos.
    static void DrawSimpleText(DivivUvozev::Vector2 pos, const Ref<DivivUvozev::GUIStyle>& style, Ref<System::String> text);

    // The script name of a registered field or property getter given as a
    // member pointer (GetMemberName<&Level::Index>() is "Index"); a member
    // registered under no name raises ArgumentException (parameter "expression").
    template <auto Member>
    static Ref<System::String> GetMemberName()
    {
        using Pointer = decltype(Member);
        static_assert(std::is_member_pointer_v<Pointer>, "a member pointer");
        using Owner = typename MemberOwnerOf<Pointer>::Type;
        if constexpr (std::is_member_object_pointer_v<Pointer>)
            return FieldName(ScriptRuntime::ClassOf<Owner>(), ScriptRuntime::MemberOffset<Owner>(Member));
        else
            return GetterName(ScriptRuntime::ClassOf<Owner>(), &ScriptRuntime::InvokeFunction<Member>);
    }

    // The array under "data"; empty when absent.
    static Ref<Values> DeserializePermissions(Ref<System::String> response);
    static Ref<Values> DeserializeScores(Ref<System::String> response);
    // The array under "friends"."data"; empty when "friends" is absent.
    static Ref<Values> DeserializeJSONFriends(Ref<System::String> response);
    // Every top-level member with the text form of its value (5 -> "5",
    // true -> "True"); a JSON null stays null.
    static Ref<Profile> DeserializeJSONProfile(Ref<System::String> response);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Util>& b);

private:
    template <class P>
    struct MemberOwnerOf;
    template <class C, class M>
    struct MemberOwnerOf<M C::*>
    {
        using Type = C;
    };

    static Ref<System::String> FieldName(const ScriptRuntime::Class* klass, std::ptrdiff_t offset);
    static Ref<System::String> GetterName(const ScriptRuntime::Class* klass, ScriptRuntime::Invoker invoker);
    static Properties ListPersistencyProperties(const ScriptRuntime::Class* t, bool declaredOnly);
};
} // namespace BrenvikSocialServices
