#pragma once
// File access. Every file the game writes goes through writeFileAtomic: the bytes go to a
// temporary file beside the target, are flushed to disk, and replace the target by rename,
// so a crash or a full disk mid-write never leaves a torn file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::files {

using Bytes = std::vector<uint8_t>;

// The persistent data folder: the --data flag, else $SIDESTREET_DATA_DIR, else
// $XDG_DATA_HOME/sidestreet, else ~/.local/share/sidestreet.
std::string defaultPersistentDataPath();

bool exists(const std::string& path);
std::optional<Bytes> readFile(const std::string& path);
std::optional<std::string> readText(const std::string& path);
bool writeFileAtomic(const std::string& path, const Bytes& bytes);
bool writeTextAtomic(const std::string& path, const std::string& text);
// Appends one line and flushes it; used for event logs where a torn last line is tolerable.
bool appendLine(const std::string& path, const std::string& line);
bool removeFile(const std::string& path);
// Keeps a damaged file for inspection: renames it to "<path>.corrupt-<n>"; returns the new name.
std::string setAside(const std::string& path);
bool copyFile(const std::string& from, const std::string& to);
bool ensureDirectory(const std::string& path);
std::string join(const std::string& folder, const std::string& name);

}  // namespace eng::files
