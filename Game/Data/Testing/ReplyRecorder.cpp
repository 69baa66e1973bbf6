#include "Game/Data/Testing/ReplyRecorder.h"

#include "Platform/ScriptRuntime/Runtime.h"

namespace DataTests
{
namespace
{
std::string RecordedText(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : "(null)"; }
} // namespace

void ReplyRecorder::Text(Ref<System::String> text) { texts.push_back(RecordedText(text)); }
void ReplyRecorder::Error(Ref<System::String> text) { errors.push_back(RecordedText(text)); }
void ReplyRecorder::Record(Ref<SyncDataObject> record) { records.push_back(record); }
void ReplyRecorder::Number(int32_t value) { numbers.push_back(value); }
void ReplyRecorder::Flag(bool value) { flags.push_back(value); }
void ReplyRecorder::Promo(bool show, Ref<System::String> android, Ref<System::String> ios, Ref<System::String> image)
{
    promos.push_back(std::string(show ? "true" : "false") + "|" + RecordedText(android) + "|" + RecordedText(ios) +
                     "|" + RecordedText(image));
}

Ref<ConnectionManager::TextCallback> ReplyRecorder::OnText()
{
    return ConnectionManager::TextCallback::New<&ReplyRecorder::Text>(this);
}
Ref<ConnectionManager::TextCallback> ReplyRecorder::OnError()
{
    return ConnectionManager::TextCallback::New<&ReplyRecorder::Error>(this);
}
Ref<ConnectionManager::SyncCallback> ReplyRecorder::OnRecord()
{
    return ConnectionManager::SyncCallback::New<&ReplyRecorder::Record>(this);
}
Ref<System::Action<int32_t>> ReplyRecorder::OnNumber() { return System::Action<int32_t>::New<&ReplyRecorder::Number>(this); }
Ref<System::Action<bool>> ReplyRecorder::OnFlag() { return System::Action<bool>::New<&ReplyRecorder::Flag>(this); }
Ref<ConnectionManager::PromoCallback> ReplyRecorder::OnPromo()
{
    return ConnectionManager::PromoCallback::New<&ReplyRecorder::Promo>(this);
}
Ref<ConnectionManager::DoneCallback> ReplyRecorder::OnDone()
{
    return ConnectionManager::DoneCallback::New<&ReplyRecorder::Done>(this);
}

size_t ReplyRecorder::Heard() const
{
    return texts.size() + errors.size() + records.size() + numbers.size() + flags.size() + promos.size() +
           static_cast<size_t>(done);
}

void ReplyRecorder::DescribeScriptClass(ScriptRuntime::ClassBuilder<ReplyRecorder>& b)
{
    using R = ReplyRecorder;
    b.Name("DataTests", "ReplyRecorder")
        .Method<&R::Text>("Text")
        .Method<&R::Error>("Error")
        .Method<&R::Record>("Record")
        .Method<&R::Number>("Number")
        .Method<&R::Flag>("Flag")
        .Method<&R::Promo>("Promo")
        .Method<&R::Done>("Done")
        .Method<&R::UserSeen>("UserSeen");
}

void RegisterDataTestImage()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (!ScriptRuntime::ClassOf<ReplyRecorder>()->registered)
    {
        ScriptRuntime::RegisterClass<ReplyRecorder>(ScriptRuntime::CreateImage("GameDataTests.dll"));
    }
}
} // namespace DataTests
