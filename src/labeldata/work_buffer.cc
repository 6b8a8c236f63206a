/*
 * Allocates the zero-filled work buffer; a negative size gives an empty one.
 */
#include "labeldata/work_buffer.h"

namespace qs {

WorkBuffer GetWorkBuffer(int bytes) {
  WorkBuffer w;
  w.bytes.assign(bytes > 0 ? bytes : 0, 0);
  return w;
}

}  // namespace qs
