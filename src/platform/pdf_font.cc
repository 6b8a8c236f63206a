/*
 * Loads a TrueType font with HarfBuzz, looks up a Unicode code, glyph and width for each code page
 * 437 byte, and cuts the font down to the glyphs a document needs. The constructor reads the file
 * into memory that the HarfBuzz blob and face keep pointing into, then fills the glyph table and
 * the metrics in thousandths of the font size. Subset works later from the same face and returns a
 * new font program with a map from old glyph numbers to new ones. Failures to load or cut down the
 * font throw a device-fault IoError.
 */
#include "platform/pdf_font.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/cp437.h"
#include "platform/io_error.h"

namespace qs {
namespace {

// The destroy function is part of the type, so these pointers store no deleter and release their
// HarfBuzz reference on every exit, including a throw.
template <class T, void (*Destroy)(T*)>
struct HbDeleter {
  void operator()(T* p) const { Destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using Font = std::unique_ptr<hb_font_t, HbDeleter<hb_font_t, hb_font_destroy>>;
using Input = std::unique_ptr<hb_subset_input_t,
                              HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;
using Plan = std::unique_ptr<hb_subset_plan_t,
                             HbDeleter<hb_subset_plan_t, hb_subset_plan_destroy>>;

[[noreturn]] void Fault(const std::string& what) {
  throw IoError(err::kDeviceFault, "printer: " + what);
}

// A signed 16-bit field of a font table (big-endian); 0 past its end.
int Int16At(hb_face_t* face, hb_tag_t table, unsigned offset) {
  Blob blob(hb_face_reference_table(face, table));
  unsigned size = 0;
  const char* p = hb_blob_get_data(blob.get(), &size);
  if (p == nullptr || offset + 2 > size) return 0;
  // Each byte is made unsigned before shifting, since char may be signed; the last cast restores
  // the field's sign, so FF 38 reads as -200.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(p[offset]) << 8 |
                                                    static_cast<uint8_t>(p[offset + 1])));
}

// Font units to thousandths of the size, cut towards zero as the PDF's
// other makers do.
int Thousandths(int units, unsigned upem) {
  // Both operands are made signed, so a negative descent stays negative: with 2048 units to the
  // em, 1233 gives 602 and -483 gives -235.
  return static_cast<int>(static_cast<long>(units) * 1000 / static_cast<long>(upem));
}

// The PostScript name with anything a PDF name would need escaped left out.
std::string PostScriptName(hb_face_t* face) {
  char buf[128];
  // In: the room in buf; out: the length of the name written.
  unsigned size = sizeof buf;
  hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, buf);
  std::string name;
  for (unsigned i = 0; i < size && buf[i] != '\0'; ++i) {
    const char c = buf[i];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
      name += c;
  }
  return name.empty() ? "Font" : name;
}

}  // namespace

PdfFont::PdfFont(const std::string& path) {
  // Read into memory rather than mapped: a mapping costs each document
  // the faults of its pages and, ended, the other threads' notice of it.
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fault("cannot read the font " + path);
    in.seekg(0, std::ios::end);
    // A failed tellg gives -1, which becomes 0 here and is refused as empty below.
    program_.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (program_.empty() || !in.read(program_.data(), static_cast<std::streamsize>(program_.size())))
      Fault("cannot read the font " + path);
  }
  // The blob points into program_ without copying it, so program_ must not change or move while
  // blob_ and face_ are in use.
  blob_ = hb_blob_create_or_fail(program_.data(), static_cast<unsigned>(program_.size()),
                                 HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  if (blob_ == nullptr) Fault("cannot read the font " + path);
  face_ = hb_face_create(blob_, 0);
  const unsigned upem = hb_face_get_upem(face_);
  if (hb_face_get_glyph_count(face_) == 0 || upem == 0) Fault("cannot use the font " + path);

  const Font font(hb_font_create(face_));
  // One scale unit is made one font unit, so the advances and cap height read below are in the
  // units Thousandths expects.
  hb_font_set_scale(font.get(), static_cast<int>(upem), static_cast<int>(upem));
  for (int b = 0; b < 256; ++b) {
    Glyph& g = glyphs_[static_cast<size_t>(b)];
    const char32_t u = Cp437ToUnicode(static_cast<uint8_t>(b));
    g.code = static_cast<uint16_t>(u);
    hb_codepoint_t gid = 0;
    // A character the font lacks gets glyph 0, the missing-glyph shape, and the width of that
    // glyph.
    if (!hb_font_get_nominal_glyph(font.get(), u, &gid)) gid = 0;
    g.gid = static_cast<uint16_t>(gid);
    g.width = static_cast<uint16_t>(
        Thousandths(hb_font_get_glyph_h_advance(font.get(), gid), upem));
  }

  const hb_tag_t head = HB_TAG('h', 'e', 'a', 'd'), hhea = HB_TAG('h', 'h', 'e', 'a');
  // In the hhea table the ascender lies at byte 4 and the descender at byte 6; in head the box's
  // xMin, yMin, xMax and yMax follow from byte 36, two bytes each.
  metrics_.ascent = Thousandths(Int16At(face_, hhea, 4), upem);
  metrics_.descent = Thousandths(Int16At(face_, hhea, 6), upem);
  for (unsigned i = 0; i < 4; ++i)
    metrics_.bbox[i] = Thousandths(Int16At(face_, head, 36 + 2 * i), upem);
  hb_position_t cap = 0;
  // Fonts that record no cap height use the ascent instead.
  metrics_.cap_height =
      hb_ot_metrics_get_position(font.get(), HB_OT_METRICS_TAG_CAP_HEIGHT, &cap)
          ? Thousandths(cap, upem)
          : metrics_.ascent;
  name_ = PostScriptName(face_);
}

// Runs before the members are destroyed, so the bytes in program_ outlast the face and blob that
// refer to them.
PdfFont::~PdfFont() {
  hb_face_destroy(face_);
  hb_blob_destroy(blob_);
}

PdfFontSubset PdfFont::Subset(const std::vector<uint16_t>& gids) const {
  const Input input(hb_subset_input_create_or_fail());
  if (!input) Fault("no memory to cut down the font");
  hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
  // A set, so glyph numbers given twice do no harm.
  for (uint16_t g : gids) hb_set_add(glyphs, g);
  // A PDF viewer places every glyph itself: the tables for shaping text
  // are of no use to it.
  hb_set_t* drop = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (hb_tag_t t : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
                     HB_TAG('G', 'D', 'E', 'F'), HB_TAG('k', 'e', 'r', 'n')})
    hb_set_add(drop, t);
  const Plan plan(hb_subset_plan_create_or_fail(face_, input.get()));
  if (!plan) Fault("cannot cut down the font");
  const Face cut(hb_subset_plan_execute_or_fail(plan.get()));
  if (!cut) Fault("cannot cut down the font");
  const Blob program(hb_face_reference_blob(cut.get()));
  unsigned size = 0;
  const char* data = hb_blob_get_data(program.get(), &size);
  if (data == nullptr || size == 0) Fault("cannot cut down the font");

  PdfFontSubset subset;
  // Copied, because `data` belongs to the blob, which is released on return.
  subset.program.assign(data, size);
  // Indexed by the original glyph number, with 0 for glyphs not asked for: if glyph 36 becomes 1
  // in the cut font, new_gid[36] is 1.
  subset.new_gid.assign(hb_face_get_glyph_count(face_), 0);
  const hb_map_t* map = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
  for (uint16_t g : gids) {
    const hb_codepoint_t n = hb_map_get(map, g);
    // Numbers past the font's glyph count, and glyphs the plan did not keep, are passed over, so
    // they cause no write outside the map.
    if (g < subset.new_gid.size() && n != HB_MAP_VALUE_INVALID)
      subset.new_gid[g] = static_cast<uint16_t>(n);
  }
  return subset;
}

}  // namespace qs
