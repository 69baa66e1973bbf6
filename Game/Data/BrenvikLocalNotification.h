#pragma once
// BrenvikLocalNotification: what game code asks of one local notification.
// A new record repeats weekly, fires at the default date with no range, and
// carries empty texts and an empty user-data dictionary.
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Dictionary.h"

namespace BrenvikSocialServices
{
class BrenvikLocalNotification : public System::Object
{
public:
    enum class RepeatUnit : int32_t { Week = 0, Day = 1, Weekday = 2 };
    using MetadataTable = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

    Ref<System::String> Body() const { return m_Body; }
    void set_Body(Ref<System::String> v) { m_Body = std::move(v); }
    Ref<System::String> Image() const { return m_Image; }
    void set_Image(Ref<System::String> v) { m_Image = std::move(v); }
    int32_t BadgeNumber() const { return m_BadgeNumber; }
    void set_BadgeNumber(int32_t v) { m_BadgeNumber = v; }
    RepeatUnit RepeatInterval() const { return m_RepeatInterval; }
    void set_RepeatInterval(RepeatUnit v) { m_RepeatInterval = v; }
    System::DateTime FireDate() const { return m_FireDate; }
    void set_FireDate(System::DateTime v) { m_FireDate = v; }
    // The width in seconds of the window around FireDate in which it may fire.
    int32_t FireRangeSeconds() const { return m_FireRangeSeconds; }
    void set_FireRangeSeconds(int32_t v) { m_FireRangeSeconds = v; }
    Ref<System::String> Sound() const { return m_Sound; }
    void set_Sound(Ref<System::String> v) { m_Sound = std::move(v); }
    Ref<MetadataTable> Metadata() const { return m_Metadata; }
    void set_Metadata(Ref<MetadataTable> v) { m_Metadata = std::move(v); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BrenvikLocalNotification>& b);

private:
    Ref<System::String> m_Body = System::String::Empty();
    Ref<System::String> m_Image = System::String::Empty();
    int32_t m_BadgeNumber = 0;
    RepeatUnit m_RepeatInterval = RepeatUnit::Week;
    System::DateTime m_FireDate;
    int32_t m_FireRangeSeconds = 0;
    Ref<System::String> m_Sound = System::String::Empty();
    Ref<MetadataTable> m_Metadata = MakeRef<MetadataTable>();
};
} // namespace BrenvikSocialServices
