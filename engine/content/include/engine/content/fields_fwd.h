// The names of the declared-settings API, without the JSON library behind them.
//
// A component's header declares its settings hook and leaves the body to its .cpp file, which
// includes engine/content/fields.h:
//
//   // ball.h                                   // ball.cpp
//   #include "engine/content/fields_fwd.h"      #include "engine/content/fields.h"
//   static void Describe(eng::Fields<Ball>& f); void Ball::Describe(eng::Fields<Ball>& f) {...}
//
// A module that adds a setting type declares its FieldCodec specialisation with these names
// alone (see engine/render/sprite.h).
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace eng {

using Json = nlohmann::json;

class Blueprint;
class ParseContext;
class BuildContext;
class ComponentRegistry;

// A template (a blueprint read from content/templates) that components clone.
using TemplateRef = std::shared_ptr<const Blueprint>;

class Component;
// Puts a component of a destroyed clone back to the state of a new one (see ResetToNew).
using ComponentReset = void (*)(Component&);

// Applies a parsed value to its target while objects are built.
template <class V>
using Setter = std::function<void(V&, const BuildContext&)>;

// FieldCodec<V>::Parse reads a JSON value into a setter, or reports an error and returns nullopt.
template <class V, class Enable = void>
struct FieldCodec;

// The settings a component type declares in its static Describe.
template <class T>
class Fields;

}  // namespace eng
