#pragma once
// An event of an ad object (loaded, failed to load, opening...). Handlers are subscribed with their owner's
// lifetime token (Object::lifetimeToken()): once the owner is destroyed its handler is dropped unseen.
// Events are raised only from AdNetwork::update, on the main thread.
#include <functional>
#include <memory>
#include <vector>

namespace offroad {

class AdObject;

template <class Args>
class AdEvent {
 public:
  using Handler = std::function<void(AdObject& sender, const Args& args)>;

  void subscribe(std::weak_ptr<const void> owner, Handler handler) {
    subscribers_.push_back({std::move(owner), std::move(handler)});
  }
  /// Subscribers whose owner is still alive.
  int liveSubscribers() const {
    int n = 0;
    for (const auto& s : subscribers_) n += s.owner.expired() ? 0 : 1;
    return n;
  }

  /// Calls every live handler in subscription order. Handlers may subscribe more (they are called from the
  /// next raise on) and may destroy the sender.
  void raise(AdObject& sender, const Args& args) {
    std::erase_if(subscribers_, [](const Subscriber& s) { return s.owner.expired(); });
    const auto snapshot = subscribers_;
    for (const Subscriber& s : snapshot)
      if (!s.owner.expired()) s.handler(sender, args);
  }

 private:
  struct Subscriber {
    std::weak_ptr<const void> owner;
    Handler handler;
  };
  std::vector<Subscriber> subscribers_;
};

}  // namespace offroad
