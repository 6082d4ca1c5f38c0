#pragma once
// A text label drawn with a TrueType font inside its RectTransform (UTF-8, any script the font has).
// The glyphs are rendered once per change of text, size, font or wrap width, then reused.
#include <memory>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  /// What the label shows (UTF-8; "\n" starts a new line).
  std::string text;
  /// Font size in canvas units.
  int fontSize = 14;
  /// Where the text block sits inside the rect; lines align the same way horizontally.
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Breaks lines at the rect's width; when false only "\n" breaks lines.
  bool wrap = true;
  /// The TrueType file.
  std::string fontPath = kDefaultFontPath;

  /// Size of the rendered text block in canvas units at the last draw (zero before the first draw).
  glm::vec2 renderedSize() const { return renderedSize_; }
  /// How many times the glyphs were rendered (stays put while nothing changes).
  int renderCount() const { return renderCount_; }
  void Draw(RenderContext& ctx) override;
  bool AppendDrawState(DrawState& state) const override;

 private:
  void Rerender(int pixelSize, int wrapPixels);
  std::shared_ptr<Texture> glyphs_;
  std::string renderedText_;
  std::string renderedFont_;
  int renderedPixelSize_ = -1;
  int renderedWrap_ = -1;
  int renderCount_ = 0;
  glm::vec2 renderedSize_{0.f};
  std::vector<LocalQuad> quads_;
};

}  // namespace eng
