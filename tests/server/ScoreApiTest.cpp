// The API's answers to what a client may send wrong, on both databases: each
// refusal a JSON error with its status; the rate limit; the deal tickets.
#include "server/ScoreApi.h"

#include "server/DealTicket.h"
#include "server/PlayerName.h"
#include "server/ReplayCheck.h"
#include "tests/server/TestDatabases.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using server::HttpRequest;
using server::HttpResponse;
using server_test::Engine;
using Json = nlohmann::json;

HttpRequest Request(std::string method, std::string path, std::multimap<std::string, std::string> query = {}, std::string body = "",
                    std::string contentType = "application/octet-stream")
{
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.query = std::move(query);
    request.body = std::move(body);
    request.contentType = request.method == "POST" ? std::move(contentType) : "";
    request.clientAddress = "127.0.0.1";
    return request;
}

class ScoreApiTest : public testing::TestWithParam<Engine> {
protected:
    server::ScoreStore store{server_test::FreshDatabase(GetParam()), 2};
    std::int64_t steadyMs = 0;
    server::ApiOptions Options(int perMinute)
    {
        server::ApiOptions options;
        options.submissionsPerMinute = perMinute;
        options.steadyMs = [this] { return steadyMs; };
        return options;
    }
};

TEST_P(ScoreApiTest, WhatAClientSendsWrongIsAJsonErrorWithItsStatus)
{
    server::ScoreApi api(store, Options(0));
    struct Case {
        HttpRequest request;
        int status;
        const char* reason;  // a part of the error's text
    };
    const Case cases[] = {
        {Request("GET", "/api/v1/scores", {{"board", "weekly"}}), 400, "board must be"},
        {Request("GET", "/api/v1/scores", {{"board", "daily-2026-02-30"}}), 400, "board must be"},
        {Request("GET", "/api/v1/scores", {{"board", "daily-2026-1-01"}}), 400, "board must be"},
        {Request("GET", "/api/v1/scores", {{"limit", "0"}}), 400, "limit must be"},
        {Request("GET", "/api/v1/scores", {{"limit", "101"}}), 400, "limit must be"},
        {Request("GET", "/api/v1/scores", {{"limit", "-1"}}), 400, "limit must be"},
        {Request("GET", "/api/v1/scores", {{"limit", "1e2"}}), 400, "limit must be"},
        {Request("PUT", "/api/v1/scores"), 405, "GET or POST"},
        {Request("POST", "/api/v1/deal"), 405, "use GET"},
        {Request("DELETE", "/api/v1/replays/1"), 405, "use GET"},
        {Request("GET", "/api/v1/replays/abc"), 404, "no replay"},
        {Request("GET", "/api/v1/replays/99999999999999999999"), 404, "no replay"},
        {Request("GET", "/api/v1/replays/42"), 404, "no replay"},
        {Request("GET", "/api/v2/scores"), 404, "no such address"},
        {Request("POST", "/api/v1/scores", {}, "HSR", "text/plain"), 415, "application/octet-stream"},
        {Request("POST", "/api/v1/scores", {}, ""), 422, "empty"},
        {Request("POST", "/api/v1/scores", {}, std::string(64 * 1024 + 1, 'x')), 413, "64 KB"},
        {Request("POST", "/api/v1/scores", {}, "not a replay at all"), 422, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.method + " " + c.request.path);
        HttpResponse response = api.Handle(c.request);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.contentType, "application/json");
        Json body = Json::parse(response.body);
        EXPECT_NE(body.at("error").get<std::string>().find(c.reason), std::string::npos) << body;
    }
}

TEST_P(ScoreApiTest, EmptyBoardsAndHealth)
{
    server::ScoreApi api(store, Options(0));
    for (const char* board : {"all", "ranked", "daily-2026-12-25"}) {
        HttpResponse response = api.Handle(Request("GET", "/api/v1/scores", {{"board", board}, {"limit", "100"}}));
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, "[]");
    }
    EXPECT_EQ(api.Handle(Request("GET", "/healthz")).status, 200);
}

TEST_P(ScoreApiTest, SubmissionsPastTheLimitOfAnAddressGet429UntilTheMinuteHasPassed)
{
    server::ScoreApi api(store, Options(3));
    HttpRequest post = Request("POST", "/api/v1/scores", {}, "junk");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(api.Handle(post).status, 422);
    HttpResponse refused = api.Handle(post);
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(Json::parse(refused.body).at("error").get<std::string>().find("at most 3 a minute"), std::string::npos);
    using Header = std::pair<std::string, std::string>;
    EXPECT_EQ(refused.headers.at(0), Header("Retry-After", "60"));
    // Another address is counted apart; reading the boards is not limited.
    HttpRequest other = post;
    other.clientAddress = "192.0.2.7";
    EXPECT_EQ(api.Handle(other).status, 422);
    EXPECT_EQ(api.Handle(Request("GET", "/api/v1/scores")).status, 200);
    steadyMs += 59'999;
    EXPECT_EQ(api.Handle(post).status, 429);
    steadyMs += 1;
    EXPECT_EQ(api.Handle(post).status, 422);
}

TEST_P(ScoreApiTest, ADealComesWithATicketOnlyThisServersKeyMakes)
{
    server::ScoreApi api(store, Options(0));
    HttpResponse response = api.Handle(Request("GET", "/api/v1/deal"));
    ASSERT_EQ(response.status, 200);
    Json deal = Json::parse(response.body);
    int seed = deal.at("seed");
    std::string ticket = deal.at("ticket");
    EXPECT_EQ(deal.at("deal").get<std::string>(), server::DealCode(seed));
    EXPECT_LE(ticket.size(), 64u);
    auto read = server::ReadTicket(store.Secret(), ticket);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->seed, seed);
    EXPECT_FALSE(server::ReadTicket(std::string(32, 'k'), ticket));
}

INSTANTIATE_TEST_SUITE_P(Databases, ScoreApiTest, testing::Values(Engine::SQLITE, Engine::POSTGRESQL),
                         [](const auto& info) { return std::string(server_test::EngineName(info.param)); });

TEST(DealTicketTest, AChangedOrMalformedTicketIsRefused)
{
    const std::string key = "the server's key";
    std::string good = server::IssueTicket(key, {1234, 1798190000});
    ASSERT_TRUE(server::ReadTicket(key, good));
    std::string otherSeed = good;
    otherSeed.replace(2, 4, "1235");
    std::string otherTime = good;
    otherTime[good.find('.', 2) + 1] = '2';
    std::string otherMac = good;
    otherMac.back() = otherMac.back() == '0' ? '1' : '0';
    for (const std::string& bad : {otherSeed,
                                   otherTime,
                                   otherMac,
                                   good.substr(0, good.size() - 1),
                                   std::string("1.1234.1798190000"),
                                   std::string(""),
                                   std::string("2") + good.substr(1),
                                   good + std::string(60, '0'),
                                   server::IssueTicket(key, {70000, 1})}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(server::ReadTicket(key, bad));
    }
}

TEST(PlayerNameTest, OneToNinePrintableWindows1252Characters)
{
    struct Case {
        std::string name;
        bool good;
    };
    const Case cases[] = {
        {"Ann", true},
        {"123456789", true},
        {"Zo\xEB", true},
        {"\x80uro", true},
        {"a b", true},
        {"", false},
        {"1234567890", false},
        {"   ", false},
        {"\xA0", false},
        {"tab\t", false},
        {std::string("nul\0x", 5), false},
        {"del\x7F", false},
        {"hole\x81", false},
        {"hole\x9D", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!server::NameProblem(c.name), c.good);
    }
    EXPECT_EQ(server::NameToUtf8("Zo\xEB \x80"), "Zoë €");
}

}  // namespace
