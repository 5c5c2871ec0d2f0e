/*
 * Runs HTTP GETs one at a time on a worker thread and hands the answers back on the thread that
 * calls BeginFrame. Get queues a job, Work takes it and runs it through libcurl, and the finished
 * response waits in done_ for the next BeginFrame. mutex_ guards the queues, the count and
 * stopping_; it is released during the transfer and the callbacks.
 */
#include "engine/platform/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {
namespace {

std::once_flag curlInit;

size_t AppendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    // libcurl takes any other count as a write error and ends the transfer.
    return size * count;
}

// Lets the destructor cut a transfer short instead of waiting for its time-out.
int Progress(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

WebRequests::WebRequests() {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { Work(); });
}

WebRequests::~WebRequests() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // stopping_ is read under the mutex by Work; this atomic is for Progress, which runs in
        // mid-transfer without the lock. Requests still outstanding are dropped without their
        // callbacks.
        stopFlag_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

WebRequests& WebRequests::Of(Scene& scene) {
    if (auto* requests = scene.GetSystem<WebRequests>()) return *requests;
    return scene.AddSystem<WebRequests>();
}

void WebRequests::Get(std::string url, float timeoutSeconds, Callback callback) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(url), timeoutSeconds, std::move(callback)});
        ++pending_;
    }
    wake_.notify_one();
}

int WebRequests::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void WebRequests::BeginFrame() {
    std::deque<Done> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(done_);
        // A request counts as pending until its delivery, not merely until its transfer ends.
        pending_ -= static_cast<int>(ready.size());
    }
    // Called without the lock, so a callback may itself call Get or pendingCount.
    for (Done& done : ready) {
        if (done.callback) done.callback(done.response);
    }
}

void WebRequests::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        WebResponse response = Run(job);
        lock.lock();
        if (stopping_) return;
        done_.push_back({std::move(job.callback), std::move(response)});
    }
}

WebResponse WebRequests::Run(const Job& job) {
    WebResponse response;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.error = "could not start a request";
        return response;
    }
    // At least 1 ms, because libcurl reads 0 as no time-out; 2.5 s gives 2500.
    const auto timeoutMs = static_cast<long>(std::max(job.timeoutSeconds, 0.001f) * 1000.0f);
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM: we are not the main thread
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // Progress is called only when this is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopFlag_);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        // A failed transfer may have left a status and part of a body, so both are cleared. An
        // HTTP error such as 404 keeps its status and body, with ok left unset.
        response.status = 0;
        response.error = message[0] != '\0' ? message : curl_easy_strerror(result);
        response.body.clear();
    } else if (response.status < 200 || response.status > 299) {
        response.error = "HTTP " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

}  // namespace engine
