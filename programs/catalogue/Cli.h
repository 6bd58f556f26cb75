#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace catalogue {

// Exit codes of the tool.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // violations found, or generation could not read or write its files
constexpr int kExitUsage = 2;   // bad arguments

// Runs `catalogue ARGS...` (args without the program name): reports go to out, usage and errors to err.
int runCatalogueTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace catalogue
