// libcurl behind the network service: a queue of requests, one worker thread
// that sends them one after another with short timeouts, a queue of replies
// the game polls. Only http and https, no redirects followed, no signals.
// libcurl (and its thirty libraries: TLS, Kerberos, LDAP...) is loaded by the
// worker at the first request, so that a game that shares nothing never loads
// it and the window never waits for it.
#include "platform/net/CurlNet.h"

// The header gives the types and the functions' signatures; the functions
// themselves are found at run time. (Its type checks are macros named as the
// functions, which calls through pointers do not need.)
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

namespace {

// The few calls the service makes of libcurl.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) init = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_easy_reset) reset = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // Never closed: libcurl's TLS libraries keep handlers until the process ends.
    bool Load(const std::string& name, std::string& problem)
    {
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            problem = why != nullptr ? why : name + " cannot be loaded";
            return false;
        }
        bool complete = true;
        auto find = [&](auto& function, const char* symbol) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, symbol));
            if (function == nullptr) complete = false;
        };
        find(globalInit, "curl_global_init");
        find(globalCleanup, "curl_global_cleanup");
        find(init, "curl_easy_init");
        find(cleanup, "curl_easy_cleanup");
        find(reset, "curl_easy_reset");
        find(setopt, "curl_easy_setopt");
        find(perform, "curl_easy_perform");
        find(getinfo, "curl_easy_getinfo");
        find(strerror, "curl_easy_strerror");
        find(slistAppend, "curl_slist_append");
        find(slistFreeAll, "curl_slist_free_all");
        if (!complete) {
            problem = name + " lacks the easy interface's functions";
            return false;
        }
        return true;
    }
};

class CurlWorker {
public:
    explicit CurlWorker(std::string library) : library_(std::move(library)) {}
    ~CurlWorker()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    unsigned long Send(const NetRequest& request)
    {
        if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) return 0;
        std::lock_guard lock(mutex_);
        if (stopping_) return 0;
        if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
        unsigned long id = ++lastId_;
        requests_.push_back({id, request});
        wake_.notify_one();
        return id;
    }

    bool Poll(NetReply& reply)
    {
        // Asked every tick of the game: with no reply waiting, no lock.
        if (repliesWaiting_.load(std::memory_order_acquire) == 0) return false;
        std::lock_guard lock(mutex_);
        if (replies_.empty()) return false;
        reply = std::move(replies_.front());
        replies_.pop_front();
        repliesWaiting_.store(replies_.size(), std::memory_order_release);
        return true;
    }

private:
    struct Job {
        unsigned long id;
        NetRequest request;
    };

    void Work()
    {
        std::string problem;
        const bool loaded = curl_.Load(library_, problem);
        CURL* curl = nullptr;
        if (loaded) {
            curl_.globalInit(CURL_GLOBAL_DEFAULT);
            curl = curl_.init();
            if (curl == nullptr) problem = "libcurl could not make a transfer";
        }
        if (curl == nullptr) {
            problem = "no network (" + problem + ")";
            std::fprintf(stderr, "handstack: %s; the game goes on without a server\n", problem.c_str());
        }
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
                if (stopping_) break;
                job = std::move(requests_.front());
                requests_.pop_front();
            }
            // Without libcurl every request is one that found no server.
            NetReply reply = curl != nullptr ? Perform(curl, job) : NetReply{job.id, 0, "", problem};
            std::lock_guard lock(mutex_);
            replies_.push_back(std::move(reply));
            repliesWaiting_.store(replies_.size(), std::memory_order_release);
        }
        if (curl != nullptr) curl_.cleanup(curl);
        if (loaded) curl_.globalCleanup();
    }

    static size_t Collect(char* data, size_t size, size_t count, void* out)
    {
        auto* body = static_cast<std::string*>(out);
        // A reply past 1 MB is not one of our server's.
        if (body->size() + size * count > (1u << 20)) return 0;
        body->append(data, size * count);
        return size * count;
    }

    // Ends a transfer early when the program is closing.
    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* worker = static_cast<CurlWorker*>(self);
        std::lock_guard lock(worker->mutex_);
        return worker->stopping_ ? 1 : 0;
    }

    NetReply Perform(CURL* curl, const Job& job)
    {
        NetReply reply;
        reply.id = job.id;
        curl_.reset(curl);
        char error[CURL_ERROR_SIZE] = "";
        curl_.setopt(curl, CURLOPT_URL, job.request.url.c_str());
        curl_.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_.setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_.setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
        curl_.setopt(curl, CURLOPT_TIMEOUT, 20L);
        curl_.setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_.setopt(curl, CURLOPT_USERAGENT, "Handstack/1.0");
        curl_.setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_.setopt(curl, CURLOPT_WRITEDATA, &reply.body);
        curl_.setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_.setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_.setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_slist* headers = nullptr;
        if (job.request.method == "POST") {
            curl_.setopt(curl, CURLOPT_POST, 1L);
            curl_.setopt(curl, CURLOPT_POSTFIELDS, job.request.body.data());
            curl_.setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.request.body.size()));
            std::string type = "Content-Type: " + (job.request.contentType.empty() ? "application/octet-stream" : job.request.contentType);
            headers = curl_.slistAppend(headers, type.c_str());
            // No "Expect: 100-continue" wait for a replay of a few kilobytes.
            headers = curl_.slistAppend(headers, "Expect:");
            curl_.setopt(curl, CURLOPT_HTTPHEADER, headers);
        }
        CURLcode code = curl_.perform(curl);
        curl_.slistFreeAll(headers);
        if (code == CURLE_OK) {
            long status = 0;
            curl_.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            reply.status = static_cast<int>(status);
        } else {
            reply.status = 0;
            reply.body.clear();
            reply.error = error[0] ? error : curl_.strerror(code);
        }
        return reply;
    }

    const std::string library_;
    CurlLibrary curl_;  // the worker's alone: loaded and used on its thread
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> requests_;
    std::deque<NetReply> replies_;
    std::atomic<std::size_t> repliesWaiting_ = 0;  // replies_.size(), set under the lock
    std::thread thread_;
    unsigned long lastId_ = 0;
    bool stopping_ = false;
};

std::string libraryName = "libcurl.so.4";

CurlWorker& Worker()
{
    static CurlWorker worker(libraryName);
    return worker;
}

unsigned long CurlSend(const NetRequest& request)
{
    return Worker().Send(request);
}

bool CurlPoll(NetReply& reply)
{
    return Worker().Poll(reply);
}

}  // namespace

NetService CurlNet(const std::string& library)
{
    libraryName = library;
    return {CurlSend, CurlPoll};
}
