#include "engine/ui/register_ui.h"

#include "engine/content/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/pictures_ahead.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ring_gauge.h"
#include "engine/ui/steer_target.h"
#include "engine/ui/visibility.h"

namespace eng {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Add<Canvas>("Canvas");
  registry.Add<RectTransform>("RectTransform");
  registry.Add<Image>("Image");
  registry.Add<Label>("Label");
  registry.Add<Button>("Button");
  registry.Add<SteerTarget>("SteerTarget");
  registry.Add<Panel>("Panel");
  registry.Add<RingGauge>("RingGauge");
  registry.Add<Visibility>("Visibility");
  registry.Add<PicturesAhead>("PicturesAhead");
}

}  // namespace eng
