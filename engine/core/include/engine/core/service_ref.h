// ServiceRef: an engine service kept past the frame it was found in, by a user that does not own
// it (an ad adapter keeping the ad SDK an OfflineNetworks component registered).
//
//   eng::ServiceRef<AdMobSdk> sdk(GetEngine());   // found now
//   ...
//   if (AdMobSdk* s = sdk.Get()) s->NewAdRequest();
//
// Get() gives the service while it is still the one registered (an owner that withdrew and
// registered the same object again keeps it). Once the owner has withdrawn or replaced it, Get()
// logs an error naming the service (once) and gives nullptr: a gone owner is a message, not a
// dangling pointer.
#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/core/engine.h"

namespace eng {

namespace service_detail {
void ReportGone(std::string_view typeName);
}  // namespace service_detail

template <class T>
class ServiceRef {
 public:
  ServiceRef() = default;
  explicit ServiceRef(const Engine& engine) : engine_(&engine), service_(engine.FindService<T>()) {}

  T* Get() const {
    if (service_ == nullptr) return nullptr;
    if (engine_->FindService<T>() == service_) return service_;
    if (!reported_) service_detail::ReportGone(typeid(T).name());
    reported_ = true;
    return nullptr;
  }
  // Whether a service was found at all (it may have gone since: see Get()).
  bool Found() const { return service_ != nullptr; }

 private:
  const Engine* engine_ = nullptr;
  T* service_ = nullptr;
  mutable bool reported_ = false;
};

}  // namespace eng
