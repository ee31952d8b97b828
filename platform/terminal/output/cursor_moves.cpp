#include "platform/terminal/output/cursor_moves.h"

#include <initializer_list>

namespace quelmoth {
namespace {

std::string csi(int n, char final_byte) {
  return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final_byte;
}

std::string absolute(Position to) {
  if (to == Position{1, 1}) return "\x1b[H";
  if (to.column == 1) return "\x1b[" + std::to_string(to.row) + "H";
  return "\x1b[" + std::to_string(to.row) + ";" + std::to_string(to.column) + "H";
}

const std::string& shortest(std::initializer_list<const std::string*> candidates) {
  const std::string* best = *candidates.begin();
  for (const std::string* c : candidates)
    if (c->size() < best->size()) best = c;
  return *best;
}

// Within the row. From past the last column only CR and CHA are safe.
std::string horizontal(int from, int to) {
  if (from == to) return {};
  std::string cr = "\r";
  if (to != 1) cr += csi(to - 1, 'C');
  std::string cha = csi(to, 'G');
  if (from > kColumns) return shortest({&cr, &cha});
  std::string relative = to > from ? csi(to - from, 'C')
                         : from - to <= 2 ? std::string(static_cast<std::size_t>(from - to), '\b')
                                          : csi(from - to, 'D');
  return shortest({&relative, &cr, &cha});
}

// Within the column: LF for a few rows down, RI (ESC M) for a few up.
std::string vertical(int from, int to) {
  if (from == to) return {};
  if (to > from) {
    std::string lf(static_cast<std::size_t>(to - from), '\n');
    std::string cud = csi(to - from, 'B');
    return shortest({&lf, &cud});
  }
  std::string ri;
  for (int i = 0; i < from - to; ++i) ri += "\x1bM";
  std::string cuu = csi(from - to, 'A');
  return shortest({&ri, &cuu});
}

}  // namespace

std::string cursor_move(std::optional<Position> from, Position to) {
  if (from == to) return {};
  std::string cup = absolute(to);
  if (!from) return cup;
  // Column first: CR or CHA also ends a pending wrap before LF moves down.
  std::string relative = horizontal(from->column, to.column) + vertical(from->row, to.row);
  return relative.size() < cup.size() ? relative : cup;
}

}  // namespace quelmoth
