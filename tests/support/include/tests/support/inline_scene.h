// Scenes and templates for tests, written as inline JSON in the content file format:
//
//   eng::Engine engine;
//   SceneFromJson(engine, registry, R"({"objects": [{"name": "Cannon", "components": [...]}]})");
//   SceneObject* cannon = engine.GetScene().Find("Cannon");
//
// Any error of the text fails the running test, with every message.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/content/fields.h"
#include "engine/core/blueprint.h"
#include "engine/core/engine.h"
#include "tests/support/scoped_temp_dir.h"

namespace eng::test {

// The source tree's content/ folder, where inline files find templates, art and sounds.
std::filesystem::path SourceContentRoot();

// Parses the scene, builds it into the engine's scene with Engine::ReplaceScene (so it is awake)
// and returns its blueprint; nullptr (and a test failure) when the text has errors.
std::shared_ptr<const Blueprint> SceneFromJson(
    Engine& engine, const ComponentRegistry& registry, std::string_view json,
    const std::filesystem::path& contentRoot = SourceContentRoot());

// Parses a template ({"object": ...}) for Scene::Clone; nullptr (and a test failure) on errors.
TemplateRef TemplateFromJson(const ComponentRegistry& registry, std::string_view json,
                             const std::filesystem::path& contentRoot = SourceContentRoot());

}  // namespace eng::test
