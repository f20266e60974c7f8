#pragma once

#include "engine/Routine.h"

namespace client {

// Waits for the connection, then asks the server for the published app versions and keeps
// the answer in the response store.
engine::Routine FetchAppVersion();

}  // namespace client
