// Where this program is installed and where it runs, as absolute host
// paths. Installed data (the help file's master copy) is found relative to
// the executable, so a copied or moved installation still finds its own.
#pragma once
#include <string>

namespace qs {

// The directory holding this program's executable, without a trailing
// slash; "" when the system cannot tell.
std::string ProgramDirectory();

// The current working directory; "" when it cannot be told (removed, or
// not reachable).
std::string CurrentDirectory();

}  // namespace qs
