#pragma once
#include "engine/platform/options.h"

namespace sky {

// --headless --autoplay --runs N: N runs of the bot one after the other, each in a world of its
// own and with the seed after the previous one's (from --seed, or the clock), one result line
// each, then "summary: runs=N won=W lost=L unfinished=U". The exit status of the runs.
int PlayAutoplayRuns(const Options& options);

}  // namespace sky
