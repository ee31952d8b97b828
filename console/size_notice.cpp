#include "console/size_notice.h"

#include <algorithm>
#include <array>
#include <string>
#include "console/cp866_text.h"

namespace quelmoth {
namespace {

// Each line says how large the window is now, too: most terminals open
// at 80x24, one row short, which is easy to miss.
struct NoticeText {
  Cp866Text request, now;
};
constexpr std::array<NoticeText, 2> kNotice = {{
    {"Увеличьте окно хотя бы до 80x25"_cp866, " (сейчас "_cp866},
    {"Please enlarge the window to at least 80x25"_cp866, " (now "_cp866},
}};

}  // namespace

std::vector<NoticeLine> size_notice(int columns, int rows) {
  columns = std::max(columns, 1);
  const int shown = std::clamp(rows, 0, static_cast<int>(kNotice.size()));
  const int top = std::max(rows - shown, 0) / 2 + 1;
  std::vector<NoticeLine> lines;
  for (int i = 0; i < shown; ++i) {
    const NoticeText& notice = kNotice[static_cast<std::size_t>(i)];
    // Digits and x are the same bytes in code page 866 as in ASCII.
    std::string text = std::string(notice.request.bytes()) + std::string(notice.now.bytes()) +
                       std::to_string(columns) + "x" + std::to_string(rows) + ")";
    const int length = static_cast<int>(text.size());
    const int column = std::max(columns - length, 0) / 2 + 1;
    text.resize(static_cast<std::size_t>(std::min(length, columns - column + 1)));
    lines.push_back({{column, top + i}, text});
  }
  return lines;
}

}  // namespace quelmoth
