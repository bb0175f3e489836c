/*
 * Reads whole files into memory and writes them through POSIX descriptors, with failure reported
 * in the return value. Both ways of writing create the parent folder first and share one loop that
 * pushes out the whole buffer before fsync. The text and copy helpers are thin layers over the
 * byte versions.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace eng::files {

std::string defaultPersistentDataPath() {
    // A variable that is set but empty counts as unset. With only HOME=/home/u the result is
    // /home/u/.local/share/sidestreet; the last fallback is relative to the working directory.
    if (const char* d = std::getenv("SIDESTREET_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return join(x, "sidestreet");
    if (const char* h = std::getenv("HOME"); h && *h) return join(join(h, ".local/share"), "sidestreet");
    return "sidestreet-data";
}

bool exists(const std::string& path) {
    // With an error_code a failed lookup gives false instead of throwing. A directory gives false
    // too.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<Bytes> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::string> readText(const std::string& path) {
    auto b = readFile(path);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

static bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked: if 4 of 10 are taken, the next pass sends 6 from
        // offset 4.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeFileAtomic(const std::string& path, const Bytes& bytes) {
    fs::path target(path);
    if (target.has_parent_path()) ensureDirectory(target.parent_path().string());
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("Could not write " + path);
        return false;
    }
    // The data must reach the disk before the rename, or the final name could point at incomplete
    // content after a crash.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when the write failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        Log::error("Could not write " + path);
        return false;
    }
    return true;
}

bool writeTextAtomic(const std::string& path, const std::string& text) {
    return writeFileAtomic(path, Bytes(text.begin(), text.end()));
}

bool appendLine(const std::string& path, const std::string& line) {
    fs::path target(path);
    if (target.has_parent_path()) ensureDirectory(target.parent_path().string());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string l = line + "\n";
    bool ok = writeAll(fd, reinterpret_cast<const uint8_t*>(l.data()), l.size()) && ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    // False means either that there was nothing to remove or that the removal failed.
    return fs::remove(path, ec);
}

std::string setAside(const std::string& path) {
    // Earlier copies are kept: if .corrupt-1 exists, this one becomes .corrupt-2. An empty result
    // means the rename failed or all 999 names are taken.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(aside)) continue;
        std::error_code ec;
        fs::rename(path, aside, ec);
        return ec ? std::string() : aside;
    }
    return {};
}

bool copyFile(const std::string& from, const std::string& to) {
    auto b = readFile(from);
    return b && writeFileAtomic(to, *b);
}

bool ensureDirectory(const std::string& path) {
    std::error_code ec;
    // create_directories also returns false for a folder that already exists, so the error code
    // decides.
    fs::create_directories(path, ec);
    return !ec;
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace eng::files
