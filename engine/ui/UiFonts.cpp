/*
 * Bakes the UI fonts into one atlas on first use and picks a baked size per request. Either all
 * four DejaVu fonts load, or every slot holds the same built-in font, so FontFor finds a font
 * either way.
 */
#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr float kBakedSizes[2] = {22.0f, 56.0f};

// Latin with its supplement (Spanish accents, inverted marks) and the common punctuation
// (dashes, curly quotes, ellipsis).
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0};

}  // namespace

UiFonts& UiFonts::Get() {
  static std::unique_ptr<UiFonts> fonts(new UiFonts());
  return *fonts;
}

UiFonts::UiFonts() : atlas_(IM_NEW(ImFontAtlas)()) {
  atlas_->Flags |= ImFontAtlasFlags_NoMouseCursors;
  haveDejaVu_ = true;
  // Checked beforehand because ImGui asserts on a font file it cannot open.
  for (const char* f : kFiles)
    if (!std::filesystem::exists(std::string(kFontDir) + f)) haveDejaVu_ = false;
  if (haveDejaVu_) {
    for (int style = 0; style < 2; ++style)
      for (int size = 0; size < 2; ++size) {
        ImFontConfig cfg;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = false;
        const std::string path = std::string(kFontDir) + kFiles[style];
        fonts_[style][size] =
            atlas_->AddFontFromFileTTF(path.c_str(), kBakedSizes[size], &cfg, kRanges);
        if (!fonts_[style][size]) haveDejaVu_ = false;
      }
  }
  if (!haveDejaVu_) {
    LogError(
        "UI fonts: DejaVu Sans not found in {} (package fonts-dejavu-core); using the "
        "built-in font",
        kFontDir);
    // Clearing frees fonts that did load, so every slot is then overwritten and no old pointer
    // stays.
    atlas_->Clear();
    ImFont* f = atlas_->AddFontDefault();
    for (auto& row : fonts_)
      row[0] = row[1] = f;
  }
  atlas_->Build();
  atlas_->SetTexID(AtlasTextureId());
}

UiFonts::~UiFonts() {
  IM_DELETE(atlas_);
}

ImFont* UiFonts::FontFor(Style style, float pixelSize) const {
  const int s = style == Style::Bold ? 1 : 0;
  // The limit is 22 x 1.25 = 27.5: text of 27 pixels enlarges the small font slightly, 28 shrinks
  // the large one.
  return fonts_[s][pixelSize > kBakedSizes[0] * 1.25f ? 1 : 0];
}

}  // namespace engine
