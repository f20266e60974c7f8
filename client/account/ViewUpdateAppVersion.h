#pragma once

#include <string>

#include "client/core/UIView.h"

namespace client {

// The forced-update canvas: its button sends the player to the app's store page.
class ViewUpdateAppVersion : public UIView {
  public:
    std::string updateLink;
    void On_BtnUpdateClicked(const std::string& link);
};

}  // namespace client
