#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/Reply.h"

namespace devserver {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Case-insensitive header lookup; "" when absent.
std::string FindHeader(const HeaderList& headers, std::string_view name);
bool HasHeader(const HeaderList& headers, std::string_view name);

// One part of a multipart form; a text field has an empty file name.
struct FormPart {
    std::string name;
    std::string fileName;
    std::string content;
};

struct ApiRequest {
    std::string method;
    std::string path;  // relative to the base URL, no leading "/", no query
    std::multimap<std::string, std::string> query;
    HeaderList headers;
    std::string body;
    std::map<std::string, std::string> pathParams;  // values of "{name}" segments
    std::vector<FormPart> parts;                     // a multipart form's

    std::string Header(std::string_view name) const { return FindHeader(headers, name); }
};

using RouteHandler = std::function<Reply(const ApiRequest&)>;

// Routes by method and path. A pattern segment written "{name}" matches any one non-empty
// segment, so "engine/v1/game/session/{id}" serves every session id.
class Router {
  public:
    enum class Match { Found, WrongMethod, NotFound };

    void Add(std::string method, std::string pattern, RouteHandler handler);

    // On Found, handler points at the route and pathParams holds its captures.
    Match Find(const std::string& method, const std::string& path, const RouteHandler*& handler,
               std::map<std::string, std::string>& pathParams) const;

  private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;
        RouteHandler handler;
    };
    std::vector<Route> routes_;
};

std::vector<std::string> SplitPath(std::string_view path);

}  // namespace devserver
