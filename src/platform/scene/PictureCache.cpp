#include "platform/scene/PictureCache.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/ProgramBuild.h"

namespace offroad {

namespace {

constexpr std::array<char, 4> kMagic{'O', 'R', 'P', '2'};
/// Room for the painting program's build ID (hex) in the header.
constexpr size_t kBuildBytes = 64;
constexpr size_t kHeaderBytes = 16 + kBuildBytes;
/// A picture larger than this on a side is never a painted one; such a header is not trusted.
constexpr uint32_t kMaxSide = 8192;

/// This program's build ID as it stands in a header; empty when it has none (or one too long to keep).
const std::string& buildField() {
  static const std::string field = [] {
    const std::string& id = ProgramBuild::id();
    return id.empty() || id.size() > kBuildBytes ? std::string() : id + std::string(kBuildBytes - id.size(), '\0');
  }();
  return field;
}

void putWord(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t wordAt(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

PictureCache& PictureCache::instance() {
  static PictureCache cache;
  return cache;
}

void PictureCache::open(std::string folder, Debug debug) {
  folder_ = std::move(folder);
  debug_ = std::move(debug);
  writeFailed_ = false;
}

std::string PictureCache::fileName(const std::string& name, uint32_t recipe, int w, int h) {
  return name + "-r" + std::to_string(recipe) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".rgba";
}

std::string PictureCache::fileFor(const std::string& name, uint32_t recipe, int w, int h) const {
  return folder_.empty() ? std::string() : folder_ + "/" + fileName(name, recipe, w, h);
}

std::optional<Picture> PictureCache::load(const std::string& name, uint32_t recipe, int w, int h) const {
  if (auto shipped = loadFrom(shipped_, name, recipe, w, h)) return shipped;
  return loadFrom(folder_, name, recipe, w, h);
}

std::optional<Picture> PictureCache::loadFrom(const std::string& folder, const std::string& name, uint32_t recipe,
                                              int w, int h) const {
  if (folder.empty() || w < 1 || h < 1 || static_cast<uint32_t>(w) > kMaxSide || static_cast<uint32_t>(h) > kMaxSide ||
      buildField().empty())
    return std::nullopt;
  std::ifstream in(folder + "/" + fileName(name, recipe, w, h), std::ios::binary);
  if (!in) return std::nullopt;
  // The header first: a file of another build or recipe is turned away before its pixels are read.
  std::array<uint8_t, kHeaderBytes> header{};
  in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  if (static_cast<size_t>(in.gcount()) != header.size()) return std::nullopt;
  for (size_t i = 0; i < kMagic.size(); ++i)
    if (header[i] != static_cast<uint8_t>(kMagic[i])) return std::nullopt;
  if (wordAt(&header[4]) != recipe || wordAt(&header[8]) != static_cast<uint32_t>(w) ||
      wordAt(&header[12]) != static_cast<uint32_t>(h) ||
      std::memcmp(&header[16], buildField().data(), kBuildBytes) != 0)
    return std::nullopt;
  // The pixels, and nothing after them.
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  std::vector<uint8_t> bytes(pixels);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(pixels));
  if (static_cast<size_t>(in.gcount()) != pixels || in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
  return Picture::fromBytes(w, h, std::move(bytes));
}

void PictureCache::store(const std::string& name, uint32_t recipe, const Picture& picture) {
  const std::string path = fileFor(name, recipe, picture.width(), picture.height());
  if (path.empty() || writeFailed_ || buildField().empty()) return;
  std::vector<uint8_t> data(kMagic.begin(), kMagic.end());
  putWord(data, recipe);
  putWord(data, static_cast<uint32_t>(picture.width()));
  putWord(data, static_cast<uint32_t>(picture.height()));
  data.insert(data.end(), buildField().begin(), buildField().end());
  data.insert(data.end(), picture.bytes().begin(), picture.bytes().end());

  // Written beside its place under a name of this process, then renamed: a reader sees the old file or the
  // whole new one, never half of it.
  const std::string temp = path + ".tmp" + std::to_string(static_cast<long>(::getpid()));
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  bool ok = !ec;
  if (ok) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    out.close();
    ok = static_cast<bool>(out);
  }
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    ok = !ec;
  }
  if (ok) return;
  std::filesystem::remove(temp, ec);
  writeFailed_ = true;
  if (debug_) debug_("pictures: cannot keep painted pictures in " + folder_ + "; they are painted each run");
}

Picture PictureCache::paintOnce(const std::string& name, uint32_t recipe, int w, int h, const Paint& paint) {
  if (auto kept = load(name, recipe, w, h)) return std::move(*kept);
  Picture painted = paint();
  store(name, recipe, painted);
  return painted;
}

}  // namespace offroad
