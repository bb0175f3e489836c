#include "engine/render/render_texture.h"

#include <algorithm>
#include <utility>

namespace eng {

RenderTexture::RenderTexture(int w, int h, std::string n) {
    name = std::move(n);
    // A phone's smallest texture limit; a bad size still gets a drawable target.
    width = std::clamp(w, 1, 4096);
    height = std::clamp(h, 1, 4096);
    repeat = false;
    renderTarget_ = true;
}

}  // namespace eng
