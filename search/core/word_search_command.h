#pragma once
// The command-line driver of the search (vlm2-word-search): one word, or a
// statement list file, searched in a library folder as the program does.
#include <ostream>
#include <string>
#include <vector>

namespace vlm::search {

// args are the arguments after the program's name. Prints the results to out
// and every problem, in words, to err. Returns the process's exit code: 0
// done, 1 failed, 2 a usage error.
int RunWordSearchCommand(const std::string& program, const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err);

}  // namespace vlm::search
