#pragma once
// The game's title and links, for sharing and for the menus' store-page buttons: change them here only (the
// ad identifiers live the same way in ads/AdIdentifiers). The hosts are reserved example domains until the
// game has its store pages.
#include <array>
#include <string>

namespace offroad {

struct ShareLinks {
  /// The game's title, the first line of a share.
  std::string gameTitle;
  /// The game's own store page, the second line of a share.
  std::string storePage;
  /// A store page that lists more games of ours.
  std::string moreGames;
  /// Store pages of six other games, opened by promoLink1 .. promoLink6.
  std::array<std::string, 6> promoLinks;
  /// What the more-games panel calls those six games.
  std::array<std::string, 6> promoTitles;
};

/// The links of this build.
const ShareLinks& shareLinks();

}  // namespace offroad
