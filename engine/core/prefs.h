#pragma once
// The preference store: int, float and text values by key. Every write is saved at once to
// one JSON file (see README, "Where the game keeps its files"). A key holds one value of one
// type; reading it as another type gives the default.
#include <map>
#include <string>

namespace eng {

class Prefs {
public:
    // An empty path keeps the store in memory only.
    explicit Prefs(std::string filePath);

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    const std::string& filePath() const { return path_; }

private:
    void load();
    void save() const;
    void erase(const std::string& key);

    std::string path_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> strings_;
};

}  // namespace eng
