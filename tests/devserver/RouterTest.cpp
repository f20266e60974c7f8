/*
 * Checks how the router picks a handler from a method and a path and which parameters it takes out
 * of the path. The routes in the table answer with different statuses, so calling the handler that
 * was found shows which route matched. No server runs here.
 */
#include <gtest/gtest.h>

#include "devserver/Router.h"

namespace {

using devserver::ApiRequest;
using devserver::Reply;
using devserver::Router;

Router MakeRouter() {
    Router router;
    router.Add("GET", "engine/v1/game/session/{id}", [](const ApiRequest&) {
        return Reply{201, ""};
    });
    router.Add("POST", "engine/v1/game/session/{id}", [](const ApiRequest&) {
        return Reply{202, ""};
    });
    router.Add("GET", "keno/v1/game/{gameId}/ticket/{ticket}", [](const ApiRequest&) {
        return Reply{203, ""};
    });
    router.Add("POST", "engine/v1/spin", [](const ApiRequest&) { return Reply{204, ""}; });
    return router;
}

TEST(DevServerRouter, MatchesByMethodAndSegments) {
    struct Case {
        const char* method;
        const char* path;
        Router::Match match;
        int status;  // of the route found
        std::map<std::string, std::string> params;
    };
    // HEAD is served by the GET route. A known path with another method gives WrongMethod instead
    // of NotFound. A placeholder takes exactly one segment that is not empty, so "session/" and
    // "session/a/b" both miss.
    const Case cases[] = {
        {"GET", "engine/v1/game/session/s-1", Router::Match::Found, 201, {{"id", "s-1"}}},
        {"POST", "engine/v1/game/session/s-2", Router::Match::Found, 202, {{"id", "s-2"}}},
        {"HEAD", "engine/v1/game/session/s-3", Router::Match::Found, 201, {{"id", "s-3"}}},
        {"GET",
         "keno/v1/game/7/ticket/12",
         Router::Match::Found,
         203,
         {{"gameId", "7"}, {"ticket", "12"}}},
        {"POST", "engine/v1/spin", Router::Match::Found, 204, {}},
        {"GET", "engine/v1/spin", Router::Match::WrongMethod, 0, {}},
        {"GET", "engine/v1/game/session/", Router::Match::NotFound, 0, {}},
        {"GET", "engine/v1/game/session/a/b", Router::Match::NotFound, 0, {}},
        {"POST", "engine/v1/spin/", Router::Match::NotFound, 0, {}},
    };
    const Router router = MakeRouter();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        const devserver::RouteHandler* handler = nullptr;
        std::map<std::string, std::string> params;
        ASSERT_EQ(router.Find(c.method, c.path, handler, params), c.match);
        // Without a match there is no handler to call; the 0 in those rows is not compared.
        if (c.match != Router::Match::Found) continue;
        EXPECT_EQ((*handler)(ApiRequest{}).status, c.status);
        EXPECT_EQ(params, c.params);
    }
}

}  // namespace
