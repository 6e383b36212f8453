#include "game/scenes/LeaderboardPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/scenes/ServicesWidgets.h"
#include "game/services/UUiCustomLeaderboard.h"
#include "sdk/ServiceConfig.h"

namespace scenes {
namespace {

using namespace services_look;
using u_ui_custom_leaderboard::UUiCustomLeaderboard;

const Vec4 kRowEven{0.17f, 0.2f, 0.26f, 1};
const Vec4 kRowOdd{0.15f, 0.18f, 0.23f, 1};
const Vec4 kOwn{0.2f, 0.33f, 0.3f, 1};

// A plain head-and-shoulders figure, shown until a player's own picture arrives.
std::shared_ptr<engine::Sprite> DefaultAvatar() {
  constexpr int kSize = 48;
  std::vector<uint8_t> rgba(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The head is a circle of radius 9 around (24, 18). The body starts at y = 31 and widens as
      // y grows: its half-width limit is 17 - 17/3 = 12 there and 17 at y = 47.
      const int dx = x - kSize / 2, dy = y - 18;
      const bool head = dx * dx + dy * dy < 9 * 9;
      const bool body = y > 30 && std::abs(dx) < 17 - (kSize - y) / 3;
      uint8_t* p = &rgba[size_t(y * kSize + x) * 4];
      const uint8_t v = head || body ? 200 : 90;
      p[0] = v;
      p[1] = v;
      p[2] = uint8_t(v + 20);
      p[3] = 255;
    }
  return engine::Sprite::FromPixels("DefaultAvatar", kSize, kSize, std::move(rgba));
}

// Yields an empty id when the list is no array, is too short, or holds a non-object or an entry
// without "id". An id that is present must be a string, since value() throws on another type.
std::string BoardId(const nlohmann::json& boards, size_t i) {
  if (!boards.is_array() || i >= boards.size() || !boards[i].is_object()) return "";
  return boards[i].value("id", "");
}

engine::Text* RowText(const char* name, GameObject* row, float x, float w, const std::string& text,
                      engine::TextAnchor align, Vec4 color = kText) {
  engine::Text* t = Label(name, row, {0, 0.5f}, {x, 0}, {w, 36}, text, 20, align);
  t->color = color;
  return t;
}

}  // namespace

UUiCustomLeaderboard* BuildLeaderboardPanel(GameObject* canvas) {
  const services_look::Window w =
      services_look::DimmedWindow("PanelLeaderboard", canvas, {820, 580}, "Leaderboards", 30,
                                  {0, services_look::kUnderTopBanner});
  GameObject* panel = w.panel;
  GameObject* window = w.window;
  auto* board = panel->AddComponent<UUiCustomLeaderboard>();
  // The boards of the services configuration, in the order best score, distance, levels.
  const nlohmann::json boards = sdk::ServiceConfig::GetJson("native.leaderboards");
  board->leaderIdScores = BoardId(boards, 0);
  board->leaderIdDistance = BoardId(boards, 1);
  board->leaderIdLevels = BoardId(boards, 2);
  board->iconDefaultTexture = DefaultAvatar();
  const services_look::TabLooks tabs = services_look::TabSprites();
  board->spriteButtSelected = tabs.selected;
  board->spriteButtDeselected = tabs.deselected;
  // Closing only hides the panel, so the pointers kept by the board and the listeners stay usable
  // for the next opening.
  services_look::CloseCross(window)->onClick.AddListener([panel] { panel->SetActive(false); });
  static const char* const kTabs[3] = {"Best score", "Best distance", "Best levels"};
  for (int i = 0; i < 3; ++i) {
    engine::Button* tab = Button(std::string("Tab") + std::to_string(i), window, {0.5f, 1},
                                 {-250 + i * 250.0f, -62}, {236, 44}, kTabs[i], Vec4(1), 20);
    auto* image = tab->gameObject().GetComponent<engine::Image>();
    image->sprite = board->spriteButtDeselected;
    // The loop index is captured by value, so each tab keeps its own number, which is also its
    // position in both button arrays.
    tab->onClick.AddListener([board, i] { board->OnClickOnLeaders(i); });
    board->array_leaderButtonsGo.push_back(&tab->gameObject());
    board->array_leaderButtonsImages.push_back(image);
  }
  // Rows are 38 high on a step of 41, which leaves a gap of 3 between them.
  for (int i = 0; i < UUiCustomLeaderboard::kRows; ++i) {
    GameObject* row = Panel("Row" + std::to_string(i), window, {0.5f, 1}, {0, -108 - i * 41.0f},
                            {760, 38}, i % 2 ? kRowOdd : kRowEven);
    // The rank is fixed by the row's position, so this label isn't handed to the board.
    RowText("Rank", row, 8, 44, std::to_string(i + 1), engine::TextAnchor::MiddleCenter,
            i < 3 ? kTitle : kText);
    GameObject* avatar = Rect("Avatar", row, {0, 0.5f}, {60, 0}, {32, 32});
    // One push per row into each of the three arrays keeps element i of all of them on row i.
    board->array_imagesLeaderAvatars.push_back(avatar->AddComponent<engine::RawImage>());
    board->array_textsLeaderNames.push_back(
        RowText("Name", row, 110, 420, "-", engine::TextAnchor::MiddleLeft));
    board->array_textsLeaderScores.push_back(
        RowText("Value", row, 540, 210, "-", engine::TextAnchor::MiddleRight));
  }
  GameObject* own = Panel("Own", window, {0.5f, 0}, {0, 12}, {760, 44}, kOwn);
  board->textMyRank = RowText("Rank", own, 8, 96, "# ", engine::TextAnchor::MiddleLeft, kTitle);
  board->textMyName = RowText("Name", own, 110, 420, "user", engine::TextAnchor::MiddleLeft);
  panel->SetActive(false);
  return board;
}

}  // namespace scenes
