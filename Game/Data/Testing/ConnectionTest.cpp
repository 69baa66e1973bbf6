#include "Game/Data/Testing/ConnectionTest.h"

#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Screens/InternetVerifier.h"

void ConnectionTest::SetUp()
{
    KitPlayerTest::SetUp();
    DataTests::RegisterDataTestImage();
    InstallKitDownloads();
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
    cm = ConnectionManager::Instance();
    ASSERT_NE(cm.Get(), nullptr);
    cm->_serverDomain = System::String::New(server.BaseAddress());
    recorder = MakeRef<DataTests::ReplyRecorder>();
    ClearLog();
}

void ConnectionTest::TearDown()
{
    cm = nullptr;
    recorder = nullptr;
    KitPlayerTest::TearDown();
}

bool ConnectionTest::WaitForReplies(size_t count, double seconds)
{
    return StepUntil(m_Player, [&] { return recorder->Heard() >= count; }, seconds);
}

bool ConnectionTest::Register()
{
    const size_t before = recorder->Heard();
    const int done = recorder->done;
    cm->SendRegistrationRequest(cm->currentUser, recorder->OnDone(), recorder->OnError());
    return WaitForReplies(before + 1) && recorder->done == done + 1;
}

std::vector<std::string> ConnectionTest::LinesHolding(const std::vector<std::string>& texts) const
{
    std::vector<std::string> found;
    for (const std::string& line : Messages())
        for (const std::string& text : texts)
            if (!text.empty() && line.find(text) != std::string::npos)
            {
                found.push_back(line);
                break;
            }
    return found;
}

size_t ConnectionTest::LinesStartingWith(const std::string& prefix) const
{
    size_t count = 0;
    for (const std::string& line : Messages())
        count += line.starts_with(prefix);
    return count;
}
