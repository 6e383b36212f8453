#pragma once
// The drawn icons of the ad screens: a heart (revives left), a play triangle (watch an ad)
// and an amber gem (pay ambers). White shapes on transparent pixels, tinted by the image.

#include <memory>

namespace engine {
class Sprite;
}

namespace content {

std::shared_ptr<engine::Sprite> HeartIcon();
std::shared_ptr<engine::Sprite> PlayIcon();
std::shared_ptr<engine::Sprite> GemIcon();

}  // namespace content
