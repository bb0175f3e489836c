#pragma once
// An interface image drawn only where a mask is not: its rendering material is a fresh copy
// of the normal one whose stencil comparison "_StencilComp" is 6 (not equal).
#include "engine/render/material.h"
#include "engine/ui/controls.h"

class UIMaskInvert : public eng::Image {
  public:
    eng::MaterialRef baseMaterial = std::make_shared<eng::Material>("UIDefault", eng::ShaderKind::Unlit);
    // A new copy on every request, as the interface asks for it.
    eng::MaterialRef materialForRendering() const override {
        auto m = baseMaterial ? baseMaterial->clone() : std::make_shared<eng::Material>("UIDefault");
        m->setInt("_StencilComp", 6);
        return m;
    }
};
