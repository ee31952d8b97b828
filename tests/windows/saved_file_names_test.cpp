// Which typed names the Windows store takes as file names, and which it
// refuses before anything is opened.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/cp866_text.h"
#include "platform/windows/saved_file_names.h"

namespace quelmoth {
namespace {

struct Taken {
  std::string typed;  // code page 866, as read_line returns it
  std::u16string file_name;
};

TEST(SavedFileNames, TakesNamesAsTyped) {
  const Taken cases[] = {
      {"game", u"game"},
      {"SAVE1", u"SAVE1"},
      {std::string("игра"_cp866.bytes()), u"игра"},
      {" lead", u" lead"},          // a leading blank is the player's
      {"a.b", u"a.b"},
      {"con1", u"con1"},           // not a device: the name goes on
      {"nulls", u"nulls"},
      {"com10", u"com10"},
      {std::string("\xB0\xFF", 2), u"\u2591\u00A0"},  // shade and no-break space: code page 866's own
      {"\x7f", u"\u2302"},                             // the house, as the screen shows it
  };
  for (const Taken& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(windows_file_name(c.typed), std::optional<std::u16string>(c.file_name));
  }
}

TEST(SavedFileNames, RefusesDevicesAndNamesWindowsWouldChange) {
  const std::string refused[] = {
      "",
      "CON", "con", "Nul", "PRN", "AUX", "COM1", "com9", "LPT1", "lpt3", "COM0", "CONIN$", "conout$",
      "nul.txt", "CON.sav", "aux .x", "com1.",                     // a device with an extension is the device
      "a<b", "a>b", "c:x", "say\"", "a/b", "a\\b", "who|", "what?", "all*",
      std::string("a\x01" "b", 3), std::string("tab\tx"),  // control codes
      "end.", "end ",                                                             // Windows drops these
  };
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(windows_file_name(name), std::nullopt);
  }
}

}  // namespace
}  // namespace quelmoth
