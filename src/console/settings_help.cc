/*
 * Holds the help text on the environment settings as one constant string, built from adjacent
 * literals.
 */
#include "console/settings_help.h"

namespace qs {

// The included header declares this name extern; without that declaration a const pointer at
// namespace scope would be local to this file and its users would not link. Each literal needs its
// own \n, since adjacent literals are joined with nothing between them. Descriptions begin after
// 23 characters.
const char* const kSettingsHelpText =
    "Settings (environment):\n"
    "  QUILLSTONE_DRIVE_<letter>\n"
    "                       the directory that drive <letter> (A-Z) stands\n"
    "                       for; unset, the drive is the current directory;\n"
    "                       a directory that does not exist is a missing drive\n"
    "  QUILLSTONE_PRINTER   where printed output goes: unset, it is appended\n"
    "                       to PRINTER.TXT in the current directory; \"|cmd\n"
    "                       args\" starts that spool command (without a shell)\n"
    "                       for each print run; a path ending in .pdf gets\n"
    "                       each print run as a PDF file of its own (NAME.pdf,\n"
    "                       else NAME-2.pdf ...); \"pdf|cmd args\" sends each\n"
    "                       print run as one PDF document to that command\n"
    "                       (\"pdf|lp -d QUEUE -o print-scaling=none\");\n"
    "                       anything else is a file or device path that\n"
    "                       output is appended to\n"
    "  QUILLSTONE_PAPER     the paper of PDF output: a4 for A4, else US Letter\n";

}  // namespace qs
