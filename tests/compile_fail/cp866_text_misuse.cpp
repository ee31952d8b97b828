// Each case is a mistake the compiler must refuse (tests/CMakeLists.txt
// builds one at a time); with no case chosen the file compiles.

#include "console/console.h"
#include "console/cp866_text.h"

namespace quelmoth {

#if defined(EURO_SIGN)
constexpr Cp866Text kPrice = "5 €"_cp866;  // code page 866 has no euro sign
#elif defined(BAD_UTF8)
constexpr Cp866Text kBroken = "\xFF"_cp866;  // a byte that begins no UTF-8 character
#elif defined(PLAIN_LITERAL)
void show_date(Console& c) { c.write_text("Дата:"); }  // UTF-8 bytes, not code page 866
#else
void show_date(Console& c) { c.write_text("Дата:"_cp866); }
#endif

}  // namespace quelmoth
