/*
 * Sends messages to standard error, leaving standard output to exports and reports.
 */
#include "command_line/command_messages.h"

#include <cstdio>

namespace qs {

void Say(const std::string& text) { std::fprintf(stderr, "lkmn: %s\n", text.c_str()); }

}  // namespace qs
