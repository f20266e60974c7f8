#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/records/wallet/MarketingTemplate.h"

namespace client {

// Fetches the marketing templates after the login's game list and keeps their pictures in a
// cache folder: new ones downloaded, ones no longer listed deleted. Survives scene loads.
class AllMarketingTemplatePlayerView : public ApiView {
  public:
    static inline engine::Ref<AllMarketingTemplatePlayerView> instance;

    std::vector<MarketingTempleteList> statusHandleList;

    void TryToGetResponse() { StartRoutine(FetchRoutine()); }
    void Btn_AllMarketingTemplate() { TryToGetResponse(); }
    void RecallAPI() { TryToGetResponse(); }

    // <persistent data>/MarketingTemplate
    static std::filesystem::path Root();
    // Where a template's picture lives once cached.
    static std::filesystem::path PicturePath(const std::string& tagText,
                                             const std::string& imageId);
    // Server-given names become folder names: one plain segment each, nothing else.
    static bool SafeFolderName(const std::string& name);

    void CheckForAvailablityFromCache();

  protected:
    void Awake() override;

  private:
    engine::Routine FetchRoutine();
    void ManageCreateDirectory(const std::string& tagText, const std::string& imageId);
    engine::Routine TryToGetTextureResponse(std::string imageId, std::filesystem::path folder);
};

}  // namespace client
