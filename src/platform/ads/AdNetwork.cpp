/*
 * Schedules ad loads and turns them into events: a load request leaves a pending event and a due
 * time on the ad object, and update later delivers whatever is due. The clock moves only in
 * update, so anything asked for between two updates carries the earlier one's time. objects_ holds
 * weak references for delivery, while banners_ and entrusted_ hold strong ones that keep an ad
 * alive without its owner. A shown ad is recorded in shown_, and a full-screen one also takes the
 * single fullScreen_ slot until its closing time.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Log.h"

namespace offroad {

namespace {
// Wall time is summed from frame times; a due time this close counts as reached.
constexpr double kTimeEpsilon = 1e-6;

bool allDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Digits, the separator, then exactly ten digits.
bool isIdentifier(const std::string& text, char separator) {
  // Splits at the first separator, so a second one lands in the tail and fails the digit test.
  // With '~', "12~1234567890" passes and "~1234567890" fails on its empty head.
  const auto at = text.find(separator);
  if (at == std::string::npos) return false;
  const std::string tail = text.substr(at + 1);
  return allDigits(text.substr(0, at)) && tail.size() == 10 && allDigits(tail);
}

AdSettings validated(AdSettings s, Log& log) {
  // A NaN or infinite load time would give a due time that is never reached, leaving a delayed
  // load waiting for ever.
  if (!std::isfinite(s.loadSeconds) || s.loadSeconds < 0) {
    log.warning("ads: load time " + std::to_string(s.loadSeconds) + " s is not a time; using 1 s");
    s.loadSeconds = 1;
  }
  return s;
}
}  // namespace

AdNetwork::AdNetwork(Log& log, const AdSettings& settings)
    : log_(log), settings_(validated(settings, log)), rewarded_(std::make_shared<RewardedVideoAd>(AdNetworkKey{}, *this)) {
  objects_.push_back(rewarded_);
}

AdNetwork::~AdNetwork() {
  // Ad objects held elsewhere live on but do nothing from now on.
  for (const auto& weak : objects_)
    if (auto ad = weak.lock()) ad->network_ = nullptr;
}

bool AdNetwork::isApplicationId(const std::string& text) { return isIdentifier(text, '~'); }
bool AdNetwork::isUnitId(const std::string& text) { return isIdentifier(text, '/'); }

void AdNetwork::initialize(const std::string& applicationId) {
  // A malformed id only draws a warning; the network still counts as initialized.
  if (!isApplicationId(applicationId))
    log_.warning("ads: application id '" + applicationId + "' is not of the form publisher~application");
  initialized_ = true;
  applicationId_ = applicationId;
  log_.info("ads: network started for " + applicationId);
}

std::shared_ptr<BannerView> AdNetwork::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
  auto banner = std::make_shared<BannerView>(AdNetworkKey{}, *this, unitId, size, position);
  banners_.push_back(banner);
  objects_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> AdNetwork::createInterstitial(const std::string& unitId) {
  auto ad = std::make_shared<InterstitialAd>(AdNetworkKey{}, *this, unitId);
  // Only a weak reference is kept here, so an interstitial its owner drops vanishes at the next
  // update unless it was entrusted first.
  objects_.push_back(ad);
  return ad;
}

void AdNetwork::scheduleLoad(AdObject& ad) {
  using State = AdObject::State;
  using Pending = AdObject::Pending;
  if (ad.state_ == State::Loaded) {
    // The ad in hand answers the request.
    if (ad.pending_ == Pending::Nothing) {
      ad.pending_ = Pending::Loaded;
      ad.dueAt_ = now_;
    }
    return;
  }
  if (ad.state_ == State::Loading) return;
  // The ad is Idle here, but may still have a Loaded event pending if it was used up before
  // delivery; every path below overwrites that event.
  ad.state_ = State::Loading;
  // Due at once means the next update; only a delayed fill moves this later.
  ad.dueAt_ = now_;
  if (!isUnitId(ad.unitId_)) {
    ad.pending_ = Pending::Failed;
    ad.failure_ = "Invalid ad unit id '" + ad.unitId_ + "'";
    log_.warning("ads: " + std::string(adKindName(ad.kind_)) + " load refused: " + ad.failure_);
    return;
  }
  switch (settings_.fill) {
    case AdFill::Ready:
      ad.state_ = State::Loaded;
      ad.pending_ = Pending::Loaded;
      break;
    case AdFill::Delayed:
      ad.pending_ = Pending::Loaded;
      // Requested at 10 s with a load time of 1 s, the ad is due at 11 s.
      ad.dueAt_ = now_ + settings_.loadSeconds;
      break;
    case AdFill::None:
      ad.pending_ = Pending::Failed;
      ad.failure_ = "No fill";
      break;
  }
}

void AdNetwork::update(double unscaledNow) {
  // Time never runs backwards, even if the caller passes an earlier value.
  now_ = std::max(now_, unscaledNow);
  // Closing comes first, so a waiting entrusted interstitial can take the freed slot in this same
  // update.
  if (fullScreen_ && now_ + kTimeEpsilon >= fullScreen_->closesAt) fullScreen_.reset();

  std::erase_if(banners_, [](const std::shared_ptr<BannerView>& b) { return b->isDestroyed(); });
  std::erase_if(objects_, [](const std::weak_ptr<AdObject>& w) {
    auto ad = w.lock();
    return !ad || ad->isDestroyed();
  });
  // Handlers may make new ads (delivered from the next update on) or destroy any ad.
  std::vector<std::shared_ptr<AdObject>> live;
  // Strong copies keep each ad alive through its handlers and leave the loop unharmed when a
  // handler adds to objects_.
  live.reserve(objects_.size());
  for (const auto& w : objects_)
    if (auto ad = w.lock()) live.push_back(std::move(ad));
  for (const auto& ad : live)
    if (!ad->isDestroyed()) deliver(*ad);
  // Runs after delivery, so an entrusted ad whose loaded event was raised just now can show
  // without waiting another update.
  showEntrusted();
}

void AdNetwork::entrust(std::shared_ptr<InterstitialAd> ad) {
  if (std::find(entrusted_.begin(), entrusted_.end(), ad) == entrusted_.end()) entrusted_.push_back(std::move(ad));
}

void AdNetwork::showEntrusted() {
  // One full-screen ad at a time: the others wait for it to close.
  std::erase_if(entrusted_, [this](const std::shared_ptr<InterstitialAd>& ad) {
    // Returning true drops the entry. An ad neither loading nor loaded has failed, was used up or
    // was never requested, so waiting for it would be endless.
    if (ad->isDestroyed() || !(ad->isLoading() || ad->isLoaded())) return true;
    if (!ad->isLoaded() || ad->pending_ != AdObject::Pending::Nothing || fullScreen_) return false;
    ad->show();
    return true;
  });
}

void AdNetwork::deliver(AdObject& ad) {
  using State = AdObject::State;
  using Pending = AdObject::Pending;
  if (ad.pending_ != Pending::Nothing && now_ + kTimeEpsilon >= ad.dueAt_) {
    const Pending what = ad.pending_;
    // Cleared before any handler runs, so a new load requested inside a handler keeps its own
    // pending event.
    ad.pending_ = Pending::Nothing;
    if (what == Pending::Failed) {
      // Idle must be set before the handler, because scheduleLoad ignores a retry while the state
      // is Loading.
      ad.state_ = State::Idle;
      ad.onLoadFailed(ad.failure_);
    } else if (ad.state_ != State::Idle) {
      // An ad used up by a show before its event came raises nothing.
      ad.state_ = State::Loaded;
      ad.onLoadCompleted();
    }
  }
  // Tested again because the load handler above may have destroyed the ad.
  if (ad.tapPending_ && !ad.isDestroyed()) {
    ad.tapPending_ = false;
    ad.onTapped();
  }
}

void AdNetwork::noteShown(const AdObject& ad, std::optional<AdPosition> position) {
  shown_.push_back({ad.kind(), ad.unitId(), position, now_});
  std::string line = "ads: " + std::string(adKindName(ad.kind())) + " shown for " + ad.unitId();
  if (position) line += std::string(" at the ") + adPositionName(*position);
  log_.info(line);
}

void AdNetwork::showFullScreen(AdObject& ad) {
  noteShown(ad, std::nullopt);
  fullScreen_ = FullScreenAd{ad.kind(), ad.unitId(), now_ + kFullScreenSeconds};
}

std::vector<std::shared_ptr<const BannerView>> AdNetwork::displayedBanners() const {
  std::vector<std::shared_ptr<const BannerView>> out;
  for (const auto& b : banners_)
    if (b->isDisplayed()) out.push_back(b);
  return out;
}

BannerRect AdNetwork::rectOf(const BannerView& banner, int screenWidth, int screenHeight) const {
  // On a 1280 x 720 screen the scale is 2 and the banner 640 x 100 pixels, so Top starts at x =
  // 320 and TopLeft at x = 0.
  const float scale = static_cast<float>(screenHeight) / kPointsPerScreenHeight;
  const float w = kBannerWidthPoints * scale, h = kBannerHeightPoints * scale;
  const float x = banner.position() == AdPosition::Top ? (static_cast<float>(screenWidth) - w) / 2 : 0;
  return {x, 0, w, h, banner.unitId()};
}

std::vector<BannerRect> AdNetwork::bannerRects(int screenWidth, int screenHeight) const {
  std::vector<BannerRect> out;
  for (const auto& b : banners_)
    if (b->isDisplayed()) out.push_back(rectOf(*b, screenWidth, screenHeight));
  return out;
}

bool AdNetwork::tapAt(float x, float y, int screenWidth, int screenHeight) {
  // Later banners are drawn over earlier ones.
  for (size_t i = banners_.size(); i-- > 0;) {
    BannerView& b = *banners_[i];
    if (!b.isDisplayed()) continue;
    const BannerRect r = rectOf(b, screenWidth, screenHeight);
    // The right and bottom edges are exclusive. The tap is only queued, so no handler can change
    // banners_ during this loop.
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) {
      b.tap();
      return true;
    }
  }
  return false;
}

}  // namespace offroad
