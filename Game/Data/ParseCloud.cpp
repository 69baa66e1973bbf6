/*
 * Runs a named cloud function on a pool thread and reports through a task. CallFunctionAsync packs
 * name, parameters and server address into a Call, records it and queues it; the Call then asks
 * the server or looks up a scripted answer and completes its task with text or an exception.
 * Scripted answers and recorded calls sit in one shared state behind one mutex, which the
 * functions for tests use as well.
 */
#include "Game/Data/ParseCloud.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ThreadPool.h"
#include "Platform/ScriptRuntime/WebClient.h"

namespace
{
struct StandInState
{
    // Guards both containers below; pool threads read the answers while other threads may add
    // answers or calls.
    std::mutex mutex;
    std::map<std::string, ParseCloudStandIn::Answer> answers;
    std::vector<ParseCloudStandIn::Call> calls;
};
// Emptied by Reset() below; never destroyed: pool threads may still read it.
StandInState& s_Cloud = *new StandInState;

// Texts as JSON texts, null as null, whole numbers and Booleans as themselves, anything else by its text form.
nlohmann::ordered_json CloudParameters(const Ref<Parse::ParseCloud::Parameters>& parameters)
{
    // Starts as an empty object, so missing parameters are sent as {} and not as null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    if (!parameters.Get())
        return object;
    for (const auto& [key, value] : *parameters)
    {
        // A null key is stored under the empty name.
        nlohmann::ordered_json& entry = object[key.Get() ? key->ToUTF8() : std::string()];
        if (!value.Get())
            entry = nullptr;
        else if (const int32_t* i = ScriptRuntime::Unbox<int32_t>(value.Get()))
            entry = *i;
        else if (const bool* b = ScriptRuntime::Unbox<bool>(value.Get()))
            entry = *b;
        else
            entry = ScriptRuntime::ObjectToText(value.Get(), "");
    }
    return object;
}

// Raises a script exception, the kind that Run catches and moves into the task.
[[noreturn]] void RaiseCloudError(const std::string& text) { ScriptRuntime::Raise<System::Exception>(text); }

// The "result" text of the server's answer.
std::string ServerResult(const std::string& address, const std::string& body)
{
    Ref<System::Net::WebClient> client = MakeRef<System::Net::WebClient>();
    client->set_Timeout(10000);
    const std::string answer = client->UploadString(System::String::New(address), System::String::New(body))->ToUTF8();
    // With exceptions switched off, malformed JSON gives a discarded value that is no object, so
    // it ends in the FormatException below.
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    // A result is looked for first, so an answer with both a text result and an error succeeds.
    // {"result":"ok"} gives ok, while {"result":5} is refused because the value is not text. The
    // contains check must come before the lookup, since reading a missing key of a const object is
    // undefined.
    if (parsed.is_object() && parsed.contains("result") && parsed["result"].is_string())
        return parsed["result"].get<std::string>();
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
        RaiseCloudError(parsed["error"].get<std::string>());
    ScriptRuntime::Raise<System::FormatException>("The cloud function's answer holds no text result.");
}
} // namespace

namespace Parse
{
// One call waiting for its pool thread.
class ParseCloud::Call final : public System::Object
{
public:
    std::string name;
    std::string body;
    std::string address;  // empty: the scripted answer
    // Made together with the call, so its task can be returned before the pool thread has started.
    Ref<System::Threading::Tasks::TaskCompletionSource<Ref<System::String>>> source =
        MakeRef<System::Threading::Tasks::TaskCompletionSource<Ref<System::String>>>();

    void Run(Ref<System::Object>)
    {
        // A script exception must not leave the pool callback; it goes into the task, where the
        // waiting side sees it.
        try
        {
            source->TrySetResult(System::String::New(Answer()));
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            source->TrySetException(e.GetException());
        }
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Call>& b)
    {
        b.Name("Parse", "ParseCloud/Call").Method<&Call::Run>("Run");
    }

private:
    std::string Answer() const
    {
        // The server request runs without the mutex, so a slow answer does not hold up other
        // calls.
        if (!address.empty())
            return ServerResult(address + name, body);
        StandInState& state = s_Cloud;
        std::lock_guard lock(state.mutex);
        // The lookup happens when the pool thread gets here, so an answer scripted after the call
        // but before this point still counts. The entry is not removed and serves later calls too.
        const auto it = state.answers.find(name);
        if (it == state.answers.end())
            RaiseCloudError("The cloud function " + name + " has no answer.");
        if (it->second.error)
            RaiseCloudError(*it->second.error);
        return it->second.text;
    }
};

Ref<ParseCloud::TextTask> ParseCloud::CallFunctionAsync(Ref<System::String> name, Ref<Parameters> parameters)
{
    Ref<Call> call = MakeRef<Call>();
    call->name = name.Get() ? name->ToUTF8() : std::string();
    // Parameters become text on the calling thread, so changing the dictionary afterwards does not
    // affect the request. The address is likewise copied per call.
    call->body = CloudParameters(parameters).dump();
    call->address = serverAddress;
    {
        StandInState& state = s_Cloud;
        std::lock_guard lock(state.mutex);
        // Recorded before queueing, so Calls lists the call as soon as this method returns,
        // whether or not it has completed. The block ends the lock before the pool thread may need
        // it.
        state.calls.push_back({call->name, call->body});
    }
    System::Threading::ThreadPool::QueueUserWorkItem(System::Threading::WaitCallback::New<&Call::Run>(call));
    return call->source->Task();
}

void ParseCloud::DescribeScriptClass(ScriptRuntime::ClassBuilder<ParseCloud>& b) { b.Name("Parse", "ParseCloud"); }

// Call is private to ParseCloud, so its registration has to go through a member.
void ParseCloud::RegisterHelperClasses(ScriptRuntime::Image& image) { ScriptRuntime::RegisterClass<Call>(image); }
} // namespace Parse

namespace ParseCloudStandIn
{
void ScriptAnswer(const std::string& functionName, Answer answer)
{
    StandInState& state = s_Cloud;
    std::lock_guard lock(state.mutex);
    // A second answer for the same function replaces the first.
    state.answers[functionName] = std::move(answer);
}

std::vector<Call> Calls()
{
    StandInState& state = s_Cloud;
    std::lock_guard lock(state.mutex);
    // Returns a copy made under the lock, so the caller can read it while new calls arrive.
    return state.calls;
}

void Reset()
{
    StandInState& state = s_Cloud;
    std::lock_guard lock(state.mutex);
    // A scripted call still waiting for its thread finds no answer after this and fails; one bound
    // for a server keeps its own copy of the address.
    state.answers.clear();
    state.calls.clear();
    Parse::ParseCloud::serverAddress.clear();
}
} // namespace ParseCloudStandIn
