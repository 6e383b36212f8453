/*
 * Hides every word of the tunnel and then shows one drawn at random, so a reused tunnel does not
 * keep its earlier word beside the new one.
 */
#include "game/run/UTunnelWords.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameManager.h"

namespace u_tunnel_words {

void UTunnelWords::OnSpawned() {
  for (auto& word : array_words)
    if (word) word->SetActive(false);
  if (array_words.empty()) return;
  auto& shown = array_words[engine::Random::Range(0, static_cast<int>(array_words.size()))];
  if (shown) shown->SetActive(true);
}

}  // namespace u_tunnel_words
