#include "engine/ui/visibility.h"

#include "engine/content/fields.h"

namespace eng {

void Visibility::Describe(Fields<Visibility>& f) {
  f("visible", &Visibility::visible_);
}

}  // namespace eng
