// Each case asks a weapons-only rule about a good that is no weapon, which
// the compiler must refuse (tests/CMakeLists.txt builds one at a time);
// with no case chosen the file compiles.

#include <cstdint>

#include "model/game_state.h"
#include "model/trading.h"

namespace quelmoth {

#if defined(SELL_PRICE_OF_METAL)
std::int16_t price(const GameState& s) { return s.sell_price_of(GoodKind::Metal); }
#elif defined(SELL_PRICE_BY_NUMBER)
std::int16_t price(const GameState& s) { return s.sell_price_of(4); }
#elif defined(SALE_OF_ELERIUM)
GameState sale(const GameState& s) { return sell(s, GoodKind::Elerium, 1); }
#elif defined(PRODUCTION_OF_METAL)
std::int16_t limit(const GameState& s) { return production_limit(s, GoodKind::Metal); }
#else
std::int16_t price(const GameState& s) { return s.sell_price_of(Weapon::Rifles); }
GameState sale(const GameState& s) { return sell(s, Weapon::Rifles, 1); }
std::int16_t limit(const GameState& s) { return production_limit(s, Weapon::MachineGuns); }
#endif

}  // namespace quelmoth
