#pragma once
#include <string>

namespace sky {

// Makes the data folder (and its parents) when missing and clears the temporaries that an
// interrupted atomic write left there. False with the reason when `dir` cannot be made or is
// not a folder; every platform refuses to start then.
bool MakeDataFolder(const std::string& dir, std::string& error);

}  // namespace sky
