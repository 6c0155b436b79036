// The API behind the real HTTP listener, on a loopback port: what the
// library refuses itself also answers JSON, the query reaches the API, and
// the page's folder is served beside the API.
#include "server/HttpServer.h"

#include "tests/server/TestDatabases.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <thread>

namespace {

class HttpServerTest : public testing::Test {
protected:
    std::string site = server_test::TemporaryFolder();
    server::ScoreStore store{server_test::FreshDatabase(server_test::Engine::SQLITE), 4};
    server::ScoreApi api{store, {}};
    std::unique_ptr<server::HttpServer> http;
    std::thread serving;

    void SetUp() override
    {
        std::ofstream(site + "/index.html") << "<title>Handstack</title>";
        server::ListenOptions options;
        options.port = 0;
        options.siteDir = site;
        options.threads = 4;
        options.keepAliveSeconds = 0;
        http = std::make_unique<server::HttpServer>(api, options);
        std::string reason;
        ASSERT_TRUE(http->Bind(reason)) << reason;
        serving = std::thread([this] { http->Serve(); });
    }
    void TearDown() override
    {
        http->Stop();
        if (serving.joinable()) serving.join();
    }
    httplib::Client Client() { return httplib::Client("127.0.0.1", http->Port()); }
};

TEST_F(HttpServerTest, EveryAnswerOfTheApiIsJsonAndThePageIsServedBesideIt)
{
    auto client = Client();
    struct Case {
        std::string path;
        int status;
        std::string contentType, body;
    };
    const Case cases[] = {
        {"/healthz", 200, "application/json", R"({"status":"ok"})"},
        {"/api/v1/scores?board=ranked&limit=3", 200, "application/json", "[]"},
        {"/api/v1/scores?limit=1000", 400, "application/json", R"({"error":"limit must be a number from 1 to 100"})"},
        {"/api/v1/replays/7", 404, "application/json", R"({"error":"no replay has the id 7"})"},
        {"/no-such-page", 404, "application/json", R"({"error":"no such address"})"},
        {"/", 200, "text/html", "<title>Handstack</title>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto result = client.Get(c.path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType);
        EXPECT_EQ(result->body, c.body);
    }
}

TEST_F(HttpServerTest, ABodyOverTheCapIsRefusedWithJson)
{
    auto client = Client();
    auto result = client.Post("/api/v1/scores", std::string(64 * 1024 + 1, 'x'), "application/octet-stream");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    EXPECT_EQ(result->body, R"({"error":"a replay is at most 64 KB"})");
    auto junk = client.Post("/api/v1/scores", std::string(64 * 1024, 'x'), "application/octet-stream");
    ASSERT_TRUE(junk);
    EXPECT_EQ(junk->status, 422);
}

}  // namespace
