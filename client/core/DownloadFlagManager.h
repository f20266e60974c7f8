#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace client {

// The game codes whose content download is running.
class DownloadFlagManager : public engine::Behaviour {
  public:
    static inline engine::Ref<DownloadFlagManager> Instance;
    std::vector<std::string> assetLableName;

    void AddAssetKey(const std::string& assetKey) { assetLableName.push_back(assetKey); }
    bool IsInDownloading(const std::string& assetKey) const;
    // Removes the entries equal to the key, and only those.
    void RemoveAssetKey(const std::string& assetKey);

  protected:
    void Awake() override;
};

}  // namespace client
