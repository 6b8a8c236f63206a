// The settings both programs read from the environment, as their --help
// texts describe them: one text, so the two programs never disagree.
#pragma once

namespace qs {

extern const char* const kSettingsHelpText;

}  // namespace qs
