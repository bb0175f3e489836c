#pragma once
// A texture a camera draws into: colour and depth of its own size, kept between the frames the
// camera draws. Any material shows it as its main texture; with the float "_ProjectedUV" above
// 0 a material samples it where each point lands in the picture's own view (a reflective floor
// or a mirror shows what the texture's camera saw through that point). The platform layer keeps
// the GPU side; without a GL context it is a plain record.
#include <string>

#include "engine/core/vecmath.h"
#include "engine/render/material.h"

namespace eng {

class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");

    // The view and projection of the camera at its last draw into this texture.
    const Mat4& viewProjection() const { return viewProjection_; }
    long drawnFrames() const { return drawnFrames_; }
    void notifyDrawn(const Mat4& viewProjection) {
        viewProjection_ = viewProjection;
        ++drawnFrames_;
    }
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1; }

  private:
    Mat4 viewProjection_ = Mat4::identity();
    long drawnFrames_ = 0;
};
using RenderTextureRef = std::shared_ptr<RenderTexture>;

}  // namespace eng
