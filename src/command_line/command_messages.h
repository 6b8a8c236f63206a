// What every screenless command tells its caller in the same way: a
// message on standard error as one line that starts "lkmn: ", and the exit
// statuses all the commands give alike.
#pragma once
#include <string>

namespace qs {

constexpr int kExitError = 2;         // a usage or file error
constexpr int kExitInterrupted = 130;  // an exit signal; what was saved is kept

void Say(const std::string& text);

}  // namespace qs
