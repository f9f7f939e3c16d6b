// Sharing goes through the OS-side share component found by its class name; on the desktop it copies exactly
// title, line feed, link to the clipboard and tells the player, headless it only logs.
#include "front/SocialNetworks.h"

#include <gtest/gtest.h>

#include "platform/core/OsClasses.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

TEST(SocialNetworksTest, TheDesktopShareCopiesTheTextAndTellsThePlayer) {
  SceneFixture f;
  std::string clipboard;
  f.engine.app().clipboardWriter = [&](const std::string& text) { clipboard = text; };
  SocialNetworks::ShareURL("Offroad", "https://example.org/a?b=c");
  EXPECT_EQ(clipboard, "Offroad\nhttps://example.org/a?b=c");
  ASSERT_TRUE(SocialNetworks::pluginClass);
  ASSERT_TRUE(SocialNetworks::jObject);
  bool noticed = false;
  for (const LogLine& line : f.log().lines())
    noticed |= line.level == LogLevel::Notice && line.text == "Link copied to the clipboard";
  EXPECT_TRUE(noticed);
}

TEST(SocialNetworksTest, HeadlessTheShareIsLoggedAndTheComponentAnswersOnlyItsOperations) {
  SceneFixture f;
  SocialNetworks::ShareURL("", "");
  ASSERT_EQ(f.engine.app().sharedTexts().size(), 1u);
  EXPECT_EQ(f.engine.app().sharedTexts()[0], "\n") << "nothing is added to an empty title and link";
  std::shared_ptr<OsClass> share = OsClasses::instance().find(SocialNetworks::kShareClass);
  ASSERT_TRUE(share);
  EXPECT_FALSE(share->callStatic("getInstance"));
  std::shared_ptr<OsObject> object = share->callStatic("instance");
  ASSERT_TRUE(object);
  EXPECT_FALSE(object->call("ShareOnClick", {}));
  EXPECT_FALSE(object->call("shareOnClick", {"x"}));
  EXPECT_EQ(f.engine.app().sharedTexts().size(), 1u);
  EXPECT_FALSE(OsClasses::instance().find("com.example.Missing"));
}

}  // namespace
