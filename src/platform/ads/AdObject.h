#pragma once
// Base of the ad network's objects (banner views, interstitials, the shared rewarded video): the unit id and
// the load state. Made only by AdNetwork, which decides from AdSettings when a load completes and delivers
// the resulting events in its update.
//
// Load rules (AdSettings::fill):
//   Ready   - loaded within the load call; the loaded event follows at the next AdNetwork::update.
//   Delayed - loaded, and the event raised, at the first update at least loadSeconds of wall time later.
//   None    - never loads; banners get their failed-to-load event ("No fill") at the next update.
// A load asked for while an ad is already in hand keeps it (isLoaded stays true; a loaded event follows at
// the next update); a load asked for while one is under way changes nothing. A malformed unit id fails the
// load with a message naming it. Showing an interstitial or rewarded video uses its ad up: it must be loaded
// again before the next show.
//
// Lifetime: an ad object may outlive its network (the engine); from then on every operation does nothing.
#include <string>

#include "platform/ads/AdTypes.h"

namespace offroad {

class AdNetwork;

/// Only AdNetwork can make ad objects.
class AdNetworkKey {
  friend class AdNetwork;
  AdNetworkKey() = default;
};

class AdObject {
 public:
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;
  virtual ~AdObject() = default;

  AdKind kind() const { return kind_; }
  /// The unit id the object was made for (the rewarded video: the one of its last load; empty before).
  const std::string& unitId() const { return unitId_; }
  /// An ad has arrived and has not been used up by a show.
  bool isLoaded() const { return state_ == State::Loaded && !destroyed_; }
  bool isLoading() const { return state_ == State::Loading && !destroyed_; }
  bool isDestroyed() const { return destroyed_; }

 protected:
  AdObject(AdNetwork& network, AdKind kind, std::string unitId);

  /// Starts a load under the network's fill rules (see above).
  void beginLoad();
  void setUnitId(const std::string& unitId) { unitId_ = unitId; }
  /// The ad in hand has been shown.
  void useUp() { state_ = State::Idle; }
  void markDestroyed() { destroyed_ = true; }
  /// A tap to be reported (onTapped) at the network's next update.
  void queueTap() { tapPending_ = true; }
  /// The network, or nullptr once it is gone.
  AdNetwork* network() const { return network_; }

  // Called by the network in its update, in this order, for due events; not called once destroyed.
  virtual void onLoadCompleted() {}
  virtual void onLoadFailed(const std::string& /*message*/) {}
  virtual void onTapped() {}

 private:
  friend class AdNetwork;
  enum class State { Idle, Loading, Loaded };
  enum class Pending { Nothing, Loaded, Failed };

  AdNetwork* network_;
  AdKind kind_;
  std::string unitId_;
  State state_ = State::Idle;
  bool destroyed_ = false;
  // The load event waiting for the network's update.
  Pending pending_ = Pending::Nothing;
  double dueAt_ = 0;
  std::string failure_;
  bool tapPending_ = false;
};

}  // namespace offroad
