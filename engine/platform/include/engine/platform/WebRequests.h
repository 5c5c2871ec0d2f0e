// HTTP GET requests on a worker thread, their answers handed back on the main thread at the start of a frame.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/EngineSystem.h"
#include "engine/platform/WebResponse.h"

namespace engine {

class Scene;

/// One worker thread runs the requests in order through libcurl. Every request gets exactly one callback, with
/// an answer or an error, called on the main thread in BeginFrame of the frame after it completed. Requests still
/// running when the system is destroyed are abandoned without a callback.
class WebRequests : public EngineSystem {
public:
    using Callback = std::function<void(const WebResponse&)>;

    WebRequests();
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// The scene's web requests, added on first use.
    static WebRequests& Of(Scene& scene);

    /// Starts a GET of `url`, giving up after `timeoutSeconds` (connection and transfer together).
    void Get(std::string url, float timeoutSeconds, Callback callback);

    /// Requests asked for whose callback has not run yet.
    int pendingCount() const;

    void BeginFrame() override;

private:
    struct Job {
        std::string url;
        float timeoutSeconds = 10.0f;
        Callback callback;
    };
    struct Done {
        Callback callback;
        WebResponse response;
    };

    void Work();
    WebResponse Run(const Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    int pending_ = 0;
    bool stopping_ = false;
    std::atomic<bool> stopFlag_{false};  // read by libcurl's progress callback
    std::thread worker_;
};

}  // namespace engine
