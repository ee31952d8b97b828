// Each case asks for what only a weapon has of a good that is no weapon,
// which the compiler must refuse (tests/CMakeLists.txt builds one at a time);
// with no case chosen the file compiles.

#include <cstdint>

#include "model/game_state.h"

namespace quelmoth {

#if defined(SELL_PRICE_OF_METAL)
std::int16_t price(const GameState& s) { return s.sell_price_of(GoodKind::Metal); }
#elif defined(SELL_PRICE_BY_NUMBER)
std::int16_t price(const GameState& s) { return s.sell_price_of(4); }
#else
std::int16_t price(const GameState& s) { return s.sell_price_of(Weapon::Rifles); }
#endif

}  // namespace quelmoth
