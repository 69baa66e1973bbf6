/*
 * Sends analytics events to two native entries as C strings, with the parameter table turned into
 * JSON. Each send builds an EventTexts on the stack, which lays name and JSON one after the other
 * in a single buffer and gives out pointers into it. That buffer is the object's kept one when it
 * is free, otherwise a local one, so overlapping sends do not overwrite each other. The pointers
 * hold only while the EventTexts lives and nothing more is written to it.
 */
#include "Sdk/Scripts/IphoneZoltAnalytics.h"

#include <cstring>

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Unicode.h"
#include "Sdk/Scripts/EventJson.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
ZoltNativeCall<void(const char*, const char*, int32_t)> s_AnalyticsLogEvent{"zoltAnalyticsLogEvent"};
ZoltNativeCall<void(const char*, const char*)> s_AnalyticsEndLogEvent{"zoltAnalyticsEndLogEvent"};
ZoltNativeSlot* const kAnalyticsNativeCalls[] = {&s_AnalyticsLogEvent, &s_AnalyticsEndLogEvent};
} // namespace

// An event's name and JSON text as the native entries take them (UTF-8,
// null for a null name or table), in the analytics object's kept room. The
// name is written first, then the JSON.
class IphoneZoltAnalytics::EventTexts
{
public:
    // The exchange takes the kept buffer in one atomic step: whoever reads false owns it, and a
    // caller that reads true gets a null owner and uses m_Own. m_Owner must stay declared before
    // m_Text, because members are initialised in declaration order and m_Text is chosen by it.
    explicit EventTexts(IphoneZoltAnalytics& owner)
        : m_Owner(owner.m_TextsTaken.exchange(true, std::memory_order_acquire) ? nullptr : &owner),
          m_Text(m_Owner ? owner.m_Texts : m_Own)
    {
        // Clearing drops the last event's text but in practice keeps the capacity, so later events
        // seldom allocate.
        m_Text.clear();
    }
    ~EventTexts()
    {
        // Only the instance that took the buffer gives it back. The release pairs with the acquire
        // in the constructor, so the next taker sees these writes finished.
        if (m_Owner)
            m_Owner->m_TextsTaken.store(false, std::memory_order_release);
    }
    // A copy would release the buffer a second time, and its m_Text could refer to the other
    // object's m_Own.
    EventTexts(const EventTexts&) = delete;
    EventTexts& operator=(const EventTexts&) = delete;

    void WriteName(const Ref<System::String>& name)
    {
        m_HasName = name.Get() != nullptr;
        if (m_HasName)
            ScriptRuntime::AppendUTF16AsUTF8(m_Text, name->View());
        // The terminator is written even for a null name, so the JSON then starts at offset 1 and
        // Name() answers null by the flag.
        EndName();
    }
    void WriteJson(const Ref<EventParameters>& parameters)
    {
        m_HasJson = parameters.Get() != nullptr;
        if (m_HasJson)
            AppendEventJson(m_Text, *parameters);
    }
    // A name and an entry's JSON given as UTF-8, as the texts' only write:
    // sized once and copied in.
    void WriteOneEntry(std::string_view name, std::string_view key, std::string_view value)
    {
        m_HasName = m_HasJson = true;
        // For the name "win" the JSON starts at 4: bytes 0 to 2 hold the name and byte 3 its
        // terminator.
        m_JsonAt = name.size() + 1;
        m_Text.resize(m_JsonAt + EventJsonSize(key, value));
        char* to = m_Text.data();
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!name.empty())
            std::memcpy(to, name.data(), name.size());
        to[name.size()] = '\0';
        WriteEventJson(to + m_JsonAt, key, value);
    }

    bool AllASCII() const { return ScriptRuntime::IsASCIIText(m_Text); }
    const char* Name() const { return m_HasName ? m_Text.c_str() : nullptr; }
    const char* Json() const { return m_HasJson ? m_Text.c_str() + m_JsonAt : nullptr; }

private:
    void EndName()
    {
        m_Text.push_back('\0');
        m_JsonAt = m_Text.size();
    }

    IphoneZoltAnalytics* m_Owner;
    std::string m_Own;
    std::string& m_Text;
    size_t m_JsonAt = 0;
    bool m_HasName = false;
    bool m_HasJson = false;
};

void IphoneZoltAnalytics::LogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters, bool timed)
{
    EventTexts texts(*this);
    texts.WriteName(eventName);
    texts.WriteJson(parameters);
    s_AnalyticsLogEvent(texts.Name(), texts.Json(), timed ? 1 : 0);
}

void IphoneZoltAnalytics::EndLogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters)
{
    EventTexts texts(*this);
    texts.WriteName(eventName);
    texts.WriteJson(parameters);
    s_AnalyticsEndLogEvent(texts.Name(), texts.Json());
}

void IphoneZoltAnalytics::LogOneEntryEvent(std::string_view eventName, std::string_view key, std::string_view value,
                                           bool timed)
{
    {
        // The inner scope ends before the fallback below, so the kept buffer is free again when
        // LogEvent builds its own EventTexts.
        EventTexts texts(*this);
        texts.WriteOneEntry(eventName, key, value);
        if (texts.AllASCII())
        {
            s_AnalyticsLogEvent(texts.Name(), texts.Json(), timed ? 1 : 0);
            return;
        }
    }
    // A table's script texts made from other UTF-8 need not give the same bytes back.
    IZoltAnalytics::LogOneEntryEvent(eventName, key, value, timed);
}

std::span<ZoltNativeSlot* const> IphoneZoltAnalytics::NativeCalls() { return kAnalyticsNativeCalls; }

void IphoneZoltAnalytics::DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAnalytics>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "IphoneZoltAnalytics")
        .Implements<IZoltAnalytics>()
        .Implements<IZoltService>()
        .Method<&IphoneZoltAnalytics::LogEvent>("LogEvent")
        .Method<&IphoneZoltAnalytics::EndLogEvent>("EndLogEvent");
}
} // namespace Brenvik::Plugins::ZOLT
