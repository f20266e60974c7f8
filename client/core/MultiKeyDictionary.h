#pragma once

#include <map>

namespace client {

// A map from T1 to an inner map from T2 to T3; indexing a new outer key inserts an empty map.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
  public:
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto it = this->find(key1);
        return it != this->end() && it->second.count(key2) > 0;
    }
};

}  // namespace client
