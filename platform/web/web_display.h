#pragma once
// The browser's screen: the page paints the 80x25 cells straight from the
// console's screen model, so the display only says when to look.

#include "console/display.h"

namespace quelmoth {

class WebDisplay : public Display {
 public:
  Position open(const ScreenModel& model) override;
  // The page compares the model with what it painted, so single changes
  // need not travel: a scroll or a clear is just more changed cells.
  void cell_written(Position, Cell) override {}
  void scrolled(std::uint8_t) override {}
  void cleared(std::uint8_t) override {}
  void cursor_moved(Position) override {}
  void flush() override;

 private:
  const ScreenModel* model_ = nullptr;
};

}  // namespace quelmoth
