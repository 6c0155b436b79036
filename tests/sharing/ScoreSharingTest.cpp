// Sharing against the real server library on a loopback port, through the
// desktop's network service: a game waits in the queue while the server is
// away and goes once it answers; a refused one leaves the queue with the
// server's reason; the shared board comes back in the local table's form.
#include "sharing/ScoreSharing.h"

#include "platform/Clock.h"
#include "platform/files/MemoryFiles.h"
#include "platform/net/CurlNet.h"
#include "server/DealTicket.h"
#include "server/HttpServer.h"
#include "tests/server/TestDatabases.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A loopback port held bound with nothing listening: a connection to it is
// refused, as to a server that is away, and no other program can take the
// port meanwhile for the server to come back on.
class PortHold {
public:
    explicit PortHold(int port) : fd(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    PortHold(const PortHold&) = delete;
    PortHold& operator=(const PortHold&) = delete;
    ~PortHold() { Release(); }
    void Release()
    {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    bool bound = false;

private:
    int fd;
};

class ScoreSharingTest : public testing::Test {
protected:
    server::ScoreStore store{server_test::FreshDatabase(server_test::Engine::SQLITE), 2};
    server::ScoreApi api{store, {}};
    std::unique_ptr<server::HttpServer> http;
    std::thread serving;
    int port = 0;

    void SetUp() override
    {
        memoryfiles::Install();
        UseNet(CurlNet());
        ScoreSharing = {};
    }
    void TearDown() override
    {
        StopServer();
        ScoreSharing = {};
        UseNet(NetService{});
        memoryfiles::Uninstall();
    }
    void StartServer()
    {
        server::ListenOptions options;
        options.port = port;
        options.threads = 2;
        options.keepAliveSeconds = 0;
        http = std::make_unique<server::HttpServer>(api, options);
        std::string reason;
        ASSERT_TRUE(http->Bind(reason)) << reason;
        port = http->Port();
        serving = std::thread([this] { http->Serve(); });
    }
    void StopServer()
    {
        if (!http) return;
        http->Stop();
        serving.join();
        http.reset();
    }
    // Pumps as the game's timer would until done() or about 5 s have passed.
    template <class Done>
    bool PumpUntil(Done done)
    {
        for (int i = 0; i < 500; ++i) {
            PumpScoreSharing(nullptr);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(ScoreSharingTest, AGameWaitsInTheQueueWhileTheServerIsAwayAndIsRefusedWithItsReason)
{
    StartServer();
    StopServer();  // the port is known, nobody listens on it
    PortHold away(port);
    ASSERT_TRUE(away.bound) << "port " << port << " taken as soon as the server left it";
    std::string reason;
    ASSERT_TRUE(SetSharingServer("http://127.0.0.1:" + std::to_string(port) + "/", reason));
    EXPECT_EQ(ScoreSharing.serverUrl, "http://127.0.0.1:" + std::to_string(port));
    QueueSharedScore({'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'p', 'l', 'a', 'y'});
    ASSERT_EQ(QueuedScores().size(), 1u);
    ASSERT_TRUE(PumpUntil([] { return !ScoreSharing.lastProblem.empty(); }));
    EXPECT_EQ(QueuedScores().size(), 1u) << "kept for later";
    EXPECT_GT(ScoreSharing.retryDelay, 0u);

    away.Release();
    StartServer();
    ScoreSharing.retryAt = GetTickCount();  // the wait is over
    ASSERT_TRUE(PumpUntil([] { return QueuedScores().empty(); }));
    EXPECT_NE(ScoreSharing.lastProblem.find("cannot be read"), std::string::npos) << ScoreSharing.lastProblem;
}

TEST_F(ScoreSharingTest, TheSharedBoardComesBackAsRowsOfTheLocalTablesForm)
{
    for (int i = 0; i < 12; ++i) {
        server::NewScore score;
        score.digest = "d" + std::to_string(i);
        score.name = i == 3 ? "Zoë" : "P" + std::to_string(i);
        score.score = 100 * i;
        score.deal = "K7QF";
        score.submitted = "2026-12-25T10:00:00Z";
        score.replay = "x";
        store.Insert(score);
    }
    StartServer();
    std::string reason;
    ASSERT_TRUE(SetSharingServer("http://127.0.0.1:" + std::to_string(port), reason));
    FetchSharedBoard();
    ASSERT_TRUE(PumpUntil([] { return ScoreSharing.boardKnown != 0; }));
    ASSERT_EQ(ScoreSharing.rowCount, SHARED_ROWS);
    EXPECT_STREQ(ScoreSharing.rows[0].name, "P11");
    EXPECT_EQ(ScoreSharing.rows[0].score, 1100);
    EXPECT_STREQ(ScoreSharing.rows[8].name, "Zo\xEB");
    EXPECT_EQ(ScoreSharing.rows[9].score, 200);
}

TEST_F(ScoreSharingTest, ARankedDealComesWithTheServersTicketForItsSeed)
{
    StartServer();
    std::string reason;
    ASSERT_TRUE(SetSharingServer("http://127.0.0.1:" + std::to_string(port), reason));
    FetchRankedDeal();
    ASSERT_TRUE(PumpUntil([] { return ScoreSharing.dealReady != 0; }));
    ASSERT_EQ(ScoreSharing.dealReady, 1);
    auto ticket = server::ReadTicket(store.Secret(), ScoreSharing.dealTicket);
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->seed, ScoreSharing.dealSeed);

    StopServer();
    FetchRankedDeal();
    ASSERT_TRUE(PumpUntil([] { return ScoreSharing.dealReady != 0; }));
    EXPECT_EQ(ScoreSharing.dealReady, -1) << "no server, no deal";
}

TEST(SharingAddressTest, OnlyHttpAddressesAreTaken)
{
    ScoreSharing = {};
    std::string reason;
    EXPECT_FALSE(SetSharingServer("ftp://example.org", reason));
    EXPECT_FALSE(SetSharingServer("example.org", reason));
    EXPECT_FALSE(SetSharingServer("http://exa mple.org", reason));
    EXPECT_TRUE(SetSharingServer("  https://scores.example.org/  ", reason));
    EXPECT_EQ(ScoreSharing.serverUrl, "https://scores.example.org");
    EXPECT_TRUE(SetSharingServer("off", reason));
    EXPECT_EQ(ScoreSharing.serverUrl, "");
    EXPECT_EQ(ScoreSharing.turnedOff, 1);
    EXPECT_TRUE(SetSharingServer("", reason));
    EXPECT_EQ(ScoreSharing.serverUrl, "");
    EXPECT_EQ(ScoreSharing.turnedOff, 0);
    ScoreSharing = {};
}

}  // namespace
