#pragma once
// The preference store: int, float and text values by key, kept in one JSON file (see README,
// "Where the game keeps its files"). A key holds one value of one type; reading it as another
// type gives the default.
//
// Changes are coalesced: a set or delete marks the store, and flush() writes the file once
// for however many changes came before. The World flushes at the end of every frame, at pause
// and quit, and the store flushes when it goes, so a burst of changes in one frame is one write
// and nothing set in a frame is lost if the next one crashes.
//
// The file is written like the save record: atomically, flushed to disk, and the previous good
// file kept as "<file>.bak", which is loaded (and put back) when the file is damaged.
#include <map>
#include <set>
#include <string>

namespace eng {

class Prefs {
public:
    // An empty path keeps the store in memory only.
    explicit Prefs(std::string filePath);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    // A stored value outside [lo, hi] reads as the default, with one warning per key.
    int getIntInRange(const std::string& key, int defaultValue, int lo, int hi) const;
    float getFloatInRange(const std::string& key, float defaultValue, float lo, float hi) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the pending changes, if any. After a failed write the store waits for the next
    // change before it tries again (a full disk is not hammered every frame), unless `force`.
    void flush(bool force = false);
    bool hasPendingChanges() const { return dirty_; }
    // The last write failed and no later one has succeeded yet.
    bool saveFailing() const { return failing_; }
    int writeCount() const { return writes_; }

    const std::string& filePath() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }

    // Reads a preference document; false (with `error`) when it is not one. Values that do
    // not fit the store's types are skipped with a warning each. Used by load() and the fuzzer.
    bool parse(const std::string& text, std::string* error);

  private:
    void load();
    void changed();
    void erase(const std::string& key);
    void warnOnce(const std::string& key, const std::string& text) const;

    std::string path_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> strings_;
    bool dirty_ = false;
    bool retryAllowed_ = true;
    bool failing_ = false;
    bool diskGood_ = false;  // the file on disk is one we read or wrote whole
    int writes_ = 0;
    mutable std::set<std::string> warned_;
};

}  // namespace eng
