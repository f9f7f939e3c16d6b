// Painted pictures kept on disk between runs: a kept picture is the painted one byte for byte, and a file
// that cannot be trusted (short, long, another header) is painted again and put right; a cache that cannot
// be written costs one debug line and never the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/HudPictures.h"
#include "content/PaintedPicture.h"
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
  ~CacheIn() { PictureCache::instance().open({}); }
};

std::string header(const char* magic, uint32_t recipe, uint32_t w, uint32_t h) {
  std::string s(magic, 4);
  for (uint32_t v : {recipe, w, h})
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return s;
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
  // The file: a 16-byte header, then 16 x 16 x 4 bytes.
  EXPECT_EQ(TempFolder::read(cache.folder.file("ring-r3-16x16.rgba")).size(), 16u + 1024u);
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
      {"header only", header("ORPC", 3, 16, 16)},
      {"a pixel short", header("ORPC", 3, 16, 16) + pixels.substr(4)},
      {"a byte long", header("ORPC", 3, 16, 16) + pixels + "x"},
      {"other magic", header("PNG!", 3, 16, 16) + pixels},
      {"other recipe", header("ORPC", 2, 16, 16) + pixels},
      {"other width", header("ORPC", 3, 8, 32) + pixels},
      {"huge size", header("ORPC", 3, 0xffffffffu, 0xffffffffu) + pixels},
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
