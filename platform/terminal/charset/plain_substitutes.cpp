#include "platform/terminal/charset/plain_substitutes.h"

#include <algorithm>
#include <array>

namespace quelmoth {
namespace {

struct Substitute {
  char32_t glyph;
  char plain;
};

// Sorted by glyph. Cyrillic letters get the Latin letter of their sound,
// so a Russian label stays readable on a Latin-only terminal.
constexpr Substitute kSubstitutes[] = {
    {U'\u00A0', ' '},  // no-break space
    {U'\u00A4', '*'},  // currency sign
    {U'\u00A7', 'S'},  // section sign
    {U'\u00B0', 'o'},  // degree sign
    {U'\u00B6', 'P'},  // pilcrow
    {U'\u00B7', '.'},  // middle dot
    {U'\u0401', 'E'},  // Ё
    {U'\u0404', 'E'},  // Є
    {U'\u0407', 'I'},  // Ї
    {U'\u040E', 'U'},  // Ў
    {U'\u0410', 'A'},  {U'\u0411', 'B'},  {U'\u0412', 'V'},  {U'\u0413', 'G'},  // А Б В Г
    {U'\u0414', 'D'},  {U'\u0415', 'E'},  {U'\u0416', 'Z'},  {U'\u0417', 'Z'},  // Д Е Ж З
    {U'\u0418', 'I'},  {U'\u0419', 'J'},  {U'\u041A', 'K'},  {U'\u041B', 'L'},  // И Й К Л
    {U'\u041C', 'M'},  {U'\u041D', 'N'},  {U'\u041E', 'O'},  {U'\u041F', 'P'},  // М Н О П
    {U'\u0420', 'R'},  {U'\u0421', 'S'},  {U'\u0422', 'T'},  {U'\u0423', 'U'},  // Р С Т У
    {U'\u0424', 'F'},  {U'\u0425', 'H'},  {U'\u0426', 'C'},  {U'\u0427', 'C'},  // Ф Х Ц Ч
    {U'\u0428', 'S'},  {U'\u0429', 'S'},  {U'\u042A', '\''}, {U'\u042B', 'Y'},  // Ш Щ Ъ Ы
    {U'\u042C', '\''}, {U'\u042D', 'E'},  {U'\u042E', 'U'},  {U'\u042F', 'A'},  // Ь Э Ю Я
    {U'\u0430', 'a'},  {U'\u0431', 'b'},  {U'\u0432', 'v'},  {U'\u0433', 'g'},  // а б в г
    {U'\u0434', 'd'},  {U'\u0435', 'e'},  {U'\u0436', 'z'},  {U'\u0437', 'z'},  // д е ж з
    {U'\u0438', 'i'},  {U'\u0439', 'j'},  {U'\u043A', 'k'},  {U'\u043B', 'l'},  // и й к л
    {U'\u043C', 'm'},  {U'\u043D', 'n'},  {U'\u043E', 'o'},  {U'\u043F', 'p'},  // м н о п
    {U'\u0440', 'r'},  {U'\u0441', 's'},  {U'\u0442', 't'},  {U'\u0443', 'u'},  // р с т у
    {U'\u0444', 'f'},  {U'\u0445', 'h'},  {U'\u0446', 'c'},  {U'\u0447', 'c'},  // ф х ц ч
    {U'\u0448', 's'},  {U'\u0449', 's'},  {U'\u044A', '\''}, {U'\u044B', 'y'},  // ш щ ъ ы
    {U'\u044C', '\''}, {U'\u044D', 'e'},  {U'\u044E', 'u'},  {U'\u044F', 'a'},  // ь э ю я
    {U'\u0451', 'e'},  // ё
    {U'\u0454', 'e'},  // є
    {U'\u0457', 'i'},  // ї
    {U'\u045E', 'u'},  // ў
    {U'\u2022', '*'},  // bullet
    {U'\u203C', '!'},  // double exclamation mark
    {U'\u2116', 'N'},  // numero sign
    {U'\u2190', '<'},  {U'\u2191', '^'},  {U'\u2192', '>'},  {U'\u2193', 'v'},  // arrows
    {U'\u2194', '-'},  {U'\u2195', '|'},  {U'\u21A8', '|'},
    {U'\u2219', '.'},  // bullet operator
    {U'\u221A', 'v'},  // square root
    {U'\u221F', 'L'},  // right angle
    {U'\u2302', '^'},  // house
    // Box drawing: lines are '-', '=' and '|', every corner and junction '+'.
    {U'\u2500', '-'},  {U'\u2502', '|'},  {U'\u250C', '+'},  {U'\u2510', '+'},
    {U'\u2514', '+'},  {U'\u2518', '+'},  {U'\u251C', '+'},  {U'\u2524', '+'},
    {U'\u252C', '+'},  {U'\u2534', '+'},  {U'\u253C', '+'},  {U'\u2550', '='},
    {U'\u2551', '|'},  {U'\u2552', '+'},  {U'\u2553', '+'},  {U'\u2554', '+'},
    {U'\u2555', '+'},  {U'\u2556', '+'},  {U'\u2557', '+'},  {U'\u2558', '+'},
    {U'\u2559', '+'},  {U'\u255A', '+'},  {U'\u255B', '+'},  {U'\u255C', '+'},
    {U'\u255D', '+'},  {U'\u255E', '+'},  {U'\u255F', '+'},  {U'\u2560', '+'},
    {U'\u2561', '+'},  {U'\u2562', '+'},  {U'\u2563', '+'},  {U'\u2564', '+'},
    {U'\u2565', '+'},  {U'\u2566', '+'},  {U'\u2567', '+'},  {U'\u2568', '+'},
    {U'\u2569', '+'},  {U'\u256A', '+'},  {U'\u256B', '+'},  {U'\u256C', '+'},
    // Blocks and shades.
    {U'\u2580', '#'},  {U'\u2584', '#'},  {U'\u2588', '#'},  {U'\u258C', '#'},
    {U'\u2590', '#'},  {U'\u2591', ':'},  {U'\u2592', '%'},  {U'\u2593', '#'},
    {U'\u25A0', '#'},  {U'\u25AC', '-'},  {U'\u25B2', '^'},  {U'\u25BA', '>'},
    {U'\u25BC', 'v'},  {U'\u25C4', '<'},  {U'\u25CB', 'o'},  {U'\u25D8', '#'},
    {U'\u25D9', 'o'},
    {U'\u263A', 'o'},  {U'\u263B', 'o'},  {U'\u263C', '*'},  // faces, sun
    {U'\u2640', '+'},  {U'\u2642', 'o'},  // female, male
    {U'\u2660', '*'},  {U'\u2663', '*'},  {U'\u2665', '*'},  {U'\u2666', '*'},  // suits
    {U'\u266A', 'd'},  {U'\u266B', 'd'},  // notes
};

constexpr bool sorted() {
  for (std::size_t i = 1; i < std::size(kSubstitutes); ++i)
    if (kSubstitutes[i - 1].glyph >= kSubstitutes[i].glyph) return false;
  return true;
}
static_assert(sorted(), "the substitutes are looked up by binary search");

}  // namespace

char plain_substitute(char32_t glyph) {
  const auto* end = std::end(kSubstitutes);
  const auto* it = std::lower_bound(std::begin(kSubstitutes), end, glyph,
                                    [](const Substitute& s, char32_t g) { return s.glyph < g; });
  return it != end && it->glyph == glyph ? it->plain : '?';
}

}  // namespace quelmoth
