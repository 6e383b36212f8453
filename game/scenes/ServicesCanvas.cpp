#include "game/scenes/ServicesCanvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/content/UiIcons.h"
#include "game/devtools/FpsMemoryCounter.h"
#include "game/devtools/FpsOverlays.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/MyObscuredPrefs.h"
#include "game/scenes/ServicesWidgets.h"
#include "game/services/DeviceServices.h"
#include "game/services/UUiCloudSave.h"
#include "sdk/ServiceConfig.h"

namespace scenes {
namespace {

using namespace services_look;

constexpr int kFpsSortOrder = 900;  // over the game's screens, under the services' overlays
const Vec4 kOverlayBack{0.05f, 0.06f, 0.08f, 0.72f};
const Vec4 kOverlayText{0.92f, 0.94f, 0.97f, 1};

GameObject* CanvasUnder(GameObject& root, const char* name, int sortOrder) {
  GameObject* o = GameObject::Create(name, &root.transform());
  o->AddComponent<engine::RectTransform>();
  o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
  return o;
}

engine::Text* OverlayLine(const char* name, GameObject* panel, float x, float y, float w,
                          float size) {
  engine::Text* t =
      Label(name, panel, {0, 1}, {x, y}, {w, size + 6}, "", size, engine::TextAnchor::MiddleLeft);
  t->color = kOverlayText;
  return t;
}

// A small read-out at the left under the counters, clear of the run's lanes and buttons.
void BuildFpsOverlay(GameObject& root, GameManager& gm) {
  GameObject* canvas = CanvasUnder(root, "FpsOverlay", kFpsSortOrder);
  GameObject* panel = Panel("Panel", canvas, {0, 1}, {8, -124}, {250, 132}, kOverlayBack);
  auto* fps = canvas->AddComponent<MyCustomFpsCounter>();
  fps->textFps = OverlayLine("Fps", panel, 10, -6, 120, 22);
  fps->textFpsRender = OverlayLine("Render", panel, 130, -8, 110, 16);
  fps->textFpsMin = OverlayLine("Min", panel, 10, -36, 76, 15);
  fps->textFpsMax = OverlayLine("Max", panel, 88, -36, 76, 15);
  fps->textFpsAverage = OverlayLine("Avg", panel, 166, -36, 80, 15);
  fps->textMemTotal = OverlayLine("MemTotal", panel, 10, -60, 230, 15);
  fps->textMemAlloc = OverlayLine("MemAlloc", panel, 10, -80, 230, 15);
  fps->textMemMono = OverlayLine("MemMono", panel, 10, -100, 120, 15);
  fps->textQuality = OverlayLine("Quality", panel, 130, -100, 116, 15);
  canvas->SetActive(false);
  gm.customFpsCounterRef = canvas;
  gm.customFpsScriptRef = fps;
}

// A white disc on a clear ground, tinted by the image's colour.
std::shared_ptr<engine::Sprite> DiscSprite() {
  constexpr int kSize = 64;
  std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
      const float edge = kSize / 2.0f - std::sqrt(dx * dx + dy * dy);
      rgba[(y * kSize + x) * 4 + 3] = uint8_t(std::clamp(edge, 0.0f, 1.0f) * 255);
    }
  return engine::Sprite::FromPixels("Disc", kSize, kSize, std::move(rgba));
}

constexpr int kServicesSortOrder = 950;  // over the game and the FPS overlay, under the ads

engine::Text* WindowText(const char* name, GameObject* parent, Vec2 at, Vec2 size,
                         const std::string& text, float fontSize, Vec4 color = kOverlayText) {
  engine::Text* t = Label(name, parent, {0.5f, 1}, at, size, text, fontSize);
  t->color = color;
  return t;
}

// The update prompt: the offer (update now, or later unless the update is forced), then the
// download's progress bar and texts. It covers the game: an update is a choice to make first.
void BuildUpdatePrompt(GameObject* canvas, bool forced) {
  const services_look::Window w =
      services_look::DimmedWindow("UpdatePanel", canvas, {620, 380}, "A new version is available");
  GameObject* panel = w.panel;
  GameObject* window = w.window;
  auto* updater = canvas->AddComponent<Brimo_AppUpdater>();
  updater->isForceUpdate = forced;
  updater->updatePanel = panel;
  WindowText("Message", window, {0, -66}, {560, 60},
             forced ? "This update is needed to go on playing."
                    : "Update now to get the latest runs and fixes.",
             20);
  engine::Button* now = Button("UpdateNow", window, {0.5f, 0}, {forced ? 0.0f : -140.0f, 40},
                               {250, 60}, "Update now", kAction, 24);
  now->onClick.AddListener([updater] { updater->OnClick_UpdateNow(); });
  updater->btnUpdateNow = &now->gameObject();
  engine::Button* skip =
      Button("Skip", window, {0.5f, 0}, {140, 40}, {250, 60}, "Later", kQuiet, 24);
  skip->onClick.AddListener([updater] { updater->OnClick_SkipUpdate(); });
  updater->btnSkipUpdate = &skip->gameObject();
  // Escape is "later", when later is offered.
  EscapeCloses(panel, [updater] {
    if (updater->btnSkipUpdate && updater->btnSkipUpdate->activeSelf())
      updater->OnClick_SkipUpdate();
  });
  // The download's bar and text sit between the message and the buttons.
  GameObject* progress = Rect("Progress", window, {0.5f, 1}, {0, -150}, {540, 90});
  Panel("Track", progress, {0.5f, 1}, {0, 0}, {540, 26}, Vec4(0.25f, 0.28f, 0.34f, 1));
  GameObject* fill = Panel("Fill", progress, {0, 1}, {0, 0}, {540, 26}, kAction);
  updater->progressFill = fill->GetComponent<engine::Image>();
  updater->progressFill->type = engine::Image::Type::Filled;
  updater->txtProgress = WindowText("Text", progress, {0, -36}, {540, 34}, "", 22);
  updater->progressPanel = progress;
  GameObject* spinner = Rect("Spinner", window, {0.5f, 1}, {0, -150}, {540, 60});
  updater->txtSpinnerStatus = WindowText("Text", spinner, {0, 0}, {540, 40}, "", 22);
  updater->spinnerPanel = spinner;
  progress->SetActive(false);
  spinner->SetActive(false);
  panel->SetActive(false);
}

// A small card while the device is offline, at the top left under the counters: clear of the
// menu's travel strip and buttons and of the run's track and score. It leaves the game playable.
void BuildNoInternetPanel(GameObject* canvas) {
  auto* check = canvas->AddComponent<InternetCheck::InternetCheck>();
  GameObject* card = Panel("NoInternet", canvas, {0, 1}, {16, -118}, {330, 64}, kWindow);
  card->GetComponent<engine::Image>()->raycastTarget = false;
  // A drawn sign: a red disc with a white bar.
  GameObject* sign = Panel("Sign", card, {0, 0.5f}, {10, 0}, {42, 42}, Vec4(0.85f, 0.25f, 0.2f, 1));
  sign->GetComponent<engine::Image>()->sprite = DiscSprite();
  Panel("Bar", sign, {0.5f, 0.5f}, {0, 0}, {26, 7}, Vec4(1));
  Label("Title", card, {0, 1}, {62, -6}, {262, 28}, "No internet connection", 19,
        engine::TextAnchor::MiddleLeft)
      ->color = kTitle;
  Label("Message", card, {0, 1}, {62, -36}, {262, 22},
        "The cloud, ads and leaderboards wait for it.", 12, engine::TextAnchor::MiddleLeft)
      ->color = kOverlayText;
  for (auto* g : card->GetComponentsInChildren<engine::Graphic>(true))
    g->raycastTarget = false;
  check->panelNoInternet = card;
  card->SetActive(false);
}

engine::Text* CountRow(GameObject* column, int row, const char* name, const char* icon) {
  GameObject* line = Rect(name, column, {0.5f, 1}, {0, -56 - row * 52.0f}, {240, 44});
  Panel("Icon", line, {0, 0.5f}, {0, 0}, {38, 38}, Vec4(1))->GetComponent<engine::Image>()->sprite =
      ui_icons::Icon(icon);
  Label("Name", line, {0, 0.5f}, {44, 0}, {110, 44}, name, 16, engine::TextAnchor::MiddleLeft)
      ->color = kOverlayText;
  engine::Text* t =
      Label("Count", line, {1, 0.5f}, {0, 0}, {90, 44}, "0", 26, engine::TextAnchor::MiddleRight);
  t->color = kOverlayText;
  return t;
}

// The cloud-save choice: the cloud copy beside this device's progress, and the two choices;
// either choice closes the panel.
void BuildCloudSaveScreen(GameObject* canvas, GameManager& gm) {
  const services_look::Window w =
      services_look::DimmedWindow("CloudSave", canvas, {700, 470}, "Cloud save", 32);
  GameObject* panel = w.panel;
  GameObject* window = w.window;
  auto* screen = panel->AddComponent<u_ui_cloudsave::UUiCloudSave>();
  engine::Text** cloud[4] = {&screen->textCloudCoins, &screen->textCloudAmbars,
                             &screen->textCloudPlayers, &screen->textCloudZones};
  engine::Text** local[4] = {&screen->textLocalCoins, &screen->textLocalAmbars,
                             &screen->textLocalPlayers, &screen->textLocalZones};
  const char* rows[4] = {"Coins", "Ambers", "Characters", "Zones"};
  const char* icons[4] = {"coin", "ambar", "avatar", "map"};
  GameObject* cloudColumn = Rect("Cloud", window, {0.5f, 1}, {-170, -70}, {280, 270});
  GameObject* localColumn = Rect("Device", window, {0.5f, 1}, {170, -70}, {280, 270});
  WindowText("Caption", cloudColumn, {0, 0}, {280, 40}, "Cloud", 24);
  WindowText("Caption", localColumn, {0, 0}, {280, 40}, "This device", 24);
  for (int i = 0; i < 4; ++i) {
    *cloud[i] = CountRow(cloudColumn, i, rows[i], icons[i]);
    *local[i] = CountRow(localColumn, i, rows[i], icons[i]);
  }
  Button("UseCloud", window, {0.5f, 0}, {-165, 30}, {300, 64}, "Use cloud data", kAction, 24)
      ->onClick.AddListener([screen, panel] {
        screen->OnClickUseCloudData();
        panel->SetActive(false);
      });
  Button("UseLocal", window, {0.5f, 0}, {165, 30}, {300, 64}, "Keep device data", kQuiet, 24)
      ->onClick.AddListener([screen, panel] {
        screen->OnClickUseLocalData();
        // The device's progress is the player's choice: from now on saves replace the cloud's.
        GameManager* owner = GameManager::instance.get();
        if (MyObscuredPrefs* prefs = owner ? owner->obscuredPrefsRef.get() : nullptr)
          prefs->SetCloudRestoreDecided();
        panel->SetActive(false);
      });
  // Escape leaves the choice for later.
  EscapeCloses(panel, [panel] { panel->SetActive(false); });
  // The save store asks for a refresh after every cloud read, also while the panel is hidden.
  if (MyObscuredPrefs* prefs = gm.obscuredPrefsRef.get()) {
    engine::Ref<u_ui_cloudsave::UUiCloudSave> ref(screen);
    prefs->cloudSaveUiRefresh.AddListener([ref] {
      if (ref) ref->UpdateCloudData();
    });
  }
  panel->SetActive(false);
  gm.panelCloudSave = panel;
}

// The share panel: the capture on show with its three ways out.
void BuildSharePanel(GameObject* canvas) {
  auto* shots = canvas->AddComponent<ScreenshotManager>();
  const services_look::Window w =
      services_look::DimmedWindow("SharePanel", canvas, {760, 540}, "Share your run", 28);
  GameObject* panel = w.panel;
  GameObject* window = w.window;
  GameObject* shot = Rect("Screenshot", window, {0.5f, 1}, {0, -64}, {640, 360});
  shots->screenshotDisplay = shot->AddComponent<engine::RawImage>();
  Button("Share", window, {0.5f, 0}, {-230, 26}, {210, 60}, "Share", kAction, 24)
      ->onClick.AddListener([shots] { shots->ShareScreenshot(); });
  Button("Mail", window, {0.5f, 0}, {0, 26}, {210, 60}, "Mail", kAction, 24)
      ->onClick.AddListener([shots] { shots->ShareScreenshotViaEmail(); });
  Button("Close", window, {0.5f, 0}, {230, 26}, {210, 60}, "Close", kQuiet, 24)
      ->onClick.AddListener([panel] { panel->SetActive(false); });
  EscapeCloses(panel, [panel] { panel->SetActive(false); });
  shots->finalSharePanel = panel;
  panel->SetActive(false);
}

}  // namespace

void BuildServicesScreens(GameObject& root, GameManager& gm) {
  GameObject::Create("FpsCounter", &root.transform())->AddComponent<FpsMemoryCounter>();
  BuildFpsOverlay(root, gm);
  GameObject* canvas = CanvasUnder(root, "ServicesCanvas", kServicesSortOrder);
  BuildCloudSaveScreen(canvas, gm);
  BuildSharePanel(canvas);
  BuildNoInternetPanel(canvas);
  BuildUpdatePrompt(canvas, sdk::ServiceConfig::GetBool("native.force_update", false));
  auto* mail = GameObject::Create("SupportMail", &root.transform())->AddComponent<Brimo_Mail>();
  mail->supportEmail = sdk::ServiceConfig::GetString("native.support_email");
}

}  // namespace scenes
