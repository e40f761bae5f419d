/*
 * Computes how much XP each level takes: straight from the authored table, then by geometric
 * growth past its end. Cumulative totals and the debug listings all go through GetlevelMaxXp, so
 * they follow the same rounding and the same 32-bit cap. The table can also be refilled from
 * pasted text, and a load-time check rejects an empty one.
 */
#include "progression/player_xp_table.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "engine/reflect/load_context.h"

namespace sky {
namespace {

// Past the table the curve grows without bound; it stops at the largest 32-bit count.
int32_t SaturateToInt32(double v) {
  // The negated test also sends NaN to the maximum. Both bounds are tested before the cast because
  // converting an out-of-range double to an integer is undefined.
  if (!(v < static_cast<double>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
  if (v < static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// A whole piece as a 32-bit integer, surrounding blanks allowed.
bool ParseInt32(std::string_view piece, int32_t& out) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  while (!piece.empty() && blank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && blank(piece.back())) piece.remove_suffix(1);
  // std::from_chars accepts a minus but no plus, so one leading plus is dropped. "+-5" keeps its
  // plus and therefore fails.
  if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
  if (piece.empty()) return false;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
  // Success also needs the whole piece consumed: "12a" stops early and is refused, as is a number
  // too large for 32 bits.
  return ec == std::errc() && end == piece.data() + piece.size();
}

}  // namespace

int32_t PlayerXpTable::GetlevelMaxXp(int levelIdx) const {
  const int n = static_cast<int>(levelUpXpArray.size());
  if (n == 0) return 0;
  if (levelIdx < n) return levelUpXpArray[levelIdx];
  // Each step from the last entry, not from the previous rounded step. nearbyint rounds half
  // to even under the default rounding mode.
  const double raw = static_cast<double>(levelUpXpArray[n - 1]) *
                     std::pow(static_cast<double>(levelUpPostMult), static_cast<double>(levelIdx - n + 1));
  // With entries {100, 200} and a multiplier of 1.5, level 2 gives 200 x 1.5 = 300 and level 3
  // gives 200 x 2.25 = 450.
  return SaturateToInt32(std::nearbyint(raw));
}

int32_t PlayerXpTable::GetCumulativeMaxXp(int levelIdx) const {
  // Summed in 64 bits, since a few capped levels already exceed 32 bits; the cap is applied once,
  // to the total.
  int64_t sum = 0;
  for (int k = 0; k <= levelIdx; ++k) sum += GetlevelMaxXp(k);
  return SaturateToInt32(static_cast<double>(sum));
}

void PlayerXpTable::CopyLevelsFromArea() {
  // Filled aside, so one bad line leaves the current table untouched.
  std::vector<int32_t> parsed;
  const std::string& text = xpLevelPastValue;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string_view piece(text.data() + start, end - start);
    // Empty pieces are skipped, which covers blank lines and the gap inside "\r\n". A line holding
    // only spaces is not empty and fails to parse.
    if (!piece.empty()) {
      int32_t v = 0;
      if (!ParseInt32(piece, v)) {
        Log::Error("Failed to parse text. Try again (one number per line)");
        return;
      }
      parsed.push_back(v);
    }
    // After the last line this is one past the text size, which ends the loop.
    start = end + 1;
  }
  levelUpXpArray = std::move(parsed);
}

void PlayerXpTable::DebugLevels() const {
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += (i ? "\n" : "") + std::string("Lvl ") + std::to_string(i) + " => xpMax = " + std::to_string(GetlevelMaxXp(i));
  Log::Info(text);
}

void PlayerXpTable::DebugCumulativeLevels() const {
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += (i ? "\n" : "") + std::string("Lvl ") + std::to_string(i) + " => xpMax = " +
            std::to_string(GetCumulativeMaxXp(i));
  Log::Info(text);
}

void PlayerXpTable::Check(const PlayerXpTable& table, LoadContext& ctx) {
  if (table.levelUpXpArray.empty()) {
    LoadContext::Scope s(ctx, "levelUpXpArray");
    ctx.Error("expected at least one experience amount");
  }
}

}  // namespace sky
