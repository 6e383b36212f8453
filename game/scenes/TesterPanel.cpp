/*
 * Builds the testers' window: a row of five tab buttons over five pages of buttons, choices and
 * read-outs. The controls act through one MyTesters component, which also receives pointers to the
 * widgets it reads or writes. A press runs a small handler that calls a method on that component,
 * while the arrows of a choice row step its TesterDropdown, whose change listener calls the
 * matching setter. Tab buttons and pages are tied together by index, so their order has to agree
 * with the order in which the pages are filled. The window is left hidden at the end.
 */
#include "game/scenes/TesterPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/devtools/MyTesters.h"
#include "game/devtools/TesterDropdown.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/scenes/ServicesWidgets.h"
#include "sdk/ServiceConfig.h"

namespace scenes {
namespace {

using namespace services_look;

const Vec4 kRow{0.2f, 0.24f, 0.3f, 1};
// Hides the shared palette's kAction inside this unnamed namespace, so action buttons here are
// blue instead of green. In the function after the namespace both names are in view, and a bare
// kAction there would be ambiguous.
const Vec4 kAction{0.18f, 0.5f, 0.62f, 1};
const Vec4 kArrow{0.3f, 0.36f, 0.45f, 1};
// The pitch of the control rows. The controls are 8 lower than this, 44, which leaves a gap of 8
// between rows.
constexpr float kRowHeight = 52;
constexpr float kContentWidth = 820;

// Text lines have a pitch of 40, not the 52 of RowY, so the same row number means different
// heights: row 4 is at -170 here and at -218 there. Check both scales when mixing lines and
// buttons on one page.
engine::Text* Line(const char* name, GameObject* tab, int row, const std::string& text) {
  engine::Text* t = Label(name, tab, {0.5f, 1}, {0, -10 - row * 40.0f}, {kContentWidth, 34}, text,
                          20, engine::TextAnchor::MiddleLeft);
  t->color = kText;
  t->fontStyle = engine::FontStyle::Normal;
  return t;
}

// A choice row: caption and option in the middle, arrows at both ends.
TesterDropdown* Choice(const char* name, GameObject* parent, float y, const std::string& caption,
                       std::vector<std::string> options) {
  // The offset y counts from the top of the parent, so a choice inside a holder of its own passes
  // 0 and the holder carries the row's place.
  GameObject* row = Panel(name, parent, {0.5f, 1}, {0, y}, {kContentWidth, kRowHeight - 8}, kRow);
  auto* dd = row->AddComponent<TesterDropdown>();
  dd->caption = caption;
  dd->options = std::move(options);
  dd->label =
      Label("Value", row, {0.5f, 0.5f}, Vec2(0), {kContentWidth - 140, kRowHeight - 8}, "", 20);
  dd->label->color = kText;
  // The arrows capture the dropdown that sits on their own row object, so handler and target
  // belong to the same tree.
  Button("Previous", row, {0, 0.5f}, {4, 0}, {60, kRowHeight - 16}, "<", kArrow, 24)
      ->onClick.AddListener([dd] { dd->Step(-1); });
  Button("Next", row, {1, 0.5f}, {-4, 0}, {60, kRowHeight - 16}, ">", kArrow, 24)
      ->onClick.AddListener([dd] { dd->Step(1); });
  return dd;
}

// Top of a control row, measured down from the page's top: row 0 is at -10 and row 7 at -374. Row
// 7 ends at -418, still inside the 440 of the page area.
float RowY(int row) {
  return -10 - row * kRowHeight;
}

// Counting starts at 0, so the number shown is the option's index: five levels read "level 0" to
// "level 4". A count of 0 gives an empty list.
std::vector<std::string> Numbered(const char* what, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i)
    out.push_back(std::string(what) + " " + std::to_string(i));
  return out;
}

// Column 0 is the left one and any other value means the right. Buttons 400 wide centred at -212
// and 212 leave 24 between them.
engine::Button* ActionAt(const char* name, GameObject* tab, int row, int column,
                         const std::string& caption, Vec4 color = kAction) {
  const float x = column == 0 ? -212 : 212;
  return Button(name, tab, {0.5f, 1}, {x, RowY(row)}, {400, kRowHeight - 8}, caption, color, 20);
}

void BuildZonesTab(GameObject* tab, MyTesters* t) {
  ActionAt("RemoveFence", tab, 0, 0, "Remove the fence")->onClick.AddListener([t] {
    t->MenuQuitarValla();
  });
  ActionAt("TestScene", tab, 0, 1, "Test components")->onClick.AddListener([t] {
    t->GoToTestScene();
  });
  ActionAt("GoToVelo", tab, 1, 0, "Go to the velo zone")->onClick.AddListener([t] {
    t->GoToVelo();
  });
  ActionAt("GoToRex", tab, 1, 1, "Go to the rex zone")->onClick.AddListener([t] { t->GoToRex(); });
  // Line row 4 starts at -170, below the second row of buttons, which ends at -106.
  Line("Note", tab, 4, "Forced settings last until the game restarts.");
}

void BuildLevelsTab(GameObject* tab, MyTesters* t) {
  // The mode choices on this page share one pattern: the pointer is stored in the component, then
  // a listener calls a setter. The listener drops the new index, so the setter has to find the
  // selection through the component.
  t->gameModeDd = Choice("GameMode", tab, RowY(0), "Level type",
                         {"Auto", "ForceNormal", "ForceStampede", "ForceBoss"});
  t->gameModeDd->onValueChanged.AddListener([t](int) { t->SetGameMode(); });
  t->normalModeDd = Choice("NormalMode", tab, RowY(1), "Normal level",
                           {"Auto", "ForceOneLevel", "ForceRandomLevel"});
  t->normalModeDd->onValueChanged.AddListener([t](int) { t->SetNormalMode(); });
  // The forced level has its own holder, so it can be switched as a whole apart from the mode
  // above it. Its row stays reserved, and the rows below don't move.
  t->normalForceGo = Rect("NormalForce", tab, {0.5f, 1}, {0, RowY(2)}, {kContentWidth, kRowHeight});
  // The number of levels is fixed here, as are those of the stampede runners and bosses; the
  // Runner page takes its list from the catalogue instead.
  t->normalForceLevelDd = Choice("Level", t->normalForceGo, 0, "Level", Numbered("level", 5));
  t->normalForceLevelDd->onValueChanged.AddListener([t](int) { t->SetForceNormalLevel(); });
  t->stampedeModeDd =
      Choice("StampedeMode", tab, RowY(3), "Stampede", {"Auto", "ForceOneDino", "ForceAllDinos"});
  t->stampedeModeDd->onValueChanged.AddListener([t](int) { t->SetStampedeMode(); });
  t->stampedeForceGo =
      Rect("StampedeForce", tab, {0.5f, 1}, {0, RowY(4)}, {kContentWidth, kRowHeight});
  t->stampedeForceDinoDd =
      Choice("Dino", t->stampedeForceGo, 0, "Stampede runner", Numbered("runner", 5));
  t->stampedeForceDinoDd->onValueChanged.AddListener([t](int) { t->SetForceStampedeDino(); });
  t->bossModeDd =
      Choice("BossMode", tab, RowY(5), "Boss", {"Auto", "ForceOneBoss", "ForceRandomBoss"});
  t->bossModeDd->onValueChanged.AddListener([t](int) { t->SetBossMode(); });
  t->bossForceGo = Rect("BossForce", tab, {0.5f, 1}, {0, RowY(6)}, {kContentWidth, kRowHeight});
  t->bossForceDinoDd = Choice("Dino", t->bossForceGo, 0, "Boss", Numbered("boss", 4));
  t->bossForceDinoDd->onValueChanged.AddListener([t](int) { t->SetForceBossDino(); });
}

void BuildRunnerTab(GameObject* tab, MyTesters* t) {
  t->playerModeDd =
      Choice("PlayerMode", tab, RowY(0), "Character", {"Auto", "ForcePlayer", "ForceRandomPlayer"});
  t->playerModeDd->onValueChanged.AddListener([t](int) { t->SetPlayerMode(); });
  t->playerForceGo = Rect("PlayerForce", tab, {0.5f, 1}, {0, RowY(1)}, {kContentWidth, kRowHeight});
  std::vector<std::string> names;
  // One entry per player, in catalogue order, so an option's index is also the index in the
  // catalogue. A player without a display name is listed by ID; leaving it out would shift the
  // entries after it.
  for (const PlayersSO& p : CatalogueAssets::Main().players)
    names.push_back(p.playerDisplayName.empty() ? p.playerID : p.playerDisplayName);
  t->playerForceDd = Choice("Player", t->playerForceGo, 0, "Runner", names);
  t->playerForceDd->onValueChanged.AddListener([t](int) { t->SetForcePlayer(); });
}

void BuildCloudTab(GameObject* tab, MyTesters* t) {
  Line("StatusCaption", tab, 0, "Cloud available:");
  // Shares the caption's row: 300 wide and centred at 120, it runs from -30 to 270, to the right
  // of the caption's words.
  t->textCloudStatus = Label("Status", tab, {0.5f, 1}, {120, -10}, {300, 34}, "", 20,
                             engine::TextAnchor::MiddleLeft);
  t->textCloudStatus->color = kText;
  t->textCloudDataType = Line("Type", tab, 1, "");
  t->textCloudDataSection = Line("Data", tab, 2, "");
  // The data block starts at -90 and is made 150 high, so it ends at -240, just above the console
  // line, whose row 6 starts at -250. A taller block would run into it.
  t->textCloudDataSection->rectTransform()->sizeDelta = {kContentWidth, 150};
  t->textCloudDataSection->alignment = engine::TextAnchor::UpperLeft;
  t->textCloudDataSection->fontSize = 13;
  t->textCloudDataConsole = Line("Console", tab, 6, "");
  ActionAt("Upload", tab, 7, 0, "Store the device record")->onClick.AddListener([t] {
    t->SetCloudData();
  });
  ActionAt("Delete", tab, 7, 1, "Delete every cloud key", kDanger)->onClick.AddListener([t] {
    t->DeleteCloudData();
  });
}

void BuildServicesTab(GameObject* tab, MyTesters* t) {
  Line("StatusCaption", tab, 0, "Game services available:");
  t->textGameServicesStatus = Label("Status", tab, {0.5f, 1}, {120, -10}, {300, 34}, "", 20,
                                    engine::TextAnchor::MiddleLeft);
  t->textGameServicesStatus->color = kText;
  t->textLeaderboardName = Line("Name", tab, 1, "");
  t->textLeaderboardPlayerRank = Line("Rank", tab, 2, "");
  t->textLeaderboardData = Line("Data", tab, 3, "");
  t->textLeaderboardConsole = Line("Console", tab, 4, "");
  // Control row 6 starts at -322, well clear of the last text line, which ends at -204.
  ActionAt("AllBoards", tab, 6, 0, "All leaderboards")->onClick.AddListener([t] {
    t->TestersLoadAllLeaderboards();
  });
  ActionAt("TopScores", tab, 6, 1, "Top scores")->onClick.AddListener([t] {
    t->TestersLoadLeaderData(0);
  });
}

}  // namespace

MyTesters* BuildTesterPanel(GameObject* canvas) {
  // The component lives on an object beside the window, not on the panel, so hiding the panel
  // doesn't deactivate it.
  GameObject* host = GameObject::Create("Testers", &canvas->transform());
  auto* t = host->AddComponent<MyTesters>();
  t->testSceneName = kTestComponentsScene;
  const nlohmann::json ids = sdk::ServiceConfig::GetJson("native.testers");
  // Anything but an array leaves the list of IDs empty. Entries that aren't strings are skipped,
  // since get<std::string> would throw on them.
  if (ids.is_array())
    for (const auto& id : ids)
      if (id.is_string()) t->testerPlayerIds.push_back(id.get<std::string>());
  const services_look::TabLooks looks = services_look::TabSprites();
  // Set before the tab loop, which reads the deselected sprite back from the component.
  t->spriteButtonSelected = looks.selected;
  t->spriteButtonDeselected = looks.deselected;

  const services_look::Window w = services_look::DimmedWindow(
      "PanelTesters", canvas, {900, 570}, "Testers", 28, {0, services_look::kUnderTopBanner});
  GameObject* panel = w.panel;
  GameObject* window = w.window;
  t->panelTesters = panel;
  services_look::CloseCross(window)->onClick.AddListener([t] { t->OnTestersExit(); });
  static const char* const kTabs[5] = {"Zones", "Levels", "Runner", "Cloud", "Services"};
  // The tab buttons end at -102 and the pages start at -112. With a height of 440 they end at
  // -552, inside the window's 570.
  GameObject* content = Rect("Tabs", window, {0.5f, 1}, {0, -112}, {kContentWidth + 40, 440});
  for (int i = 0; i < 5; ++i) {
    // Five buttons 172 apart have centres from -344 to 344, and a width of 164 leaves gaps of 8.
    // The tint is white so that the tab sprites show in their own colours.
    engine::Button* b = Button(std::string("Tab") + kTabs[i], window, {0.5f, 1},
                               {-344 + i * 172.0f, -58}, {164, 44}, kTabs[i], Vec4(1), 20);
    auto* image = b->gameObject().GetComponent<engine::Image>();
    image->sprite = t->spriteButtonDeselected;
    t->array_buttonsImages.push_back(image);
    // The index is captured by value, so a button keeps its own number after the loop has moved
    // on.
    b->onClick.AddListener([t, i] { t->SwitchTestersMenuTo(i); });
    // The pages fill the same area on top of one another, and none is hidden here; picking one is
    // left to SwitchTestersMenuTo.
    t->array_settingsMenusPanels.push_back(engine::ui::FullRect(kTabs[i], content));
  }
  // The indices follow the order of kTabs. A new or moved tab has to change in both places, or a
  // page opens under another tab's name.
  BuildZonesTab(t->array_settingsMenusPanels[0], t);
  BuildLevelsTab(t->array_settingsMenusPanels[1], t);
  BuildRunnerTab(t->array_settingsMenusPanels[2], t);
  BuildCloudTab(t->array_settingsMenusPanels[3], t);
  BuildServicesTab(t->array_settingsMenusPanels[4], t);
  panel->SetActive(false);
  return t;
}

}  // namespace scenes
