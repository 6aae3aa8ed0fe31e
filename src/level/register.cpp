#include "src/level/register.h"

#include "engine/content/fields.h"
#include "src/level/block.h"
#include "src/level/generator.h"

void RegisterLevelComponents(eng::ComponentRegistry& registry) {
  registry.Add<Tovani::Block>("Block");
  registry.Add<Tovani::Generator>("Generator");
}
