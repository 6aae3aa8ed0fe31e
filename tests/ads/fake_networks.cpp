#include "tests/ads/fake_networks.h"

#include <gtest/gtest.h>

namespace ads_test {

AdNetworks::RewardBasedVideoSubscription FakeAdMob::Subscribe(
    AdNetworks::RewardBasedVideoHandlers h) {
  calls.push_back("Subscribe");
  auto subscription = std::make_shared<const AdNetworks::RewardBasedVideoHandlers>(std::move(h));
  subscriber = subscription;
  return subscription;
}

const AdNetworks::RewardBasedVideoHandlers& FakeAdMob::Handlers() const {
  static const AdNetworks::RewardBasedVideoHandlers none;
  auto live = subscriber.lock();
  EXPECT_NE(live, nullptr) << "no handlers are subscribed";
  return live ? *live : none;
}

}  // namespace ads_test
