/*
 * Looks up headers without regard to case and finds the handler for a method and path. Add splits
 * a pattern into segments once; Find splits the request path the same way and compares the two
 * segment by segment.
 */
#include "devserver/Router.h"

#include <strings.h>

namespace devserver {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsCapture(const std::string& segment) {
    // "{}" has no name to capture, so it counts as plain text.
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

bool MatchSegments(const std::vector<std::string>& pattern, const std::vector<std::string>& path,
                   std::map<std::string, std::string>* captures) {
    if (pattern.size() != path.size()) return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (IsCapture(pattern[i])) {
            if (path[i].empty()) return false;
            // A later segment can still fail, leaving captures half filled; Find therefore tests
            // with null first.
            if (captures) (*captures)[pattern[i].substr(1, pattern[i].size() - 2)] = path[i];
        } else if (pattern[i] != path[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string FindHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return {};
}

bool HasHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& header : headers) {
        if (EqualsIgnoreCase(header.first, name)) return true;
    }
    return false;
}

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    size_t start = 0;
    // "<=" keeps the last empty piece: "a/b/" gives "a", "b" and "", so it does not match the
    // pattern "a/b". An empty path gives one empty segment.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        segments.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

void Router::Add(std::string method, std::string pattern, RouteHandler handler) {
    routes_.push_back(Route{std::move(method), SplitPath(pattern), std::move(handler)});
}

Router::Match Router::Find(const std::string& method, const std::string& path,
                           const RouteHandler*& handler,
                           std::map<std::string, std::string>& pathParams) const {
    const auto segments = SplitPath(path);
    bool pathKnown = false;
    // The first added route that fits wins. A path match with another method only sets pathKnown,
    // as a later route may serve the same path with the right method.
    for (const Route& route : routes_) {
        if (!MatchSegments(route.segments, segments, nullptr)) continue;
        pathKnown = true;
        // HEAD is answered by the GET route, as any HTTP server does.
        if (route.method == method || (method == "HEAD" && route.method == "GET")) {
            pathParams.clear();
            MatchSegments(route.segments, segments, &pathParams);
            handler = &route.handler;
            return Match::Found;
        }
    }
    return pathKnown ? Match::WrongMethod : Match::NotFound;
}

}  // namespace devserver
