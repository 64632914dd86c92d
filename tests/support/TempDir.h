#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <random>
#endif

// A fresh folder for one test. It is removed afterwards, unless the test failed: then it stays
// for a look and its path is printed. Its paths are texts as the core keeps them (UTF-8 on
// Windows), joined with the system's separator as the core joins them.
class TempDir {
  public:
#ifdef _WIN32
    static constexpr char kSeparator = '\\';

    TempDir() {
        std::string base = Text(std::filesystem::temp_directory_path());
        if (base.ends_with('\\')) {
            base.pop_back();
        }
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::string candidate = base + "\\zarvelingtop-" + std::to_string(random());
            if (std::filesystem::create_directory(SystemPath(candidate))) {
                path_ = candidate;
            }
        }
        if (path_.empty()) {
            throw std::runtime_error("no new folder in " + base);
        }
    }

    // The system's path of a text, and the text of a system path.
    static std::filesystem::path SystemPath(const std::string& text) {
        return std::filesystem::path(std::u8string(text.begin(), text.end()));
    }
    static std::string Text(const std::filesystem::path& path) {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }
#else
    static constexpr char kSeparator = '/';

    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/zarvelingtop-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        path_ = pattern;
    }

    static std::filesystem::path SystemPath(const std::string& text) {
        return text;
    }
    static std::string Text(const std::filesystem::path& path) {
        return path.native();
    }
#endif

    ~TempDir() {
        if (::testing::Test::HasFailure()) {
            std::cerr << "kept for inspection: " << path_ << '\n';
            return;
        }
        std::error_code ignored;
        std::filesystem::permissions(SystemPath(path_), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(SystemPath(path_), ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const {
        return path_;
    }

    // The path of name inside the folder; the "/" between its folders become the system's
    // separator.
    std::string operator/(std::string_view name) const {
        std::string path = path_ + kSeparator + std::string(name);
        std::replace(path.begin() + static_cast<std::ptrdiff_t>(path_.size()), path.end(), '/',
                     kSeparator);
        return path;
    }

    // Writes bytes to name (folders on the way are made) and answers the full path.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string file = *this / name;
        std::filesystem::create_directories(SystemPath(file).parent_path());
        std::ofstream out(SystemPath(file), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + file);
        }
        return file;
    }

    // A relative path written with "/" as the system writes it: with "\\" on Windows.
    static std::string Native(std::string path) {
        std::replace(path.begin(), path.end(), '/', kSeparator);
        return path;
    }

    // A path as the core writes the paths it resolves and as links name files: with "/", also on
    // Windows, where a folder's path holds "\\".
    static std::string Slashed(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }

    // The whole content of name, or the empty text when it does not exist.
    std::string Read(std::string_view name) const {
        return ReadFile(*this / name);
    }

    static std::string ReadFile(const std::string& file) {
        std::ifstream in(SystemPath(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::string path_;
};
