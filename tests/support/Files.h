#pragma once

// Small file helpers the content and cache tests share.
#include <dirent.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>

namespace test_support {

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

}  // namespace test_support
