/*
 * Plays the runs one by one, sorts each result line by its prefix and prints the totals. A run
 * with a non-zero status ends the batch at once, without a summary.
 */
#include "app/autoplay_runs.h"

#include <chrono>
#include <cstdio>

#include "app/dev_harness.h"
#include "app/required_assets.h"
#include "engine/platform/app_runner.h"

namespace sky {

int PlayAutoplayRuns(const Options& options) {
  // The mask keeps the low 31 bits, so a seed taken from the clock is never negative.
  int seed = options.seed ? *options.seed
                          : static_cast<int>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
  int won = 0, lost = 0, unfinished = 0;
  for (int i = 0; i < options.runs; ++i) {
    Options one = options;
    one.seed = seed;
    seed = static_cast<int>(static_cast<unsigned>(seed) + 1u);  // wraps around rather than overflows
    DevHarness harness(one);
    AppRunner runner(one);
    runner.SetAssetSetup(RequireGameAssets);
    harness.Attach(runner);
    const int status = runner.Run();
    if (status != 0) return status;
    const std::string result = harness.ResultLine();
    // An empty line, from a run neither won nor lost, matches neither prefix and counts as
    // unfinished.
    if (result.rfind("result: won", 0) == 0) ++won;
    else if (result.rfind("result: lost", 0) == 0) ++lost;
    else ++unfinished;
  }
  std::printf("summary: runs=%d won=%d lost=%d unfinished=%d\n", options.runs, won, lost, unfinished);
  std::fflush(stdout);
  return 0;
}

}  // namespace sky
