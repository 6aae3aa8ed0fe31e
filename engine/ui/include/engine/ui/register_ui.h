// The UI components content files may name.
#pragma once

namespace eng {

class ComponentRegistry;

// Registers "Canvas", "RectTransform", "Image", "Label", "Button" and "SteerTarget".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace eng
