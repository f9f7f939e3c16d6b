// The suite runs in a home of its own (tests/support/with-temp-home), never in the player's.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/SavePath.h"

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from a null pointer, so an unset variable reads as empty.
  return value ? value : "";
}

TEST(TestHome, EveryPlaceThePlayersFilesLiveIsATemporaryFolder) {
  // The real home comes from the account database, because HOME is the value under test.
  const passwd* account = getpwuid(getuid());
  ASSERT_TRUE(account && account->pw_dir);
  const std::string home = env("HOME");
  ASSERT_FALSE(home.empty());
  EXPECT_NE(home, std::string(account->pw_dir)) << "the tests run in the account's real home";
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
    SCOPED_TRACE(name);
    // Searching backwards from position 0 can match only at the front, and the slash keeps /tmp/ab
    // from counting as inside /tmp/a.
    EXPECT_EQ(env(name).rfind(home + "/", 0), 0u) << env(name);
  }
  EXPECT_EQ(offroad::defaultSavePath(), home + "/.local/share/offroad/record.db");
}

}  // namespace
