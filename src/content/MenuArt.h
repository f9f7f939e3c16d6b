#pragma once
// The front end's pictures, drawn by code on first use and kept in the PictureLibrary: white icons (tinted by
// the Image that shows them), the gold coin, and the landscape behind the menus. Call ensureMenuArt() before
// building a scene that names them; it draws each picture once per run.
namespace offroad::menu_art {

// Icons, white on clear, square.
inline constexpr const char* kPlay = "icon.play";
inline constexpr const char* kGear = "icon.gear";
inline constexpr const char* kShare = "icon.share";
inline constexpr const char* kGames = "icon.games";
inline constexpr const char* kPower = "icon.power";
inline constexpr const char* kClose = "icon.close";
inline constexpr const char* kBack = "icon.back";
inline constexpr const char* kNext = "icon.next";
inline constexpr const char* kSpeaker = "icon.speaker";
inline constexpr const char* kSpeakerOff = "icon.speakerOff";
inline constexpr const char* kMusic = "icon.music";
inline constexpr const char* kMusicOff = "icon.musicOff";
inline constexpr const char* kLock = "icon.lock";
inline constexpr const char* kPlus = "icon.plus";
inline constexpr const char* kSteering = "icon.steering";
inline constexpr const char* kArrows = "icon.arrows";
inline constexpr const char* kCheck = "icon.check";
inline constexpr const char* kVideo = "icon.video";
inline constexpr const char* kStar = "icon.star";
inline constexpr const char* kFlag = "icon.flag";
inline constexpr const char* kLink = "icon.link";
inline constexpr const char* kRestart = "icon.restart";
inline constexpr const char* kHome = "icon.home";
inline constexpr const char* kClock = "icon.clock";
inline constexpr const char* kTrophy = "icon.trophy";
/// A drop of water.
inline constexpr const char* kDrop = "icon.drop";
/// An animal's paw print.
inline constexpr const char* kPaw = "icon.paw";
/// A speedometer.
inline constexpr const char* kGauge = "icon.gauge";
// In colour.
/// A gold coin, the game's cash.
inline constexpr const char* kCoin = "art.coin";
/// Hills at dusk with a dirt road, 16:9, behind the menus.
inline constexpr const char* kLandscape = "art.landscape";
/// A soft dark shade from clear at the top to dark at the bottom (under captions on pictures).
inline constexpr const char* kShadeDown = "art.shadeDown";

/// Draws every picture above that the library does not hold yet.
void ensureMenuArt();

}  // namespace offroad::menu_art
