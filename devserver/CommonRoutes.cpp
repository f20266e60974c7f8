#include "devserver/Routes.h"

namespace devserver {

void AddCommonRoutes(Router& router, State& state) {
    router.Add("GET", "common/v1/app-version/public", [&state](const ApiRequest&) {
        const Json versions = {{"review", state.options.reviewVersion},
                               {"production", state.options.productionVersion}};
        Json body;
        body["deleted"] = false;
        body["id"] = "0d5e8f6a-3c2b-4a19-8e7d-6b5a4c3d2e1f";
        body["android"] = versions;
        body["ios"] = versions;
        body["shopStatus"] = true;
        return JsonReply(200, body);
    });
}

}  // namespace devserver
