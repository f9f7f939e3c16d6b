// Painted pictures kept on disk: a kept picture is the painted one byte for byte, and a file that cannot be
// trusted (short, long, another header, another build's) is painted again and put right; a cache that
// cannot be written costs one debug line and never the picture. The pictures shipped with the game are read
// first and never painted, a bad shipped file is painted again (into the player's cache, the shipped folder
// left as it is), and the shipped set holds every picture the game paints.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "content/HudPictures.h"
#include "content/PaintedPicture.h"
#include "content/ShippedPictures.h"
#include "platform/core/ProgramBuild.h"
#include "platform/scene/PictureCache.h"
#include "platform/scene/PictureLibrary.h"
#include "support/TempFolder.h"

using namespace offroad;

namespace {

/// A ring, so the picture has edges, flat areas and clear corners.
Picture paintRing() {
  return paintPicture(16, [](float u, float v) {
    const float r2 = u * u + v * v;
    return r2 < 0.8f && r2 > 0.3f ? Color{0.9f, 0.4f, 0.1f, 1} : Color::clear();
  });
}

/// The cache opened on a folder of the test's own, turned off again afterwards.
struct CacheIn {
  TempFolder folder;
  std::vector<std::string> debug;
  CacheIn() {
    PictureCache::instance().open(folder.path(), [this](const std::string& line) { debug.push_back(line); });
  }
  explicit CacheIn(const std::string& path) {
    PictureCache::instance().open(path, [this](const std::string& line) { debug.push_back(line); });
  }
  ~CacheIn() {
    PictureCache::instance().open({});
    PictureCache::instance().openShipped({});
  }
};

/// A file header as the cache writes it; `build` is the painting program's build ID.
std::string header(const char* magic, uint32_t recipe, uint32_t w, uint32_t h,
                   const std::string& build = ProgramBuild::id()) {
  std::string s(magic, 4);
  for (uint32_t v : {recipe, w, h})
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return s + build + std::string(64 - build.size(), '\0');
}

/// Paints the ring, counting the paintings.
PictureCache::Paint countedRing(int& paints) {
  return [&paints] {
    ++paints;
    return paintRing();
  };
}

size_t filesIn(const std::string& folder) {
  size_t n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    ++n;
  return n;
}

}  // namespace

TEST(PictureCacheTest, KeptPictureIsThePaintedOneByteForByteAndIsNotPaintedAgain) {
  CacheIn cache;
  PictureCache& c = PictureCache::instance();
  int paints = 0;
  auto paint = [&] {
    ++paints;
    return paintRing();
  };
  const Picture first = c.paintOnce("ring", 3, 16, 16, paint);
  const Picture second = c.paintOnce("ring", 3, 16, 16, paint);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(second.bytes(), paintRing().bytes());
  EXPECT_EQ(first.bytes(), second.bytes());
  EXPECT_EQ(second.width(), 16);
  EXPECT_EQ(second.height(), 16);
  // The file: an 80-byte header, then 16 x 16 x 4 bytes.
  EXPECT_EQ(TempFolder::read(cache.folder.file("ring-r3-16x16.rgba")).size(), 80u + 1024u);
  // Another recipe is another picture: painted again.
  c.paintOnce("ring", 4, 16, 16, paint);
  EXPECT_EQ(paints, 2);
  EXPECT_TRUE(cache.debug.empty());
}

TEST(PictureCacheTest, HudPicturesReadFromTheCacheEqualPaintedOnes) {
  CacheIn cache;
  PictureLibrary& library = PictureLibrary::instance();
  library.remove("steeringWheel");
  library.remove("hudCoin");
  hud_pictures::ensure();  // painted, and kept
  ASSERT_NE(library.find("steeringWheel"), nullptr);
  const std::vector<uint8_t> painted = library.find("steeringWheel")->bytes();
  ASSERT_TRUE(TempFolder::exists(cache.folder.file("steeringWheel-r1-256x256.rgba")));
  library.remove("steeringWheel");
  library.remove("hudCoin");
  hud_pictures::ensure();  // read back
  ASSERT_NE(library.find("steeringWheel"), nullptr);
  EXPECT_EQ(library.find("steeringWheel")->bytes(), painted);
  EXPECT_EQ(library.find("steeringWheel")->width(), 256);
}

TEST(PictureCacheTest, UntrustworthyFilesArePaintedAgainAndPutRight) {
  const std::string pixels(16 * 16 * 4, '\x7f');
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"header only", header("ORP2", 3, 16, 16)},
      {"a pixel short", header("ORP2", 3, 16, 16) + pixels.substr(4)},
      {"a byte long", header("ORP2", 3, 16, 16) + pixels + "x"},
      {"other magic", header("PNG!", 3, 16, 16) + pixels},
      {"the old header without a build", std::string("ORPC") + header("ORP2", 3, 16, 16).substr(4, 12) + pixels},
      {"another build's", header("ORP2", 3, 16, 16, std::string(40, 'f')) + pixels},
      {"other recipe", header("ORP2", 2, 16, 16) + pixels},
      {"other width", header("ORP2", 3, 8, 32) + pixels},
      {"huge size", header("ORP2", 3, 0xffffffffu, 0xffffffffu) + pixels},
  };
  const std::vector<uint8_t> ring = paintRing().bytes();
  for (const Case& k : cases) {
    CacheIn cache;
    const std::string file = cache.folder.file("ring-r3-16x16.rgba");
    TempFolder::write(file, k.bytes);
    int paints = 0;
    const Picture p = PictureCache::instance().paintOnce("ring", 3, 16, 16, [&] {
      ++paints;
      return paintRing();
    });
    EXPECT_EQ(paints, 1) << k.what;
    EXPECT_EQ(p.bytes(), ring) << k.what;
    // Written again whole: the next run reads it.
    const auto kept = PictureCache::instance().load("ring", 3, 16, 16);
    ASSERT_TRUE(kept.has_value()) << k.what;
    EXPECT_EQ(kept->bytes(), ring) << k.what;
  }
}

TEST(PictureCacheTest, AnUnwritableCacheCostsOneDebugLineAndNoPicture) {
  TempFolder base;
  TempFolder::write(base.file("file"), "not a folder");
  CacheIn cache(base.file("file") + "/pictures");
  for (int i = 0; i < 3; ++i) {
    const Picture p = PictureCache::instance().paintOnce("ring", 3, 16, 16, paintRing);
    EXPECT_EQ(p.bytes(), paintRing().bytes());
  }
  ASSERT_EQ(cache.debug.size(), 1u);
  EXPECT_NE(cache.debug[0].find("pictures: cannot keep painted pictures in"), std::string::npos);
}

TEST(PictureCacheTest, WithoutAFolderEveryPictureIsPainted) {
  PictureCache::instance().open({});
  int paints = 0;
  for (int i = 0; i < 2; ++i)
    PictureCache::instance().paintOnce("ring", 3, 16, 16, [&] {
      ++paints;
      return paintRing();
    });
  EXPECT_EQ(paints, 2);
}

TEST(PictureCacheTest, ShippedPicturesAreReadFirstAndNeverPainted) {
  ASSERT_FALSE(ProgramBuild::id().empty()) << "the test program has no build ID";
  TempFolder shipped;
  ASSERT_EQ(shipped_pictures::paintInto(shipped.path()), "");
  int paints = 0;
  {
    // The build's step: painted once into the shipped folder.
    CacheIn build(shipped.path());
    PictureCache::instance().paintOnce("ring", 3, 16, 16, countedRing(paints));
  }
  CacheIn player;
  PictureCache::instance().openShipped(shipped.path());
  const Picture ring = PictureCache::instance().paintOnce("ring", 3, 16, 16, countedRing(paints));
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(ring.bytes(), paintRing().bytes());
  // Every picture the game paints comes from the shipped set: nothing is painted, so nothing reaches the
  // player's cache.
  PictureLibrary::instance().clear();
  shipped_pictures::ensureAll();
  ASSERT_NE(PictureLibrary::instance().find("hudDial"), nullptr);
  EXPECT_EQ(filesIn(player.folder.path()), 0u);
}

TEST(PictureCacheTest, BadShippedFilesArePaintedAgainIntoThePlayersCache) {
  const std::string pixels(16 * 16 * 4, '\x7f');
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"a pixel short", header("ORP2", 3, 16, 16) + pixels.substr(4)},
      {"another build's", header("ORP2", 3, 16, 16, std::string(40, '0')) + pixels},
      {"another recipe", header("ORP2", 2, 16, 16) + pixels},
  };
  for (const Case& k : cases) {
    TempFolder shipped;
    TempFolder::write(shipped.file("ring-r3-16x16.rgba"), k.bytes);
    CacheIn player;
    PictureCache::instance().openShipped(shipped.path());
    int paints = 0;
    const Picture p = PictureCache::instance().paintOnce("ring", 3, 16, 16, countedRing(paints));
    EXPECT_EQ(paints, 1) << k.what;
    EXPECT_EQ(p.bytes(), paintRing().bytes()) << k.what;
    EXPECT_EQ(TempFolder::read(shipped.file("ring-r3-16x16.rgba")), k.bytes) << k.what << ": the shipped file is kept";
    EXPECT_TRUE(TempFolder::exists(player.folder.file("ring-r3-16x16.rgba"))) << k.what;
  }
}
