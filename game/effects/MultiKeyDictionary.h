#pragma once
// A map of maps: indexing by the first key yields its inner map, created empty when absent.
#include <map>

template <class T1, class T2, class T3>
class MultiKeyDictionary {
  public:
    std::map<T2, T3>& operator[](const T1& key) { return maps_[key]; }
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto it = maps_.find(key1);
        return it != maps_.end() && it->second.count(key2) > 0;
    }
    size_t Count() const { return maps_.size(); }

  private:
    std::map<T1, std::map<T2, T3>> maps_;
};
