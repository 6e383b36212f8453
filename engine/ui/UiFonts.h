#pragma once
// The fonts of the UI: DejaVu Sans, regular and bold, baked once per process into one atlas
// at two sizes; text picks the baked size nearest above the size it is drawn at. Without the
// font files (fonts-dejavu-core) the UI logs it once and falls back to a built-in font.

#include <cstdint>

struct ImFont;
struct ImFontAtlas;

namespace engine {

class UiFonts {
 public:
  enum class Style { Regular, Bold };
  /// Returns the process-wide fonts, built on first use.
  static UiFonts& Get();
  /// Returns the font to draw at `pixelSize`.
  ImFont* FontFor(Style style, float pixelSize) const;
  ImFontAtlas& atlas() { return *atlas_; }
  /// True when the DejaVu files were found.
  bool haveDejaVu() const { return haveDejaVu_; }
  /// The texture id the atlas carries in draw lists.
  static void* AtlasTextureId() { return reinterpret_cast<void*>(uintptr_t(1)); }

  ~UiFonts();

 private:
  UiFonts();
  ImFontAtlas* atlas_ = nullptr;
  ImFont* fonts_[2][2] = {};  // [style][small, large]
  bool haveDejaVu_ = false;
};

}  // namespace engine
