// Which typed names the Windows store takes as paths, and which it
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
  std::u16string path;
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
    EXPECT_EQ(windows_file_path(c.typed), std::optional<std::u16string>(c.path));
  }
}

TEST(SavedFileNames, SlashesOfBothKindsSeparateFolders) {
  const Taken cases[] = {
      {"sub/x", u"sub\\x"},
      {"sub\\x", u"sub\\x"},
      {"a/b\\c", u"a\\b\\c"},
      {"sub//x", u"sub\\x"},       // a doubled separator counts once
      {"/x", u"\\x"},              // from the drive's root
      {"\\x", u"\\x"},
      {"../x", u"..\\x"},          // the full path resolves these
      {"./x", u".\\x"},
      {"a/../b", u"a\\..\\b"},
      {std::string("п/ф"_cp866.bytes()), u"п\\ф"},
      {"con1/x", u"con1\\x"},
  };
  for (const Taken& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(windows_file_path(c.typed), std::optional<std::u16string>(c.path));
  }
}

TEST(SavedFileNames, RefusesDevicesAndNamesWindowsWouldChangeInEveryPart) {
  const std::string refused[] = {
      "",
      "CON", "con", "Nul", "PRN", "AUX", "COM1", "com9", "LPT1", "lpt3", "COM0", "CONIN$", "conout$",
      "nul.txt", "CON.sav", "aux .x", "com1.",                     // a device with an extension is the device
      "a<b", "a>b", "c:x", "say\"", "who|", "what?", "all*",
      std::string("a\x01" "b", 3), std::string("tab\tx"),  // control codes
      "end.", "end ",                                       // Windows drops these
      // The same in a folder's part, first, in the middle or last.
      "con/x", "x/nul", "a/LPT1/b", "com1.t\\x", "nul.txt/", "a?/x", "c:/x", "x/a*", "d./x", "d /x", "x/e.",
      std::string("a\x02/x", 4),
      // No file named.
      "/", "\\", "sub/", "sub\\", ".", "..", "x/.", "x/..", "./", "//",
      // Another computer's share, Windows' device paths.
      "\\\\srv\\x", "//srv/x", "\\\\.\\x", "\\\\?\\x",
  };
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(windows_file_path(name), std::nullopt);
  }
}

TEST(SavedFileNames, TheLongFormOfAFullPath) {
  const struct {
    std::u16string full, long_form;
  } cases[] = {
      {u"C:\\Users\\me\\game", u"\\\\?\\C:\\Users\\me\\game"},
      {u"Z:\\tmp\\игра", u"\\\\?\\Z:\\tmp\\игра"},
      {u"\\\\server\\share\\game", u"\\\\?\\UNC\\server\\share\\game"},
      {u"\\\\?\\C:\\game", u"\\\\?\\C:\\game"},  // already long
  };
  for (const auto& c : cases) EXPECT_EQ(long_path_form(c.full), c.long_form);
}

}  // namespace
}  // namespace quelmoth
