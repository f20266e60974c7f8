// A loopback GET through the request layer beside a raw blocking curl_easy_perform on a reused
// handle, both against the same keep-alive server and with the same request headers, so the
// difference is the layer's own cost. The side-by-side case alternates the two in every
// iteration, so a busy machine slows both alike; its "ratio" is layer time / raw time.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/core/WebRequest.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Transcript.h"

namespace {

using Clock = std::chrono::steady_clock;

class LoopbackServer {
  public:
    LoopbackServer() {
        http_.set_tcp_nodelay(true);
        http_.set_keep_alive_max_count(1'000'000);
        http_.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"ok":true})", "application/json");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        http_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

  private:
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// The raw side: one easy handle, set up once, performed again and again.
class RawCurl {
  public:
    explicit RawCurl(const std::string& url) : easy_(curl_easy_init()) {
        client::WebRequest::Plan plan{.url = url};
        for (const auto& [name, value] : client::WebRequest::HeadersFor(plan))
            headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
        headers_ = curl_slist_append(headers_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROXY, "");
        curl_easy_setopt(easy_, CURLOPT_TCP_NODELAY, 1L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Discard);
    }
    ~RawCurl() {
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }
    bool Get() { return curl_easy_perform(easy_) == CURLE_OK; }

  private:
    CURL* easy_;
    curl_slist* headers_ = nullptr;
};

class Fetcher : public engine::Behaviour {
  public:
    bool done = false;
    bool ok = false;
    engine::Routine Fetch(std::string url) {
        auto body = co_await client::WebRequest::GetString(std::move(url), {});
        ok = body.has_value();
        done = true;
    }
};

// The layer side: the client's request operation, pumped the way the app's loop pumps it.
class LayerGet {
  public:
    explicit LayerGet(std::string url) : url_(std::move(url)) {
        engine::Transcript::SetSink(engine::Transcript::Sink::Off);
        engine::Log::SetMinLevel(engine::LogLevel::Warning);
        fetcher_ = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
        Get();  // the connection is made outside the measurement
    }
    bool Get() {
        fetcher_->done = false;
        fetcher_->StartRoutine(fetcher_->Fetch(url_));
        for (int i = 0; i < 100'000 && !fetcher_->done; ++i) engine_.StepIo(1.0 / 60);
        return fetcher_->ok;
    }

  private:
    engine::Engine engine_;
    std::string url_;
    Fetcher* fetcher_ = nullptr;
};

void BM_RawCurlReusedHandle(benchmark::State& state) {
    LoopbackServer server;
    RawCurl raw(server.Url());
    raw.Get();
    for (auto _ : state)
        if (!raw.Get()) state.SkipWithError("raw GET failed");
}
BENCHMARK(BM_RawCurlReusedHandle)->Unit(benchmark::kMicrosecond);

void BM_RequestLayerGet(benchmark::State& state) {
    LoopbackServer server;
    LayerGet layer(server.Url());
    for (auto _ : state)
        if (!layer.Get()) state.SkipWithError("layer GET failed");
}
BENCHMARK(BM_RequestLayerGet)->Unit(benchmark::kMicrosecond);

double MedianUs(std::vector<Clock::duration>& samples) {
    if (samples.empty()) return 0;
    auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return std::chrono::duration<double, std::micro>(*middle).count();
}

// Medians, not means: on a shared machine a descheduled server thread now and then adds
// milliseconds to one side or the other.
void BM_LoopbackGetSideBySide(benchmark::State& state) {
    LoopbackServer server;
    RawCurl raw(server.Url());
    raw.Get();
    LayerGet layer(server.Url());
    std::vector<Clock::duration> rawTimes, layerTimes;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool rawOk = raw.Get();
        const auto t1 = Clock::now();
        const bool layerOk = layer.Get();
        const auto t2 = Clock::now();
        if (!rawOk || !layerOk) state.SkipWithError("GET failed");
        rawTimes.push_back(t1 - t0);
        layerTimes.push_back(t2 - t1);
    }
    const double rawUs = MedianUs(rawTimes);
    const double layerUs = MedianUs(layerTimes);
    state.counters["raw_us"] = rawUs;
    state.counters["layer_us"] = layerUs;
    state.counters["ratio"] = rawUs > 0 ? layerUs / rawUs : 0;
}
BENCHMARK(BM_LoopbackGetSideBySide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
