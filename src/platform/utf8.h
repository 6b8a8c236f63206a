// UTF-8, the text of other programs' files: the one decoder and encoder
// of the system, canonical composition (NFC) and folding for matching
// through libutf8proc, and the conversion of other character sets to
// UTF-8 through iconv.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qs {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one UTF-8 character at `text[*pos]` and advances *pos past it.
// Returns U+FFFD (and advances one byte) for a malformed or overlong
// sequence, a surrogate, or a sequence cut off by the end of `text`.
// REQUIRES: *pos < text.size().
char32_t DecodeUtf8(std::string_view text, size_t* pos);
void AppendUtf8(std::string& out, char32_t u);

// True when every byte of `text` belongs to a well-formed UTF-8 sequence.
bool IsUtf8(std::string_view text);
// The bytes at the end of `text` that begin a UTF-8 sequence `text` cuts
// off (0-3): a reader of chunks keeps them for the next chunk.
size_t Utf8IncompleteTail(std::string_view text);

// `text` composed to NFC (e + U+0301 as é); text that is not UTF-8 is
// given back as it is.
std::string ComposeUtf8(std::string_view text);
// `text` for comparing names: NFC, case folded, accents removed
// ("Québec" and "QUEBEC" both give "quebec").
std::string FoldUtf8ForMatching(std::string_view text);

// `bytes` in character set `charset` (a name iconv knows: ISO-8859-15,
// WINDOWS-1252, UTF-16 with its byte order mark ...) as UTF-8; a byte
// sequence the set does not define becomes U+FFFD. False when iconv does
// not know the set (*out is then empty).
bool ConvertToUtf8(std::string_view bytes, const char* charset, std::string* out);

}  // namespace qs
