#pragma once

namespace client {

// The shop's templates: the regular shop (landscape and portrait), the special offers, the
// payment options and the cash app panel.
void RegisterShopScreens();

}  // namespace client
