#pragma once
// Small helpers the gameplay scene builders share: coloured materials, mesh objects, static
// boxes and trigger volumes.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"

namespace gameplay_scene {

eng::MaterialRef paint(const std::string& name, eng::Color color, eng::Color emission = {0, 0, 0, 1},
                       eng::ShaderKind shader = eng::ShaderKind::Standard);

// An object with a mesh renderer, at a local position under `parent`.
eng::GameObject* meshObject(eng::World& w, const std::string& name, eng::GameObject* parent,
                            eng::MeshRef mesh, eng::MaterialRef material, eng::Vec3 position = {},
                            float yawDegrees = 0);

// A visible box with a static collider of the same size (centre at `center`).
eng::GameObject* solidBox(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 center,
                          eng::Vec3 size, eng::MaterialRef material, float yawDegrees = 0);

// An invisible trigger box.
eng::GameObject* triggerBox(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 center,
                            eng::Vec3 size, const std::string& tag, float yawDegrees = 0);

// A glowing arch across a road: two posts and a bar, facing along `yawDegrees`.
eng::GameObject* arch(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 position,
                      float yawDegrees, float width, eng::MaterialRef glow);

eng::Vec3 vec3(const nlohmann::json& j, float y = 0);  // [x, z] or [x, y, z]

// Marks every mesh renderer under `root` as never moving (the renderer keeps their placement).
void markStatic(eng::GameObject* root);

}  // namespace gameplay_scene
