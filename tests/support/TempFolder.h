/*
 * Keeps one path that is set in the constructor, used by file() to build names and removed in the
 * destructor; the static helpers take full paths and do not depend on an object.
 */
#pragma once
// A fresh folder under the test temp folder, removed with everything in it when the object goes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace offroad {

class TempFolder {
 public:
  TempFolder() {
    std::string base = ::testing::TempDir();
    if (base.empty() || base.back() != '/') base += '/';
    std::string pattern = base + "offroad-XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs a writable buffer. On failure the path
    // stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "cannot make a temp folder under " << base;
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error code form reports a failure without throwing, which a destructor must not do.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }

 private:
  std::string path_;
};

}  // namespace offroad
