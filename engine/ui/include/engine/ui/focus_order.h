// Where keys move the focus ring among the buttons on screen (the UiSystem's rule, open to
// tools and tests that check a layout can be walked by keys).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class Button;

struct FocusItem {
  Button* button = nullptr;
  ScreenRect rect;
};

enum class FocusMove { Next, Previous, Left, Right, Up, Down };

// Puts the items in screen order: rows from the top, left to right in a row. Items whose centres
// lie within half the height of a row's first item of it share its row.
void SortInScreenOrder(std::vector<FocusItem>& items);

// Where the focus goes from items[from] (items in screen order): Next and Previous step through
// the order and wrap; an arrow goes to the nearest item that way (its centre past half of this
// item's extent, a step across counting twice a step along), and where there is none, on to the
// next (Right, Down) or the previous (Left, Up) in screen order, so every item can be reached by
// arrows alone.
std::size_t MoveFocus(const std::vector<FocusItem>& items, std::size_t from, FocusMove move);

}  // namespace eng
