// The desktop's network service against a real HTTP server on a loopback
// port: a POST's bytes arrive whole, answers come back by poll in order, a
// server that is not there is an answer with status 0, and send never waits;
// without libcurl on the machine one line says so and every request is
// answered as one that found no server.
#include "platform/net/CurlNet.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

NetReply Await(const NetService& net)
{
    NetReply reply;
    for (int i = 0; i < 1000 && !net.poll(reply); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return reply;
}

TEST(CurlNetTest, RequestsGoInTheBackgroundAndTheirRepliesComeBackByPoll)
{
    httplib::Server server;
    std::string received;
    server.Post("/echo", [&](const httplib::Request& in, httplib::Response& out) {
        received = in.body;
        out.status = 201;
        out.set_content(in.get_header_value("Content-Type") + " " + std::to_string(in.body.size()), "text/plain");
    });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& out) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        out.set_content("late", "text/plain");
    });
    server.set_keep_alive_timeout(0);  // stop() then waits for no idle connection
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    NetService net = CurlNet();
    std::string bytes("HSR\0\x01\xff", 6);
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    auto started = std::chrono::steady_clock::now();
    unsigned long slow = net.send({"GET", base + "/slow", "", ""});
    unsigned long post = net.send({"POST", base + "/echo", bytes, "application/octet-stream"});
    // Neither send waited for its answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    ASSERT_NE(slow, 0u);
    ASSERT_NE(post, 0u);
    NetReply first = Await(net), second = Await(net);
    EXPECT_EQ(first.id, slow);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "late");
    EXPECT_EQ(second.id, post);
    EXPECT_EQ(second.status, 201);
    EXPECT_EQ(second.body, "application/octet-stream 6");
    EXPECT_EQ(received, bytes);
    NetReply none;
    EXPECT_FALSE(net.poll(none));

    server.stop();
    serving.join();
    // Nobody listens on the port now.
    unsigned long refused = net.send({"GET", base + "/slow", "", ""});
    NetReply failed = Await(net);
    EXPECT_EQ(failed.id, refused);
    EXPECT_EQ(failed.status, 0);
    EXPECT_FALSE(failed.error.empty());
}

TEST(CurlNetTest, OnlyHttpAddressesAreSent)
{
    NetService net = CurlNet();
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "", "gopher://x"})
        EXPECT_EQ(net.send({"GET", url, "", ""}), 0u) << url;
}

// In a process of its own (the test program run again for this test alone),
// where the worker is first made with a library that is not there.
TEST(CurlNetDeathTest, WithoutLibcurlEveryRequestFindsNoServerAndOneLineSaysWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            NetService net = CurlNet("libhandstack-no-such-curl.so.4");
            for (int round = 0; round < 2; ++round) {
                unsigned long id = net.send({"GET", "http://127.0.0.1:9/", "", ""});
                NetReply reply = Await(net);
                if (id == 0 || reply.id != id || reply.status != 0 || reply.error.find("libhandstack-no-such-curl") == std::string::npos)
                    std::_Exit(1);
            }
            std::fflush(stderr);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "^handstack: no network \\(libhandstack-no-such-curl\\.so\\.4: [^\n]*\\); the game goes on without a server\n$");
}

}  // namespace
