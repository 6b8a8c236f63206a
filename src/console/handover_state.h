// The state that crosses from one program to the other, as one fixed byte
// layout read and written like a file format. Everything is little-endian;
// every field has a fixed width, so the block always has the same size and
// a field's place never depends on what came before it.
//
// A text field of capacity N takes 2 + N bytes: its length (16 bits, at
// most N), then its bytes, then zero bytes up to N. Texts keep every byte,
// trailing blanks and control codes included.
//
//   bytes  what
//   -----  ----------------------------------------------------------------
//   Header (14)
//     8    magic "QSHANDOV"
//     2    layout version (kHandOverVersion)
//     4    total size in bytes, header included (kHandOverStateBytes)
//   Console state (352), in this order
//     258  ScreenText (text, 256)
//     14   TextRow TextCol TextWidth CurrentFg CurrentBg BlinkOnce ReverseOnce
//     6    KeyBoxRow KeyBoxCol KeyBoxWidth
//     10   KeyText (text, 8)
//     2    KeyCode
//     10   ColourOn NormalFg NormalBg KeyLineFg HighlightFg
//     4    ScreenFg ScreenBg
//     24   EditRow EditCol EditFirstCol EditLastCol EditFirstRow EditLastRow
//          EditSingle EditForm EditDate EditUpper EscapePressed EditUntouched
//     14   WindowMode WindowTop WindowLeft WindowBottom WindowRight WindowArg
//          WindowStatus
//     4    PausePromptRow BlankLineCount
//     6    HelpPage HelpSection ContextSection
//          (every value above 16-bit signed)
//   Label file state (634)
//     82   LabelFileName (text, 80)
//     492  IndexFileNames, six (text, 80)
//     18   LastEditDate (text, 16)
//     4    RecordCount (32-bit signed)
//     4    HighestRecord (32-bit signed)
//     24   IndexEntryCounts, six (32-bit signed)
//     10   DriveSpec (text, 8)
//   Browse state (320)
//     2    SortOrder
//     4    IndexCount (32-bit)   4 IndexPosition (32-bit)   4 RecordNumber (32-bit)
//     6    RecordShown JustAccessed SeekMode
//     66   SavedEntry (text, 64)
//     8    ResultFlag FileKind BulkMode ReturningFromPrint
//     204  SearchItems, six (text, 32)
//     12   PartialFlags, six
//     4    GroupStart (32-bit)   4 LastHit (32-bit)   2 ContinueSearch
//          (16-bit signed where no width is given)
//   Screen (4005)
//     4000 the 25 x 80 cells row by row, each character then attribute
//     4    cursor row (1-25), column (1-80), visible (0/1), shape
//          (0 underline, 1 block), one byte each
//     1    monochrome (0/1)
//   Terminal mode (66)
//     2    size (0: unknown; at most 64)
//     64   the user's terminal mode, opaque (see TerminalMode)
//
// Total 5391 bytes. A change to any field, its width or its order is a new
// version: the two programs are installed together, and a program meeting
// another version refuses the state rather than guess.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "console/system.h"
#include "platform/program_switch.h"
#include "platform/screen.h"

namespace qs {

inline constexpr char kHandOverMagic[8] = {'Q', 'S', 'H', 'A', 'N', 'D', 'O', 'V'};
constexpr uint16_t kHandOverVersion = 1;
constexpr int kHandOverStateBytes = 5391;

// Everything one program leaves the other.
struct HandOverState {
  SharedState shared;
  Screen screen;  // what the display shows at the switch
  TerminalMode terminal;
};

// The block for `state`. Throws HandOverRefused when a text is longer than
// its field (a fault in the program: nothing would fit the other side).
std::string EncodeHandOverState(const HandOverState& state);

// The state in `bytes`. Throws HandOverRefused, with the reason in words
// for the user, for anything but a whole block of this version: a short or
// long block, a wrong magic, another version, a text longer than its field,
// a cursor off the screen.
HandOverState DecodeHandOverState(std::string_view bytes);

}  // namespace qs
