#pragma once

#include <cstdint>

namespace client::vaultrix {

// What an opened locker holds. The value is also the weight of the kind in the split of the
// server's total, and one more than the index of its coin template.
enum class Vaultrix_Reward_Enum : int32_t { Notes = 1, Gold = 2, Diamond = 3 };

}  // namespace client::vaultrix
