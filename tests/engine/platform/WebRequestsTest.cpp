/*
 * Runs WebRequests against a small HTTP server on the local machine. Get hands the request to a
 * worker and returns at once; the callback fires only inside a later runner frame, so each test
 * has to pump frames to see an answer. Failures reach the same callback, with ok false and an
 * error text, and status 0 when no HTTP answer came. The last test covers JsonFields, which reads
 * values out of response bodies.
 */
#include "engine/platform/WebRequests.h"

#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/platform/JsonFields.h"

namespace engine {
namespace {

// Runs frames until the answer arrives; the pause only keeps the loop from spinning while the worker waits.
std::optional<WebResponse> Await(HeadlessRunner& runner, std::optional<WebResponse>& answer) {
    // Gives up after 2000 frames with 5 ms pauses, at least 10 seconds and so longer than the 5
    // second default timeout. The result is then empty, which the callers' ASSERT_TRUE reports.
    for (int frame = 0; frame < 2000 && !answer; ++frame) {
        runner.Frame();
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return answer;
}

// Member order matters: runner and web are initialised from scene and must follow it. There is one
// answer slot, so a test using Get should have one request open at a time.
struct Fixture : ::testing::Test {
    Scene scene;
    HeadlessRunner runner{scene};
    WebRequests& web = WebRequests::Of(scene);
    std::optional<WebResponse> answer;
    std::thread::id callbackThread;

    void Get(const std::string& url, float timeout = 5.0f) {
        web.Get(url, timeout, [this](const WebResponse& response) {
            answer = response;
            callbackThread = std::this_thread::get_id();
        });
    }
};

using WebRequestsTest = Fixture;

TEST_F(WebRequestsTest, OfFindsOrAddsOneSystem) { EXPECT_EQ(&WebRequests::Of(scene), &web); }

TEST_F(WebRequestsTest, AnswerArrivesOnTheMainThreadInAFrame) {
    test::LocalHttpServer server({.status = 200, .body = R"({"countryCode":"FI","lat":60.17,"eu":true})"});
    Get(server.Url("/json"));
    // No frame has run yet, so the request counts as pending even if the server has already
    // replied; the count falls once the callback has been delivered.
    EXPECT_EQ(web.pendingCount(), 1);
    ASSERT_TRUE(Await(runner, answer));
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->error, "");
    // The test thread runs the frames, so equal ids show that the worker did not call back
    // directly.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(web.pendingCount(), 0);
    EXPECT_EQ(JsonFields::String(answer->body, "countryCode"), "FI");
    EXPECT_EQ(JsonFields::Number(answer->body, "lat"), 60.17);
    EXPECT_EQ(JsonFields::Bool(answer->body, "eu"), true);
}

TEST_F(WebRequestsTest, TheCallbackWaitsForTheNextFrameStart) {
    test::LocalHttpServer server({.status = 200, .body = "{}"});
    Get(server.Url());
    // Without frames nothing is ever delivered, however long the worker has been done.
    for (int i = 0; i < 400 && server.requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above waits up to 2 seconds for the server to see the request. This pause then
    // gives the reply time to reach the worker, so the empty answer shows withheld delivery and
    // not a slow network.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(answer);
    ASSERT_TRUE(Await(runner, answer));
}

TEST_F(WebRequestsTest, AnErrorStatusIsNotOk) {
    test::LocalHttpServer server({.status = 503, .body = "busy"});
    Get(server.Url());
    ASSERT_TRUE(Await(runner, answer));
    EXPECT_FALSE(answer->ok);
    // The status is kept on failure, so a caller can tell a refusing server from an unreachable
    // one, which gives 0.
    EXPECT_EQ(answer->status, 503);
    EXPECT_EQ(answer->error, "HTTP 503");
}

TEST_F(WebRequestsTest, AClosedPortReportsAnError) {
    Get("http://127.0.0.1:" + std::to_string(test::LocalHttpServer::ClosedPort()) + "/");
    ASSERT_TRUE(Await(runner, answer));
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
}

TEST_F(WebRequestsTest, AServerThatNeverAnswersTimesOut) {
    test::LocalHttpServer server({.status = 200, .body = {}, .silent = true});
    // A short timeout keeps the test quick and well inside Await's limit.
    Get(server.Url(), 0.3f);
    ASSERT_TRUE(Await(runner, answer));
    EXPECT_FALSE(answer->ok);
    EXPECT_EQ(answer->status, 0);
    // Leaving out the first letter accepts both "Timed out" and "timed out".
    EXPECT_NE(answer->error.find("imed out"), std::string::npos) << answer->error;
}

TEST_F(WebRequestsTest, RequestsAnswerInTheOrderAsked) {
    test::LocalHttpServer server({.status = 200, .body = "{}"});
    std::vector<int> order;
    // The index is captured by value so each callback records its own number; the list is shared
    // by reference and must outlive the requests.
    for (int i = 0; i < 3; ++i) web.Get(server.Url(), 5.0f, [&order, i](const WebResponse&) { order.push_back(i); });
    for (int frame = 0; frame < 2000 && order.size() < 3; ++frame) {
        runner.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(WebRequests, DestroyingTheSceneAbandonsARunningRequest) {
    test::LocalHttpServer server({.status = 200, .body = {}, .silent = true});
    // Declared outside the scene's scope, so a late callback would still write to a living
    // variable and be noticed.
    bool called = false;
    {
        Scene scene;
        WebRequests::Of(scene).Get(server.Url(), 30.0f, [&](const WebResponse&) { called = true; });
        // Waits until the server has the request, so the scene is destroyed while it is running
        // and not before it has started.
        for (int i = 0; i < 400 && server.requests() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    EXPECT_FALSE(called);
}

TEST(JsonFields, MissingWrongTypeAndBrokenTextGiveNothing) {
    const std::string json = R"({"a":"x","n":1,"geo":{"country":"FI"}})";
    EXPECT_EQ(JsonFields::String(json, "missing"), std::nullopt);
    EXPECT_EQ(JsonFields::String(json, "n"), std::nullopt);
    EXPECT_EQ(JsonFields::Number(json, "a"), std::nullopt);
    EXPECT_EQ(JsonFields::String(json, "/geo/country"), "FI");
    EXPECT_EQ(JsonFields::String(json, "/geo/none"), std::nullopt);
    // A leading slash makes the key a JSON Pointer, where ~ may be followed only by 0 or 1. The
    // malformed pointer must give nothing instead of throwing.
    EXPECT_EQ(JsonFields::String(json, "/a~9"), std::nullopt);
    EXPECT_EQ(JsonFields::String("{not json", "a"), std::nullopt);
    EXPECT_EQ(JsonFields::String("[1]", "a"), std::nullopt);
}

}  // namespace
}  // namespace engine
