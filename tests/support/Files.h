#pragma once

// Small file helpers the content and cache tests share.
#include <dirent.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace test_support {

// A plain w x h PNG written at path, for a gallery pick; returns the path.
inline std::string WritePngFile(const std::string& path, int w = 40, int h = 20) {
    engine::Texture2D t;
    t.width = w;
    t.height = h;
    t.rgba.assign(size_t(w) * size_t(h) * 4, 90);
    const auto bytes = t.EncodeToPNG();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

inline std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    char byte[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}

// Names in a folder, without . and ..
inline std::set<std::string> FilesIn(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* folder = opendir(dir.c_str())) {
        while (dirent* item = readdir(folder)) {
            const std::string name = item->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        closedir(folder);
    }
    return names;
}

inline mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Everything under root (root included) that is not a 0700 folder or a 0600 file.
inline std::vector<std::string> OpenToOthers(const std::string& root) {
    std::vector<std::string> open;
    std::error_code ec;
    auto check = [&](const std::filesystem::path& path) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) return;
        const mode_t mode = st.st_mode & 07777;
        if ((S_ISDIR(st.st_mode) && mode != 0700) || (S_ISREG(st.st_mode) && mode != 0600))
            open.push_back(path.string());
    };
    check(root);
    for (const auto& item : std::filesystem::recursive_directory_iterator(root, ec))
        check(item.path());
    return open;
}

}  // namespace test_support
