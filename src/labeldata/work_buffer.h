// The work buffer: one zero-filled block for the whole run of a program,
// 32768 bytes in the label manager and 16384 in the printing program. Its
// first 5000 bytes hold the screen-window save buffer; the index merge uses
// the rest.
#pragma once
#include <cstdint>
#include <vector>

namespace qs {

constexpr int kManagerWorkBufferBytes = 32768;
constexpr int kPrintingWorkBufferBytes = 16384;
constexpr int kWindowSaveBytes = 5000;

struct WorkBuffer {
  std::vector<uint8_t> bytes;
  uint8_t* data() { return bytes.data(); }
  int size() const { return static_cast<int>(bytes.size()); }
  int paragraphs() const { return size() / 16; }
};

// Obtains the program's work buffer of `bytes` bytes (zero-filled).
WorkBuffer GetWorkBuffer(int bytes);

}  // namespace qs
