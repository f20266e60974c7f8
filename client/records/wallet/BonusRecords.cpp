#include "client/records/wallet/BonusRecords.h"

namespace client {

std::optional<std::string> BonusListNameModule::Data::GetValueByKey(const std::string& key) const {
    std::optional<std::string> value;
    CasinoRecordFields(*this, [&](const char* name, const std::string& field) {
        if (key == name) value = field;
    });
    return value;
}

}  // namespace client
