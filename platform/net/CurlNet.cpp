// libcurl behind the network service: a queue of requests, one worker thread
// that sends them one after another with short timeouts, a queue of replies
// the game polls. Only http and https, no redirects followed, no signals.
#include "platform/net/CurlNet.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

class CurlWorker {
public:
    CurlWorker() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlWorker()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        curl_global_cleanup();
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
        std::lock_guard lock(mutex_);
        if (replies_.empty()) return false;
        reply = std::move(replies_.front());
        replies_.pop_front();
        return true;
    }

private:
    struct Job {
        unsigned long id;
        NetRequest request;
    };

    void Work()
    {
        CURL* curl = curl_easy_init();
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
                if (stopping_) break;
                job = std::move(requests_.front());
                requests_.pop_front();
            }
            NetReply reply = Perform(curl, job);
            std::lock_guard lock(mutex_);
            replies_.push_back(std::move(reply));
        }
        curl_easy_cleanup(curl);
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
        curl_easy_reset(curl);
        char error[CURL_ERROR_SIZE] = "";
        curl_easy_setopt(curl, CURLOPT_URL, job.request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Handstack/1.0");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_slist* headers = nullptr;
        if (job.request.method == "POST") {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.request.body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.request.body.size()));
            std::string type = "Content-Type: " + (job.request.contentType.empty() ? "application/octet-stream" : job.request.contentType);
            headers = curl_slist_append(headers, type.c_str());
            // No "Expect: 100-continue" wait for a replay of a few kilobytes.
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        }
        CURLcode code = curl_easy_perform(curl);
        curl_slist_free_all(headers);
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            reply.status = static_cast<int>(status);
        } else {
            reply.status = 0;
            reply.body.clear();
            reply.error = error[0] ? error : curl_easy_strerror(code);
        }
        return reply;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> requests_;
    std::deque<NetReply> replies_;
    std::thread thread_;
    unsigned long lastId_ = 0;
    bool stopping_ = false;
};

CurlWorker& Worker()
{
    static CurlWorker worker;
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

NetService CurlNet()
{
    return {CurlSend, CurlPoll};
}
