#include "src/ads/register.h"

#include "engine/content/fields.h"
#include "src/ads/ad_caller_admob.h"
#include "src/ads/ad_caller_applovin.h"
#include "src/ads/ad_caller_videonet.h"
#include "src/ads/ads_handler.h"
#include "src/ads/offline/offline_networks.h"
#include "src/ads/offline/video_overlay.h"

void RegisterAdComponents(eng::ComponentRegistry& registry) {
  registry.Add<AdsHandler>("AdsHandler");
  registry.Add<AdCallerAdmob>("AdCallerAdmob");
  registry.Add<AdCallerApplovin>("AdCallerApplovin");
  registry.Add<AdCallerVideoNet>("AdCallerVideoNet");
  registry.Add<AdNetworks::OfflineNetworks>("OfflineNetworks");
  registry.Add<AdNetworks::VideoOverlay>("VideoOverlay");
}
