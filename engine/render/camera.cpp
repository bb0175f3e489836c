/*
 * Converts between world space and screen pixels for a camera, working from its transform and
 * public fields on each call and caching nothing. pixelRect fixes the area drawn into, and
 * worldToScreenPoint and screenPointToRay both take their aspect from it, so the two stay
 * consistent when given the same screen size.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/world.h"

namespace eng {

Camera* Camera::main(const World& world) {
    for (auto* o : world.findAllWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

Mat4 Camera::viewMatrix() const {
    // Our cameras look along +Z (a left-handed world); GL view space looks along -Z. The mirror
    // makes front faces clockwise on screen, which the renderer knows.
    Mat4 world = Mat4::trs(transform().position(), transform().rotation(), {1, 1, 1});
    // Applied after the world inverse, so a point 5 units ahead of the camera ends at view z = -5.
    Mat4 flip = Mat4::trs({}, Quat::identity(), {1, 1, -1});
    return flip * world.inverseAffine();
}

Mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return Mat4::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Mat4::perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Rect Camera::pixelRect(Vec2 s) const {
    // Edges are clamped, not the size: x = -0.25 with width 0.5 keeps 0 to 0.25, which is 200 of
    // 800 pixels.
    float x0 = clamp01(rect.x), y0 = clamp01(rect.y);
    float x1 = clamp01(rect.x + rect.width), y1 = clamp01(rect.y + rect.height);
    return {x0 * s.x, y0 * s.y, (x1 - x0) * s.x, (y1 - y0) * s.y};
}

Vec3 Camera::worldToScreenPoint(Vec3 p, Vec2 screen) const {
    Rect r = pixelRect(screen);
    float aspect = r.height > 0 ? r.width / r.height : 1;
    Mat4 vp = projectionMatrix(aspect) * viewMatrix();
    const float* m = vp.m;
    float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A point level with a perspective camera would otherwise divide by zero.
    if (std::fabs(cw) < 1e-6f) cw = 1e-6f;
    // Negative behind the camera, where x and y still come out as plausible pixels, so callers
    // must check z.
    float depthAlong = dot(p - transform().position(), transform().forward());
    return {r.x + (cx / cw * 0.5f + 0.5f) * r.width, r.y + (cy / cw * 0.5f + 0.5f) * r.height, depthAlong};
}

Ray Camera::screenPointToRay(Vec2 pixel, Vec2 screen) const {
    Rect r = pixelRect(screen);
    float aspect = r.height > 0 ? r.width / r.height : 1;
    float nx = r.width > 0 ? (pixel.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (pixel.y - r.y) / r.height * 2 - 1 : 0;
    Vec3 pos = transform().position();
    if (orthographic) {
        Vec3 o = pos + transform().right() * (nx * orthographicSize * aspect) +
                 transform().up() * (ny * orthographicSize);
        return {o, transform().forward()};
    }
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // At distance 1 the half height is t, about 0.577 for 60 degrees.
    Vec3 local{nx * t * aspect, ny * t, 1};
    return {pos, transform().transformDirection(local).normalized()};
}

}  // namespace eng
