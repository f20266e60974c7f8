/*
 * Keeps the keys of running downloads in a plain list that is searched from the front.
 */
#include "client/core/DownloadFlagManager.h"

#include <algorithm>

#include "engine/Singleton.h"

namespace client {

void DownloadFlagManager::Awake() {
    engine::Singleton::KeepFirstDestroyLater(Instance, this);
}

bool DownloadFlagManager::IsInDownloading(const std::string& assetKey) const {
    return std::find(assetLableName.begin(), assetLableName.end(), assetKey) !=
           assetLableName.end();
}

void DownloadFlagManager::RemoveAssetKey(const std::string& assetKey) {
    // AddAssetKey accepts duplicates; this drops them all at once.
    std::erase(assetLableName, assetKey);
}

}  // namespace client
