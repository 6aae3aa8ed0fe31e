// Turns a parsed scene or template document into a CompiledBlueprint, reporting every problem
// (unknown keys, component types and settings, bad values) through the file's context.
#pragma once

#ifndef SKYVOLLEY_ENG_CONTENT_INTERNALS  // defined for eng_content's own sources only
#error "private to eng_content: use the public headers of engine/content"
#endif

#include <memory>

#include "engine/content/fields.h"
#include "engine/content/file_parse_context.h"
#include "engine/content/internal/compiled_blueprint.h"
#include "engine/content/json_text.h"

namespace eng {

// A scene file: {"objects": [OBJECT, ...]}. nullptr when any error was reported.
std::shared_ptr<const CompiledBlueprint> CompileScene(const OrderedJson& document,
                                                      const ComponentRegistry& registry,
                                                      FileParseContext& context);

// A template file: {"object": OBJECT}. nullptr when any error was reported.
std::shared_ptr<const CompiledBlueprint> CompileTemplate(const OrderedJson& document,
                                                         const ComponentRegistry& registry,
                                                         FileParseContext& context);

}  // namespace eng
