// The physics components as content files see them: their names and their settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/physics/register_physics.h"
#include "tests/physics/physics_test_support.h"

namespace eng::test {
namespace {

// Compares the registry with a table written out here, so renaming, adding or reordering a setting
// fails until the table is changed too.
TEST(PhysicsRegistry, NamesEveryComponentWithItsSettings) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  struct Expected {
    std::string name;
    std::vector<std::string> fields;
    // Tells whether a created component has the expected class. The two colliders share four of
    // their five settings, so names alone would hardly show a mix-up.
    bool (*isRightType)(const Component&);
  };
  const Expected expected[] = {
      {"Rigidbody2D",
       {"bodyType", "gravityScale", "continuous", "fixedRotation"},
       [](const Component& c) { return dynamic_cast<const Rigidbody2D*>(&c) != nullptr; }},
      {"BoxCollider2D",
       {"isTrigger", "offset", "layer", "ignoreLayers", "size"},
       [](const Component& c) { return dynamic_cast<const BoxCollider2D*>(&c) != nullptr; }},
      {"CircleCollider2D",
       {"isTrigger", "offset", "layer", "ignoreLayers", "radius"},
       [](const Component& c) { return dynamic_cast<const CircleCollider2D*>(&c) != nullptr; }},
  };
  for (const Expected& e : expected) {
    const ComponentType* type = registry.Find(e.name);
    // Stops the test at an unknown name, because the pointer is dereferenced next.
    ASSERT_NE(type, nullptr) << e.name;
    std::vector<std::string> fields;
    for (const FieldSpec& f : type->fields) fields.push_back(f.name);
    // Vectors compare element by element, so the order of the settings counts as well.
    EXPECT_EQ(fields, e.fields) << e.name;
    EXPECT_TRUE(e.isRightType(*type->create())) << e.name;
  }
}

}  // namespace
}  // namespace eng::test
